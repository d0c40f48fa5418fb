#pragma once

namespace tallywick {

// Keeps the C library from handing large blocks back to the system as soon as they are freed,
// so that the next block of the same size reuses pages that are already mapped. The entry box
// frees and allocates its paragraph's layout, about 35 bytes per character, on every change.
void ReuseFreedLargeBlocks();

} // namespace tallywick
