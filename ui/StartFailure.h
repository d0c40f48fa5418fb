#pragma once

#include <QStringList>
#include <string>

namespace tallywick {

// The line the program prints when Qt could not start its platform, from the messages that Qt
// logged on the way: a platform plugin that is missing or cannot be loaded is named with the
// Debian package that brings it; anything else is a start without a display.
std::string StartFailureMessage(const QStringList& qtMessages);

} // namespace tallywick
