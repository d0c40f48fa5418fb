#pragma once

#include <QDBusConnection>
#include <QString>

namespace tallywick::search {

// Hands the text to the desktop's clipboard service when one is running; none is started for it.
void CopyToClipboard(const QDBusConnection& bus, const QString& sText);

// Starts the calculator window by its installed path beside this program's, without a shell.
bool StartCalculator();

} // namespace tallywick::search
