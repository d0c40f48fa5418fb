#pragma once

// The mathematics of the thirty functions; their names are in FunctionNames.h.

#include "FunctionNames.h"
#include "TaggedValue.h"

#include <optional>

namespace tallywick {

// The value to push for function id of X, or nothing when X lies outside the function's domain.
// Arithmetic faults raise ArithmeticError; an id outside the table raises ProgramError.
std::optional<TaggedValue> ApplyFunction(FunctionId id, double X, bool bolDegree);

} // namespace tallywick
