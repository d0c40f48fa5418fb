// Times the search provider beside its floors: the cold start by D-Bus activation to the first
// answer, a warm call, and the resident memory while idle. Prints medians and ratios.
// Usage: tallywick_search_bench PROVIDER FLOOR [RUNS]
#include "search/SearchSettings.h"
#include "tests/support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using tallywick::testing::PrivateBus;

const QString kFloorName = QStringLiteral("example.Floor");
const QString kFloorPath = QStringLiteral("/example/Floor");

struct Target {
    QString busName;
    QString path;
    QString interface;
    QString method;
};

// The same string serves as the floor's bus name and interface name, matching the D-Bus interface
// that floor.cpp declares on its Floor class.
const Target kProvider{QString::fromLatin1(tallywick::search::kBusName),
                       QString::fromLatin1(tallywick::search::kObjectPath),
                       QStringLiteral("org.gnome.Shell.SearchProvider2"),
                       QStringLiteral("GetInitialResultSet")};
// Ping in floor.cpp takes a list of strings and returns it, so the floor receives the same
// one-element list that Call sends the provider.
const Target kFloor{kFloorName, kFloorPath, kFloorName, QStringLiteral("Ping")};

// Sorts a copy, so the caller's order is kept; an even count averages the middle pair, e.g. {1, 3,
// 5, 7} gives (3 + 5) / 2 = 4.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Blocks for up to 30 seconds and counts only a proper reply as success, so an error reply or a
// timeout gives false.
bool Call(QDBusConnection& bus, const Target& target, const QString& entry) {
    QDBusMessage call = QDBusMessage::createMethodCall(target.busName, target.path,
                                                       target.interface, target.method);
    call.setArguments({QStringList{entry}});
    return bus.call(call, QDBus::Block, 30000).type() == QDBusMessage::ReplyMessage;
}

// Ends the program behind the name, and waits until the bus has seen it go.
void Stop(PrivateBus& bus, const QString& busName) {
    // An owner process id of 0 skips the signal and goes straight to waiting.
    if (const qint64 pid = bus.OwnerProcess(busName)) {
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    }
    // Polls every 2 ms for up to 10 seconds until the name has no owner, so the next call starts a
    // new process instead of reaching the dying one.
    const QDeadlineTimer deadline(10000);
    while (bus.HasOwner(busName) && !deadline.hasExpired()) {
        QThread::msleep(2);
    }
}

// One figure of /proc/PID/smaps_rollup, in MiB: "Rss:", or "Private_Dirty:" for the pages that
// are the program's own and not the shared libraries'.
double MemoryMiB(qint64 pid, const QByteArray& key = "Rss:") {
    // A matching line reads like "Rss:   20480 kB": the key is cut off, the rest trimmed, and the
    // first field divided by 1024, giving 20 MiB; an unreadable file or a missing key gives 0.
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    rollup.open(QIODevice::ReadOnly);
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    return 0;
}

// BareQtCore fills only the cold and idle fields, and main prints no warm or after-huge figure for
// it.
struct Figures {
    double coldMs = 0;
    double warmUs = 0;
    double longWarmUs = 0;
    double hugeWarmUs = 0;
    double idleMiB = 0;
    double idlePrivateMiB = 0;
    double afterHugeMiB = 0;
};

// The median of batches of calls, per call.
double WarmMicroseconds(QDBusConnection& bus, const Target& target, const QString& entry,
                        int batches = 21, int calls = 50) {
    std::vector<double> perCall;
    for (int batch = 0; batch < batches; ++batch) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i) {
            Call(bus, target, entry);
        }
        // Milliseconds for the batch become microseconds per call; e.g. 50 calls in 10 ms give 200
        // us.
        perCall.push_back(MillisecondsSince(start) * 1000 / calls);
    }
    return Median(perCall);
}

Figures Measure(const QString& program, const Target& target, int runs) {
    PrivateBus bus(target.busName, program);
    QDBusConnection client = bus.Connect(QStringLiteral("bench-client"));
    const QString entry = QStringLiteral("2+3*sin(30)");
    std::vector<double> cold;
    // The loop makes runs + 1 calls, but run 0 is never recorded, so cold holds exactly runs
    // figures.
    for (int run = 0; run <= runs; ++run) { // the first run only warms the file cache
        // Stopping first means every timed call meets a name with no owner and waits for a fresh
        // start.
        Stop(bus, target.busName);
        const auto start = Clock::now();
        if (!Call(client, target, entry)) {
            // A call that fails ends the whole bench with status 1, so no table is printed from
            // partial figures.
            std::fprintf(stderr, "error: %s gave no answer\n", qPrintable(program));
            std::exit(1);
        }
        if (run > 0) {
            cold.push_back(MillisecondsSince(start));
        }
    }
    Figures figures;
    figures.coldMs = Median(cold);
    // The pause lets start-up work finish before memory is read; the owner found here is the
    // process started by the last cold run.
    QThread::sleep(2);
    const qint64 pid = bus.OwnerProcess(target.busName);
    figures.idleMiB = MemoryMiB(pid);
    figures.idlePrivateMiB = MemoryMiB(pid, "Private_Dirty:");
    figures.warmUs = WarmMicroseconds(client, target, entry);
    // "10" followed by 2047 copies of "+1" is 2 + 4094 = 4096 characters, the length printed in
    // the table.
    figures.longWarmUs = WarmMicroseconds(
        client, target, QStringLiteral("10") + QStringLiteral("+1").repeated(2047));
    // A megabyte crosses the bus twice per call: a few calls tell its cost.
    figures.hugeWarmUs =
        WarmMicroseconds(client, target, QStringLiteral("1+").repeated(500000), 5, 4);
    QThread::sleep(2);
    // The owner is looked up again here, not reused from the idle reading, and memory is measured
    // after the same 2-second pause.
    figures.afterHugeMiB = MemoryMiB(bus.OwnerProcess(target.busName));
    // The floor has no idle exit: nothing may outlive its bus.
    Stop(bus, target.busName);
    return figures;
}

