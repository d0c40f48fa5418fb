#include "press/Press.h"

#include "engine/Cls6.h"
#include "engine/Errors.h"
#include "text/Module1.h"
#include "text/ResultText.h"

#include <algorithm>

namespace tallywick {
namespace {

constexpr char kCannotCalculate[] = "Can not calculate the expression";

// Keeps the converter's box, for the window to show once the cleaned text is written back.
class KeptBox final : public MessageBox {
public:
    explicit KeptBox(std::optional<BoxToShow>& box) : box_(box) {}

    void Show(const std::string& text, const std::string& title, MessageIcon icon) override {
        box_ = BoxToShow{text, title, icon};
    }

private:
    std::optional<BoxToShow>& box_;
};

// Converts and evaluates the cleaned text on a fresh engine object.
void ConvertAndEvaluate(std::string_view sCleaned, std::string_view sDecimalSeparator,
                        PressOutcome& outcome) {
    KeptBox box(outcome.box);
    Cls6 engine(box);
    bool bolHasValue = false;
    bool bolFailureExit = false;
    outcome.position =
        engine.Calculate(sCleaned, true, 0.0f, outcome.value, bolHasValue, bolFailureExit);
    if (outcome.position != 0) {
        outcome.ending = PressEnding::SyntaxError;
        // The cleaned text is ASCII, so the converter's byte position is a character position.
        outcome.selectAt =
            std::min(static_cast<std::size_t>(outcome.position) - 1, sCleaned.size());
        return;
    }
    if (!bolHasValue) {
        outcome.ending = PressEnding::NoValue;
    } else if (bolFailureExit) {
        outcome.ending = PressEnding::CannotCalculate;
        outcome.result = kCannotCalculate;
    } else {
        outcome.ending = PressEnding::Value;
        outcome.result = ResultText(outcome.value, sDecimalSeparator);
    }
}

// A raised error has no value to show; an old result must not pass for the answer.
void Trapped(TrappedError error, PressOutcome& outcome) {
    outcome.ending = PressEnding::RaisedError;
    outcome.trapped = error;
    outcome.result = kCannotCalculate;
}

} // namespace

PressOutcome Press(std::string_view sText, std::string_view sDecimalSeparator) {
    PressOutcome outcome;
    try {
        // A clean text, the common case, is read where it is: an entry of tens of megabytes
        // would otherwise cost a copy and its fresh pages before the engine starts.
        const bool clean = Module1::IsClean(sText);
        std::string sCleaned;
        if (!clean && !Module1::CleanExpression(sText, sCleaned)) {
            outcome.ending = PressEnding::Illegal;
            outcome.box =
                BoxToShow{"The expression is illegal.", "Error", MessageIcon::Exclamation};
            return outcome;
        }
        // Writing back an unchanged text would only cost the window a new layout of the box.
        if (!clean && sCleaned != sText) {
            outcome.writeBack = std::move(sCleaned);
        }
        outcome.caretToStart = true;
        ConvertAndEvaluate(EntryAfter(outcome, sText), sDecimalSeparator, outcome);
    } catch (const ProgramError&) {
        Trapped(TrappedError::Program, outcome);
    } catch (const ArithmeticError&) {
        Trapped(TrappedError::Arithmetic, outcome);
    } catch (...) {
        Trapped(TrappedError::Other, outcome);
    }
    return outcome;
}

} // namespace tallywick
