// Checks a picture of the main window's client area, drawn at the given scale factor in the
// given look, light or dark, or the high-contrast looks high (black on white) and inverse, for
// texts that are hard to read: the window's ground must be of that look, and every text must
// stand at least 4.5:1 against its own ground, 7:1 in a high-contrast look, where also the edge
// of every box, the list and every button must stand 3:1 against the ground around it. Given a
// second picture, taken while the named control had no keyboard focus, it also checks that
// control's focus ring: the outer two logical pixels must stand at least 3:1 against the same
// pixels unfocused.
//   tallywick_ui_look_check SCALE LOOK FOCUSED [UNFOCUSED NAME]
// With --ring, it checks that the ring lies around the named control alone, "none" for no
// control, and is at least two logical pixels deep in the middle of each of its sides:
//   tallywick_ui_look_check SCALE LOOK --ring PICTURE NAME|none
// A picture is a window id ("0x...") to grab from the X server, or a PNG file.
#include "tests/ui/UiTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

using tallywick::test::DeviceRect;
using tallywick::test::EdgedControls;
using tallywick::test::EdgeMeasure;
using tallywick::test::kMainWindowTexts;
using tallywick::test::MeasureEdge;
using tallywick::test::MeasureRing;
using tallywick::test::RingMeasure;
using tallywick::test::TextContrast;
using tallywick::test::TwoPixelRingArea;
using tallywick::test::WindowPicture;
using tallywick::test::WindowRect;

