// One press for each way a press can end, every field of its outcome checked, in both decimal
// separators: what the window shows comes from these fields alone.

#include "press/Press.h"

#include <bit>
#include <cfloat>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

using tallywick::BoxToShow;
using tallywick::MessageIcon;
using tallywick::Press;
using tallywick::PressEnding;
using tallywick::PressOutcome;
using tallywick::SyntaxFault;
using tallywick::SyntaxFaultReport;
using tallywick::TrappedError;

constexpr char kCannot[] = "Can not calculate the expression";
constexpr std::uint32_t kSentinelBits = 0x3DFCD35Bu; // the 32-bit float nearest to 0.12345

struct PressCase {
    const char* typed;
    PressOutcome expected; // result written with a point; the press's separator replaces it
};

// Every ending past the cleaner: the cleaned text written back, and the caret at the start.
PressOutcome Cleaned(PressEnding ending, std::optional<std::string> writeBack) {
    PressOutcome o;
    o.ending = ending;
    o.writeBack = std::move(writeBack);
    o.caretToStart = true;
    return o;
}

PressOutcome Value(std::optional<std::string> writeBack, const char* text, float value) {
    PressOutcome o = Cleaned(PressEnding::Value, std::move(writeBack));
    o.result = text;
    o.value = value;
    return o;
}

PressOutcome CannotCalculate(std::optional<std::string> writeBack) {
    PressOutcome o = Cleaned(PressEnding::CannotCalculate, std::move(writeBack));
    o.result = kCannot;
    o.value = std::bit_cast<float>(kSentinelBits);
    return o;
}

PressOutcome Raised(std::optional<std::string> writeBack) {
    PressOutcome o = Cleaned(PressEnding::RaisedError, std::move(writeBack));
    o.result = kCannot;
    o.trapped = TrappedError::Arithmetic;
    return o;
}

PressOutcome Syntax(std::optional<std::string> writeBack, std::int32_t position,
                    const std::string& message, SyntaxFault fault, std::string symbol = {}) {
    PressOutcome o = Cleaned(PressEnding::SyntaxError, std::move(writeBack));
    o.fault = SyntaxFaultReport{fault, static_cast<std::size_t>(position), std::move(symbol)};
    o.box = BoxToShow{"Character " + std::to_string(position) + ":  " + message, "Syntax Error",
                      MessageIcon::Stop};
    o.selectAt = static_cast<std::size_t>(position - 1);
    o.position = position;
    return o;
}

PressOutcome Illegal() {
    PressOutcome o;
    o.ending = PressEnding::Illegal;
    o.box = BoxToShow{"The expression is illegal.", "Error", MessageIcon::Exclamation};
    return o;
}

PressOutcome NoValue(std::optional<std::string> writeBack) {
    return Cleaned(PressEnding::NoValue, std::move(writeBack));
}

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << '\'' << c.typed << '\'';
}

std::string WithSeparator(std::string text, char separator) {
    for (char& c : text) {
        c = c == '.' ? separator : c;
    }
    return text;
}

const PressCase kCases[] = {
    // A value: the cleaned text goes back only when it differs; degrees, not radians.
    {"2 + 3*sin(30)", Value("2+3*sin(30)", "3.5", 3.5f)},
    {"1/4", Value(std::nullopt, "0.25", 0.25f)},
    {"sin(90)+cos(180)", Value(std::nullopt, "0", 0.0f)},
    {"1,5*2", Value("1.5*2", "3", 3.0f)},
    {"", Value("0", "0", 0.0f)},
    {"-1/3", Value(std::nullopt, "-0.3333333", -1.0f / 3.0f)},
    {"123456789", Value(std::nullopt, "1.234568E+08", 123456792.0f)},
    {"340282346638528859811704183484516925440", Value(std::nullopt, "3.402823E+38", FLT_MAX)},
    {"-340282346638528859811704183484516925440", Value(std::nullopt, "-3.402823E+38", -FLT_MAX)},
    // A true 0.12345 is a value: the failure exit is told apart by the evaluator's flag.
    {"0.12345", Value(std::nullopt, "0.12345", 0.12345f)},
    // The failure exit.
    {"1/0", CannotCalculate(std::nullopt)},
    {"log(0) + 1", CannotCalculate("log(0)+1")},
    {"tan(90)", CannotCalculate(std::nullopt)},
    // A raised error: no value, and the old result must not stay on show.
    {"10^39", Raised(std::nullopt)},
    {"exp(1000)", Raised(std::nullopt)},
    // Above FLT_MAX, though it would round to it; and one unit of a double above.
    {"340282350000000000000000000000000000000", Raised(std::nullopt)},
    {"-(340282350000000000000000000000000000000)", Raised(std::nullopt)},
    {"340282346638528897590636046441678635008", Raised(std::nullopt)},
    {"-340282346638528897590636046441678635008", Raised(std::nullopt)},
    // Syntax errors at the start, in the middle and at the end; positions in the cleaned text.
    {"*2", Syntax(std::nullopt, 1, "Operand expected", SyntaxFault::OperandExpected)},
    {"2+*3", Syntax(std::nullopt, 2, "Operand expected", SyntaxFault::OperandExpected)},
    {"2 + * 3", Syntax("2+*3", 2, "Operand expected", SyntaxFault::OperandExpected)},
    {"sin 30",
     Syntax("sin30", 4, "Open parenthesis expected", SyntaxFault::OpenParenthesisExpected)},
    {"(2+3", Syntax(std::nullopt, 4, "Closing parenthesis expected",
                    SyntaxFault::ClosingParenthesisExpected)},
    {"2+", Syntax(std::nullopt, 2, "Operand expected", SyntaxFault::OperandExpected)},
    {"foo+1",
     Syntax(std::nullopt, 1, "Undefined symbol : 'foo'", SyntaxFault::UndefinedSymbol, "foo")},
    // Illegal text: nothing changes, not even the caret.
    {"2_3", Illegal()},
    {"2\t3", Illegal()},
    {"1 2\n", Illegal()},
    // Blanks only: the box is emptied and nothing else happens.
    {"   ", NoValue("")},
};

