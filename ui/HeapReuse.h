#pragma once

namespace tallywick {

// The window's memory policy, for the whole process; call it once, as main begins. Keeps the C
// library from handing large blocks back to the system as soon as they are freed, so that the
// next block of the same size reuses pages that are already mapped: the entry box frees and
// allocates its paragraph's layout, about 35 bytes per character, on every change. How this
// meets the engine's huge pages: engine/README.md, "Memory".
void ReuseFreedLargeBlocks();

} // namespace tallywick
