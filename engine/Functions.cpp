/*
 * Maps function names to FunctionId by position in one table of thirty upper-case names, and back.
 * The exact lookup returns the matching name's index, while the case-blind lookup upper-cases
 * ASCII letters into a fixed buffer and then calls the exact lookup.
 */
#include "Functions.h"

#include <algorithm>
#include <array>

namespace tallywick {
namespace {

constexpr std::array<std::string_view, kFunctionCount> kNames = {
    "SIN",  "COS",   "LOG",  "EXP",   "ABS",   "ATAN",  "INT",   "RND",   "SQR",    "TAN",
    "SEC",  "CSEC",  "CTAN", "ASIN",  "ACOS",  "ASEC",  "ACSEC", "ACTAN", "SINH",   "COSH",
    "TANH", "CTANH", "SECH", "CSECH", "ASINH", "ACOSH", "ATANH", "ASECH", "ACSECH", "ACTANH",
};

constexpr std::size_t kLongestName = 6;

constexpr char UpperAscii(char c) noexcept {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::optional<FunctionId> FindFunction(std::string_view name) noexcept {
    const auto* found = std::find(kNames.begin(), kNames.end(), name);
    if (found == kNames.end()) {
        return std::nullopt;
    }
    // The id is the name's index in kNames, so "LOG" gives 2.
    return static_cast<FunctionId>(found - kNames.begin());
}

std::optional<FunctionId> FindFunctionIgnoringCase(std::string_view name) noexcept {
    // A longer name matches nothing, and this check keeps the copy inside the six-byte buffer.
    if (name.size() > kLongestName) {
        return std::nullopt;
    }
    std::array<char, kLongestName> upper{};
    std::transform(name.begin(), name.end(), upper.begin(), UpperAscii);
    return FindFunction(std::string_view(upper.data(), name.size()));
}

std::string_view FunctionName(FunctionId id) noexcept {
    return kNames[static_cast<std::size_t>(id)];
}

} // namespace tallywick
