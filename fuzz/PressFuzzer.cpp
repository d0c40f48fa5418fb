// libFuzzer target: any bytes typed into the entry box and calculated, as the Calculate command
// does it (clean, convert, evaluate in degree mode with x = 0). Checks what a press promises:
// - the converter returns 0 exactly when it gives no box;
// - a reported position lies within the cleaned text;
// - converted text never raises the engine's own errors;
// - a value is finite, and the failure exit always leaves the failure sentinel;
// - the cleaner loses nothing but blanks;
// - the same text pressed again ends the same way (unless it draws a random number);
// - the press ends as the slow reference press does (the reference cleaner, converter and
//   evaluator): the same ending, entry, position, result text and whole box text;
// - relations that hold by the rules: numbers spelt otherwise (5, 05, 5.0, 000000000000000005)
//   and blanks inserted change nothing; names in other letter cases change nothing but the
//   name an undefined-symbol message quotes; (E), +(E) and E*1 end as E does, and -(E) ends as
//   E does with the value negated.
// RND is seeded anew in every process, so a run meant to be repeatable (TALLYWICK_FUZZ_REPEATABLE
// set, as the test command does) skips the texts that draw one; otherwise they are checked for
// their form only.

#include "engine/Cls6.h"
#include "press/Press.h"
#include "tests/reference/ReferencePress.h"
#include "text/Module1.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using tallywick::EntryAfter;
using tallywick::PressEnding;
using tallywick::PressOutcome;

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

void CheckOutcome(std::string_view typed, const PressOutcome& outcome) {
    const std::string_view entry = EntryAfter(outcome, typed);
    Require(outcome.trapped == tallywick::TrappedError::None ||
            outcome.ending == PressEnding::RaisedError);
    switch (outcome.ending) {
    case PressEnding::Illegal:
        Require(outcome.box && outcome.box->title == "Error");
        Require(!outcome.writeBack && !outcome.caretToStart && !outcome.result);
        return;
    case PressEnding::SyntaxError: {
        Require(outcome.box && outcome.box->title == "Syntax Error");
        Require(outcome.box->icon == tallywick::MessageIcon::Stop);
        Require(outcome.position >= 1 &&
                static_cast<std::size_t>(outcome.position) <= entry.size());
        Require(outcome.selectAt == static_cast<std::size_t>(outcome.position) - 1);
        const std::string head = "Character " + std::to_string(outcome.position) + ":  ";
        Require(outcome.box->text.compare(0, head.size(), head) == 0);
        Require(!outcome.result);
        break;
    }
    case PressEnding::Value:
        Require(!outcome.box && std::isfinite(outcome.value) && outcome.result &&
                !outcome.result->empty());
        break;
    case PressEnding::CannotCalculate:
        Require(!outcome.box && outcome.result == "Can not calculate the expression");
        Require(std::memcmp(&outcome.value, &tallywick::kFailureSentinel, sizeof(float)) == 0);
        break;
    case PressEnding::RaisedError:
        // Converted text never raises the engine's own errors.
        Require(!outcome.box && outcome.trapped == tallywick::TrappedError::Arithmetic);
        Require(outcome.result == "Can not calculate the expression");
        break;
    case PressEnding::NoValue:
        Require(!outcome.box && !outcome.result);
        break;
    }
    Require(outcome.caretToStart &&
            (outcome.ending == PressEnding::SyntaxError) == outcome.selectAt.has_value());
    // Only blanks go, and each comma becomes a point; the empty text and one blank become "0".
    if (typed.empty() || typed == " ") {
        Require(entry == "0");
        return;
    }
    std::size_t at = 0;
    for (const char c : typed) {
        if (c != ' ') {
            Require(at < entry.size() && entry[at] == (c == ',' ? '.' : c));
            ++at;
        }
    }
    Require(at == entry.size());
    Require(!outcome.writeBack || *outcome.writeBack != typed);
}

bool SameEnding(const PressOutcome& a, const PressOutcome& b) {
    const auto boxText = [](const PressOutcome& o) { return o.box ? o.box->text : std::string(); };
    return a.ending == b.ending && a.writeBack == b.writeBack && a.result == b.result &&
           a.position == b.position && a.trapped == b.trapped && boxText(a) == boxText(b);
}

const bool kRepeatable = std::getenv("TALLYWICK_FUZZ_REPEATABLE") != nullptr;

std::string BoxText(const PressOutcome& o) {
    return o.box ? o.box->text : std::string();
}

