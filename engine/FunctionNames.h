#pragma once

// The table of the thirty function names: which names exist and in which order the evaluator
// tries them. Their mathematics is in FunctionLibrary.h.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tallywick {

// The thirty functions of one argument, in the order the evaluator tries its tokens.
enum class FunctionId : std::uint8_t {
    Sin,
    Cos,
    Log,
    Exp,
    Abs,
    Atan,
    Int,
    Rnd,
    Sqr,
    Tan,
    Sec,
    Csec,
    Ctan,
    Asin,
    Acos,
    Asec,
    Acsec,
    Actan, // the elementary functions end here
    Sinh,
    Cosh,
    Tanh,
    Ctanh,
    Sech,
    Csech,
    Asinh,
    Acosh,
    Atanh,
    Asech,
    Acsech,
    Actanh,
};

inline constexpr int kFunctionCount = 30;

// The upper-case names, in the order of FunctionId.
inline constexpr std::array<std::string_view, kFunctionCount> kFunctionNames = {
    "SIN",  "COS",   "LOG",  "EXP",   "ABS",   "ATAN",  "INT",   "RND",   "SQR",    "TAN",
    "SEC",  "CSEC",  "CTAN", "ASIN",  "ACOS",  "ASEC",  "ACSEC", "ACTAN", "SINH",   "COSH",
    "TANH", "CTANH", "SECH", "CSECH", "ASINH", "ACOSH", "ATANH", "ASECH", "ACSECH", "ACTANH",
};

// Exact, case-sensitive lookup of an upper-case function name.
std::optional<FunctionId> FindFunction(std::string_view name) noexcept;

// The same without regard to the case of the letters a to z, as the converter matches names.
std::optional<FunctionId> FindFunctionIgnoringCase(std::string_view name) noexcept;

// The upper-case name of a function.
std::string_view FunctionName(FunctionId id) noexcept;

} // namespace tallywick
