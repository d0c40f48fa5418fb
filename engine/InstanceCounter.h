#pragma once

namespace tallywick {

// Counts the live objects of the class that holds it as a member, made on the calling thread, so
// that a test can show that every object made for a task is released again. The count is the
// thread's own: an atomic one cost every press two locked steps, and a fresh process's first
// press the fault of a page written for the first time, where a thread's own storage is written
// when the thread starts.
template <typename Owner> class InstanceCounter {
public:
    InstanceCounter() noexcept { ++live_; }
    InstanceCounter(const InstanceCounter&) noexcept { ++live_; }
    InstanceCounter& operator=(const InstanceCounter&) noexcept = default;
    ~InstanceCounter() { --live_; }

    static long Live() noexcept { return live_; }

private:
    static inline thread_local long live_ = 0;
};

} // namespace tallywick
