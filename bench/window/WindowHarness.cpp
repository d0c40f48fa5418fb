/*
 * Builds the "1+1+...+1" entries that the window benchmarks type, reserving their full length
 * first.
 */
#include "bench/window/WindowHarness.h"

namespace tallywick::bench {

std::string Sum(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 1);
    // Leaves room for the closing '1': bytes 5 gives "1+1+1", bytes 4 gives "1+1".
    while (text.size() + 2 < bytes) {
        text += "1+";
    }
    text += '1';
    return text;
}

} // namespace tallywick::bench
