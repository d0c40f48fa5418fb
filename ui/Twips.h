#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace tallywick {

// Places are kept in twips; 15 twips are one device-independent pixel.
inline constexpr int kTwipsPerPixel = 15;

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

constexpr int ToPixels(int twips) {
    return twips / kTwipsPerPixel;
}

constexpr QRect ToPixels(TwipsRect r) {
    return {ToPixels(r.left), ToPixels(r.top), ToPixels(r.width), ToPixels(r.height)};
}

// Names a control, as tests and accessibility tools find it, and puts it at its place.
inline void PlaceControl(QWidget* widget, const char* name, TwipsRect place) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(ToPixels(place));
}

} // namespace tallywick
