// Huge and hostile entries, through the same steps as a press: each ends in the outcome the
// converter's and the command's rules give it, and the press needs memory in proportion to
// the entry, never more.

#include "press/Press.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/Repeat.h"
#include "tests/support/Sanitizer.h"

#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using Ending = tallywick::PressEnding;
using tallywick::EntryAfter;
using tallywick::PeakMemory;
using tallywick::Press;
using tallywick::test::kMemoryIsMeasurable;
using tallywick::test::Repeat;

// Each case names the peak it was measured to need, in bytes per byte of entry: the cleaned
// text (one byte, where the cleaner changes the entry), the operator stack (three bytes an item,
// grown by doubling; a run of "(", or of one function's "(", shares an item), the evaluator's
// stack (nine bytes a 64-bit float) and a box's text. The postfix text is evaluated a block at a
// time and never held whole. A press may use half as much again, so that a regression of twice
// the memory fails, and four pages more for the heap's own bookkeeping.
constexpr double kHeadroom = 1.5;
constexpr std::size_t kFixedAllowance = 16u << 10;

constexpr std::size_t kMillion = 1'000'000;

struct ExtremeCase {
    const char* name;
    std::function<std::string()> make;
    Ending ending;
    std::string text;                     // Value: the result's text form
    std::string box;                      // SyntaxError: the box text
    std::function<std::string()> message; // SyntaxError, when the box text is too long to write
    double peakPerEntryByte = 0;          // as measured; 0 where the entry is too small to tell
};

void PrintTo(const ExtremeCase& c, std::ostream* os) {
    *os << c.name;
}

std::string CommasAsPoints(std::string text) {
    for (char& c : text) {
        c = c == ',' ? '.' : c;
    }
    return text;
}

class ExtremeInput : public testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeInput, EndsInItsOutcomeWithMemoryInProportion) {
    const ExtremeCase& c = GetParam();
    const std::string typed = c.make();
    const bool measured = kMemoryIsMeasurable && PeakMemory::Reset();
    const auto before = PeakMemory::Peak();
    const auto outcome = Press(typed, ".");
    const auto peak = PeakMemory::Peak();

    ASSERT_EQ(outcome.ending, c.ending);
    switch (c.ending) {
    case Ending::Value:
        EXPECT_EQ(outcome.result, c.text);
        EXPECT_FALSE(outcome.box);
        break;
    case Ending::SyntaxError:
        EXPECT_EQ(outcome.position, 1);
        ASSERT_TRUE(outcome.box);
        EXPECT_EQ(outcome.box->title, "Syntax Error");
        EXPECT_TRUE(outcome.box->text == (c.message ? c.message() : c.box))
            << "the message is whole";
        break;
    case Ending::Illegal:
        EXPECT_TRUE(outcome.box);
        EXPECT_EQ(EntryAfter(outcome, typed), typed);
        break;
    default:
        EXPECT_FALSE(outcome.box);
    }
    if (c.ending != Ending::Illegal) {
        EXPECT_TRUE(EntryAfter(outcome, typed) == CommasAsPoints(typed))
            << "the cleaner drops nothing here";
    }

    if (!measured) {
        std::cout << "peak memory not measured in this build\n";
        return;
    }
    ASSERT_TRUE(before && peak);
    const std::size_t used = *peak - *before;
    std::cout << c.name << ": entry " << typed.size() << " bytes, peak grew by " << used
              << " bytes (" << static_cast<double>(used) / static_cast<double>(typed.size())
              << " per entry byte)\n";
    const auto allowed = static_cast<std::size_t>(kHeadroom * c.peakPerEntryByte *
                                                  static_cast<double>(typed.size())) +
                         kFixedAllowance;
    EXPECT_LE(used, allowed) << "measured at " << c.peakPerEntryByte << " per entry byte";
}

const std::string kName = Repeat("a", 1u << 20);

