#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallywick::search {

// The longest entry the desktop's search evaluates: nobody types a longer sum into a search box,
// and the shell waits on every provider.
inline constexpr std::size_t kLongestEntry = 4096;

// What the desktop's search shows for a sum: the window's result text and the cleaned entry.
struct Answer {
    std::string expression; // the cleaned entry, with the locale's decimal separator
    std::string text;       // the value's text, or "Can not calculate the expression"
    bool hasValue = false;  // false when the text is the failure message, which is not copied
};

// One press of Calculate on the entry, its typed signs read first (ReadTypedSigns), offered
// only when the entry is a sum: it cleans and converts with no box and holds an operator or a
// function name. Ordinary searches ("firefox",
// a bare number, a lone x) get no answer.
std::optional<Answer> AnswerFor(std::string_view sEntry, std::string_view sDecimalSeparator);

// Whether a cleaned text that the converter accepted holds a binary operator or a function: a
// sign before the first operand alone does not make "-5" a sum.
bool HoldsOperation(std::string_view sCleaned);

} // namespace tallywick::search
