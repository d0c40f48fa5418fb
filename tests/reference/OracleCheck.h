#pragma once

// The engine's evaluation of one function of one argument, judged by the function oracle.

#include <optional>
#include <string>
#include <string_view>

namespace tallywick::oracle {

// Nothing when the engine's 32-bit result agrees with the oracle; else what each gave. A
// finite x goes in as a number token (negated by the unary minus), any other as the variable.
std::optional<std::string> Disagreement(std::string_view name, double x, bool degree);

// The postfix text that applies the function to x, and the variable's value it needs.
std::string PostfixOf(std::string_view name, double x);

} // namespace tallywick::oracle
