/*
 * Lets a later launch pass its --expression text over the session bus to a window already open,
 * and lets the open window take the bus name and forward each call to frmFunCal::ShowExpression.
 */
#include "ui/WindowLaunch.h"

#include "ui/InstallSettings.h"
#include "ui/frmFunCal.h"

#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace tallywick {
namespace {

constexpr char kExpressionOption[] = "--expression=";

// Without a bus address libdbus would try to start a bus of its own; a desktop session has one.
bool HasSessionBus() {
    // A bus exists if its address is in the environment or a "bus" file is in XDG_RUNTIME_DIR.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
           (!runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus"))));
}

} // namespace

std::optional<QString> ExpressionArgument(int argc, const char* const argv[]) {
    // sizeof counts the terminating NUL, hence the minus one: "--expression=2+3" gives "2+3".
    if (argc != 2 || std::strncmp(argv[1], kExpressionOption, sizeof kExpressionOption - 1) != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(argv[1] + sizeof kExpressionOption - 1);
}

bool HandToOpenWindow(const QString& sExpression) {
    if (!HasSessionBus()) {
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(install::kWindowBusName), QString::fromLatin1(install::kWindowPath),
        QStringLiteral("example.tallywick.Window"), QStringLiteral("ShowExpression"));
    call << sExpression;
    // Only an already-running window is called; the call waits at most 5000 ms, and an error or a
    // timeout gives false.
    call.setAutoStartService(false);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 5000).type() ==
           QDBusMessage::ReplyMessage;
}

WindowLaunch::WindowLaunch(frmFunCal& window) : QObject(&window), window_(window) {}

bool WindowLaunch::Serve() {
    return HasSessionBus() && Serve(QDBusConnection::sessionBus());
}

bool WindowLaunch::Serve(QDBusConnection bus) {
    // The object is registered before the name, so its slots are exported before a caller can
    // reach them.
    return bus.registerObject(QString::fromLatin1(install::kWindowPath), this,
                              QDBusConnection::ExportAllSlots) &&
           bus.registerService(QString::fromLatin1(install::kWindowBusName));
}

void WindowLaunch::ShowExpression(const QString& sText) {
    window_.ShowExpression(sText);
}

} // namespace tallywick
