#pragma once

#include "ui/Twips.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace tallywick {

// Gives the widget its own colour for one role of its palette.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// A straight line drawn as a filled strip: it starts at the place's left and top, runs its
// width, and is thickness pixels high. It takes no mouse input.
QWidget* MakeLine(QWidget* parent, const char* name, TwipsRect place, int thickness,
                  const QColor& colour);

} // namespace tallywick
