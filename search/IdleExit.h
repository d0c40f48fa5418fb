#pragma once

#include "search/Searcher.h"

#include <QByteArray>
#include <QDBusConnection>
#include <chrono>

namespace tallywick::search {

// How long the provider waits after the last call before it gives up its bus name, and how long
// it still answers the calls already on their way to it before it ends.
struct IdleTimes {
    std::chrono::milliseconds exit{30000};
    std::chrono::milliseconds drain{1000};
};

// The tests shorten the idle time through this variable, in milliseconds; the drain is then no
// longer than the idle time.
inline constexpr char kIdleVariable[] = "TALLYWICK_SEARCH_IDLE_MS";

// The idle times for the variable's value: the defaults unless it is a whole number from 1 to
// the default's 30000.
IdleTimes IdleTimesFrom(const QByteArray& value);

// Once the searcher is idle: the name goes first, so that a new call starts a new provider,
// then the calls that were already routed here are answered, then the application quits.
void LeaveWhenIdle(Searcher& searcher, QDBusConnection bus, const IdleTimes& times);

// Large blocks go back to the system when freed, whatever sizes came before: a long query must
// not leave the provider holding its memory until the next one.
void KeepHeapSmall();

} // namespace tallywick::search
