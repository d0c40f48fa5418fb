#pragma once

// Large buffers on huge pages, where the system grants them on request (engine/README.md,
// "Memory").
//
// On small pages each 4 KiB of a fresh block costs a fault on its first write. Advice backs with
// huge pages only the huge pages that lie whole inside the advised range and were not written
// before it, so a buffer that wants them starts on a huge-page boundary of its own.

#include <cstddef>

namespace tallywick {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// A buffer at least this large is worth huge pages: below it the small pages' faults cost
// little next to the work done on them, and a huge page would mostly hold nothing.
inline constexpr std::size_t kHugePageWorthwhile = std::size_t{256} << 10;

// The size to allocate for at least bytes: just under a whole number of huge pages, so that a
// mapping of the C library, its header included, is exactly that many.
std::size_t HugePageAllocation(std::size_t bytes) noexcept;

// Asks the system to back every huge page inside the small pages that [data, data + size)
// touches with huge pages, so that the first write to each faults in 2 MiB at once rather than
// 4 KiB. Only advice: where it is refused or unknown, nothing changes.
void AdviseHugePages(void* data, std::size_t size) noexcept;

} // namespace tallywick
