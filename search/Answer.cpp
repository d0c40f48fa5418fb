#include "search/Answer.h"

#include "engine/OperatorTable.h"
#include "press/Press.h"

namespace tallywick::search {
namespace {

constexpr bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// After one of these a sign operator joins two operands; elsewhere it is a sign.
constexpr bool EndsOperand(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ')' || c == 'x' || c == 'X';
}

} // namespace

bool HoldsOperation(std::string_view sCleaned) {
    char previous = '(';
    std::size_t lettersInARow = 0;
    for (const char c : sCleaned) {
        if (IsOperator(c) && (SignUseOf(c) == SignUse::None || EndsOperand(previous))) {
            return true;
        }
        // The converter knows no name of two letters or more but the functions'.
        lettersInARow = IsLetter(c) ? lettersInARow + 1 : 0;
        if (lettersInARow == 2) {
            return true;
        }
        previous = c;
    }
    return false;
}

std::optional<Answer> AnswerFor(std::string_view sEntry, std::string_view sDecimalSeparator) {
    if (sEntry.size() > kLongestEntry) {
        return std::nullopt;
    }
    const PressOutcome outcome = Press(sEntry, sDecimalSeparator);
    if (outcome.box || !outcome.result) {
        return std::nullopt;
    }
    const std::string_view sCleaned = EntryAfter(outcome, sEntry);
    if (!HoldsOperation(sCleaned)) {
        return std::nullopt;
    }
    return Answer{std::string(sCleaned), *outcome.result, outcome.ending == PressEnding::Value};
}

} // namespace tallywick::search
