// Checks a picture of the main window's client area, drawn at the given scale factor, for
// buttons and boxes whose edge is broken: along each side of every such control, the pixels
// at its edge must be darker than both the window and the control's face, and nothing of the
// control but its edge may show between the window and that dark edge.
//   tallywick_ui_border_check SCALE WINDOW-ID [SAVE.png]   grabs the window from the X server
//   tallywick_ui_border_check SCALE PICTURE.png
#include "tests/ui/UiTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstring>

using tallywick::test::DeviceRect;
using tallywick::test::kMainWindowPlaces;
using tallywick::test::Place;
using tallywick::test::WindowPicture;
using tallywick::test::WindowRect;

namespace {

// Lighter than any edge that the style draws, darker than white and the keys' green and orange.
constexpr int kEdgeLightness = 215;
constexpr int kCornerSkip = 4; // device pixels at each end of a side, where corners are rounded

bool IsBoxOrButton(const Place& place) {
    return std::strncmp(place.name, "Command", 7) == 0 || std::strcmp(place.name, "Text1") == 0 ||
           std::strcmp(place.name, "Text2") == 0 || std::strcmp(place.name, "List1") == 0;
}

struct Side {
    const char* name;
    QPoint start;  // first pixel of the edge
    QPoint along;  // step along the side
    QPoint inward; // step into the control
    int length;
};

bool Near(const QColor& a, const QColor& b) {
    constexpr int kTolerance = 8;
    return std::abs(a.red() - b.red()) <= kTolerance &&
           std::abs(a.green() - b.green()) <= kTolerance &&
           std::abs(a.blue() - b.blue()) <= kTolerance;
}

struct SideFaults {
    int gaps = 0;    // positions where no pixel within two of the edge is dark enough
    int outside = 0; // positions where a pixel of the control lies outside its dark edge
};

SideFaults FaultsAlong(const QImage& image, const Side& side) {
    SideFaults faults;
    for (int step = kCornerSkip; step < side.length - kCornerSkip; ++step) {
        const QPoint first = side.start + step * side.along;
        const QPoint beyond = first - 2 * side.inward; // the ground the control stands on
        const QColor ground = image.rect().contains(beyond) ? image.pixelColor(beyond) : QColor();
        bool edge = false;
        bool outside = false;
        for (int depth = -1; depth <= 2 && !edge; ++depth) {
            const QPoint at = first + depth * side.inward;
            if (!image.rect().contains(at)) {
                continue;
            }
            const QColor colour = image.pixelColor(at);
            edge = colour.lightness() < kEdgeLightness;
            outside = outside || (!edge && depth >= 0 && ground.isValid() && !Near(colour, ground));
        }
        faults.gaps += edge ? 0 : 1;
        faults.outside += edge && outside ? 1 : 0;
    }
    return faults;
}

int CheckBorders(const QImage& image, double scale) {
    int broken = 0;
    for (const Place& place : kMainWindowPlaces) {
        if (!IsBoxOrButton(place)) {
            continue;
        }
        const QRect r = DeviceRect(WindowRect(place.name), scale);
        const Side sides[] = {
            {"top", r.topLeft(), {1, 0}, {0, 1}, r.width()},
            {"bottom", r.bottomLeft(), {1, 0}, {0, -1}, r.width()},
            {"left", r.topLeft(), {0, 1}, {1, 0}, r.height()},
            {"right", r.topRight(), {0, 1}, {-1, 0}, r.height()},
        };
        for (const Side& side : sides) {
            const SideFaults faults = FaultsAlong(image, side);
            if (faults.gaps > 0) {
                std::printf("%s: %d pixels of its %s edge are missing\n", place.name, faults.gaps,
                            side.name);
            }
            if (faults.outside > 0) {
                std::printf("%s: at %d pixels of its %s edge, its face shows outside the edge\n",
                            place.name, faults.outside, side.name);
            }
            broken += faults.gaps > 0 || faults.outside > 0 ? 1 : 0;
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
    QImage image = WindowPicture(source);
    if (argc == 4 && !image.save(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 2;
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
