/*
 * Tests how Cls6 turns infix text into postfix text, using a fixture that records every message
 * box the engine shows. For well-formed input, a test checks the exact postfix text and that no
 * box appeared. For faulty input, it checks the returned position, a single Stop box titled
 * "Syntax Error" that joins that position to the message, and the message the engine keeps
 * afterwards. The other tests cover control characters, numbers of any length, appending to a
 * non-empty buffer, how long the message lasts, and very deep or very long input.
 */
#include "tests/engine/EvaluationOutcome.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace tallywick::test {
namespace {

// One engine whose boxes are recorded, and the buffer of its latest conversion.
class ConverterTest : public ::testing::Test {
protected:
    // Converts into an empty buffer and returns what InfixToPostfix returns.
    std::int32_t Convert(std::string_view expression) {
        // The converter appends to its buffer rather than replacing it, as
        // BufferKeepsWhatWasWrittenBeforeTheError shows, so without this each result would start
        // with the previous one.
        buffer.clear();
        // Zero means success; any other value is the position of the first error, counted from 1.
        return engine.InfixToPostfix(expression, buffer);
    }

    // Declared before engine because members are constructed in declaration order, so the box
    // exists before the engine that keeps it is built.
    RecordingMessageBox box;
    Cls6 engine{box};
    std::string buffer;
};

// One case: the input text and the exact postfix expected, where every token, the last one
// included, is followed by a blank.
struct Conversion {
    const char* expression;
    const char* postfix;
};

class ConvertsToPostfix : public ConverterTest, public ::testing::WithParamInterface<Conversion> {};

TEST_P(ConvertsToPostfix, WithoutShowingABox) {
    const auto& [expression, postfix] = GetParam();
    SCOPED_TRACE(expression);
    EXPECT_EQ(Convert(expression), 0);
    EXPECT_EQ(buffer, postfix);
    EXPECT_TRUE(box.shown.empty());
}

// The output spells a unary minus as "(-)", turns x into "XX" and writes function names in
// capitals; "2^3^2" gives "2 3 ^ 2 ^ ", which means (2^3)^2 = 64 and not 2^9.
INSTANTIATE_TEST_SUITE_P(
    Examples, ConvertsToPostfix,
    ::testing::Values(
        // Precedence, and every binary operator grouping from the left, "^" included.
        Conversion{"2*(3+4)^2", "2 3 4 + 2 ^ * "}, Conversion{"2^3^2", "2 3 ^ 2 ^ "},
        Conversion{"8/2/2", "8 2 / 2 / "}, Conversion{"1-2+3", "1 2 - 3 + "},
        Conversion{"1+2*3", "1 2 3 * + "},
        // The unary minus binds tighter than * and looser than ^; a unary plus vanishes.
        Conversion{"-2^2", "2 2 ^ (-) "}, Conversion{"2^-2", "2 2 (-) ^ "},
        Conversion{"-2*3", "2 (-) 3 * "}, Conversion{"2*-3", "2 3 (-) * "},
        Conversion{"-(2)", "2 (-) "}, Conversion{"+3", "3 "}, Conversion{"2*+3", "2 3 * "},
        // A function applies to its parenthesised argument alone, or to a signed operand.
        Conversion{"sin(30)+1", "30 SIN 1 + "}, Conversion{"sin(cos(0))", "0 COS SIN "},
        Conversion{"Sin(X)^2", "XX SIN 2 ^ "}, Conversion{"sin-30", "30 (-) SIN "},
        Conversion{"sin+30", "30 SIN "}, Conversion{"sin x", "XX SIN "},
        Conversion{"asech(0.5)*2+1", "0.5 ASECH 2 * 1 + "}, Conversion{"ACTANH(1)", "1 ACTANH "},
        Conversion{"aCsEcH(x)", "XX ACSECH "},
        // Numbers stay as typed; blanks and control characters separate tokens.
        Conversion{"1,5", "1,5 "}, Conversion{".5", ".5 "}, Conversion{"5.", "5. "},
        Conversion{"2 + 3", "2 3 + "}, Conversion{"((1))", "1 "}, Conversion{"", ""},
        Conversion{" \t\r\n", ""}));

// Codes up to 32 are blanks, NUL included; 127 is not.
TEST_F(ConverterTest, DeleteCharacterIsUnexpectedButControlCharactersAreBlanks) {
    // The literal is split because "\x013" would be read as a single hex escape; the explicit
    // length 7 counts tab, 2, CR, LF, +, the 0x01 byte and 3.
    EXPECT_EQ(Convert(std::string_view("\t2\r\n+\x01"
                                       "3",
                                       7)),
              0);
    EXPECT_EQ(buffer, "2 3 + ");
    // The explicit length keeps the embedded NUL inside the input instead of ending the string
    // there, so it is read as a blank.
    EXPECT_EQ(Convert(std::string_view("2\0+3", 4)), 0);
    EXPECT_EQ(buffer, "2 3 + ");
    // Returns 1, an error, rather than 0.
    EXPECT_EQ(Convert("3\x7f"), 1);
}

// One faulty case: the input, the position expected both as the return value and inside the box
// text, and the bare message.
struct SyntaxError {
    const char* expression;
    int position;
    const char* message;
};

class ReportsSyntaxError : public ConverterTest,
                           public ::testing::WithParamInterface<SyntaxError> {};

TEST_P(ReportsSyntaxError, InAStopBoxAndReturnsThePosition) {
    const auto& [expression, position, message] = GetParam();
    SCOPED_TRACE(expression);
    EXPECT_EQ(Convert(expression), position);
    ASSERT_EQ(box.shown.size(), 1u) << "only the first error is reported";
    // For example "Character 2:  Operand expected", with two blanks after the colon.
    EXPECT_EQ(box.shown[0].text, "Character " + std::to_string(position) + ":  " + message);
    EXPECT_EQ(box.shown[0].title, "Syntax Error");
    EXPECT_EQ(box.shown[0].icon, MessageIcon::Stop);
    // The kept message has no "Character n:" prefix.
    EXPECT_EQ(engine.ErrorMessage(), message);
}

// Positions often mark the last token that was accepted rather than the offending character:
// "2+*3" reports 2, not the 3 of the "*", and "2+3)" also reports 2.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReportsSyntaxError,
    ::testing::Values(
        SyntaxError{"2+*3", 2, "Operand expected"}, SyntaxError{"2+-3", 2, "Operand expected"},
        SyntaxError{"2--3", 2, "Operand expected"}, SyntaxError{"--3", 1, "Operand expected"},
        SyntaxError{"+-3", 1, "Operand expected"}, SyntaxError{"*3", 1, "Operand expected"},
        SyntaxError{"()", 1, "Operand expected"}, SyntaxError{"2*(", 3, "Operand expected"},
        SyntaxError{"-(", 2, "Operand expected"}, SyntaxError{"2+", 2, "Operand expected"},
        SyntaxError{"sin", 3, "Operand expected"}, SyntaxError{"sin(-)", 5, "Operand expected"},
        SyntaxError{"(", 1, "Closing parenthesis expected"},
        SyntaxError{"((", 2, "Closing parenthesis expected"},
        SyntaxError{"(2+3", 4, "Closing parenthesis expected"},
        SyntaxError{"(2+3  ", 6, "Closing parenthesis expected"},
        SyntaxError{"2+3)", 2, "Closing parenthesis without matching open parenthesis"},
        SyntaxError{"(1))", 3, "Closing parenthesis without matching open parenthesis"},
        // A number after an operand, and a second decimal point, carry the previous mark.
        SyntaxError{"1 2", 1, "Operator expected"}, SyntaxError{"2+3 45", 2, "Operator expected"},
        SyntaxError{"2(3)", 1, "Operator expected"}, SyntaxError{"(1)(2)", 3, "Operator expected"},
        SyntaxError{"2x", 1, "Operator expected"}, SyntaxError{"x2", 1, "Operator expected"},
        SyntaxError{"12+345 sin(1)", 7, "Operator expected"},
        SyntaxError{"1.2.3", 1, "Operand contains multiple decimal points"},
        SyntaxError{"1,2.3", 1, "Operand contains multiple decimal points"},
        SyntaxError{"10+2.3,4", 3, "Operand contains multiple decimal points"},
        SyntaxError{".", 1, "Invalid operand"}, SyntaxError{"1+,", 2, "Invalid operand"},
        SyntaxError{"sin30", 4, "Open parenthesis expected"},
        SyntaxError{"sin3", 3, "Open parenthesis expected"},
        SyntaxError{"1+cos 2", 6, "Open parenthesis expected"},
        SyntaxError{"cos 123", 6, "Open parenthesis expected"},
        SyntaxError{"foo+1", 1, "Undefined symbol : 'foo'"},
        SyntaxError{"2*FooBar", 2, "Undefined symbol : 'FooBar'"},
        SyntaxError{"sinx", 1, "Undefined symbol : 'sinx'"},
        SyntaxError{"_", 1, "Undefined symbol : '_'"},
        SyntaxError{"sech_(1)", 1, "Undefined symbol : 'sech_'"},
        SyntaxError{"$", 1, "Unexpected character encountered"},
        SyntaxError{"2+3#", 2, "Unexpected character encountered"},
        SyntaxError{"1+\xc3\xa9", 2, "Unexpected character encountered"}));

