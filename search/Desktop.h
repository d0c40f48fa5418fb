#pragma once

#include <QDBusConnection>
#include <QString>

namespace tallywick::search {

// Hands the text to the desktop's clipboard service when one is running; none is started for it.
void CopyToClipboard(const QDBusConnection& bus, const QString& sText);

// Puts the entry into the expression box of the window already open, which comes forward, or
// starts the calculator by its installed path beside this program's with the entry as its one
// argument, without a shell. False if neither worked.
bool ShowInWindow(const QDBusConnection& bus, const QString& sEntry);

// The calculator's one argument for an entry: read by the program as text, never as options.
QString ExpressionArgument(const QString& sEntry);

} // namespace tallywick::search
