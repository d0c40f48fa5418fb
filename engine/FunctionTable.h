#pragma once

// Every function of one argument, one row each: the name that the converter and the evaluator
// know, its mathematics, and whether the window's function list offers it. The name lookups,
// the converter's tokens and the window's list are made from this table. Adding a function
// takes a row here, its mathematics (ElementaryFunctions or HyperbolicFunctions) and its line
// on the help page.

#include "engine/ElementaryFunctions.h"
#include "engine/HyperbolicFunctions.h"
#include "engine/TaggedValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace tallywick {

// The value to push for X, or nothing when X lies outside the function's domain. Arithmetic
// faults raise ArithmeticError.
using FunctionImplementation = std::optional<TaggedValue> (*)(double X, bool bolDegree);

struct FunctionRow {
    std::string_view name; // upper case, as it stands in postfix text
    FunctionImplementation apply;
    bool listed; // the window's function list offers it as the lower-case name and "()"
};

namespace function_table {

inline std::optional<TaggedValue> Tagged(double value) {
    return TaggedValue(value);
}
inline std::optional<TaggedValue> Tagged(float value) {
    return TaggedValue(value);
}
inline std::optional<TaggedValue> Tagged(std::optional<double> value) {
    return value ? std::optional<TaggedValue>(*value) : std::nullopt;
}
inline std::optional<TaggedValue> Tagged(std::optional<TaggedValue> value) {
    return value;
}

// A row's implementation from a function of (X, degree flag), of X alone, or of nothing.
template <auto F> std::optional<TaggedValue> Apply(double X, bool bolDegree) {
    if constexpr (std::is_invocable_v<decltype(F), double, bool>) {
        return Tagged(F(X, bolDegree));
    } else if constexpr (std::is_invocable_v<decltype(F), double>) {
        return Tagged(F(X));
    } else {
        return Tagged(F()); // the argument is ignored
    }
}

} // namespace function_table

// The order is the evaluator's dispatch order of old; names differ, so no lookup depends on it.
inline constexpr std::array kFunctions = {
    // clang-format off
    FunctionRow{"SIN",    function_table::Apply<elementary::Sine>,          true},
    FunctionRow{"COS",    function_table::Apply<elementary::Cosine>,        true},
    FunctionRow{"LOG",    function_table::Apply<elementary::Logarithm>,     true},
    FunctionRow{"EXP",    function_table::Apply<elementary::Exponential>,   true},
    FunctionRow{"ABS",    function_table::Apply<elementary::Absolute>,      true},
    FunctionRow{"ATAN",   function_table::Apply<elementary::ArcTangent>,    true},
    FunctionRow{"INT",    function_table::Apply<elementary::IntegerPart>,   true},
    FunctionRow{"RND",    function_table::Apply<elementary::Random>,        true},
    FunctionRow{"SQR",    function_table::Apply<elementary::SquareRoot>,    true},
    FunctionRow{"TAN",    function_table::Apply<elementary::Tangent>,       true},
    FunctionRow{"SEC",    function_table::Apply<elementary::Secant>,        true},
    FunctionRow{"CSEC",   function_table::Apply<elementary::Cosecant>,      true},
    FunctionRow{"CTAN",   function_table::Apply<elementary::Cotangent>,     true},
    FunctionRow{"ASIN",   function_table::Apply<elementary::ArcSine>,       true},
    FunctionRow{"ACOS",   function_table::Apply<elementary::ArcCosine>,     true},
    FunctionRow{"ASEC",   function_table::Apply<elementary::ArcSecant>,     true},
    FunctionRow{"ACSEC",  function_table::Apply<elementary::ArcCosecant>,   true},
    FunctionRow{"ACTAN",  function_table::Apply<elementary::ArcCotangent>,  true},
    FunctionRow{"SINH",   function_table::Apply<hyperbolic::Sinh>,          true},
    FunctionRow{"COSH",   function_table::Apply<hyperbolic::Cosh>,          true},
    FunctionRow{"TANH",   function_table::Apply<hyperbolic::Tanh>,          true},
    FunctionRow{"CTANH",  function_table::Apply<hyperbolic::Ctanh>,         true},
    FunctionRow{"SECH",   function_table::Apply<hyperbolic::Sech>,          false}, // typed only
    FunctionRow{"CSECH",  function_table::Apply<hyperbolic::Csech>,         false}, // typed only
    FunctionRow{"ASINH",  function_table::Apply<hyperbolic::Asinh>,         true},
    FunctionRow{"ACOSH",  function_table::Apply<hyperbolic::Acosh>,         true},
    FunctionRow{"ATANH",  function_table::Apply<hyperbolic::Atanh>,         true},
    FunctionRow{"ASECH",  function_table::Apply<hyperbolic::Asech>,         true},
    FunctionRow{"ACSECH", function_table::Apply<hyperbolic::Acsech>,        true},
    FunctionRow{"ACTANH", function_table::Apply<hyperbolic::Actanh>,        true},
    // clang-format on
};

inline constexpr int kFunctionCount = static_cast<int>(kFunctions.size());

// A function by its row in kFunctions.
enum class FunctionId : std::uint8_t {};

constexpr const FunctionRow& RowOf(FunctionId id) noexcept {
    return kFunctions[static_cast<std::size_t>(id)];
}

// The upper-case name of a function.
constexpr std::string_view FunctionName(FunctionId id) noexcept {
    return RowOf(id).name;
}

// The value to push for function id of X, or nothing when X lies outside its domain.
inline std::optional<TaggedValue> ApplyFunction(FunctionId id, double X, bool bolDegree) {
    return RowOf(id).apply(X, bolDegree);
}

} // namespace tallywick
