// The desktop's search provider: answers sums typed into the shell's search and into the runner,
// started by the session bus when a search first needs it, and gone after a while without a call.
#include "search/GnomeSearch.h"
#include "search/KRunnerSearch.h"
#include "search/SearchSettings.h"
#include "search/Searcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <chrono>
#include <cstdio>

namespace {

constexpr std::chrono::seconds kIdleExit{30};

int Fail(const char* what, const QDBusError& error) {
    std::fprintf(stderr, "tallywick-search-provider: %s: %s\n", what, qPrintable(error.message()));
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace tallywick::search;
    QCoreApplication app(argc, argv);
    RegisterRunnerTypes();
    Searcher searcher(kIdleExit);
    const GnomeSearch gnome(&searcher);
    const KRunnerSearch runner(&searcher);
    QObject::connect(&searcher, &Searcher::Idle, &app, &QCoreApplication::quit);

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
    return QCoreApplication::exec();
}
