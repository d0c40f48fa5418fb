#pragma once

// What a piece of work costs in memory: how far the process's resident set grows at its peak,
// and how many pages it touches for the first time.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tallywick::bench {

struct MemoryCost {
    std::size_t peakBytes = 0; // growth of the peak resident set
    long pageFaults = 0;       // minor page faults
};

// Runs work once and measures it; nothing when the system does not let a process reset its
// peak. Call it in a fresh process, whose heap holds no free pages that the work could reuse.
std::optional<MemoryCost> MeasureMemory(const std::function<void()>& work);

// Runs this program again with argument, for a fresh process, and reads the cost it prints.
std::optional<MemoryCost> MeasureInFreshProcess(const std::string& argument);

// Prints a cost for MeasureInFreshProcess to read.
void PrintMemoryCost(const std::optional<MemoryCost>& cost);

} // namespace tallywick::bench
