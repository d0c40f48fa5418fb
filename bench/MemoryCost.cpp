/*
 * Measures how far one piece of work raises the peak resident set and how many minor page faults
 * it causes. It passes that cost from a child run of this program to its parent as one line of two
 * numbers, written by PrintMemoryCost and read by MeasureInFreshProcess in the same order.
 */
#include "bench/MemoryCost.h"

#include "tests/support/PeakMemory.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace tallywick::bench {
namespace {

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

} // namespace

std::optional<MemoryCost> MeasureMemory(const std::function<void()>& work) {
    // A peak that cannot be reset would include everything the process held before, so no cost is
    // returned.
    if (!PeakMemory::Reset()) {
        return std::nullopt;
    }
    const std::optional<std::size_t> before = PeakMemory::Peak();
    const long faults = MinorFaults();
    work();
    const std::optional<std::size_t> after = PeakMemory::Peak();
    if (!before || !after) {
        return std::nullopt;
    }
    // The fault count closes after the second Peak call, so any faults of that call count toward
    // the work.
    return MemoryCost{*after - *before, MinorFaults() - faults};
}

void PrintMemoryCost(const std::optional<MemoryCost>& cost) {
    if (cost) {
        std::printf("%zu %ld\n", cost->peakBytes, cost->pageFaults);
    }
}

std::optional<MemoryCost> MeasureInFreshProcess(const std::string& argument) {
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe " + argument;
    std::fflush(nullptr);
    std::FILE* child = popen(command.c_str(), "r");
    if (!child) {
        return std::nullopt;
    }
    MemoryCost cost;
    // Both fields must be read, or the cost is nothing.
    const bool read = std::fscanf(child, "%zu %ld", &cost.peakBytes, &cost.pageFaults) == 2;
    pclose(child);
    if (!read) {
        return std::nullopt;
    }
    return cost;
}

} // namespace tallywick::bench
