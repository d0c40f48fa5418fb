#pragma once

#include "ui/DisplayProbe.h"

#include <QStringList>
#include <string>

class QByteArray;

namespace tallywick {

// The line the program prints when Qt could not start its platform, from the messages that Qt
// logged on the way and the displays that the environment names: a platform plugin that is
// missing or cannot be loaded is named with the Debian package that brings it; a display that is
// set but cannot be reached is named with the reason; with none set it is a start without a
// graphical session.
std::string StartFailureMessage(const QStringList& qtMessages, const DisplaysTried& displays);

// The line the program prints when Qt's platform started but has no screen (linuxfb without a
// frame buffer, for one).
std::string NoScreenMessage(const QString& platform);

// The largest QT_SCALE_FACTOR that the program starts with: desktops offer up to 4, and at 16 the
// window is already 4800 by 4496 pixels, 86 MB of them.
constexpr double kLargestScaleFactor = 16;

// The line the program prints, before Qt starts, for a QT_SCALE_FACTOR that gives no window: 0,
// below 0, not finite, or above kLargestScaleFactor; the empty string for any other setting.
std::string ScaleFactorMessage(const QByteArray& setting);

// The least colour depth, in bits a pixel, that Qt's painting works at: on an 8-bit screen it
// has no paint engine for the window.
constexpr int kLeastColourDepth = 16;

// The line the program prints when the screen shows fewer colours than it can paint with.
std::string LowColourDepthMessage(int depth);

} // namespace tallywick
