#pragma once

#include "ui/ThemeSettings.h"

#include <QColor>
#include <QPalette>
#include <functional>
#include <optional>

class QWidget;

namespace tallywick {

// Which way the palette runs: dark text on a light ground, or light text on a dark ground.
enum class Shade { Light, Dark };

inline constexpr QColor kWhite{255, 255, 255};
inline constexpr QColor kBlack{0, 0, 0};
inline constexpr QColor kKeyGreen{192, 255, 192};
inline constexpr QColor kButtonOrange{255, 224, 192};

// Dark when the palette's window text is lighter than its window.
Shade ShadeOf(const QPalette& palette);

// The look the windows are drawn in: the desktop's, once FollowDesktopLook has read it.
Look CurrentLook();
void SetCurrentLook(Look look);

// The application's palette for a look. Light: the style's own. Dark: the style's own where it
// is dark already (Qt's GTK platform theme gives GNOME's), else a dark palette of the same
// colours. The high-contrast looks: black on white, and white on black.
QPalette PaletteFor(Look look);

// Reads the desktop's look (DesktopTheme), gives the application its palette, and does so again
// at each change of the desktop's theme for as long as the application runs.
void FollowDesktopLook();

// The colour of every box's, the list's and every button's edge in a high-contrast look, where
// the style's own would stand too faint against the ground; none in the other looks.
std::optional<QColor> HighContrastEdge();

// The colours the windows paint themselves in, for one shade of the desktop's palette. In the
// light shade they are the window's own fixed colours; in the dark shade the grounds come from
// the palette and the key faces are dark shades of the same hues. On a high-contrast desktop the
// texts stand out 7:1; black on white, the key groups differ by the weight of their outlines.
struct LookColours {
    QColor background;  // the main window, its labels and frame
    QColor text;        // labels, the About title and notice
    QColor keyFace;     // the green keys
    QColor commandFace; // the orange command buttons
    QColor caption;     // the coloured buttons' captions
    QColor link;        // the About dialog's link
    QColor rule;        // the main window's separator line
    QColor etchLight;   // the About separator: the wide line
    QColor etchDark;    // the About separator: the narrow line over it
    QColor outline;     // the coloured buttons' outlines
    int keyOutline;     // the green keys' outline, in logical pixels
    int commandOutline; // the orange command buttons' outline, thicker on a high-contrast desktop
};

LookColours ColoursFor(const QPalette& palette);

// The WCAG 2.x contrast ratio of two opaque colours, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// colour itself when it stands at least ratio against ground, else colour blended towards white
// or black, whichever stands out more from ground, just far enough to reach it.
QColor Readable(const QColor& colour, const QColor& ground, double ratio = 4.5);

// Calls apply now and again whenever the application's palette or the desktop's theme changes,
// for as long as window lives.
void FollowLook(QWidget* window, std::function<void()> apply);

} // namespace tallywick
