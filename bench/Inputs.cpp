/*
 * Builds the benchmark's inputs: five fixed expressions, then sums, nested parentheses and nested
 * sqr( calls in sizes 10, 100, and so on, each named by its power of ten. Each Input carries a
 * text in Tallywick's syntax and one for the peers, which differ only in sqr( against sqrt(.
 */
#include "bench/Inputs.h"

#include <string_view>

namespace tallywick::bench {
namespace {

std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// 1+2*3-4/5+6*7-8/9+1*... : digits 1 to 9, so no division by zero, and every operator in turn.
std::string Sum(std::size_t terms) {
    static constexpr char kOperators[] = "+*-/";
    std::string text;
    // Each term takes one digit and, after the first, one operator: 2 × terms − 1 characters.
    text.reserve(2 * terms);
    for (std::size_t i = 0; i < terms; ++i) {
        if (i > 0) {
            // Terms 1, 2, 3 and 4 get '+', '*', '-' and '/', and term 5 starts again with '+'.
            text += kOperators[(i - 1) % 4];
        }
        // Digits cycle 1 to 9: term 0 is '1', term 8 is '9', and term 9 is '1' again.
        text += static_cast<char>('1' + i % 9);
    }
    return text;
}

// Nested(3, "(") gives "(((1)))", and Nested(2, "sqr(") gives "sqr(sqr(1))".
std::string Nested(std::size_t levels, std::string_view open) {
    std::string text;
    text.reserve(levels * (open.size() + 1) + 1);
    for (std::size_t i = 0; i < levels; ++i) {
        text += open;
    }
    text += '1';
    text.append(levels, ')');
    return text;
}

// Counts the divisions by ten: 1,000 gives "10^3".
std::string PowerOfTen(std::size_t n) {
    std::size_t exponent = 0;
    for (; n >= 10; n /= 10) {
        ++exponent;
    }
    return "10^" + std::to_string(exponent);
}

} // namespace

std::vector<Input> AllInputs() {
    std::vector<Input> inputs;
    for (const char* fixed :
         {"2+3*sin(30)", "2*(3+4)^2", "-2^2", "sin(30)+cos(60)*tan(45)-sqr(16)/exp(1)",
          "((((((1+2)*3)-4)/5)^2)+sinh(0.5)*cosh(0.5))"}) {
        inputs.push_back({fixed, Family::Fixed, 0, fixed, Replace(fixed, "sqr(", "sqrt(")});
    }
    // Seven sums, from 10 to 10^7 terms; nesting stops at 10^6 levels for parentheses and at 10^5
    // for functions.
    for (std::size_t n = 10; n <= 10'000'000; n *= 10) {
        const std::string text = Sum(n);
        inputs.push_back({"sum of " + PowerOfTen(n) + " terms", Family::Sum, n, text, text});
    }
    for (std::size_t n = 10; n <= 1'000'000; n *= 10) {
        const std::string text = Nested(n, "(");
        inputs.push_back({PowerOfTen(n) + " nested ( )", Family::Parentheses, n, text, text});
    }
    for (std::size_t n = 10; n <= 100'000; n *= 10) {
        inputs.push_back({PowerOfTen(n) + " nested sqr( )", Family::Functions, n, Nested(n, "sqr("),
                          Nested(n, "sqrt(")});
    }
    return inputs;
}

} // namespace tallywick::bench
