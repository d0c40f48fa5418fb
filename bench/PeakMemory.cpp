/*
 * Measures the growth of the peak resident set and the minor page faults of one piece of work, as
 * the kernel reports them for this process. The peak is reset through /proc/self/clear_refs and
 * read from VmHWM in /proc/self/status, and the cost travels from a child run of this program to
 * its parent as a line of two numbers.
 */
#include "PeakMemory.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace tallywick::bench {
namespace {

// VmHWM, the peak resident set, in bytes; 0 when it cannot be read.
std::size_t PeakResident() {
    // Returns 0 when the file cannot be opened.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) {
        return 0;
    }
    char line[256];
    std::size_t kilobytes = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            // The line reads like "VmHWM:    1234 kB"; strtoull skips the spaces and stops at "
            // kB".
            kilobytes = std::strtoull(line + 6, nullptr, 10);
        }
    }
    std::fclose(status);
    // Stays 0 when no VmHWM line is found.
    return kilobytes * 1024;
}

bool ResetPeak() {
    // On Linux, writing 5 to clear_refs resets the peak resident set to the current one.
    std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (!refs) {
        return false;
    }
    const bool written = std::fputs("5", refs) >= 0;
    // fputs only buffers the byte, so a refused write can surface at fclose; either failure gives
    // false.
    return std::fclose(refs) == 0 && written;
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

} // namespace

std::optional<MemoryCost> MeasureMemory(const std::function<void()>& work) {
    if (!ResetPeak()) {
        return std::nullopt;
    }
    const std::size_t before = PeakResident();
    const long faults = MinorFaults();
    work();
    // Since the reset set the peak to the resident set of that moment, the difference is how far
    // the work raised it.
    return MemoryCost{PeakResident() - before, MinorFaults() - faults};
}

void PrintMemoryCost(const std::optional<MemoryCost>& cost) {
    if (cost) {
        std::printf("%zu %ld\n", cost->peakBytes, cost->pageFaults);
    }
}

std::optional<MemoryCost> MeasureInFreshProcess(const std::string& argument) {
    // /proc/<pid>/exe names this executable, so the fresh process runs the same build.
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe " + argument;
    std::fflush(nullptr);
    std::FILE* child = popen(command.c_str(), "r");
    if (!child) {
        return std::nullopt;
    }
    MemoryCost cost;
    const bool read = std::fscanf(child, "%zu %ld", &cost.peakBytes, &cost.pageFaults) == 2;
    pclose(child);
    if (!read) {
        return std::nullopt;
    }
    return cost;
}

} // namespace tallywick::bench
