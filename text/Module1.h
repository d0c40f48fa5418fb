#pragma once

#include <string>
#include <string_view>

namespace tallywick::Module1 {

// Filters the typed expression before the engine sees it: blanks are dropped, every comma becomes
// a decimal point, and the empty text or a single blank becomes "0". Returns false, leaving
// sCleaned incomplete, at the first character that is neither allowed nor a blank nor a comma.
bool CleanExpression(std::string_view sText, std::string& sCleaned);

// True when CleanExpression would give sText back unchanged: it is not empty and holds allowed
// characters only. A press then reads the typed text itself, without a copy as long as the entry.
bool IsClean(std::string_view sText) noexcept;

} // namespace tallywick::Module1