class PressEnds : public testing::TestWithParam<std::tuple<PressCase, char>> {};

TEST_P(PressEnds, WithEveryFieldOfItsOutcome) {
    const auto& [c, separator] = GetParam();
    const PressOutcome outcome = Press(c.typed, std::string(1, separator));
    const PressOutcome& want = c.expected;

    EXPECT_EQ(outcome.ending, want.ending);
    EXPECT_EQ(outcome.writeBack, want.writeBack);
    EXPECT_EQ(outcome.caretToStart, want.caretToStart);
    ASSERT_EQ(outcome.box.has_value(), want.box.has_value());
    if (want.box) {
        EXPECT_EQ(outcome.box->text, want.box->text);
        EXPECT_EQ(outcome.box->title, want.box->title);
        EXPECT_EQ(outcome.box->icon, want.box->icon);
    }
    EXPECT_EQ(outcome.selectAt, want.selectAt);
    const std::optional<std::string> result =
        want.result ? std::optional(WithSeparator(*want.result, separator)) : std::nullopt;
    EXPECT_EQ(outcome.result, result);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(outcome.value), std::bit_cast<std::uint32_t>(want.value))
        << outcome.value << " against " << want.value;
    EXPECT_EQ(outcome.position, want.position);
    EXPECT_EQ(outcome.trapped, want.trapped);
    ASSERT_EQ(outcome.fault.has_value(), want.fault.has_value());
    if (want.fault) {
        EXPECT_EQ(outcome.fault->fault, want.fault->fault);
        EXPECT_EQ(outcome.fault->mark, want.fault->mark);
        EXPECT_EQ(outcome.fault->symbol, want.fault->symbol);
    }
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, PressEnds,
                         testing::Combine(testing::ValuesIn(kCases), testing::Values('.', ',')));

} // namespace

namespace {

constexpr char kArabicSeparator[] = "\xd9\xab"; // U+066B, as Arabic and Persian locales write it

// Whatever the user's separator, a result typed or pasted back is a value that shows the same.
// (A result in scientific form, such as 1.234568E+08, has no way back: expressions hold no
// exponent.)
TEST(Press, ReadsEveryResultBackInTheUsersSeparator) {
    const char* const entries[] = {"5.25+0",   "-1/3",         "2^0.5", "1/7",     "-0.5",
                                   "123456.7", "0.0001234567", "2.5*4", "999999.9"};
    for (const char* separator : {".", ",", kArabicSeparator}) {
        for (const char* entry : entries) {
            const PressOutcome first = Press(entry, separator);
            ASSERT_EQ(first.ending, PressEnding::Value) << entry;
            const PressOutcome again = Press(*first.result, separator);
            EXPECT_EQ(again.ending, PressEnding::Value) << *first.result;
            EXPECT_EQ(again.result, first.result) << entry << " in '" << separator << "'";
        }
    }
}

// A separator outside ASCII is a point only in its own locale; the cleaner's rules for the rest
// stay as they are.
TEST(Press, ReadsANonAsciiSeparatorAsThePoint) {
    const struct {
        std::string typed;
        const char* separator;
        PressEnding ending;
        std::optional<std::string> writeBack;
        std::optional<std::string> result;
    } cases[] = {
        {"5\xd9\xab"
         "25+0",
         kArabicSeparator, PressEnding::Value, "5.25+0",
         "5\xd9\xab"
         "25"},
        {"1\xd9\xab"
         "5 * 2,5",
         kArabicSeparator, PressEnding::Value, "1.5*2.5",
         "3\xd9\xab"
         "75"},
        {"1\xd9\xab"
         "5+*2",
         kArabicSeparator, PressEnding::SyntaxError, "1.5+*2", std::nullopt},
        // The Arabic thousands separator is no decimal point.
        {"2\xd9\xac"
         "5",
         kArabicSeparator, PressEnding::Illegal, std::nullopt, std::nullopt},
        {"5\xd9\xab"
         "25",
         ".", PressEnding::Illegal, std::nullopt, std::nullopt},
        {"5\xd9\xab"
         "25",
         ",", PressEnding::Illegal, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const PressOutcome outcome = Press(c.typed, c.separator);
        EXPECT_EQ(outcome.ending, c.ending) << c.typed;
        EXPECT_EQ(outcome.writeBack, c.writeBack) << c.typed;
        EXPECT_EQ(outcome.result, c.result) << c.typed;
    }
}

} // namespace