INSTANTIATE_TEST_SUITE_P(
    Table, ExtremeInput,
    testing::Values(
        // 10 MiB of 1+ ending in 1: 5 * 2^20 + 1 ones, a sum a 32-bit float holds exactly.
        ExtremeCase{"ten_mebibytes_of_sum",
                    [] { return Repeat("1+", 5u << 20) + "1"; },
                    Ending::Value,
                    "5242881",
                    "",
                    {},
                    0.1},
        ExtremeCase{"million_nested_parentheses",
                    [] { return Repeat("(", kMillion) + "1" + Repeat(")", kMillion); },
                    Ending::Value,
                    "1",
                    "",
                    {},
                    0.1},
        // A sign may not follow a sign: the second minus is the fault, at the first one.
        ExtremeCase{"million_unary_minus_signs",
                    [] { return Repeat("-", kMillion) + "1"; },
                    Ending::SyntaxError,
                    "",
                    "Character 1:  Operand expected",
                    {},
                    0.1},
        // An even number of negations.
        ExtremeCase{"million_negated_parentheses",
                    [] { return Repeat("-(", kMillion) + "1" + Repeat(")", kMillion); },
                    Ending::Value,
                    "1",
                    "",
                    {},
                    3.5},
        ExtremeCase{"million_term_power_chain",
                    [] { return "2" + Repeat("^1", kMillion - 1); },
                    Ending::Value,
                    "2",
                    "",
                    {},
                    0.2},
        // Powers group from the left, so 2^2^2... doubles the exponent until it overflows.
        ExtremeCase{"million_term_overflowing_power_chain",
                    [] { return "2" + Repeat("^2", kMillion - 1); },
                    Ending::RaisedError,
                    "",
                    "",
                    {},
                    0.2},
        ExtremeCase{"mebibyte_undefined_name", [] { return kName; }, Ending::SyntaxError, "", "",
                    [] { return "Character 1:  Undefined symbol : '" + kName + "'"; }, 3.0},
        // The cleaner makes points of them, and the second point is the fault.
        ExtremeCase{"hundred_thousand_commas",
                    [] { return Repeat(",", 100'000); },
                    Ending::SyntaxError,
                    "",
                    "Character 1:  Operand contains multiple decimal points",
                    {},
                    1.1},
        ExtremeCase{"every_control_byte",
                    [] {
                        std::string text(32, '\0');
                        for (std::size_t i = 0; i < text.size(); ++i) {
                            text[i] = static_cast<char>(i);
                        }
                        return text + '\x7f';
                    },
                    Ending::Illegal,
                    "",
                    "",
                    {}},
        ExtremeCase{"nul_between_numbers",
                    [] {
                        return std::string("1\0"
                                           "2",
                                           3);
                    },
                    Ending::Illegal,
                    "",
                    "",
                    {}}),
    [](const testing::TestParamInfo<ExtremeCase>& param) { return std::string(param.param.name); });

// What one byte gives, alone and between the numbers 1 and 2.
struct ByteOutcome {
    Ending ending;
    std::string shown; // Value: the result; SyntaxError: the box text
};

bool IsLetter(int b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

ByteOutcome Error(const std::string& message) {
    return {Ending::SyntaxError, "Character 1:  " + message};
}

ByteOutcome Alone(int b) {
    const char c = static_cast<char>(b);
    if (b >= '0' && b <= '9') {
        return {Ending::Value, std::string(1, c)};
    }
    if (c == ' ' || c == 'x' || c == 'X') {
        return {Ending::Value, "0"}; // a single blank is the text "0"; x is 0
    }
    if (IsLetter(b)) {
        return Error(std::string("Undefined symbol : '") + c + "'");
    }
    switch (c) {
    case '.':
    case ',':
        return Error("Invalid operand");
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
    case ')':
        return Error("Operand expected");
    case '(':
        return Error("Closing parenthesis expected");
    default:
        return {Ending::Illegal, ""};
    }
}

ByteOutcome Between(int b) {
    const char c = static_cast<char>(b);
    if (b >= '0' && b <= '9') {
        return {Ending::Value, std::string("1") + c + "2"};
    }
    if (IsLetter(b)) {
        return Error("Operator expected");
    }
    switch (c) {
    case ' ':
        return {Ending::Value, "12"};
    case '.':
    case ',':
        return {Ending::Value, "1.2"};
    case '+':
        return {Ending::Value, "3"};
    case '-':
        return {Ending::Value, "-1"};
    case '*':
        return {Ending::Value, "2"};
    case '/':
        return {Ending::Value, "0.5"};
    case '^':
        return {Ending::Value, "1"};
    case '(':
        return Error("Operator expected");
    case ')':
        return Error("Closing parenthesis without matching open parenthesis");
    default:
        return {Ending::Illegal, ""};
    }
}

void ExpectByteOutcome(const std::string& typed, const ByteOutcome& expected, int b) {
    const auto outcome = Press(typed, ".");
    ASSERT_EQ(outcome.ending, expected.ending) << "byte " << b;
    if (expected.ending == Ending::Value) {
        EXPECT_EQ(outcome.result, expected.shown) << "byte " << b;
        EXPECT_FALSE(outcome.box) << "byte " << b;
    } else {
        ASSERT_TRUE(outcome.box) << "byte " << b;
        if (expected.ending == Ending::SyntaxError) {
            EXPECT_EQ(outcome.box->text, expected.shown) << "byte " << b;
        } else {
            EXPECT_EQ(outcome.box->text, "The expression is illegal.") << "byte " << b;
            EXPECT_EQ(EntryAfter(outcome, typed), typed) << "the entry keeps what was typed";
        }
    }
}

TEST(EveryByte, AloneEndsInItsOutcome) {
    for (int b = 0; b < 256; ++b) {
        ExpectByteOutcome(std::string(1, static_cast<char>(b)), Alone(b), b);
    }
}

TEST(EveryByte, BetweenTwoNumbersEndsInItsOutcome) {
    for (int b = 0; b < 256; ++b) {
        ExpectByteOutcome(std::string("1") + static_cast<char>(b) + "2", Between(b), b);
    }
}

} // namespace
