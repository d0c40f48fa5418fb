/*
 * Builds an installed-style layout in a temporary folder and runs a private session bus that
 * starts the provider through a launcher script only when a first call reaches kBus. Members are
 * initialised in declaration order (folder_, both log paths, bus_, connection_), which LayOut
 * relies on. Calls either block in CallTo or spin this process's event loop in CallServing, so
 * that objects served here can answer the provider. Starts, Errors and ResidentBytes read back
 * what the started processes left behind.
 */
#include "tests/search/Provider.h"

#include <QDBusPendingCall>
#include <QDir>
#include <QFile>

namespace tallywick::search {
namespace {

// Gives an empty string when the file cannot be opened, as for the starts log before any start, so
// Starts then returns an empty list.
QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Owner read, write and execute bits let the bus run the script directly.
void WriteScript(const QString& path, const QString& text) {
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write(text.toUtf8());
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Lays the provider out as an install does, with a stand-in where the calculator would be that
// notes each start (unless a build folder's layout is asked for), and a launcher that keeps the
// provider's standard error; returns the launcher's path, which the bus starts.
QString LayOut(const QTemporaryDir& folder, const QString& startsLog, const QString& errorsLog,
               bool withCalculator) {
    const QString libexec = folder.filePath(QStringLiteral("libexec/tallywick"));
    QDir().mkpath(libexec);
    const QString program = libexec + QStringLiteral("/tallywick-search-provider");
    QFile::copy(QStringLiteral(TALLYWICK_SEARCH_PROVIDER), program);
    const QString calculator =
        QDir::cleanPath(libexec + QLatin1Char('/') + QString::fromLatin1(kCalculatorFromProvider));
    // The folder is made even when no calculator is written, so the build-folder layout lacks only
    // the script itself.
    QDir().mkpath(QFileInfo(calculator).path());
    if (withCalculator) {
        // Each start appends two lines: "$0 $#", the script's path and its argument count, then
        // "$1", its first argument.
        WriteScript(
            calculator,
            QStringLiteral("#!/bin/sh\n{ echo \"$0 $#\"; echo \"$1\"; } >>'%1'\n").arg(startsLog));
    }
    const QString launcher = folder.filePath(QStringLiteral("launch"));
    // exec turns the shell into the provider, so the name's owner is the provider itself and
    // ResidentBytes reads its memory; 2>> keeps the errors of every start.
    WriteScript(launcher, QStringLiteral("#!/bin/sh\nexec '%1' 2>>'%2'\n").arg(program, errorsLog));
    return launcher;
}

QStringList WithLocale(QStringList environment) {
    // Looks for the text anywhere in the list, so a caller's LC_ALL wins: {} becomes {"LC_ALL=C"},
    // while {"LC_ALL=de_DE.UTF-8"} stays as given.
    if (!environment.join('\n').contains(QStringLiteral("LC_ALL="))) {
        environment.append(QStringLiteral("LC_ALL=C"));
    }
    return environment;
}

} // namespace

Provider::Provider(const QStringList& environment, bool withCalculator)
    : startsLog_(folder_.filePath(QStringLiteral("starts"))),
      errorsLog_(folder_.filePath(QStringLiteral("errors"))),
      bus_(kBus, LayOut(folder_, startsLog_, errorsLog_, withCalculator), WithLocale(environment)),
      connection_(bus_.Connect(QStringLiteral("tallywick-test-client"))) {}

QStringList Provider::Starts() const {
    // SkipEmptyParts drops the piece after the log's final newline, so that newline adds no entry.
    return ReadAll(startsLog_).split('\n', Qt::SkipEmptyParts);
}

QString Provider::Errors() const {
    return ReadAll(errorsLog_);
}

qint64 Provider::ResidentBytes() {
    // A pid of 0 means no owner. Worked case: "VmRSS:    2048 kB" gives "2048 kB" after mid(6) and
    // trimmed, then 2048 as its first word, then 2097152 bytes.
    const qint64 pid = bus_.OwnerProcess(kBus);
    if (pid == 0) {
        return 0;
    }
    for (const QString& line : ReadAll(QStringLiteral("/proc/%1/status").arg(pid)).split('\n')) {
        if (line.startsWith(QStringLiteral("VmRSS:"))) {
            return line.mid(6).trimmed().section(' ', 0, 0).toLongLong() * 1024;
        }
    }
    return 0;
}

QDBusMessage Provider::CallTo(const QString& destination, const QString& interface,
                              const QString& method, const QVariantList& args) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        destination, QString::fromLatin1(kObjectPath), interface, method);
    call.setArguments(args);
    // QDBus::Block waits up to 60 seconds without running this process's event loop, so objects
    // served here cannot answer in the meantime.
    return connection_.call(call, QDBus::Block, 60000);
}

QDBusMessage Provider::Call(const QString& interface, const QString& method,
                            const QVariantList& args) {
    return CallTo(kBus, interface, method, args);
}

QDBusMessage Provider::CallServing(const QString& interface, const QString& method,
                                   const QVariantList& args) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kBus, QString::fromLatin1(kObjectPath), interface, method);
    call.setArguments(args);
    // Sent asynchronously so that Eventually processes events while waiting, letting this
    // process's clipboard or window objects answer the provider; Eventually stops after 20
    // seconds.
    QDBusPendingCall pending = connection_.asyncCall(call, 60000);
    Eventually([&] { return pending.isFinished(); });
    return pending.reply();
}

void Provider::ServeClipboard(StandInClipboard& clipboard) {
    // A second connection, so the service name belongs to a bus peer other than the client. The
    // clipboard object is not owned and must outlive its use.
    QDBusConnection klipper = bus_.Connect(QStringLiteral("tallywick-test-klipper"));
    klipper.registerObject(QString::fromLatin1(kClipboardPath), &clipboard,
                           QDBusConnection::ExportAllSlots);
    klipper.registerService(QString::fromLatin1(kClipboardService));
}

QStringList Strings(const QDBusMessage& reply) {
    // An error reply becomes {"error"}, so a failed call is not taken for "no results".
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toStringList()
                                                      : QStringList{QStringLiteral("error")};
}

} // namespace tallywick::search
