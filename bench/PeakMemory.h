#pragma once

// The peak of the heap bytes in use while a piece of work runs, from a counting operator new.

#include <cstddef>
#include <functional>

namespace tallywick::bench {

// The most heap bytes that work held at once beyond what was in use when it started.
std::size_t PeakHeapBytes(const std::function<void()>& work);

} // namespace tallywick::bench
