#pragma once

#include <string>
#include <string_view>

namespace tallywick {

// The significant digits of a result's text.
inline constexpr int kResultDigits = 7;

// The text form of a result: kResultDigits (seven) significant digits, plain for decimal exponents
// -4 to 6 and scientific ("1.234568E+08") otherwise, without trailing zeros. Negative zero is
// written "0".
std::string ResultText(float sngValue, std::string_view sDecimalSeparator);

} // namespace tallywick
