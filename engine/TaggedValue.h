#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tallywick {

// A value that carries its kind: 16-bit integer, 32-bit float, 64-bit float or text.
// The order of the alternatives is fixed; code and tests use holds_alternative, never index().
using TaggedValue = std::variant<std::int16_t, float, double, std::string>;

} // namespace tallywick