namespace {

constexpr double kFocusContrast = 3.0;
constexpr double kEdgeContrast = 3.0;

// What a look's picture must show.
struct LookRule {
    const char* name;
    bool dark;
    double textContrast;
    QColor ring;
    bool edges; // every control's edge must stand out
};
const LookRule kLooks[] = {
    {"light", false, 4.5, QColor(0, 0, 112), false},
    {"dark", true, 4.5, QColor(190, 225, 255), false},
    {"high", false, 7.0, QColor(0, 85, 215), true},
    {"inverse", true, 7.0, QColor(190, 225, 255), true},
};

// Prints each text's contrast; returns how many fall short. An empty box shows no text.
int CheckTexts(const QImage& picture, double scale, double textContrast) {
    int short_ = 0;
    for (const auto& text : kMainWindowTexts) {
        const double ratio = TextContrast(picture, DeviceRect(text.logical, scale));
        const bool empty =
            ratio == 1.0 && (qstrcmp(text.name, "Text1") == 0 || qstrcmp(text.name, "Text2") == 0);
        std::printf("%s: %.2f:1%s\n", text.name, ratio, empty ? " (empty)" : "");
        short_ += ratio < textContrast && !empty ? 1 : 0;
    }
    return short_;
}

// Prints each control's edge contrast; returns how many fall short.
int CheckEdges(const QImage& picture, double scale) {
    int short_ = 0;
    for (const char* name : EdgedControls()) {
        const EdgeMeasure edge = MeasureEdge(picture, DeviceRect(WindowRect(name), scale), scale);
        std::printf("%s edge: %.2f:1 (%s)\n", name, edge.leastContrast, edge.side);
        short_ += edge.leastContrast < kEdgeContrast ? 1 : 0;
    }
    return short_;
}

// Ring pixels from the outer edge of rect inwards, in the middle of each side: left, top, right
// and bottom.
std::array<int, 4> RingDepths(const QImage& picture, const QRect& rect, const QColor& ring) {
    const QPoint middle = rect.center();
    const std::array<std::pair<QPoint, QPoint>, 4> sides = {{
        {QPoint(rect.left(), middle.y()), QPoint(1, 0)},
        {QPoint(middle.x(), rect.top()), QPoint(0, 1)},
        {QPoint(rect.right(), middle.y()), QPoint(-1, 0)},
        {QPoint(middle.x(), rect.bottom()), QPoint(0, -1)},
    }};
    std::array<int, 4> depths{};
    for (std::size_t side = 0; side < sides.size(); ++side) {
        QPoint at = sides[side].first;
        while (rect.contains(at) && picture.pixelColor(at) == ring) {
            ++depths[side];
            at += sides[side].second;
        }
    }
    return depths;
}

// The ring around the named control, or around none: no ring pixel outside the control, and
// each side deep enough. The ring of a label, the entry box or the list lies just outside it.
int CheckRing(const QImage& picture, double scale, const QColor& ring, const char* name) {
    const bool none = qstrcmp(name, "none") == 0;
    const int margin = static_cast<int>(std::ceil(2 * scale - 1e-6));
    const QRect rect = none ? QRect() : DeviceRect(WindowRect(name), scale);
    const bool outside = qstrncmp(name, "Label", 5) == 0 || qstrcmp(name, "Text1") == 0 ||
                         qstrcmp(name, "List1") == 0;
    const QRect around = outside ? rect.adjusted(-margin, -margin, margin, margin) : rect;
    int inside = 0;
    int stray = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) == ring) {
                ++(around.contains(x, y) ? inside : stray);
            }
        }
    }
    std::printf("ring %s: %d pixels around %s, %d elsewhere\n", qPrintable(ring.name()), inside,
                name, stray);
    int faults = stray > 0 ? 1 : 0;
    if (!none) {
        const std::array<int, 4> depths = RingDepths(picture, around, ring);
        std::printf("ring depths left %d, top %d, right %d, bottom %d; at least %d\n", depths[0],
                    depths[1], depths[2], depths[3], margin);
        faults += *std::min_element(depths.begin(), depths.end()) < margin ? 1 : 0;
    }
    return faults;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 4 && argc != 6) {
        std::fputs("usage: tallywick_ui_look_check SCALE LOOK FOCUSED [UNFOCUSED NAME]\n"
                   "       tallywick_ui_look_check SCALE LOOK --ring PICTURE NAME|none\n",
                   stderr);
        return 2;
    }
    const double scale = QString::fromLocal8Bit(argv[1]).toDouble();
    const auto rule = std::find_if(std::begin(kLooks), std::end(kLooks), [&](const LookRule& look) {
        return qstrcmp(look.name, argv[2]) == 0;
    });
    if (rule == std::end(kLooks)) {
        std::fputs("the look is one of light, dark, high and inverse\n", stderr);
        return 2;
    }
    if (argc == 6 && qstrcmp(argv[3], "--ring") == 0) {
        const QImage picture = WindowPicture(QString::fromLocal8Bit(argv[4]));
        if (picture.isNull()) {
            std::fputs("cannot read the picture\n", stderr);
            return 2;
        }
        const int faults = CheckRing(picture, scale, rule->ring, argv[5]);
        std::printf("%d faults at scale %g\n", faults, scale);
        return faults == 0 ? 0 : 1;
    }
    const QImage focused = WindowPicture(QString::fromLocal8Bit(argv[3]));
    const QImage unfocused = argc == 6 ? WindowPicture(QString::fromLocal8Bit(argv[4])) : focused;
    if (focused.isNull() || unfocused.size() != focused.size()) {
        std::fputs("cannot read the pictures, or they differ in size\n", stderr);
        return 2;
    }
    // Right of the label's text lies the window's own ground.
    const QColor ground = focused.pixelColor(DeviceRect(WindowRect("Label1"), scale).topRight());
    std::printf("window ground %s\n", qPrintable(ground.name()));
    int faults = (ground.lightness() < 128) == rule->dark ? 0 : 1;
    faults += CheckTexts(focused, scale, rule->textContrast);
    if (rule->edges) {
        faults += CheckEdges(unfocused, scale);
    }
    if (argc == 6) {
        const char* const name = argv[5];
        const int thickness = static_cast<int>(std::ceil(2 * scale - 1e-6));
        const QRect rect = DeviceRect(WindowRect(name), scale);
        const RingMeasure ring = MeasureRing(unfocused, focused, rect, thickness, kFocusContrast);
        std::printf("%s focus ring, %d pixels thick: %d of %d pixels change by %.0f:1 or more, "
                    "the least by %.2f:1\n",
                    name, thickness, ring.contrastingPixels, TwoPixelRingArea(rect, scale),
                    kFocusContrast, ring.leastContrast);
        faults += ring.contrastingPixels < TwoPixelRingArea(rect, scale) ? 1 : 0;
    }
    std::printf("%d faults at scale %g\n", faults, scale);
    return faults == 0 ? 0 : 1;
}
