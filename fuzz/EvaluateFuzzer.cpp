// libFuzzer target: arbitrary text straight into the evaluator, in degree and in radian mode,
// and the same text through the slow reference evaluator. When the fifth byte from the end is a
// NUL, the bytes before it are the postfix text and the last four the bits of x; otherwise the
// whole input is the text, NULs and all, and x is 0. Checks:
// - the engine ends as the reference does: the same outcome, the value in every bit, the same
//   error kind, and the same error number and description;
// - sngResult is left as it was whenever DoEvaluate returns False or raises;
// - a value is finite unless x is not, and the failure exit always leaves the failure sentinel;
// - only the engine's own and arithmetic errors leave it;
// - a text without the tokens that read the degree flag ends the same way in both modes.
// The last bytes also pick a function and an argument (the eight bytes before the last as a
// double, a whole number of degrees, or a multiple of 90), and its value must agree with the
// function oracle in both modes; odd functions must give -f(x) at -x, even ones f(x), and the
// trigonometric functions in degrees the same at x + 360.
// RND is seeded anew in every process, so a run meant to be repeatable (TALLYWICK_FUZZ_REPEATABLE
// set, as the test command does) skips the texts that draw one; otherwise they are checked
// against the reference for their form only.

#include "engine/Cls6.h"
#include "engine/Errors.h"
#include "engine/FunctionTable.h"
#include "tests/reference/OracleCheck.h"
#include "tests/reference/ReferenceEvaluator.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

class NoMessageBox final : public tallywick::MessageBox {
public:
    void Show(const std::string&, const std::string&, tallywick::MessageIcon) override {
        std::abort(); // the evaluator never shows a box
    }
};

// The branches that read the degree flag, and RND, whose value differs between two calls.
constexpr std::array<std::string_view, 7> kModeDependent = {"SIN",  "COS",  "TAN", "SEC",
                                                            "CSEC", "CTAN", "RND"};
constexpr std::array<std::string_view, 1> kRandom = {"RND"};

// Whether one of names is a token of the text, that is followed by a blank.
template <std::size_t N>
bool HasToken(std::string_view text, const std::array<std::string_view, N>& names) {
    std::size_t start = 0;
    for (std::size_t blank; (blank = text.find(' ', start)) != std::string_view::npos;
         start = blank + 1) {
        const std::string_view token = text.substr(start, blank - start);
        for (const std::string_view name : names) {
            if (token == name) {
                return true;
            }
        }
    }
    return false;
}

const bool kRepeatable = std::getenv("TALLYWICK_FUZZ_REPEATABLE") != nullptr;

using Result = tallywick::reference::Evaluation;

std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

Result Evaluate(std::string_view text, bool degree, float x) {
    NoMessageBox box;
    tallywick::Cls6 engine(box);
    constexpr std::uint32_t kCanary = 0x7fc01234; // a quiet NaN no evaluation produces
    float sngResult = 0;
    std::memcpy(&sngResult, &kCanary, sizeof sngResult);
    bool failureExit = false;
    Result result;
    try {
        if (!engine.DoEvaluate(text, degree, sngResult, x, failureExit)) {
            Require(Bits(sngResult) == kCanary && !failureExit);
            return result;
        }
    } catch (const tallywick::ArithmeticError& error) {
        Require(Bits(sngResult) == kCanary);
        result.kind = Result::Kind::Arithmetic;
        result.arithmetic = error.GetKind();
        return result;
    } catch (const tallywick::ProgramError& error) {
        Require(Bits(sngResult) == kCanary);
        result.kind = Result::Kind::Program;
        result.number = error.Number();
        result.description = error.Description();
        return result;
    }
    result.value = sngResult;
    if (failureExit) {
        Require(sngResult == tallywick::kFailureSentinel);
        result.kind = Result::Kind::Failure;
    } else {
        // x itself may be anything the bytes say; every value computed from finite x is finite.
        Require(std::isfinite(sngResult) || !std::isfinite(x));
        result.kind = Result::Kind::Value;
    }
    return result;
}

