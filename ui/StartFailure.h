#pragma once

#include <QStringList>
#include <string>

namespace tallywick {

// The line the program prints when Qt could not start its platform, from the messages that Qt
// logged on the way: a platform plugin that is missing or cannot be loaded is named with the
// Debian package that brings it; anything else is a start without a display.
std::string StartFailureMessage(const QStringList& qtMessages);

// The least colour depth, in bits a pixel, that Qt's painting works at: on an 8-bit screen it
// has no paint engine for the window.
constexpr int kLeastColourDepth = 16;

// The line the program prints when the screen shows fewer colours than it can paint with.
std::string LowColourDepthMessage(int depth);

} // namespace tallywick
