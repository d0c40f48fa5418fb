// The engine against the slow reference models: generated expressions and postfix texts must
// end the same way in both, to the bit of the value, the position and the text of a message.
// The engine's fast paths restate rules of its general paths; this is what notices when one of
// the two is wrong.

#include "tests/engine/EvaluationOutcome.h"
#include "tests/reference/ReferenceConverter.h"
#include "tests/reference/ReferenceEvaluator.h"
#include "tests/support/Repeat.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tallywick::test {
namespace {

// A small deterministic generator: a fixed seed gives the same sequence on every run, so any
// failing text can be reproduced.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed) {}

    std::uint32_t Below(std::uint32_t n) {
        // Unsigned arithmetic wraps modulo 2^32, so this multiply-add never overflows into
        // undefined behaviour.
        state_ = state_ * 1664525u + 1013904223u;
        // Drops the low 8 bits, whose patterns repeat with short periods in a generator of this
        // form, and returns a value from 0 to n - 1; n must be at least 1.
        return (state_ >> 8) % n;
    }

    // N comes from the array's type, so an index is always in range.
    template <typename T, std::size_t N> const T& Of(const std::array<T, N>& items) {
        return items[Below(N)];
    }

private:
    std::uint32_t state_;
};

// A number as it may be typed: digits of every length the readers treat apart, with or
// without a point or comma, leading zeros, and now and then something that is no number.
std::string Number(Random& random) {
    static constexpr std::array<std::string_view, 16> kFixed = {
        "0",
        "5",
        "05",
        "5.0",
        "000000000000000005",
        ".5",
        "5.",
        "1,5",
        "0.12345",
        "90",
        "180",
        "270",
        "710",
        "1e5",
        "0.1",
        "340282350000000000000000000000000000000"};
    // One number in three is taken from the fixed list.
    if (random.Below(3) == 0) {
        return std::string(random.Of(kFixed));
    }
    std::string number;
    // The inner draw comes first; one time in four the length ranges from 1 to 40 digits,
    // otherwise from 1 to 18.
    const std::uint32_t digits = 1 + random.Below(random.Below(4) == 0 ? 40 : 18);
    // A point value below digits puts a separator before that digit, digits puts a point at the
    // end, and larger values put none. With 3 digits, 0 gives ".ddd", 3 gives "ddd." and 4 to 6
    // give "ddd".
    const std::uint32_t point = random.Below(digits + 4);
    for (std::uint32_t i = 0; i < digits; ++i) {
        if (i == point) {
            // The separator is a comma one time in five.
            number += random.Below(5) == 0 ? ',' : '.';
        }
        number += static_cast<char>('0' + random.Below(10));
    }
    if (point == digits) {
        number += '.';
    }
    return number;
}

