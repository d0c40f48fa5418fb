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

inline constexpr std::size_t kSyntaxFaultCount = 9;

// The message of each fault, in the order of SyntaxFault. kSymbolPlaceholder stands for the
// name as typed.
inline constexpr std::string_view kSymbolPlaceholder = "$NAME$";
inline constexpr std::array<std::string_view, kSyntaxFaultCount> kSyntaxFaultMessages = {
    "Operator expected",
    "Operand expected",
    "Closing parenthesis without matching open parenthesis",
    "Closing parenthesis expected",
    "Operand contains multiple decimal points",
    "Invalid operand",
    "Open parenthesis expected",
    "Undefined symbol : '$NAME$'",
    "Unexpected character encountered",
};

// The message of a fault, with symbol put in place of the placeholder.
inline std::string SyntaxFaultMessage(SyntaxFault fault, std::string_view symbol = {}) {
    const std::string_view pattern = kSyntaxFaultMessages[static_cast<std::size_t>(fault)];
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
