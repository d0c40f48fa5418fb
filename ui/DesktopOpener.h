#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QObject;

namespace tallywick {

// The desktop's opener for local files, xdg-open, found on the PATH; the empty string without one.
QString DesktopOpenerProgram();

// Runs the opener program on url without waiting for it, and calls onFailure with the reason if
// it cannot be started or ends in failure within its first seconds; a later end is no longer
// about opening the page but about a browser that the opener ran and the user closed. The run
// belongs to owner: it ends, unreported, when owner goes.
void RunDesktopOpener(const QString& program, const QUrl& url, QObject& owner,
                      std::function<void(const QString& reason)> onFailure);

} // namespace tallywick
