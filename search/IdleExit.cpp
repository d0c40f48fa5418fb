#include "search/IdleExit.h"

#include "search/SearchSettings.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <malloc.h>

namespace tallywick::search {

IdleTimes IdleTimesFrom(const QByteArray& value) {
    IdleTimes times;
    bool number = false;
    const long long milliseconds = value.toLongLong(&number);
    if (number && milliseconds > 0 && milliseconds <= times.exit.count()) {
        times.exit = std::chrono::milliseconds(milliseconds);
        times.drain = std::min(times.drain, times.exit);
    }
    return times;
}

void LeaveWhenIdle(Searcher& searcher, QDBusConnection bus, const IdleTimes& times) {
    QObject::connect(&searcher, &Searcher::Idle, &searcher, [bus, drain = times.drain]() mutable {
        // A call routed to the name before the bus took it back is already queued here.
        bus.unregisterService(QString::fromLatin1(kBusName));
        QTimer::singleShot(drain, Qt::PreciseTimer, QCoreApplication::instance(),
                           &QCoreApplication::quit);
    });
}

void KeepHeapSmall() {
    // A fixed threshold: glibc otherwise raises it to the largest block freed so far, and the
    // next long query then stays on the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
}

} // namespace tallywick::search