// Numbers are copied as typed, whatever their length: across the writer's block and beyond it.
TEST_F(ConverterTest, LongNumbersKeepTheirBlank) {
    // The lengths sit just below, at and just above 8 and 1024, and 5000 is well past them all.
    for (const std::size_t length : {7u, 8u, 1022u, 1023u, 1024u, 1025u, 5000u}) {
        // The leading zeros show that the number is copied as typed and never normalised; the
        // final 7 keeps it from being all zeros.
        const std::string number = std::string(length - 1, '0') + "7";
        SCOPED_TRACE(length);
        ASSERT_EQ(Convert("1+" + number + "*2"), 0);
        EXPECT_EQ(buffer, "1 " + number + " 2 * + ");
    }
}

TEST_F(ConverterTest, BufferKeepsWhatWasWrittenBeforeTheError) {
    // The "2" was already written when "*" was rejected, so the buffer keeps "2 ".
    EXPECT_EQ(Convert("2+*3"), 2);
    EXPECT_EQ(buffer, "2 ");
    buffer = "kept ";
    EXPECT_EQ(engine.InfixToPostfix("1*2-3", buffer), 0);
    EXPECT_EQ(buffer, "kept 1 2 * 3 - ") << "the converter appends and never clears";
}

TEST_F(ConverterTest, ErrorMessageSurvivesASuccessfulConversion) {
    // A fresh engine has an empty message.
    EXPECT_EQ(engine.ErrorMessage(), "");
    Convert("1+");
    Convert("1+1");
    // The successful "1+1" leaves the earlier message in place.
    EXPECT_EQ(engine.ErrorMessage(), "Operand expected");
}

