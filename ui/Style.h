#pragma once

#include <QColor>

class QPushButton;

namespace tallywick {

// Draws the button in its back colour: a flat face of exactly that colour with a raised edge
// inside an outline of outlineWeight logical pixels, and its caption in the caption colour.
void SetColouredStyle(QPushButton* button, const QColor& face, const QColor& caption,
                      const QColor& outline = QColor(112, 112, 112), int outlineWeight = 1);

// Gives the application a fixed style, palette and font substitutes, so that it looks the same
// on every desktop. Call it once, right after the QApplication is made and before any widget.
void ApplyLook();

} // namespace tallywick
