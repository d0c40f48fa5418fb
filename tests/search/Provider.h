#pragma once

// The provider on a session bus of the test's own, started by the bus on the first call, as the
// shell and the runner meet it.
#include "search/SearchSettings.h"
#include "tests/support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <ostream>

// Failures show the texts, not their bytes.
inline void PrintTo(const QString& sText, std::ostream* os) {
    *os << '"' << sText.toStdString() << '"';
}

namespace tallywick::search {

inline const QString kGnome = QStringLiteral("org.gnome.Shell.SearchProvider2");
inline const QString kRunner = QStringLiteral("org.kde.krunner1");
inline const QString kBus = QString::fromLatin1(kBusName);

// Runs the event loop until the condition holds, or for at most 20 seconds.
template <typename Condition> bool Eventually(Condition condition) {
    const QDeadlineTimer deadline(20000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

// The clipboard service that Plasma runs, as a stand-in that keeps what it is given.
class StandInClipboard final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.klipper.klipper")

public:
    QStringList texts;

public slots:
    void setClipboardContents(const QString& sText) { texts.append(sText); }
};

class Provider {
public:
    // The environment reaches every provider that the bus starts (LC_ALL=C unless set). Without
    // the calculator, the layout is a build folder's, where no window stands beside it.
    explicit Provider(const QStringList& environment = {}, bool withCalculator = true);

    tallywick::testing::PrivateBus& Bus() { return bus_; }
    // Each start of the stand-in calculator: its path and count of arguments, then its first
    // argument, a line each.
    QStringList Starts() const;
    // Whatever every provider started so far wrote to its standard error.
    QString Errors() const;
    // The resident memory of the provider that holds the name, in bytes; 0 if none does.
    qint64 ResidentBytes();

    QDBusMessage Call(const QString& interface, const QString& method, const QVariantList& args);
    // A call that runs this process's event loop while it waits, for the stand-ins it serves.
    QDBusMessage CallServing(const QString& interface, const QString& method,
                             const QVariantList& args);
    QDBusMessage CallTo(const QString& destination, const QString& interface, const QString& method,
                        const QVariantList& args);
    QDBusConnection& Connection() { return connection_; }
    void ServeClipboard(StandInClipboard& clipboard);

private:
    QTemporaryDir folder_;
    QString startsLog_;
    QString errorsLog_;
    tallywick::testing::PrivateBus bus_;
    QDBusConnection connection_;
};

// The reply's first argument as a list of strings, or {"error"}.
QStringList Strings(const QDBusMessage& reply);

} // namespace tallywick::search
