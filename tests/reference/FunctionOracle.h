#pragma once

// A second, independent judge of the thirty functions' values: each written once more from its
// defining formula in long double, sharing no code with the engine. It gives the value the
// engine's 32-bit result must come near, and how near: one unit in the last place of a 32-bit
// float, plus the rounding error that the function's 64-bit formula may make at that argument
// (unit roundoff 2^-53 a step, two units for each platform function). Where a rule says exact
// (a right angle in degrees, the constants at the ends of the inverse sine and cosine, ABS,
// INT), the result must be that float exactly.

#include <string_view>

namespace tallywick::oracle {

struct Expected {
    enum class Kind {
        Value,   // value, within bound (0 when exact) plus one 32-bit unit
        Failure, // the failure exit
        Error,   // a raised error: a step, or the final value, beyond its range
        Either,  // so near an edge that the 64-bit rounding decides: a value within bound, a
                 // failure or an error all pass
        Random,  // RND: a value at least 0 and below 1
    };
    Kind kind = Kind::Error;
    long double value = 0;
    long double bound = 0; // the 64-bit formula's rounding error, absolute
    bool exact = false;
};

// The expected result of the function named name (upper case, as in postfix text) of x.
Expected Function(std::string_view name, double x, bool degree);

// Whether an evaluation that ended as kind with value (the 32-bit result, for a value) agrees.
bool Agrees(const Expected& expected, Expected::Kind kind, float value);

} // namespace tallywick::oracle
