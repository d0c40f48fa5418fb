#pragma once

// One press of Calculate without the window: the cleaner, then the converter and the evaluator
// on a fresh engine object, in degree mode with x = 0, with every box recorded instead of shown.
// The extreme-input tests and the press fuzzer share it, so both follow the command's own steps.

#include "Cls6.h"
#include "Errors.h"
#include "MessageBox.h"
#include "Module1.h"
#include "ResultText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallywick::press {

// Keeps the boxes that a press shows: how many, and the last one.
class BoxLog final : public MessageBox {
public:
    void Show(const std::string& text, const std::string& title, MessageIcon icon) override {
        ++count;
        lastText = text;
        lastTitle = title;
        lastIcon = icon;
    }

    int count = 0;
    std::string lastText;
    std::string lastTitle;
    MessageIcon lastIcon = MessageIcon::Stop;
};

// The ways a press can end.
enum class Ending {
    Value,           // the result box shows the value's text form
    CannotCalculate, // the evaluator took its failure exit
    Illegal,         // the cleaner refused a character: "The expression is illegal."
    SyntaxError,     // the converter showed its box and returned a position
    NoValue,         // the postfix text left no value: nothing is shown
    RaisedError,     // an error reached the command's trap
};

struct Outcome {
    Ending ending = Ending::NoValue;
    std::string entry;         // what the entry box holds afterwards
    std::string text;          // Value: the result's text form
    float value = 0;           // Value: the 32-bit result
    std::int32_t position = 0; // SyntaxError: the converter's result
    bool programError = false; // RaisedError: the engine's own error rather than arithmetic
};

// Runs the press on typed text; boxes records what it showed.
inline Outcome Press(std::string_view typed, BoxLog& boxes, std::string_view separator = ".") {
    Outcome outcome;
    std::string cleaned;
    if (!Module1::CleanExpression(typed, cleaned)) {
        boxes.Show("The expression is illegal.", "Error", MessageIcon::Exclamation);
        outcome.ending = Ending::Illegal;
        outcome.entry = typed;
        return outcome;
    }
    outcome.entry = cleaned;
    try {
        Cls6 engine(boxes);
        std::string postfix;
        outcome.position = engine.InfixToPostfix(outcome.entry, postfix);
        if (outcome.position != 0) {
            outcome.ending = Ending::SyntaxError;
            return outcome;
        }
        bool failureExit = false;
        if (!engine.DoEvaluate(postfix, true, outcome.value, 0.0f, failureExit)) {
            outcome.ending = Ending::NoValue;
        } else if (failureExit) {
            outcome.ending = Ending::CannotCalculate;
        } else {
            outcome.ending = Ending::Value;
            outcome.text = ResultText(outcome.value, separator);
        }
    } catch (const ProgramError&) {
        outcome.ending = Ending::RaisedError;
        outcome.programError = true;
    } catch (const ArithmeticError&) {
        outcome.ending = Ending::RaisedError;
    }
    return outcome;
}

} // namespace tallywick::press