// Functions whose 64-bit formulas are odd or even to the bit (the inverse hyperbolic ones cancel
// differently at -x, and the oracle judges them instead).
constexpr std::array<std::string_view, 11> kOdd = {"SIN",   "TAN",  "CSEC", "CTAN",  "ATAN", "ASIN",
                                                   "ACSEC", "SINH", "TANH", "CTANH", "CSECH"};
constexpr std::array<std::string_view, 5> kEven = {"COS", "SEC", "COSH", "SECH", "ABS"};
constexpr std::array<std::string_view, 6> kPeriodic = {"SIN", "COS", "TAN", "SEC", "CSEC", "CTAN"};

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    for (const std::string_view n : names) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

Result Apply(std::string_view name, double x, bool degree) {
    return tallywick::reference::EvaluateWithEngine(tallywick::oracle::PostfixOf(name, x), degree,
                                                    static_cast<float>(x));
}

// The same ending; for a value, the same number (0 and -0 alike).
bool SameEnding(const Result& a, const Result& b, bool negated) {
    if (a.kind != b.kind) {
        return false;
    }
    return a.kind != Result::Kind::Value || a.value == (negated ? -b.value : b.value);
}

double ArgumentOf(const std::uint8_t* bytes, std::uint8_t form) {
    double x = 0;
    std::memcpy(&x, bytes, sizeof x);
    std::int32_t whole = 0;
    std::memcpy(&whole, bytes, sizeof whole);
    switch (form % 3) {
    case 0:
        return x;
    case 1:
        return whole;
    default:
        return 90.0 * whole;
    }
}

// A relation that fails names the function and the argument.
void RequireRelation(bool holds, const char* relation, std::string_view name, double x) {
    if (!holds) {
        std::fprintf(stderr, "%s fails for %.*s at %.17g\n", relation,
                     static_cast<int>(name.size()), name.data(), x);
        std::abort();
    }
}

void CheckFunction(const std::uint8_t* data, std::size_t size) {
    if (size < 10) {
        return;
    }
    const auto& row = tallywick::kFunctions[data[size - 10] % tallywick::kFunctions.size()];
    const double x = ArgumentOf(data + size - 9, data[size - 1]);
    for (const bool degree : {true, false}) {
        if (const auto disagreement = tallywick::oracle::Disagreement(row.name, x, degree)) {
            std::fprintf(stderr, "%s\n", disagreement->c_str());
            std::abort();
        }
    }
    if (!std::isfinite(x)) {
        return;
    }
    if (IsOneOf(row.name, kOdd) || IsOneOf(row.name, kEven)) {
        for (const bool degree : {true, false}) {
            RequireRelation(SameEnding(Apply(row.name, -x, degree), Apply(row.name, x, degree),
                                       IsOneOf(row.name, kOdd)),
                            "symmetry", row.name, x);
        }
    }
    // One turn on keeps the exact remainder when x + 360 is exact and keeps the sign of x.
    const double turnOn = x + 360.0;
    const double added = turnOn - x; // the rounding error of the sum, by Knuth's two-sum
    const double lost = (x - (turnOn - added)) + (360.0 - added);
    if (IsOneOf(row.name, kPeriodic) && lost == 0 && (x >= 0 || turnOn <= 0)) {
        RequireRelation(SameEnding(Apply(row.name, turnOn, true), Apply(row.name, x, true), false),
                        "a period of 360", row.name, x);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool hasX = size >= 5 && input[size - 5] == '\0';
    const std::string_view text = hasX ? input.substr(0, size - 5) : input;
    const bool random = HasToken(text, kRandom);
    if (kRepeatable && random) {
        return 0;
    }
    float x = 0;
    if (hasX) {
        std::memcpy(&x, data + size - 4, sizeof x);
    }
    const Result degrees = Evaluate(text, true, x);
    const Result radians = Evaluate(text, false, x);
    if (!random) {
        Require(degrees == tallywick::reference::Evaluate(text, true, x));
        Require(radians == tallywick::reference::Evaluate(text, false, x));
    }
    if (!HasToken(text, kModeDependent)) {
        Require(degrees == radians);
    }
    CheckFunction(data, size);
    return 0;
}
