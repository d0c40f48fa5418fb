#pragma once

#include <atomic>

namespace tallywick {

// Counts the live objects of the class that holds it as a member, so that a test can show that
// every object made for a task is released again. Costs one atomic step per construction.
template <typename Owner> class InstanceCounter {
public:
    InstanceCounter() noexcept { ++live_; }
    InstanceCounter(const InstanceCounter&) noexcept { ++live_; }
    InstanceCounter& operator=(const InstanceCounter&) noexcept = default;
    ~InstanceCounter() { --live_; }

    static long Live() noexcept { return live_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<long> live_{0};
};

} // namespace tallywick
