#pragma once

// Checked floating-point steps shared by the evaluator and its function libraries. Operands
// are always finite, so a step whose result is not finite has overflowed (infinity) or was an
// invalid operation (NaN). Underflow is not an error.

#include "Errors.h"
#include "TaggedValue.h"

#include <cmath>

namespace tallywick {

// The program's value of pi for the constants of the inverse sine and cosine: 3.1415926.
inline constexpr double K = 3.1415926;

// A quarter turn as the arctangent gives it.
inline double Q() {
    return 2.0 * std::atan(1.0);
}

inline double Checked(double value) {
    if (!std::isfinite(value)) {
        throw ArithmeticError(std::isnan(value) ? ArithmeticError::Kind::InvalidOperation
                                                : ArithmeticError::Kind::Overflow);
    }
    return value;
}

// An operand of an operator or function, widened to a 64-bit float.
double AsDouble(const TaggedValue& value);

} // namespace tallywick
