// libFuzzer target: arbitrary text straight into the evaluator, in degree and in radian mode.
// The bytes up to the first NUL are the postfix text; up to four bytes after it are the bits of
// x (zero-padded). Checks:
// - sngResult is left as it was whenever DoEvaluate returns False or raises;
// - a value is finite, and the failure exit always leaves the failure sentinel;
// - only the engine's own and arithmetic errors leave it;
// - a text without the tokens that read the degree flag ends the same way in both modes.
// RND is seeded anew in every process, so a run meant to be repeatable (TALLYWICK_FUZZ_REPEATABLE
// set, as the test command does) skips the texts that draw one.

#include "Cls6.h"
#include "Errors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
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
constexpr std::array<std::string_view, 8> kModeDependent = {"SIN",  "COS",  "TAN",  "SEC",
                                                            "CSEC", "CTAN", "ATAN", "RND"};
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

struct Result {
    enum class Kind { NoValue, Value, Failure, Arithmetic, Program } kind = Kind::NoValue;
    std::uint32_t bits = 0;
    std::string description;

    bool operator==(const Result&) const = default;
};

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
        result.description = error.what();
        return result;
    } catch (const tallywick::ProgramError& error) {
        Require(Bits(sngResult) == kCanary);
        result.kind = Result::Kind::Program;
        result.description = error.Description();
        return result;
    }
    result.bits = Bits(sngResult);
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string_view text = input.substr(0, nul);
    if (kRepeatable && HasToken(text, kRandom)) {
        return 0;
    }
    float x = 0;
    if (nul != std::string_view::npos) {
        std::array<unsigned char, sizeof(float)> bits{};
        std::memcpy(bits.data(), data + nul + 1, std::min(bits.size(), size - nul - 1));
        std::memcpy(&x, bits.data(), sizeof x);
    }
    const Result degrees = Evaluate(text, true, x);
    const Result radians = Evaluate(text, false, x);
    if (!HasToken(text, kModeDependent)) {
        Require(degrees == radians);
    }
    return 0;
}
