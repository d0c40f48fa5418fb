#pragma once

#include "Functions.h"
#include "TaggedValue.h"

#include <optional>

namespace tallywick {

// Each returns the value to push, or nothing when the argument lies outside the function's
// domain. Arithmetic faults raise ArithmeticError.
std::optional<TaggedValue> ApplyElementary(FunctionId id, double X, bool bolDegree);
std::optional<double> ApplyHyperbolic(FunctionId id, double X);

} // namespace tallywick
