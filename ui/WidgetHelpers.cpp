/*
 * Small widget helpers: a colour for one palette role, and a line drawn as a filled strip.
 */
#include "ui/WidgetHelpers.h"

#include <QWidget>

namespace tallywick {

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QWidget* MakeLine(QWidget* parent, const char* name, TwipsRect place, int thickness,
                  const QColor& colour) {
    auto* const line = new QWidget(parent);
    PlaceControl(line, name, place);
    // The place's height is in twips and discarded; thickness is in pixels.
    line->resize(line->width(), thickness);
    SetColour(line, QPalette::Window, colour);
    // Without auto-fill the Window colour would not be painted.
    line->setAutoFillBackground(true);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

} // namespace tallywick
