#pragma once

// Timing by batches of presses, and two kinds of press timed side by side.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace tallywick::bench {

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? NAN : values[values.size() / 2];
}

// The time of a batch of count presses, per press.
template <typename PressOnce> double BatchNs(const PressOnce& press, std::size_t count) {
    double sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < count; ++i) {
        sink += press();
    }
    const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(sink);
    return time.count() / static_cast<double>(count);
}

// The median time of a warm press of text, per character, over batches of about a millisecond.
double WarmNsPerChar(const std::string& text);

// How many times longer a press of a takes than one of b, side by side: batches of about a
// millisecond of each in turn, and the median of the pairs' ratios. The machine's speed moves
// by up to 1.7 times from one second to the next, and two loops timed one after the other, or
// in two processes, can each meet another speed; a pair of batches meets the same one.
template <typename A, typename B> double SideBySide(A&& a, B&& b) {
    constexpr double kBatchNs = 1e6;
    const auto countFor = [](const auto& press) {
        const double once = BatchNs(press, 1); // also warms it
        return static_cast<std::size_t>(std::max(1.0, kBatchNs / std::max(once, 1.0)));
    };
    const std::size_t countA = countFor(a);
    const std::size_t countB = countFor(b);
    std::vector<double> ratios;
    for (int pair = 0; pair < 9; ++pair) {
        const double timeA = BatchNs(a, countA);
        ratios.push_back(timeA / BatchNs(b, countB));
    }
    return Median(ratios);
}

} // namespace tallywick::bench
