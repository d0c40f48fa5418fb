// libFuzzer target: any bytes typed into the entry box and calculated, as the Calculate command
// does it (clean, convert, evaluate in degree mode with x = 0). Checks what a press promises:
// - the converter returns 0 exactly when it shows no box, and shows at most one;
// - a reported position lies within the cleaned text;
// - converted text never raises the engine's own errors;
// - a value is finite, and the failure exit always leaves the failure sentinel;
// - the cleaner loses nothing but blanks;
// - the same text pressed again ends the same way (unless it draws a random number).
// RND is seeded anew in every process, so a run meant to be repeatable (TALLYWICK_FUZZ_REPEATABLE
// set, as the test command does) skips the texts that draw one.

#include "Press.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using tallywick::press::BoxLog;
using tallywick::press::Ending;
using tallywick::press::Outcome;

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool DrawsRandomNumber(std::string_view cleaned) {
    for (std::size_t i = 0; i + 3 <= cleaned.size(); ++i) {
        if ((cleaned[i] | 0x20) == 'r' && (cleaned[i + 1] | 0x20) == 'n' &&
            (cleaned[i + 2] | 0x20) == 'd') {
            return true;
        }
    }
    return false;
}

void CheckOutcome(std::string_view typed, const Outcome& outcome, const BoxLog& boxes) {
    switch (outcome.ending) {
    case Ending::Illegal:
        Require(boxes.count == 1 && boxes.lastTitle == "Error");
        Require(outcome.entry == typed);
        return;
    case Ending::SyntaxError: {
        Require(boxes.count == 1 && boxes.lastTitle == "Syntax Error");
        Require(boxes.lastIcon == tallywick::MessageIcon::Stop);
        Require(outcome.position >= 1 &&
                static_cast<std::size_t>(outcome.position) <= outcome.entry.size());
        const std::string head = "Character " + std::to_string(outcome.position) + ":  ";
        Require(boxes.lastText.compare(0, head.size(), head) == 0);
        break;
    }
    case Ending::Value:
        Require(boxes.count == 0 && std::isfinite(outcome.value) && !outcome.text.empty());
        break;
    case Ending::CannotCalculate:
        Require(boxes.count == 0);
        Require(std::memcmp(&outcome.value, &tallywick::kFailureSentinel, sizeof(float)) == 0);
        break;
    case Ending::RaisedError:
        Require(boxes.count == 0 && !outcome.programError);
        break;
    case Ending::NoValue:
        Require(boxes.count == 0);
        break;
    }
    // Only blanks go, and each comma becomes a point; the empty text and one blank become "0".
    if (typed.empty() || typed == " ") {
        Require(outcome.entry == "0");
        return;
    }
    std::size_t at = 0;
    for (const char c : typed) {
        if (c != ' ') {
            Require(at < outcome.entry.size() && outcome.entry[at] == (c == ',' ? '.' : c));
            ++at;
        }
    }
    Require(at == outcome.entry.size());
}

bool SameEnding(const Outcome& a, const BoxLog& aBoxes, const Outcome& b, const BoxLog& bBoxes) {
    return a.ending == b.ending && a.entry == b.entry && a.text == b.text &&
           a.position == b.position && a.programError == b.programError &&
           aBoxes.count == bBoxes.count && aBoxes.lastText == bBoxes.lastText;
}

const bool kRepeatable = std::getenv("TALLYWICK_FUZZ_REPEATABLE") != nullptr;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    if (std::string cleaned; kRepeatable && tallywick::Module1::CleanExpression(typed, cleaned) &&
                             DrawsRandomNumber(cleaned)) {
        return 0;
    }
    BoxLog first;
    const Outcome outcome = tallywick::press::Press(typed, first);
    CheckOutcome(typed, outcome, first);
    Require(tallywick::Cls6::LiveInstances() == 0);

    if (outcome.ending != Ending::Illegal && DrawsRandomNumber(outcome.entry)) {
        return 0;
    }
    BoxLog second;
    Require(SameEnding(outcome, first, tallywick::press::Press(typed, second), second));
    return 0;
}
