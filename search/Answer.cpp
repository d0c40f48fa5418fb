#include "search/Answer.h"

#include "engine/OperatorTable.h"
#include "press/Press.h"
#include "search/TypedSigns.h"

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
    // Four bytes at most for each character of the longest entry.
    if (sEntry.size() > 4 * kLongestEntry) {
        return std::nullopt;
    }
    const std::string sRead = ReadTypedSigns(sEntry, sDecimalSeparator);
    if (sRead.size() > kLongestEntry) {
        return std::nullopt;
    }
    const PressOutcome outcome = Press(sRead, sDecimalSeparator);
    if (outcome.box || !outcome.result) {
        return std::nullopt;
    }
    const std::string_view sCleaned = EntryAfter(outcome, sRead);
    if (!HoldsOperation(sCleaned)) {
        return std::nullopt;
    }
    return Answer{ShownExpression(sCleaned, sDecimalSeparator), *outcome.result,
                  outcome.ending == PressEnding::Value};
}

} // namespace tallywick::search
