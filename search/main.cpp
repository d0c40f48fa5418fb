// The desktop's search provider: answers sums typed into the shell's search and into the runner,
// started by the session bus when a search first needs it, and gone after a while without a call.
#include "i18n/Language.h"
#include "search/GnomeSearch.h"
#include "search/IdleExit.h"
#include "search/KRunnerSearch.h"
#include "search/SearchSettings.h"
#include "search/Searcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <cstdio>

namespace {

int Fail(const char* what, const QDBusError& error) {
    std::fprintf(stderr, "tallywick-search-provider: %s: %s\n", what, qPrintable(error.message()));
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace tallywick::search;
    KeepHeapSmall();
    QCoreApplication app(argc, argv);
    // Answers in the desktop's language; the provider shows no dialog of Qt's own.
    tallywick::LoadDesktopLanguage(false);
    RegisterRunnerTypes();
    const IdleTimes idle = IdleTimesFrom(qgetenv(kIdleVariable));
    Searcher searcher(idle.exit);
    const GnomeSearch gnome(&searcher);
    const KRunnerSearch runner(&searcher);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return Fail("no session bus", bus.lastError());
    }
    // The object first: the bus holds the first call until the name is taken.
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), &searcher,
                            QDBusConnection::ExportAdaptors)) {
        return Fail("cannot export the search object", bus.lastError());
    }
    if (!bus.registerService(QString::fromLatin1(kBusName))) {
        return Fail("cannot take the bus name", bus.lastError());
    }
    LeaveWhenIdle(searcher, bus, idle);
    const int status = QCoreApplication::exec();
    // Closed while the application still runs its threads: closed later, at the program's end,
    // Qt warns about socket notifiers of another thread.
    QDBusConnection::disconnectFromBus(bus.name());
    return status;
}
