#pragma once

// Drawing in whole device pixels, for the style and the focus ring alike.

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QTransform>

namespace tallywick {

// True for a whole number of device pixels, up to the rounding of a scale factor.
bool IsWhole(qreal value);

// True when the painter maps pixels to a fractional number of device pixels, as at 1.5.
bool AtFractionalScale(const QPainter& painter);

// The device pixels of a control's rectangle, rounded as Qt rounds the control's clip.
QRect DevicePixels(const QPainter& painter, const QRect& rect);

// The device pixels per logical pixel of what the painter draws on.
qreal DeviceScale(const QPainter& painter);

// Strips of thickness device pixels along the inside of each side of r.
void FillRing(QPainter& painter, const QRect& r, int thickness, const QColor& colour);

// A control's edges can fall inside device pixels, and Qt rounds the control's clip to whole
// ones: a one-pixel edge drawn where the exact edge lies is cut away at 1.5 and shifted inwards
// at 2. This draws with the painter in device pixels instead, on the control's rectangle rounded
// the way the clip is, so the edge lands on the outermost pixels the control owns. A rotated or
// sheared painter gets the rectangle as it is.
template <typename Draw> void DrawInDevicePixels(QPainter& painter, const QRect& rect, Draw draw) {
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale) {
        draw(rect);
        return;
    }
    const QRect pixels = DevicePixels(painter, rect);
    painter.save();
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    draw(pixels);
    painter.restore();
}

} // namespace tallywick
