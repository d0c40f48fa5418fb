#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tallywick::testing {

// A session bus of its own: dbus-daemon with a configuration whose service folder holds one
// service file, so that the first call to the name starts the program as a desktop's bus would.
// The extra environment reaches the daemon and, through it, the program it starts.
class PrivateBus {
public:
    PrivateBus(const QString& busName, const QString& program, const QStringList& environment = {});
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool IsRunning() const { return daemon_.state() == QProcess::Running; }
    QString Address() const { return address_; }

    // A connection of its own to this bus, named for Qt; closed when the bus ends.
    QDBusConnection Connect(const QString& connectionName);
    // Asks the bus itself, which neither starts nor calls the name's program.
    bool HasOwner(const QString& busName);
    // The process that holds the name, or 0.
    qint64 OwnerProcess(const QString& busName);

private:
    QTemporaryDir folder_;
    QString address_;
    QProcess daemon_;
    QStringList connections_;
};

} // namespace tallywick::testing
