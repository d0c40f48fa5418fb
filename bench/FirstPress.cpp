/*
 * Measures one piece of work's wall time, growth of the peak resident set and minor page faults,
 * and carries that cost from a child run of this same program back to the parent as one text line.
 * PrintFirstPressCost writes the four fields in exactly the order that MeasureInFreshProcess scans
 * them.
 */
#include "bench/FirstPress.h"

#include "tests/support/PeakMemory.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace tallywick::bench {

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

std::optional<FirstPressCost> MeasureFirstPress(const std::function<void()>& work) {
    // Without a reset, the peak would include everything the process held before the work.
    if (!PeakMemory::Reset()) {
        return std::nullopt;
    }
    const std::optional<std::size_t> before = PeakMemory::Peak();
    // The clock's code is mapped at its first call, a page fault of the measure, not the press.
    static_cast<void>(std::chrono::steady_clock::now());
    const long faults = MinorFaults();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
    const long faulted = MinorFaults() - faults;
    const std::optional<std::size_t> after = PeakMemory::Peak();
    // If either peak cannot be read, no cost is returned, not even a partial one.
    if (!before || !after) {
        return std::nullopt;
    }
    return FirstPressCost{time.count(), *after - *before, faulted};
}

void PrintFirstPressCost(const std::optional<FirstPressCost>& cost) {
    if (cost) {
        // Prints nothing for no cost, so the parent reads fewer than four fields and returns
        // nothing too.
        std::printf("%.0f %zu %ld %.4f\n", cost->ns, cost->peakBytes, cost->pageFaults,
                    cost->warmNsPerChar);
    }
}

std::optional<FirstPressCost> MeasureInFreshProcess(const std::string& argument) {
    // /proc/<pid>/exe names this process's own executable, so the child runs the same build.
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe " + argument;
    // Flushed so that output buffered here is written before anything the child prints.
    std::fflush(nullptr);
    std::FILE* child = popen(command.c_str(), "r");
    if (!child) {
        return std::nullopt;
    }
    FirstPressCost cost;
    const bool read = std::fscanf(child, "%lf %zu %ld %lf", &cost.ns, &cost.peakBytes,
                                  &cost.pageFaults, &cost.warmNsPerChar) == 4;
    pclose(child);
    if (!read) {
        return std::nullopt;
    }
    return cost;
}

} // namespace tallywick::bench
