#pragma once

// Checked floating-point steps shared by the evaluator and its function libraries. A step whose
// result is not finite has overflowed (infinity) or was an invalid operation (NaN), also when
// its operand was the caller's non-finite x. Underflow is not an error.

#include "engine/Errors.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace tallywick {

// Pi to seven decimals, the value the inverse sine and cosine give at -1 and 1 (and half of
// it); the degree conversion uses the full std::numbers::pi.
inline constexpr double kPiToSevenDecimals = 3.1415926;

// A quarter turn as the platform's arctangent gives it, 2 atan(1): the offset of the inverse
// cosine and cotangent.
inline double QuarterTurn() {
    return 2.0 * std::atan(1.0);
}

// Out of line and cold, so that the test in Checked is all that the evaluator's loop inlines.
[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowNotFinite(double value) {
    throw ArithmeticError(std::isnan(value) ? ArithmeticError::Kind::InvalidOperation
                                            : ArithmeticError::Kind::Overflow);
}

inline double Checked(double value) {
    if (!std::isfinite(value)) [[unlikely]] {
        ThrowNotFinite(value);
    }
    return value;
}

// An operand of an operator or function, widened to a 64-bit float. The evaluator never pushes
// text; an operand of that kind is a type mismatch.
inline double Widen(std::int16_t value) noexcept {
    return static_cast<double>(value);
}
inline double Widen(float value) noexcept {
    return static_cast<double>(value);
}
inline double Widen(double value) noexcept {
    return value;
}
inline double Widen(const std::string&) {
    throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
}

} // namespace tallywick
