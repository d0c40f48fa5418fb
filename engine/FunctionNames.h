#pragma once

// Finding a function by its name, with one multiplication and one compare.

#include "engine/FunctionTable.h"

#include <optional>
#include <string_view>

namespace tallywick {

// Exact, case-sensitive lookup of an upper-case function name.
std::optional<FunctionId> FindFunction(std::string_view name) noexcept;

// The same without regard to the case of the letters a to z, as the converter matches names.
std::optional<FunctionId> FindFunctionIgnoringCase(std::string_view name) noexcept;

} // namespace tallywick
