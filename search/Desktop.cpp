#include "search/Desktop.h"

#include "search/SearchSettings.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDir>
#include <QProcess>

namespace tallywick::search {

void CopyToClipboard(const QDBusConnection& bus, const QString& sText) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kClipboardService), QString::fromLatin1(kClipboardPath),
        QString::fromLatin1(kClipboardInterface), QStringLiteral("setClipboardContents"));
    call << sText;
    call.setAutoStartService(false);
    // No reply is awaited: the shell waits on this call, and a missing service is no fault.
    bus.send(call);
}

bool StartCalculator() {
    const QString program =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                        QString::fromLatin1(kCalculatorFromProvider));
    return QProcess::startDetached(program, {});
}

} // namespace tallywick::search
