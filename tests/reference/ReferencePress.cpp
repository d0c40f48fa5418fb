// A press, step by step as the command's rules give it, on the reference models.

#include "tests/reference/ReferencePress.h"

#include "tests/reference/ReferenceConverter.h"
#include "tests/reference/ReferenceEvaluator.h"

#include <cstdio>

namespace tallywick::reference {
namespace {

// Clean drops blanks and turns commas into points. Any other character outside this set, such as
// '_' or '=', makes the whole entry illegal.
constexpr std::string_view kAllowed =
    "-1234567890.+*/^()abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The cleaned text, or nothing when a character is not allowed.
std::optional<std::string> Clean(std::string_view typed) {
    // Only an empty entry or a single blank becomes "0". Three blanks clean to empty text, which
    // goes to the converter as it is.
    std::string cleaned;
    for (const char c : typed) {
        if (kAllowed.find(c) != std::string_view::npos) {
            cleaned += c;
        } else if (c == ',') {
            cleaned += '.';
        } else if (c != ' ') {
            return std::nullopt;
        }
    }
    if (typed.empty() || typed == " ") {
        cleaned = "0";
    }
    return cleaned;
}

} // namespace

// "%.7G" switches to E form from exponent 7 on, so 12345678 prints as 1.234568E+07 and trailing
// zeros go. Both 0 and -0 equal 0 and print as "0".
std::string ResultTextReference(float value, std::string_view separator) {
    if (value == 0) {
        return "0";
    }
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.7G", static_cast<double>(value));
    std::string text;
    for (const char* p = digits; *p; ++p) {
        if (*p == '.') {
            text += separator;
        } else {
            text += *p;
        }
    }
    return text;
}

// An illegal entry keeps the typed text in the entry box, while a syntax error and every later
// ending show the cleaned text. The evaluation runs in degree mode with x = 0.
PressModel PressReference(std::string_view typed, std::string_view separator) {
    PressModel model;
    const std::optional<std::string> cleaned = Clean(typed);
    if (!cleaned) {
        model.ending = PressEnding::Illegal;
        model.entry = typed;
        model.box = "The expression is illegal.";
        model.boxTitle = "Error";
        return model;
    }
    model.entry = *cleaned;
    const Conversion conversion = Convert(*cleaned);
    if (conversion.position != 0) {
        model.ending = PressEnding::SyntaxError;
        model.box = conversion.BoxText();
        model.boxTitle = "Syntax Error";
        model.position = conversion.position;
        return model;
    }
    const Evaluation evaluation = Evaluate(conversion.postfix, true, 0.0f);
    switch (evaluation.kind) {
    case Evaluation::Kind::NoValue:
        model.ending = PressEnding::NoValue;
        break;
    case Evaluation::Kind::Value:
        model.ending = PressEnding::Value;
        model.result = ResultTextReference(evaluation.value, separator);
        break;
    case Evaluation::Kind::Failure:
        model.ending = PressEnding::CannotCalculate;
        model.result = "Can not calculate the expression";
        break;
    case Evaluation::Kind::Arithmetic:
    case Evaluation::Kind::Program:
        // Arithmetic and program errors show the same result text as a failure exit but end
        // differently.
        model.ending = PressEnding::RaisedError;
        model.result = "Can not calculate the expression";
        break;
    }
    return model;
}

} // namespace tallywick::reference
