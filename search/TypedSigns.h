#pragma once

#include <string>
#include <string_view>

namespace tallywick::search {

// What people type into a search box, read as the expression's own characters before the press:
// the multiplication and division signs (× ÷ ∗ ⋅ ∕), the minus sign (U+2212), full-width forms,
// Arabic-Indic digits, the Arabic decimal separator and the locale's own, wide and no-break
// blanks, one trailing "=", and a result's scientific form ("1.234568E+09"). Any other character,
// and any byte that is not UTF-8, is kept as it is, for the cleaner to refuse.
std::string ReadTypedSigns(std::string_view sEntry, std::string_view sDecimalSeparator);

// The cleaned expression as the search shows it: with the locale's decimal separator, as the
// result is written.
std::string ShownExpression(std::string_view sCleaned, std::string_view sDecimalSeparator);

} // namespace tallywick::search
