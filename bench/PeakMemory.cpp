// Replaces the global operator new and delete of the benchmark binary. They count only while a
// measurement runs, so that the timed presses pay one relaxed load per allocation.

#include "PeakMemory.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<long long> inUse{0};
std::atomic<long long> peak{0};

void* Allocate(std::size_t size) {
    void* const p = std::malloc(size == 0 ? 1 : size);
    if (!p) {
        throw std::bad_alloc();
    }
    if (counting.load(std::memory_order_relaxed)) {
        const long long now = inUse.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                              static_cast<long long>(malloc_usable_size(p));
        for (long long seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
        }
    }
    return p;
}

void Release(void* p) noexcept {
    if (p && counting.load(std::memory_order_relaxed)) {
        inUse.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
    }
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

namespace tallywick::bench {

std::size_t PeakHeapBytes(const std::function<void()>& work) {
    inUse = 0;
    peak = 0;
    counting = true;
    work();
    counting = false;
    return static_cast<std::size_t>(peak.load());
}

} // namespace tallywick::bench
