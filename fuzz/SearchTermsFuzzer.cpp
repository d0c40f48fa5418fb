// libFuzzer target: the terms of a desktop search, any UTF-8 or none, any count, any length: the
// bytes split at NUL into terms, joined as the provider joins them, and answered under three
// locales' separators. Checks what an answer promises:
// - an entry longer than the provider takes gets no answer, and reading never grows the text
//   beyond its bound;
// - an answer is the press of the read entry: the same value text and the same expression,
//   shown with the locale's separator, and a value only where the press gave one;
// - what an answer shows for a value can be typed back into the search and gets an answer.
// Entries that draw a random number are checked for their form only.
#include "press/Press.h"
#include "search/Answer.h"
#include "search/TypedSigns.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using tallywick::search::AnswerFor;
using tallywick::search::ReadTypedSigns;
using tallywick::search::ShownExpression;

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool DrawsRandomNumber(std::string_view text) {
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        if ((text[i] | 0x20) == 'r' && (text[i + 1] | 0x20) == 'n' && (text[i + 2] | 0x20) == 'd') {
            return true;
        }
    }
    return false;
}

void Check(const std::string& entry, std::string_view separator) {
    const std::string read = ReadTypedSigns(entry, separator);
    // An E form of n bytes reads as at most n + 4 (from "1E1", 3, to "(1*10^1)", 8).
    Require(read.size() <= entry.size() * 3 + 1);
    const auto answer = AnswerFor(entry, separator);
    if (entry.size() > 4 * tallywick::search::kLongestEntry || read.size() > 4096) {
        Require(!answer);
        return;
    }
    if (!answer) {
        return;
    }
    Require(!answer->text.empty());
    const tallywick::PressOutcome press = tallywick::Press(read, separator);
    // The tidied entry, since blanks inside a name ("r  nd") are dropped before it is read.
    const bool random = DrawsRandomNumber(tallywick::EntryAfter(press, read));
    Require(press.result.has_value() && !press.box);
    Require(answer->expression == ShownExpression(tallywick::EntryAfter(press, read), separator));
    Require(random || answer->text == *press.result);
    Require(answer->hasValue == (press.ending == tallywick::PressEnding::Value));
    if (answer->hasValue) {
        Require(AnswerFor(answer->text + "+0", separator).has_value());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string entry;
    entry.reserve(size);
    for (const char c : bytes) {
        entry += c == '\0' ? ' ' : c;
    }
    for (const std::string_view separator : {".", ",", "\u066B"}) {
        Check(entry, separator);
    }
    return 0;
}
