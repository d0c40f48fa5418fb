#pragma once

#include <QColor>

class QPainter;
class QPalette;
class QPushButton;
class QRect;

namespace tallywick {

// Draws the button in its back colour: a flat face of exactly that colour with a raised edge
// inside an outline of outlineWeight logical pixels, and its caption in the caption colour.
void SetColouredStyle(QPushButton* button, const QColor& face, const QColor& caption,
                      const QColor& outline = QColor(112, 112, 112), int outlineWeight = 1);

// The keyboard focus ring along the inside of rect, thickness logical pixels thick in whole
// device pixels: dark in a light palette and light in a dark one.
void DrawFocusRing(QPainter& painter, const QRect& rect, const QPalette& palette,
                   int thickness = 2);

// Gives the application a fixed style, palette and font substitutes, so that it looks the same
// on every desktop. Call it once, right after the QApplication is made and before any widget.
void ApplyLook();

} // namespace tallywick
