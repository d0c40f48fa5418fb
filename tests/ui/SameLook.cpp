// Compares two pictures of the main window's client area drawn at one scale: the window after a
// live change of the screen's scale against the window started at that scale. A window left
// upscaled from its old buffer is blurred at every edge and fails. The entry box, whose caret
// blinks, is left out. Prints the share of pixels that differ by more than a shade; more than
// kMostDiffering fails. A window blurred by the compositor differs at every edge (three quarters
// of its pixels were seen); one redrawn at the new scale differs at most in a few antialiased
// pixels of the list's and the keys' edges (0.3 % seen).
//   tallywick_ui_same_look SCALE LIVE.png STARTED.png
#include "tests/ui/UiTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

using tallywick::test::DeviceRect;
using tallywick::test::WindowRect;

namespace {

// Channels that differ by no more than this are one colour: the compositor's own blending.
constexpr int kShade = 8;
constexpr double kMostDiffering = 0.01;

bool Differ(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > kShade || std::abs(qGreen(a) - qGreen(b)) > kShade ||
           std::abs(qBlue(a) - qBlue(b)) > kShade;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: tallywick_ui_same_look SCALE LIVE.png STARTED.png\n", stderr);
        return 2;
    }
    const double scale = QString::fromLocal8Bit(argv[1]).toDouble();
    const QImage live =
        QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    const QImage started =
        QImage(QString::fromLocal8Bit(argv[3])).convertToFormat(QImage::Format_RGB32);
    if (live.isNull() || started.isNull() || live.size() != started.size()) {
        std::fprintf(stderr, "the pictures are %dx%d and %dx%d\n", live.width(), live.height(),
                     started.width(), started.height());
        return 2;
    }
    const QRect entry = DeviceRect(WindowRect("Text1"), scale).adjusted(-2, -2, 2, 2);
    long differing = 0;
    long compared = 0;
    QRect where;
    for (int y = 0; y < live.height(); ++y) {
        for (int x = 0; x < live.width(); ++x) {
            if (entry.contains(x, y)) {
                continue;
            }
            ++compared;
            if (Differ(live.pixel(x, y), started.pixel(x, y))) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    const double share =
        compared ? static_cast<double>(differing) / static_cast<double>(compared) : 1.0;
    std::printf("%ld of %ld pixels differ (%.2f %%) at scale %g, within %d,%d %dx%d\n", differing,
                compared, 100 * share, scale, where.x(), where.y(), where.width(), where.height());
    return share <= kMostDiffering ? 0 : 1;
}
