#pragma once

// The floor a press is measured against: one pass over a sum's text that reads every number and
// adds them, with no checks, no precedence and no postfix text. No calculator can be faster at
// reading the same text, so the engine's time beside it says how much its own steps cost.

#include <string_view>

namespace tallywick::bench {

// Adds the numbers of text, each read with std::from_chars; the one character after each number
// (its operator) is skipped.
double FloorSum(std::string_view text);

} // namespace tallywick::bench
