#pragma once

// What the first piece of work of a fresh process costs: its time, how far the process's
// resident set grows at its peak, and how many pages it touches for the first time. A fresh
// process is what the window's first press of a long entry meets: every page is new to it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tallywick::bench {

struct FirstPressCost {
    double ns = 0;             // wall time
    std::size_t peakBytes = 0; // growth of the peak resident set
    long pageFaults = 0;       // minor page faults
    // A warm press's time per character of a small case of the same kind, measured in the same
    // process right after, so that the first press is judged against it on the machine as it
    // was then; 0 when not measured.
    double warmNsPerChar = 0;
};

// Runs work once and measures it; nothing when the system does not let a process reset its
// peak. Call it in a fresh process, whose heap holds no free pages that the work could reuse.
std::optional<FirstPressCost> MeasureFirstPress(const std::function<void()>& work);

// Runs this program again with argument, for a fresh process, and reads the cost it prints.
std::optional<FirstPressCost> MeasureInFreshProcess(const std::string& argument);

// Prints a cost for MeasureInFreshProcess to read.
void PrintFirstPressCost(const std::optional<FirstPressCost>& cost);

// Minor page faults of this process so far.
long MinorFaults();

} // namespace tallywick::bench
