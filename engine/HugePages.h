#pragma once

// Large buffers on huge pages, where the system grants them on request.

#include <cstddef>

namespace tallywick {

// A buffer at least this large is worth huge pages: below it the small pages' faults cost
// little next to the work done on them.
inline constexpr std::size_t kHugePageWorthwhile = std::size_t{4} << 20;

// Asks the system to back the whole huge pages inside [data, data + size) with huge pages, so
// that the first write to each faults in 2 MiB at once rather than 4 KiB. Memory of tens of
// megabytes is mapped fresh for every allocation and would otherwise cost one fault per small
// page on every press. Only advice: where it is refused or unknown, nothing changes.
void AdviseHugePages(void* data, std::size_t size) noexcept;

} // namespace tallywick