TEST_F(ConverterTest, HundredThousandNestedParenthesesConvertWithoutRecursion) {
    constexpr std::size_t kDepth = 100000;
    // If the converter recursed once per level, 100000 levels could exhaust the call stack and
    // crash instead of returning 0.
    const std::string nested = std::string(kDepth, '(') + "1" + std::string(kDepth, ')');
    EXPECT_EQ(Convert(nested), 0);
    EXPECT_EQ(buffer, "1 ");

    std::string functions;
    for (std::size_t i = 0; i < kDepth; ++i) {
        functions += "sqr(";
    }
    functions += "1" + std::string(kDepth, ')');
    ASSERT_EQ(Convert(functions), 0);
    // "1 " is 2 characters and each level adds "SQR ", which is 4; one level gives "1 SQR ", which
    // is 6.
    EXPECT_EQ(buffer.size(), 2 + 4 * kDepth);

    const std::string open = std::string(kDepth, '(') + "1";
    // The text is kDepth + 1 characters long, so the error lands on its last character, the "1".
    EXPECT_EQ(Convert(open), static_cast<int>(kDepth + 1));
    EXPECT_EQ(box.shown.back().text,
              "Character " + std::to_string(kDepth + 1) + ":  Closing parenthesis expected");
}

TEST_F(ConverterTest, SeveralMegabytesConvert) {
    std::string sum;
    for (int i = 0; i < 1000000; ++i) {
        sum += "1+";
    }
    sum += "1";
    ASSERT_EQ(Convert(sum), 0);
    // The first "1 " is 2 characters, and each of the million "1+" pairs adds "1 " and "+ "; "1+1"
    // gives "1 1 + ", which is 6 = 4 + 2.
    EXPECT_EQ(buffer.size(), 4 * 1000000u + 2);
    // Each partial sum up to 1000001 is an integer below 2^24, so each is exact in a float.
    EXPECT_EQ(EvaluatePostfix(buffer).value, 1000001.0f);

    const std::string name(3'000'000, 'q');
    EXPECT_EQ(Convert(name), 1);
    // The 21 extra characters are "Undefined symbol : '", which is 20, plus the closing quote.
    EXPECT_EQ(engine.ErrorMessage().size(), name.size() + 21);
}

} // namespace
} // namespace tallywick::test