// A function name in upper, lower or mixed case.
std::string Name(Random& random) {
    // "X" and "SINX" are here too, so bare x and an unknown name also arise, in both cases.
    static constexpr std::array<std::string_view, 31> kNames = {
        "SIN",   "COS",   "TAN",   "SEC",    "CSEC",   "CTAN", "ASIN",  "ACOS",
        "ATAN",  "ASEC",  "ACSEC", "ACTAN",  "LOG",    "EXP",  "ABS",   "INT",
        "SQR",   "SINH",  "COSH",  "TANH",   "CTANH",  "SECH", "CSECH", "ASINH",
        "ACOSH", "ATANH", "ASECH", "ACSECH", "ACTANH", "X",    "SINX"};
    std::string name(random.Of(kNames));
    for (char& c : name) {
        if (random.Below(2) == 0) {
            // Every name is made of capital letters only, so this arithmetic produces the
            // lower-case letter.
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

// Infix text, most of it well formed, with blanks, signs and now and then a stray character.
std::string Infix(Random& random, int depth) {
    static constexpr std::array<char, 5> kOperators = {'+', '-', '*', '/', '^'};
    // The '\0' becomes a real character of the std::string, so NUL bytes reach the converter.
    static constexpr std::array<char, 16> kNoise = {'(', ')', '+',  '-', '*', '/', '^', '.',
                                                    ',', ' ', '\t', '_', '$', '9', 'x', '\0'};
    std::string text;
    // Each text has one to three terms, joined by random operators.
    const std::uint32_t terms = 1 + random.Below(3);
    for (std::uint32_t i = 0; i < terms; ++i) {
        if (i > 0) {
            text += random.Of(kOperators);
        }
        if (random.Below(4) == 0) {
            // A sign is added one time in four, and it is a plus one time in three.
            text += random.Below(3) == 0 ? '+' : '-';
        }
        if (random.Below(6) == 0) {
            text += ' ';
        }
        // At depth 0 only numbers can be chosen, so the recursion stops; the starting depth bounds
        // how deep the nesting goes.
        switch (depth > 0 ? random.Below(4) : 0) {
        case 0:
            text += Number(random);
            break;
        case 1:
            text += "(" + Infix(random, depth - 1) + ")";
            break;
        case 2:
            text += Name(random);
            // One name in eight stands bare, with no parenthesised argument after it.
            text += random.Below(8) == 0 ? "" : "(" + Infix(random, depth - 1) + ")";
            break;
        default:
            text += random.Below(2) == 0 ? "x" : "X";
        }
    }
    // One text in six gets one or two noise characters inserted.
    for (std::uint32_t faults = random.Below(6) == 0 ? 1 + random.Below(2) : 0; faults > 0;
         --faults) {
        // The bound is size() + 1 so that the insert can also land at the very end.
        const std::size_t at = random.Below(static_cast<std::uint32_t>(text.size() + 1));
        text.insert(at, 1, random.Of(kNoise));
    }
    return text;
}

// Postfix text from every kind of token, sometimes with too few operands or an unknown token.
std::string Postfix(Random& random) {
    // Along with the real operators and names, the list has an empty token, which makes a double
    // blank, lower-case and malformed tokens, and a three-byte token whose explicit length keeps
    // its embedded NUL. "XX" is listed twice, so it is drawn twice as often.
    static constexpr std::array<std::string_view, 44> kTokens = {"+",
                                                                 "-",
                                                                 "*",
                                                                 "/",
                                                                 "^",
                                                                 "(-)",
                                                                 "XX",
                                                                 "XX",
                                                                 "SIN",
                                                                 "COS",
                                                                 "TAN",
                                                                 "SEC",
                                                                 "CSEC",
                                                                 "CTAN",
                                                                 "ASIN",
                                                                 "ACOS",
                                                                 "ATAN",
                                                                 "ASEC",
                                                                 "ACSEC",
                                                                 "ACTAN",
                                                                 "LOG",
                                                                 "EXP",
                                                                 "ABS",
                                                                 "INT",
                                                                 "SQR",
                                                                 "SINH",
                                                                 "COSH",
                                                                 "TANH",
                                                                 "CTANH",
                                                                 "SECH",
                                                                 "CSECH",
                                                                 "ASINH",
                                                                 "ACOSH",
                                                                 "ATANH",
                                                                 "ASECH",
                                                                 "ACSECH",
                                                                 "ACTANH",
                                                                 "",
                                                                 "sin",
                                                                 "x",
                                                                 "+-",
                                                                 "(",
                                                                 std::string_view("S\0N", 3),
                                                                 "1-2"};
    std::string text;
    // One to ten tokens, each followed by a blank.
    const std::uint32_t tokens = 1 + random.Below(10);
    for (std::uint32_t i = 0; i < tokens; ++i) {
        if (random.Below(2) == 0) {
            text += Number(random);
        } else {
            text += random.Of(kTokens);
        }
        text += ' ';
    }
    if (random.Below(10) == 0) {
        text += Number(random); // not followed by a blank, so never read
    }
    return text;
}

TEST(Differential, ConversionsMatchTheReferenceConverter) {
    // A fixed seed, so the same 40000 texts are checked on every run.
    Random random(16);
    int converted = 0;
    for (int round = 0; round < 40000; ++round) {
        const std::string text = Infix(random, 3);
        RecordingMessageBox box;
        // A new engine and box in each round, because an engine keeps its message across
        // conversions and would carry it into the next comparison.
        Cls6 engine(box);
        std::string postfix;
        const std::int32_t position = engine.InfixToPostfix(text, postfix);
        const reference::Conversion expected = reference::Convert(text);
        ASSERT_EQ(position, expected.position) << text;
        // Compared even when conversion fails, because the engine keeps what it wrote before the
        // error.
        ASSERT_EQ(postfix, expected.postfix) << text;
        if (position == 0) {
            ++converted;
            ASSERT_TRUE(box.shown.empty()) << text;
            continue;
        }
        // Exactly one box, with the reference converter's text for it.
        ASSERT_EQ(box.shown.size(), 1u) << text;
        ASSERT_EQ(box.shown[0].text, expected.BoxText()) << text;
        ASSERT_EQ(engine.ErrorMessage(), expected.message) << text;
    }
    // Makes sure the generator does not drift into producing mostly faulty text, which would leave
    // the success path barely tested.
    EXPECT_GT(converted, 10000) << "most generated expressions are well formed";
}

// Several "(", or several of one function's "(", with nothing between them share one item of the
// operator stack, up to a run of 129; each must still be closed where it was opened, a function
// must still apply to its own argument, and an operator before or inside them wait its turn.
TEST(Differential, DeepNestingConvertsAsTheReferenceConverts) {
    // The depths sit on both sides of 129 and twice 129, and 20000 goes far past them.
    for (const std::size_t depth : {128u, 129u, 130u, 258u, 259u, 20000u}) {
        const std::vector<std::string> texts = {
            "2*" + Repeat("(", depth) + "1+(((2)))" + ")*3" + Repeat(")", depth - 1),
            Repeat("sqr(", depth) + "1" + Repeat(")", depth),
            "2*" + Repeat("sqr(", depth) + "1+sqr(((4)))" + ")*3" + Repeat(")", depth - 1),
            Repeat("sin(cos(", depth / 2) + "0" + Repeat("))", depth / 2),
            Repeat("sqr(-(", depth) + "2" + Repeat("))", depth),
            Repeat("sqr((", depth) + "2" + Repeat(")^2)", depth),
            Repeat("sqr -(", depth) + "2" + Repeat(")", depth),
        };
        for (const std::string& text : texts) {
            for (const std::string& variant :
                 {text, text + ")", text.substr(0, text.size() - 1), "-" + text + "^2"}) {
                RecordingMessageBox box;
                Cls6 engine(box);
                std::string postfix;
                const std::int32_t position = engine.InfixToPostfix(variant, postfix);
                const reference::Conversion expected = reference::Convert(variant);
                // Only the first 12 bytes go into a failure message, since the texts run to tens
                // of thousands of characters.
                const std::string what = variant.substr(0, 12) + "…, " + std::to_string(depth) +
                                         " deep, " + std::to_string(variant.size()) + " characters";
                ASSERT_EQ(position, expected.position) << what;
                ASSERT_EQ(postfix, expected.postfix) << what;
                ASSERT_EQ(engine.ErrorMessage(), expected.message) << what;
            }
        }
    }
}

TEST(Differential, ConvertedExpressionsEvaluateAsTheReferenceEvaluates) {
    Random random(1002);
    for (int round = 0; round < 40000; ++round) {
        const std::string text = Infix(random, 3);
        const reference::Conversion conversion = reference::Convert(text);
        // Only texts the reference converter accepts are evaluated.
        if (conversion.position != 0) {
            continue;
        }
        // Two rounds in three use degrees.
        const bool degree = round % 3 != 0;
        // The whole outcomes are compared, with x fixed at 0.
        ASSERT_EQ(reference::EvaluateWithEngine(conversion.postfix, degree, 0.0f),
                  reference::Evaluate(conversion.postfix, degree, 0.0f))
            << text << " -> " << conversion.postfix;
    }
}

TEST(Differential, PostfixTextsEvaluateAsTheReferenceEvaluates) {
    // The values of x include signed zero, infinity and NaN.
    constexpr std::array<float, 8> kXs = {0.0f,
                                          2.5f,
                                          -2.0f,
                                          0.5f,
                                          1e30f,
                                          -0.0f,
                                          std::numeric_limits<float>::infinity(),
                                          std::numeric_limits<float>::quiet_NaN()};
    Random random(1011);
    for (int round = 0; round < 30000; ++round) {
        const std::string postfix = Postfix(random);
        // Texts for which reference::DrawsRandomNumber holds are skipped.
        if (reference::DrawsRandomNumber(postfix)) {
            continue;
        }
        // Each round draws its own x and its own angle unit.
        const float x = random.Of(kXs);
        const bool degree = random.Below(2) == 0;
        ASSERT_EQ(reference::EvaluateWithEngine(postfix, degree, x),
                  reference::Evaluate(postfix, degree, x))
            << "'" << postfix << "' with x = " << x << (degree ? " in degrees" : " in radians");
    }
}

} // namespace
} // namespace tallywick::test