void RequireAsReference(std::string_view typed, const PressOutcome& outcome) {
    const auto model = tallywick::reference::PressReference(typed, ".");
    Require(outcome.ending == model.ending);
    Require(EntryAfter(outcome, typed) == model.entry);
    Require(outcome.result == model.result);
    Require(outcome.box.has_value() == model.box.has_value());
    if (model.box) {
        Require(outcome.box->text == *model.box && outcome.box->title == model.boxTitle);
    }
    Require(outcome.position == model.position);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The entry with every number spelt otherwise: spell(number) for each run of digits and points.
template <typename Spell> std::string Respelt(std::string_view entry, Spell spell) {
    std::string text;
    for (std::size_t i = 0; i < entry.size();) {
        std::size_t end = i;
        while (end < entry.size() && (IsDigit(entry[end]) || entry[end] == '.')) {
            ++end;
        }
        if (end == i) {
            text += entry[i++];
            continue;
        }
        text += spell(entry.substr(i, end - i));
        i = end;
    }
    return text;
}

// Presses variant and requires that it ends as outcome did, the box text included.
void RequireSameAs(const PressOutcome& outcome, const std::string& variant) {
    const PressOutcome other = tallywick::Press(variant, ".");
    Require(other.ending == outcome.ending && other.result == outcome.result &&
            other.position == outcome.position && BoxText(other) == BoxText(outcome));
}

std::string Negated(const std::string& text) {
    if (text == "0") {
        return text;
    }
    return text.front() == '-' ? text.substr(1) : "-" + text;
}

// Variants that the rules say end the same way, or as the negation.
void RequireRelations(std::string_view typed, const PressOutcome& outcome) {
    if (outcome.ending == PressEnding::Illegal) {
        return;
    }
    const std::string entry(EntryAfter(outcome, typed));
    // An empty entry is no expression to respell: a press of nothing calculates "0".
    if (outcome.ending != PressEnding::SyntaxError && !entry.empty()) {
        // Extra leading zeros, and a point or a trailing zero, keep every number's value.
        RequireSameAs(outcome,
                      Respelt(entry, [](std::string_view n) { return "0" + std::string(n); }));
        RequireSameAs(outcome, Respelt(entry, [](std::string_view n) {
                          return std::string(n) + (n.find('.') == n.npos ? ".0" : "0");
                      }));
        RequireSameAs(outcome, Respelt(entry, [](std::string_view n) {
                          return std::string(17, '0') + std::string(n);
                      }));
    }
    // The cleaner drops every blank; only the empty text and one blank mean "0".
    if (entry != "0" || (!typed.empty() && typed != " ")) {
        std::string blanks;
        for (const char c : typed) {
            blanks += ' ';
            blanks += c;
        }
        RequireSameAs(outcome, blanks + "  ");
    }
    // Letters in the other case: only an undefined name's message keeps the case as typed.
    if (BoxText(outcome).find("Undefined symbol") == std::string::npos) {
        std::string swapped(typed);
        for (char& c : swapped) {
            c = IsLetter(c) ? static_cast<char>(c ^ 0x20) : c;
        }
        RequireSameAs(outcome, swapped);
    }
    if (!outcome.result) {
        return; // no value: "()" would be a fault, and no result is shown
    }
    RequireSameAs(outcome, "(" + entry + ")");
    RequireSameAs(outcome, "+(" + entry + ")");
    RequireSameAs(outcome, entry + "*1");
    const PressOutcome negated = tallywick::Press("-(" + entry + ")", ".");
    Require(negated.ending == outcome.ending);
    Require(negated.result ==
            (outcome.ending == PressEnding::Value ? Negated(*outcome.result) : *outcome.result));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    if (std::string cleaned; kRepeatable && tallywick::Module1::CleanExpression(typed, cleaned) &&
                             DrawsRandomNumber(cleaned)) {
        return 0;
    }
    const PressOutcome outcome = tallywick::Press(typed, ".");
    CheckOutcome(typed, outcome);
    Require(tallywick::Cls6::LiveInstances() == 0);

    if (outcome.ending != PressEnding::Illegal && DrawsRandomNumber(EntryAfter(outcome, typed))) {
        return 0;
    }
    Require(SameEnding(outcome, tallywick::Press(typed, ".")));
    RequireAsReference(typed, outcome);
    RequireRelations(typed, outcome);
    return 0;
}
