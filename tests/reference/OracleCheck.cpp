/*
 * Builds the postfix text that applies one named function to one argument, runs it through the
 * engine by way of the reference evaluator, and sets the outcome against the function oracle's
 * expectation. A finite argument is written as its magnitude in fixed decimal, followed by the
 * unary minus token when its sign bit is set. Any other argument becomes the variable XX, whose
 * float value is handed to the evaluator alongside the text. Evaluator outcomes are mapped onto
 * the oracle's kinds, and Disagreement returns a readable line only when the two differ.
 */
#include "tests/reference/OracleCheck.h"

#include "tests/reference/FunctionOracle.h"
#include "tests/reference/ReferenceEvaluator.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace tallywick::oracle {
namespace {

// The exact decimal of |x| that reads back as x, in the digits a number token may hold.
std::string PlainDecimal(double x) {
    // Fixed format with no precision writes the shortest digits that read back as the same double;
    // the largest double's 309 integer digits fit in 400 characters.
    char digits[400];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, std::fabs(x), std::chars_format::fixed).ptr;
    return std::string(digits, end);
}

Expected::Kind KindOf(const reference::Evaluation& e) {
    switch (e.kind) {
    case reference::Evaluation::Kind::Value:
        return Expected::Kind::Value;
    case reference::Evaluation::Kind::Failure:
        return Expected::Kind::Failure;
    // Every other evaluation kind counts as a raised error here; Program and NoValue never reach
    // the comparison, because Disagreement treats them as disagreement first.
    default:
        return Expected::Kind::Error;
    }
}

const char* NameOf(Expected::Kind kind) {
    constexpr const char* kNames[] = {"value", "failure exit", "raised error", "either",
                                      "a random value"};
    // Indexed by the enum's declaration order in FunctionOracle.h (Value, Failure, Error, Either,
    // Random), so reordering that enum changes these labels.
    return kNames[static_cast<int>(kind)];
}

} // namespace

std::string PostfixOf(std::string_view name, double x) {
    if (!std::isfinite(x)) {
        return "XX " + std::string(name) + " ";
    }
    // For example, -2.5 gives "2.5 (-) SIN ", and -0.0 gives "0 (-) SIN ", since the sign bit, not
    // a comparison, chooses the minus.
    return PlainDecimal(x) + (std::signbit(x) ? " (-) " : " ") + std::string(name) + " ";
}

std::optional<std::string> Disagreement(std::string_view name, double x, bool degree) {
    const reference::Evaluation engine =
        reference::EvaluateWithEngine(PostfixOf(name, x), degree, static_cast<float>(x));
    const Expected expected = Function(name, x, degree);
    // A program error or a missing value fails the check even where the oracle expects an error.
    const bool programError = engine.kind == reference::Evaluation::Kind::Program ||
                              engine.kind == reference::Evaluation::Kind::NoValue;
    if (!programError && Agrees(expected, KindOf(engine), engine.value)) {
        return std::nullopt;
    }
    std::ostringstream out;
    // Seventeen significant digits print any double distinguishably from its neighbours.
    out.precision(17);
    out << name << '(' << x << ")" << (degree ? " in degrees" : " in radians") << ": engine "
        << engine << ", oracle " << NameOf(expected.kind);
    if (expected.kind == Expected::Kind::Value || expected.kind == Expected::Kind::Either) {
        out << ' ' << static_cast<double>(expected.value)
            << (expected.exact ? " exactly"
                               : " within " + std::to_string(static_cast<double>(expected.bound)));
    }
    return out.str();
}

} // namespace tallywick::oracle
