#pragma once

// The keyboard focus ring: drawn along a control's own edge by the style, or by a frame of its
// own above a list, a text box or a label that takes the focus.

class QPainter;
class QPalette;
class QRect;
class QStyleOption;
class QWidget;

namespace tallywick {

// The keyboard focus ring along the inside of rect, thickness logical pixels thick in whole
// device pixels: dark in a light palette and light in a dark one.
void DrawFocusRing(QPainter& painter, const QRect& rect, const QPalette& palette,
                   int thickness = 2);

// Whether the option's control shows a ring: it has the focus, and the focus came from the keys.
bool ShowsFocusRing(const QStyleOption& option);

// Gives a list or a text box a ring around its edge, and a label that takes the focus a ring
// around its text, both two pixels thick: the ring never covers what the control shows.
void AddFocusRingFrame(QWidget* widget);

} // namespace tallywick
