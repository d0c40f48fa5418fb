#pragma once

// Large buffers on huge pages, where the system grants them on request.
//
// Memory of megabytes is mapped fresh for every allocation, and on small pages each of its 4 KiB
// pages costs a fault on first write. Advice alone backs only the huge pages that lie whole
// inside the mapping and were not written before it: the C library maps a block at a small-page
// boundary and writes its header into the first page at once, so a block of any size used to
// keep up to two huge pages' worth of small pages at its ends. These helpers size a block so
// that its mapping is a whole number of huge pages, which the system places on a huge-page
// boundary, and back the first huge page at once.

#include <cstddef>

namespace tallywick {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// A buffer at least this large is worth huge pages: below it the small pages' faults cost
// little next to the work done on them, and a huge page would mostly hold nothing.
inline constexpr std::size_t kHugePageWorthwhile = std::size_t{256} << 10;

// The size to allocate for at least bytes: just under a whole number of huge pages, so that the
// C library's mapping, its header included, is exactly that many.
std::size_t HugePageAllocation(std::size_t bytes) noexcept;

// Asks the system to back every huge page inside the small pages that [data, data + size)
// touches with huge pages, so that the first write to each faults in 2 MiB at once rather than
// 4 KiB. Only advice: where it is refused or unknown, nothing changes.
void AdviseHugePages(void* data, std::size_t size) noexcept;

// Backs the huge page that holds data with a huge page now, when [data, data + size) covers the
// rest of it: the small page that the C library wrote before the advice keeps the advice from
// taking there. The contents stay as they are; a no-op where the system cannot.
void BackFirstHugePage(void* data, std::size_t size) noexcept;

} // namespace tallywick
