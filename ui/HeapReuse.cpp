#include "ui/HeapReuse.h"

#include <malloc.h>

namespace tallywick {
namespace {

// Freed memory kept at the top of the heap: the layout of an entry of about 3 MiB, and what an
// edit allocates besides it.
constexpr int kKeptFreeBytes = 128 * 1024 * 1024;

} // namespace

// The C library maps every block above its mapping threshold, which cannot be set above 32 MiB,
// afresh for each allocation and unmaps it on free; each page then costs a fault and zeroing.
// The layout of an entry of 1 MiB is such a block, and on a virtual machine its faults took three
// quarters of every edit. From the heap the block is reused in place.
void ReuseFreedLargeBlocks() {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
}

} // namespace tallywick
