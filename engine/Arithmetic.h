#pragma once

// Checked floating-point steps shared by the evaluator and its function libraries. A step whose
// result is not finite has overflowed (infinity) or was an invalid operation (NaN), also when
// its operand was the caller's non-finite x. Underflow is not an error.

#include "Errors.h"
#include "TaggedValue.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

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

inline double AsDouble(const TaggedValue& value) {
    return std::visit([](const auto& v) { return Widen(v); }, value);
}

} // namespace tallywick
