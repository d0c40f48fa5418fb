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
        outcome.fault = engine.LastFault();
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

// A result shows the user's decimal separator. One outside ASCII (U+066B in Arabic and Persian)
// is read back as the point, so that any result can be typed or pasted again; the cleaner's
// rules for ASCII characters stay its own.
bool IsForeignSeparator(std::string_view sDecimalSeparator) {
    return !sDecimalSeparator.empty() && static_cast<unsigned char>(sDecimalSeparator[0]) >= 0x80;
}

std::string WithPoints(std::string_view sText, std::string_view sSeparator) {
    std::string sPoints;
    sPoints.reserve(sText.size());
    for (std::size_t at = 0;;) {
        const std::size_t found = sText.find(sSeparator, at);
        sPoints.append(sText.substr(at, found - at));
        if (found == std::string_view::npos) {
            return sPoints;
        }
        sPoints += '.';
        at = found + sSeparator.size();
    }
}

} // namespace

PressOutcome Press(std::string_view sText, std::string_view sDecimalSeparator) {
    PressOutcome outcome;
    try {
        // A clean text, the common case, is read where it is: an entry of tens of megabytes
        // would otherwise cost a copy and its fresh pages before the engine starts.
        const bool foreign = IsForeignSeparator(sDecimalSeparator) &&
                             sText.find(sDecimalSeparator) != std::string_view::npos;
        const std::string sPoints = foreign ? WithPoints(sText, sDecimalSeparator) : std::string();
        const bool clean = !foreign && Module1::IsClean(sText);
        std::string sCleaned;
        if (!clean && !Module1::CleanExpression(foreign ? sPoints : sText, sCleaned)) {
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
