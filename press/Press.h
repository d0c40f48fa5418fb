#pragma once

#include "engine/MessageBox.h"
#include "engine/SyntaxFault.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallywick {

// The ways a press can end.
enum class PressEnding : std::uint8_t {
    Value,           // the result box shows the value's text form
    CannotCalculate, // the evaluator took its failure exit
    Illegal,         // the cleaner refused a character: "The expression is illegal."
    SyntaxError,     // the converter found a fault and its box is to be shown
    NoValue,         // the postfix text left no value: nothing is shown
    RaisedError,     // an error reached the trap: shown as the failure exit is
};

// Which error reached the press's trap, if one did.
enum class TrappedError : std::uint8_t { None, Program, Arithmetic, Other };

struct BoxToShow {
    std::string text;
    std::string title;
    MessageIcon icon = MessageIcon::Stop;
};

// What a press shows, in the order the window shows it: the cleaned text written back, the
// caret at the start, the box (modal), the faulty character selected, then the result text.
struct PressOutcome {
    PressEnding ending = PressEnding::NoValue;
    std::optional<std::string> writeBack; // the cleaned text, when it differs from the typed one
    bool caretToStart = false;            // the cleaner passed the text: the caret goes to 0
    std::optional<BoxToShow> box;
    std::optional<std::size_t> selectAt;       // SyntaxError: the 0-based character to select, once
                                               // the box is dismissed, with the focus in the box
    std::optional<std::string> result;         // the result box's new text; none leaves the old one
    float value = 0;                           // Value: the 32-bit result
    std::int32_t position = 0;                 // SyntaxError: the converter's 1-based position
    TrappedError trapped = TrappedError::None; // RaisedError: which kind reached the trap
    std::optional<SyntaxFaultReport> fault;    // SyntaxError: the fault the box words
};

// One press of Calculate on the text as typed: the cleaner, then the converter and the evaluator
// on a fresh engine object, in degrees with x = 0. Every error is trapped: it ends the press with
// "Can not calculate the expression", so that an old result never passes for the answer.
PressOutcome Press(std::string_view sText, std::string_view sDecimalSeparator);

// The text that the entry box holds after the press.
inline std::string_view EntryAfter(const PressOutcome& outcome, std::string_view sText) {
    return outcome.writeBack ? std::string_view(*outcome.writeBack) : sText;
}

} // namespace tallywick
