#pragma once

// Every binary operator, one row each: its character, which is also its postfix token, how
// tightly it binds, whether it also stands as a sign, and its arithmetic. The converter's items,
// precedences and tokens, the evaluator's rules, the cleaner's allowed characters and the
// search's test of an operation are made from this table. Header only, so that the cleaner
// (text/) reads it without the engine's library.

#include "engine/Arithmetic.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tallywick {

// How tightly an item on the converter's operator stack binds its operands. An incoming binary
// operator pops every item that binds at least as tightly as itself.
enum class Precedence : std::uint8_t {
    Parenthesis, // "(": never popped by an operator
    Sum,         // "+" and "-"
    Product,     // "*" and "/"
    Negation,    // the unary minus: looser than "^", so -2^2 negates the power
    Power,       // "^"
    Function,    // a function name: applies to its parenthesised argument alone
};

// What the operator's character does where an operand is expected.
enum class SignUse : std::uint8_t {
    None,    // nothing: it is a fault there
    Keeps,   // a sign that leaves no trace
    Negates, // the unary minus
};

// An operator's arithmetic on two 64-bit floats, a on the left: the value, or nothing when the
// operands lie outside its domain. Overflow raises ArithmeticError (Checked).
using OperatorRule = std::optional<double> (*)(double a, double b);

struct OperatorRow {
    char symbol;
    Precedence precedence;
    SignUse sign;
    OperatorRule apply;
    // A zero right operand gives the 16-bit integer 1, whatever the left; apply is then not
    // called, and a result of two 64-bit floats is not always one.
    bool zeroGivesOne = false;
};

namespace operators {

inline std::optional<double> Add(double a, double b) {
    return Checked(a + b);
}
inline std::optional<double> Subtract(double a, double b) {
    return Checked(a - b);
}
inline std::optional<double> Multiply(double a, double b) {
    return Checked(a * b);
}
inline std::optional<double> Divide(double a, double b) {
    if (b == 0) { // -0 too
        return std::nullopt;
    }
    return Checked(a / b);
}

// Whether base * base is exact: a significand of at most 26 bits squares to at most 52, and a
// magnitude from 2^-500 to 2^500 keeps the square a normal double. The library's pow is within
// a fraction of a unit in the last place of the true value, so it gives that very double too.
inline bool SquaresExactly(double base) noexcept {
    const double magnitude = std::fabs(base);
    constexpr std::uint64_t kLast27Bits = (std::uint64_t{1} << 27) - 1; // of 52 after the first
    return magnitude >= 0x1p-500 && magnitude <= 0x1p500 &&
           (std::bit_cast<std::uint64_t>(base) & kLast27Bits) == 0;
}

// A zero exponent never comes here (zeroGivesOne).
inline std::optional<double> RaiseByNonzero(double base, double exponent) {
    if (exponent == 2 && SquaresExactly(base)) {
        return base * base; // the commonest power, a sixth of a short press through pow
    }
    if (base < 0 && exponent != std::floor(exponent)) {
        return std::nullopt;
    }
    // A zero base with a negative exponent gives infinity, which Checked reports as overflow.
    return Checked(std::pow(base, exponent));
}

} // namespace operators

// The signs come first, so that one comparison of an item tells them (Converter.cpp).
inline constexpr std::array kOperators = {
    // clang-format off
    OperatorRow{'+', Precedence::Sum,     SignUse::Keeps,   operators::Add},
    OperatorRow{'-', Precedence::Sum,     SignUse::Negates, operators::Subtract},
    OperatorRow{'*', Precedence::Product, SignUse::None,    operators::Multiply},
    OperatorRow{'/', Precedence::Product, SignUse::None,    operators::Divide},
    OperatorRow{'^', Precedence::Power,   SignUse::None,    operators::RaiseByNonzero, true},
    // clang-format on
};

inline constexpr std::size_t kOperatorCount = kOperators.size();

// The row of every character, or -1 for a character that is no operator.
inline constexpr std::array<std::int8_t, 256> kOperatorOf = [] {
    std::array<std::int8_t, 256> rows{};
    for (auto& row : rows) {
        row = -1;
    }
    for (std::size_t i = 0; i < kOperatorCount; ++i) {
        rows[static_cast<unsigned char>(kOperators[i].symbol)] = static_cast<std::int8_t>(i);
    }
    return rows;
}();

constexpr int OperatorOf(char c) noexcept {
    return kOperatorOf[static_cast<unsigned char>(c)];
}

constexpr bool IsOperator(char c) noexcept {
    return OperatorOf(c) >= 0;
}

// How many rows, from the first, are signs; no sign comes after an operator that is none.
inline constexpr std::size_t kSignOperatorCount = [] {
    std::size_t count = 0;
    while (count < kOperatorCount && kOperators[count].sign != SignUse::None) {
        ++count;
    }
    for (std::size_t i = count; i < kOperatorCount; ++i) {
        if (kOperators[i].sign != SignUse::None) {
            throw "the signs come first in kOperators";
        }
    }
    return count;
}();

constexpr SignUse SignUseOf(char c) noexcept {
    const int row = OperatorOf(c);
    return row < 0 ? SignUse::None : kOperators[static_cast<std::size_t>(row)].sign;
}

} // namespace tallywick
