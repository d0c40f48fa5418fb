#pragma once

// The syntax errors that the converter reports, and their messages.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallywick {

// Each fault reports a character position, the mark, in the box's "Character N:  " prefix. The
// mark is the position of the last accepted "(", ")", operator or sign (1 before any); once a
// number is scanned, its last position minus 1; once a name is scanned, its first position minus
// 1 (never below 1 for either); at the end of the text, the text's length. So:
// - OperatorExpected: the mark; a number after an operand is found before its own mark is set
//   and names the previous token, a name after an operand names its own first position minus 1.
// - OperandExpected: the mark; at the end of the text, the text's length.
// - UnmatchedClosingParenthesis: the mark of the token before the ")".
// - ClosingParenthesisExpected: the text's length (only found at the end of the text).
// - MultipleDecimalPoints: the mark as it stood before the number.
// - InvalidOperand, OpenParenthesisExpected: the number's last position minus 1.
// - UndefinedSymbol: the name's first position minus 1.
// - UnexpectedCharacter: the mark.
enum class SyntaxFault : std::uint8_t {
    OperatorExpected,
    OperandExpected,
    UnmatchedClosingParenthesis,
    ClosingParenthesisExpected,
    MultipleDecimalPoints,
    InvalidOperand,
    OpenParenthesisExpected,
    UndefinedSymbol,
    UnexpectedCharacter,
};

// The last fault of the enum: a new one goes before it, or takes its place here.
inline constexpr SyntaxFault kLastSyntaxFault = SyntaxFault::UnexpectedCharacter;
inline constexpr std::size_t kSyntaxFaultCount = static_cast<std::size_t>(kLastSyntaxFault) + 1;

// kSymbolPlaceholder stands for the name as typed.
inline constexpr std::string_view kSymbolPlaceholder = "$NAME$";

struct SyntaxFaultRow {
    SyntaxFault fault;
    std::string_view message;
};

inline constexpr std::array kSyntaxFaultMessages = {
    SyntaxFaultRow{SyntaxFault::OperatorExpected, "Operator expected"},
    SyntaxFaultRow{SyntaxFault::OperandExpected, "Operand expected"},
    SyntaxFaultRow{SyntaxFault::UnmatchedClosingParenthesis,
                   "Closing parenthesis without matching open parenthesis"},
    SyntaxFaultRow{SyntaxFault::ClosingParenthesisExpected, "Closing parenthesis expected"},
    SyntaxFaultRow{SyntaxFault::MultipleDecimalPoints, "Operand contains multiple decimal points"},
    SyntaxFaultRow{SyntaxFault::InvalidOperand, "Invalid operand"},
    SyntaxFaultRow{SyntaxFault::OpenParenthesisExpected, "Open parenthesis expected"},
    SyntaxFaultRow{SyntaxFault::UndefinedSymbol, "Undefined symbol : '$NAME$'"},
    SyntaxFaultRow{SyntaxFault::UnexpectedCharacter, "Unexpected character encountered"},
};

// One row for every fault, each at its fault's place, so that a lookup is an index.
constexpr bool EachFaultHasItsRow() {
    for (std::size_t i = 0; i < kSyntaxFaultMessages.size(); ++i) {
        if (kSyntaxFaultMessages[i].fault != static_cast<SyntaxFault>(i)) {
            return false;
        }
    }
    return kSyntaxFaultMessages.size() == kSyntaxFaultCount;
}
static_assert(EachFaultHasItsRow(), "every syntax fault needs its message, in the enum's order");

// A fault as the converter found it: which one, its mark, and the undefined name for
// UndefinedSymbol. The window and the search provider word it from this, in the user's language.
struct SyntaxFaultReport {
    SyntaxFault fault = SyntaxFault::OperatorExpected;
    std::size_t mark = 0;
    std::string symbol;
};

// The message of a fault, with symbol put in place of the placeholder.
inline std::string SyntaxFaultMessage(SyntaxFault fault, std::string_view symbol = {}) {
    const std::string_view pattern = kSyntaxFaultMessages[static_cast<std::size_t>(fault)].message;
    const std::size_t at = pattern.find(kSymbolPlaceholder);
    std::string message(pattern.substr(0, at));
    if (at != std::string_view::npos) {
        message.reserve(pattern.size() + symbol.size());
        message += symbol;
        message += pattern.substr(at + kSymbolPlaceholder.size());
    }
    return message;
}

} // namespace tallywick