// A bare Qt Core program from its start to its end, and its resident memory while idle.
Figures BareQtCore(const QString& floor, int runs) {
    // The program is spawned with only its own path as argv[0], so floor.cpp's main returns at
    // once; each figure therefore spans the process's start to its exit.
    const QByteArray path = floor.toLocal8Bit();
    std::vector<double> starts;
    for (int run = 0; run <= runs; ++run) {
        char* argv[] = {const_cast<char*>(path.constData()), nullptr};
        pid_t pid = 0;
        const auto start = Clock::now();
        posix_spawn(&pid, path.constData(), nullptr, nullptr, argv, environ);
        int status = 0;
        waitpid(pid, &status, 0);
        if (run > 0) {
            starts.push_back(MillisecondsSince(start));
        }
    }
    Figures figures;
    figures.coldMs = Median(starts);
    QProcess idle;
    // With --idle, floor.cpp enters its event loop and stays running until it is killed after the
    // two memory readings.
    idle.start(floor, {QStringLiteral("--idle")});
    idle.waitForStarted();
    QThread::sleep(2);
    figures.idleMiB = MemoryMiB(idle.processId());
    figures.idlePrivateMiB = MemoryMiB(idle.processId(), "Private_Dirty:");
    idle.kill();
    idle.waitForFinished();
    return figures;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: tallywick_search_bench PROVIDER FLOOR [RUNS]\n");
        // 64 is the conventional usage-error status from sysexits.
        return 64;
    }
    // RUNS defaults to 21 when the third argument is absent.
    const int runs = arguments.value(3, QStringLiteral("21")).toInt();
    // The floor service is started by the bus through a small script that passes its arguments.
    const QString floorService = QDir::temp().filePath(QStringLiteral("tallywick-floor-service"));
    QFile script(floorService);
    script.open(QIODevice::WriteOnly);
    // The script runs FLOOR with --bus NAME PATH; floor.cpp registers its object at PATH and then
    // takes NAME. FLOOR sits in single quotes, so spaces in its path survive.
    script.write(QStringLiteral("#!/bin/sh\nexec '%1' --bus %2 %3\n")
                     .arg(arguments[2], kFloorName, kFloorPath)
                     .toUtf8());
    // The script is made executable only for its owner, so that it can be run to start the floor
    // service.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    script.close();

    // The provider is measured first, then the Qt D-Bus floor through the script, then the bare Qt
    // Core program. The script is removed only after both bus measurements are done.
    const Figures provider = Measure(arguments[1], kProvider, runs);
    const Figures service = Measure(floorService, kFloor, runs);
    const Figures core = BareQtCore(arguments[2], runs);
    QFile::remove(floorService);
    std::printf("%-44s %12s %12s %12s\n", "", "provider", "Qt D-Bus", "bare Qt Core");
    std::printf("%-44s %12.1f %12.1f %12.1f\n", "cold start to the first answer (ms, median)",
                provider.coldMs, service.coldMs, core.coldMs);
    std::printf("%-44s %12.1f %12.1f\n", "warm call, 2+3*sin(30) (us, median)", provider.warmUs,
                service.warmUs);
    std::printf("%-44s %12.1f %12.1f\n", "warm call, 4,096 characters (us)", provider.longWarmUs,
                service.longWarmUs);
    std::printf("%-44s %12.1f %12.1f\n", "warm call, 1,000,000 characters (us)",
                provider.hugeWarmUs, service.hugeWarmUs);
    std::printf("%-44s %12.1f %12.1f %12.1f\n", "resident memory while idle (MiB)",
                provider.idleMiB, service.idleMiB, core.idleMiB);
    std::printf("%-44s %12.1f %12.1f %12.1f\n", "  of it the program's own (private dirty)",
                provider.idlePrivateMiB, service.idlePrivateMiB, core.idlePrivateMiB);
    std::printf("%-44s %12.1f %12.1f\n", "resident after the 1,000,000-character calls",
                provider.afterHugeMiB, service.afterHugeMiB);
    // Above 1 means the provider costs more than the floor; e.g. a cold start of 30 ms against 20
    // ms prints 1.50x.
    std::printf("provider / Qt D-Bus service: cold %.2fx, warm %.2fx, idle memory %.2fx\n",
                provider.coldMs / service.coldMs, provider.warmUs / service.warmUs,
                provider.idleMiB / service.idleMiB);
    std::printf("provider / bare Qt Core: cold %.2fx, idle memory %.2fx\n",
                provider.coldMs / core.coldMs, provider.idleMiB / core.idleMiB);
    return 0;
}
