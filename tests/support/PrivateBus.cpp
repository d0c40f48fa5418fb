/*
 * Builds a throwaway session bus inside a temporary folder: a service file that names the program,
 * a configuration that listens on a socket in that folder, and a dbus-daemon started with both.
 * Connect records every connection name, so the destructor can drop them before it stops the
 * daemon. HasOwner and OwnerProcess query the daemon's own interface over one shared control
 * connection.
 */
#include "tests/support/PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>

namespace tallywick::testing {
namespace {

// Truncate replaces any earlier content. The result is true only when the file opened and every
// UTF-8 byte was written.
bool WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
}

// The limits are a desktop session bus's own, so that a long query reaches the program as there.
QString Configuration(const QString& socket, const QString& services) {
    // %1 becomes the socket path and %2 the service folder. The policy lets every connection send
    // to, receive from and own any name.
    return QStringLiteral("<busconfig>\n"
                          "  <type>session</type>\n"
                          "  <listen>unix:path=%1</listen>\n"
                          "  <servicedir>%2</servicedir>\n"
                          "  <limit name=\"max_incoming_bytes\">1000000000</limit>\n"
                          "  <limit name=\"max_outgoing_bytes\">1000000000</limit>\n"
                          "  <limit name=\"max_message_size\">1000000000</limit>\n"
                          "  <policy context=\"default\">\n"
                          "    <allow send_destination=\"*\"/>\n"
                          "    <allow receive_sender=\"*\"/>\n"
                          "    <allow own=\"*\"/>\n"
                          "  </policy>\n"
                          "</busconfig>\n")
        .arg(socket, services);
}

} // namespace

PrivateBus::PrivateBus(const QString& busName, const QString& program,
                       const QStringList& environment) {
    // folder_ has already created the temporary directory, and QTemporaryDir removes it with
    // everything in it when the bus is destroyed.
    const QDir folder(folder_.path());
    folder.mkdir(QStringLiteral("services"));
    const QString services = folder.filePath(QStringLiteral("services"));
    const QString socket = folder.filePath(QStringLiteral("bus"));
    address_ = QStringLiteral("unix:path=") + socket;
    // Name= ties the bus name to Exec, so the daemon runs program on the first call to that name.
    WriteFile(services + QLatin1Char('/') + busName + QStringLiteral(".service"),
              QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n").arg(busName, program));
    WriteFile(folder.filePath(QStringLiteral("bus.conf")), Configuration(socket, services));

    // Starting from the test's own environment plus the private address means the daemon and the
    // program it launches both find this bus.
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    processEnvironment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    for (const QString& setting : environment) {
        // Each setting is split at its first '='. Without an '=', indexOf gives -1, so left(-1)
        // yields the whole text as the name and mid(0) yields it again as the value.
        const auto equals = setting.indexOf(QLatin1Char('='));
        processEnvironment.insert(setting.left(equals), setting.mid(equals + 1));
    }
    daemon_.setProcessEnvironment(processEnvironment);
    // The daemon reports each start of the program; the tests read the bus, not its log.
    daemon_.setStandardErrorFile(QProcess::nullDevice());
    // --nofork keeps the daemon a child of this QProcess, so terminate reaches it.
    // --print-address=1 writes the address to standard output, which is what the wait below reads.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                   QStringLiteral("--config-file=") + folder.filePath(QStringLiteral("bus.conf"))});
    // The daemon prints its address once it listens.
    daemon_.waitForReadyRead(30000);
}

// Named connections are dropped first, while the daemon is still running.
PrivateBus::~PrivateBus() {
    for (const QString& name : connections_) {
        QDBusConnection::disconnectFromBus(name);
    }
    daemon_.terminate();
    daemon_.waitForFinished(10000);
}

// Each name is recorded once, however often it is asked for. connectToBus hands back the existing
// connection when one with that name is already open.
QDBusConnection PrivateBus::Connect(const QString& connectionName) {
    if (!connections_.contains(connectionName)) {
        connections_.append(connectionName);
    }
    return QDBusConnection::connectToBus(address_, connectionName);
}

// The question goes to the bus daemon. An invalid reply, such as an error, counts as no owner.
bool PrivateBus::HasOwner(const QString& busName) {
    const QDBusConnection bus = Connect(QStringLiteral("tallywick-bus-control"));
    const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(busName);
    return reply.isValid() && reply.value();
}

// servicePid returns the process ID of the name's owner. A failed reply, as for a name nobody
// holds, becomes 0.
qint64 PrivateBus::OwnerProcess(const QString& busName) {
    const QDBusConnection bus = Connect(QStringLiteral("tallywick-bus-control"));
    const QDBusReply<uint> reply = bus.interface()->servicePid(busName);
    return reply.isValid() ? reply.value() : 0;
}

} // namespace tallywick::testing
