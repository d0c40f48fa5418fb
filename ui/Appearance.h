#pragma once

#include "ui/Look.h"
#include "ui/Twips.h"

#include <QColor>
#include <QFont>
#include <QPalette>

class QPainter;
class QPushButton;
class QWidget;

namespace tallywick {

// Gives the widget its own colour for one role of its palette.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// A straight line drawn as a filled strip: it starts at the place's left and top, runs its
// width, and is thickness pixels high. It takes no mouse input.
QWidget* MakeLine(QWidget* parent, const char* name, TwipsRect place, int thickness,
                  const QColor& colour);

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

// Arial, or its metric-compatible substitute, at the given size in points.
QFont ArialFont(qreal pointSize = 8.25);
// The entry box's font: MS Sans Serif, or its first installed substitute where it is missing.
QFont EntryFont();
// Times New Roman bold, for the About dialog's title.
QFont TitleFont();

} // namespace tallywick
