#include "search/Desktop.h"

#include "search/SearchSettings.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDir>
#include <QProcess>

namespace tallywick::search {
namespace {

bool StartCalculator(const QString& sEntry) {
    const QString program =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                        QString::fromLatin1(kCalculatorFromProvider));
    return QProcess::startDetached(program, {ExpressionArgument(sEntry)});
}

} // namespace

void CopyToClipboard(const QDBusConnection& bus, const QString& sText) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kClipboardService), QString::fromLatin1(kClipboardPath),
        QString::fromLatin1(kClipboardInterface), QStringLiteral("setClipboardContents"));
    call << sText;
    call.setAutoStartService(false);
    // No reply is awaited: the shell waits on this call, and a missing service is no fault.
    bus.send(call);
}

bool ShowInWindow(const QDBusConnection& bus, const QString& sEntry) {
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kWindowBusName),
                                                       QString::fromLatin1(kWindowPath), QString(),
                                                       QStringLiteral("ShowExpression"));
    call << sEntry;
    call.setAutoStartService(false);
    // Without an open window the bus answers at once that nobody owns the name.
    if (bus.call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage) {
        return true;
    }
    return StartCalculator(sEntry);
}

QString ExpressionArgument(const QString& sEntry) {
    return QStringLiteral("--expression=") + sEntry;
}

} // namespace tallywick::search
