// Checks a picture of the main window's client area, drawn at the given scale factor, for
// buttons and boxes whose edge is broken: along each side of every such control, the pixels
// at its edge must be darker than both the window and the control's face.
//   tallywick_ui_border_check SCALE WINDOW-ID [SAVE.png]   grabs the window from the X server
//   tallywick_ui_border_check SCALE PICTURE.png
#include "UiTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstring>

using tallywick::test::kMainWindowPlaces;
using tallywick::test::Pixels;
using tallywick::test::Place;

namespace {

// Lighter than any edge that the style draws, darker than white and the keys' green and orange.
constexpr int kEdgeLightness = 215;
constexpr int kCornerSkip = 4; // device pixels at each end of a side, where corners are rounded

bool IsBoxOrButton(const Place& place) {
    return std::strncmp(place.name, "Command", 7) == 0 || std::strcmp(place.name, "Text1") == 0 ||
           std::strcmp(place.name, "Text2") == 0 || std::strcmp(place.name, "List1") == 0;
}

QRect LogicalRect(const Place& place) {
    QRect rect = Pixels(place);
    if (std::strcmp(place.name, "Text2") == 0) {
        for (const Place& frame : kMainWindowPlaces) {
            if (std::strcmp(frame.name, "Frame2") == 0) {
                rect.translate(Pixels(frame).topLeft());
            }
        }
    }
    return rect;
}

// The control's device pixels, rounded as Qt rounds its clip.
QRect DeviceRect(const QRect& logical, double scale) {
    return {QPoint(qRound(logical.left() * scale), qRound(logical.top() * scale)),
            QPoint(qRound((logical.left() + logical.width()) * scale) - 1,
                   qRound((logical.top() + logical.height()) * scale) - 1)};
}

struct Side {
    const char* name;
    QPoint start;  // first pixel of the edge
    QPoint along;  // step along the side
    QPoint inward; // step into the control
    int length;
};

// Counts the positions along a side where no pixel within two of the edge is dark enough.
int GapsAlong(const QImage& image, const Side& side) {
    int gaps = 0;
    for (int step = kCornerSkip; step < side.length - kCornerSkip; ++step) {
        bool edge = false;
        for (int depth = -1; depth <= 2 && !edge; ++depth) {
            const QPoint at = side.start + step * side.along + depth * side.inward;
            edge = image.rect().contains(at) && image.pixelColor(at).lightness() < kEdgeLightness;
        }
        gaps += edge ? 0 : 1;
    }
    return gaps;
}

int CheckBorders(const QImage& image, double scale) {
    int broken = 0;
    for (const Place& place : kMainWindowPlaces) {
        if (!IsBoxOrButton(place)) {
            continue;
        }
        const QRect r = DeviceRect(LogicalRect(place), scale);
        const Side sides[] = {
            {"top", r.topLeft(), {1, 0}, {0, 1}, r.width()},
            {"bottom", r.bottomLeft(), {1, 0}, {0, -1}, r.width()},
            {"left", r.topLeft(), {0, 1}, {1, 0}, r.height()},
            {"right", r.topRight(), {0, 1}, {-1, 0}, r.height()},
        };
        for (const Side& side : sides) {
            if (const int gaps = GapsAlong(image, side); gaps > 0) {
                std::printf("%s: %d pixels of its %s edge are missing\n", place.name, gaps,
                            side.name);
                ++broken;
            }
        }
    }
    return broken;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fputs("usage: tallywick_ui_border_check SCALE (WINDOW-ID [SAVE.png] | PICTURE.png)\n",
                   stderr);
        return 2;
    }
    const double scale = QString::fromLocal8Bit(argv[1]).toDouble();
    const QString source = QString::fromLocal8Bit(argv[2]);
    QImage image;
    if (source.startsWith(QLatin1String("0x"))) {
        bool ok = false;
        const WId id = source.toULongLong(&ok, 16);
        image = ok ? QGuiApplication::primaryScreen()->grabWindow(id).toImage() : QImage();
        if (argc == 4 && !image.save(QString::fromLocal8Bit(argv[3]))) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 2;
        }
    } else {
        image.load(source);
    }
    // A window resized larger keeps its controls where they were, in its top-left corner.
    const QSize expected(qRound(300 * scale), qRound(281 * scale));
    if (image.width() < expected.width() || image.height() < expected.height()) {
        std::fprintf(stderr, "the picture is %dx%d, smaller than %dx%d\n", image.width(),
                     image.height(), expected.width(), expected.height());
        return 2;
    }
    image = image.copy(QRect(QPoint(0, 0), expected));
    const int broken = CheckBorders(image, scale);
    std::printf("%d broken edges at scale %g\n", broken, scale);
    return broken == 0 ? 0 : 1;
}
