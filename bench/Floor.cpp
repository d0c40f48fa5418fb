/*
 * Sums a text's numbers in one pass, skipping one character after each number.
 */
#include "bench/Floor.h"

#include <charconv>

namespace tallywick::bench {

double FloorSum(std::string_view text) {
    const char* at = text.data();
    const char* const end = at + text.size();
    double sum = 0;
    while (at < end) {
        double number = 0;
        at = std::from_chars(at, end, number).ptr;
        sum += number;
        // For "1+2" this skips '+'; a failed read leaves at in place and adds 0.
        at += at != end; // the operator
    }
    return sum;
}

} // namespace tallywick::bench
