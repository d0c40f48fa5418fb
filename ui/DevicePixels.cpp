/*
 * Helpers that let the style draw edges on whole device pixels. They test for a fractional scale,
 * round a logical rectangle to the device pixels its clip covers, and fill a frame of a given
 * thickness.
 */
#include "ui/DevicePixels.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace tallywick {

bool IsWhole(qreal value) {
    // The tolerance lets a ratio such as 1.9999999 count as 2.
    return std::abs(value - std::round(value)) <= 1e-6;
}

bool AtFractionalScale(const QPainter& painter) {
    const QTransform toDevice = painter.deviceTransform();
    // A rotated or sheared painter gives false.
    return toDevice.type() <= QTransform::TxScale && !IsWhole(toDevice.m11());
}

QRect DevicePixels(const QPainter& painter, const QRect& rect) {
    const QRectF exact = painter.deviceTransform().mapRect(QRectF(rect));
    // QRect's right and bottom are inclusive, hence the minus one. At 1.5, QRect(1, 0, 3, h) maps
    // to 1.5 to 6.0, which rounds to pixels 2 to 5, four wide.
    return {QPoint(qRound(exact.left()), qRound(exact.top())),
            QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1)};
}

qreal DeviceScale(const QPainter& painter) {
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

void FillRing(QPainter& painter, const QRect& r, int thickness, const QColor& colour) {
    // Clamped, so a rectangle thinner than twice the thickness is filled solid.
    const int across = std::min({thickness, r.width(), r.height()});
    painter.fillRect(QRect(r.left(), r.top(), r.width(), across), colour);
    painter.fillRect(QRect(r.left(), r.bottom() - across + 1, r.width(), across), colour);
    painter.fillRect(QRect(r.left(), r.top(), across, r.height()), colour);
    painter.fillRect(QRect(r.right() - across + 1, r.top(), across, r.height()), colour);
}

} // namespace tallywick
