#pragma once

// The tokens of postfix text that are neither numbers, operators nor function names. The
// converter writes them and the evaluator reads them.

#include <string_view>

namespace tallywick {

inline constexpr std::string_view kUnaryMinusToken = "(-)";
inline constexpr std::string_view kVariableToken = "XX";

} // namespace tallywick
