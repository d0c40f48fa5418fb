#include "engine/FunctionNames.h"
#include "tests/engine/EvaluationOutcome.h"

#include <bit>
#include <cfloat>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <string>

namespace tallywick::test {
namespace {

using namespace std::string_literals;

struct PostfixCase {
    const char* postfix;
    Outcome expected;
    float x = 0.0f;
};

class EvaluatesPostfix : public ::testing::TestWithParam<PostfixCase> {};

TEST_P(EvaluatesPostfix, ToTheExpectedOutcome) {
    const auto& c = GetParam();
    ExpectOutcome(EvaluatePostfix(c.postfix, true, c.x), c.expected, c.postfix);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, EvaluatesPostfix,
    ::testing::Values(
        PostfixCase{"2 3 + ", Outcome::Value(5)}, PostfixCase{"7 2 - ", Outcome::Value(5)},
        PostfixCase{"7 2 / ", Outcome::Value(3.5f)}, PostfixCase{"2 3 ^ ", Outcome::Value(8)},
        PostfixCase{"6 7 * ", Outcome::Value(42)}, PostfixCase{"1 3 / ", Outcome::Value(1.0f / 3)},
        // Powers: a zero exponent gives 1 whatever the base; a negative base needs a whole one.
        PostfixCase{"0 0 ^ ", Outcome::Value(1)}, PostfixCase{"2.5 (-) 0 ^ ", Outcome::Value(1)},
        PostfixCase{"2 (-) 3 ^ ", Outcome::Value(-8)},
        PostfixCase{"2 (-) 0.5 ^ ", Outcome::Failure()}, PostfixCase{"4 0.5 ^ ", Outcome::Value(2)},
        PostfixCase{"2 0 ^ (-) ", Outcome::Value(-1)},
        PostfixCase{"0 1 (-) ^ ", Outcome::Overflow()},
        // Squares: exact ones are products; one beyond the doubles overflows at the power.
        PostfixCase{"3 2 ^ ", Outcome::Value(9)},
        PostfixCase{"1.5 (-) 2 ^ ", Outcome::Value(2.25f)},
        PostfixCase{"10 200 ^ 2 ^ 0 * ", Outcome::Overflow()},
        // Division by zero, also by -0, takes the failure exit and reads no further token.
        PostfixCase{"1 0 / ", Outcome::Failure()}, PostfixCase{"1 0 (-) / ", Outcome::Failure()},
        PostfixCase{"1 0 / 5 + ", Outcome::Failure()}, PostfixCase{"1 0 / + ", Outcome::Failure()},
        PostfixCase{"1 0 / ABC ", Outcome::Failure()},
        // Operands that are not both 64-bit floats take the general path, with the same checks.
        PostfixCase{"XX 0 / ", Outcome::Failure(), 2.5f},
        PostfixCase{"1 1 ACOS / ", Outcome::Failure()},
        PostfixCase{"1 2 0 ^ / ", Outcome::Value(1)},
        PostfixCase{"XX 0.5 ^ ", Outcome::Failure(), -2.0f},
        PostfixCase{"XX 2 ^ ", Outcome::Value(4), -2.0f},
        PostfixCase{"2 (-) XX ^ ", Outcome::Failure(), 0.5f},
        PostfixCase{"XX 0 ^ ", Outcome::Value(1), -2.5f},
        // A digit and the one-character token after it are read as the two tokens they are.
        PostfixCase{"1 2 3 4 * + + ", Outcome::Value(15)}, PostfixCase{"2 1.+ ", Outcome::Value(1)},
        PostfixCase{"2 XX * ", Outcome::Value(5), 2.5f},
        PostfixCase{"1 2 0 ^ 3 * ", Outcome::Value(3)},
        PostfixCase{"2 3 ^ 1 / ", Outcome::Value(8)},
        // The top item is the result; only tokens followed by a blank are read.
        PostfixCase{"1 2 ", Outcome::Value(2)}, PostfixCase{"2 5", Outcome::Value(2)},
        PostfixCase{"1  2 + ", Outcome::Value(2)}, PostfixCase{" 7 + ", Outcome::Value(7)},
        // Numbers: the longest leading run of digits with one point.
        PostfixCase{".5 ", Outcome::Value(0.5f)}, PostfixCase{"5. ", Outcome::Value(5)},
        PostfixCase{"1,5 ", Outcome::Value(1)}, PostfixCase{"1.2.3 ", Outcome::Value(1.2f)},
        PostfixCase{", ", Outcome::Value(0)}, PostfixCase{"1e5 ", Outcome::Value(1)},
        PostfixCase{"0000000000000001e5 ", Outcome::Value(1)}, // too long for the short reader
        PostfixCase{"0.00001 ", Outcome::Value(1e-5f)},
        // The variable is the caller's 32-bit float.
        PostfixCase{"XX 1 + ", Outcome::Value(3.5f), 2.5f}, PostfixCase{"XX ", Outcome::Value(0)},
        PostfixCase{"XX (-) ", Outcome::Value(-2.5f), 2.5f},
        // The final value must fit a 32-bit float.
        PostfixCase{"10 39 ^ ", Outcome::Overflow()},
        PostfixCase{"10 38 ^ ", Outcome::Value(1e38f)},
        // FLT_MAX itself fits; anything above it overflows, also where it would round to it.
        PostfixCase{"340282346638528859811704183484516925440 ", Outcome::Value(FLT_MAX)},
        PostfixCase{"340282346638528859811704183484516925440 (-) ", Outcome::Value(-FLT_MAX)},
        PostfixCase{"340282346638528897590636046441678635008 ", Outcome::Overflow()}, // 1 ulp up
        PostfixCase{"340282346638528897590636046441678635008 (-) ", Outcome::Overflow()},
        PostfixCase{"340282350000000000000000000000000000000 ", Outcome::Overflow()},
        PostfixCase{"340282350000000000000000000000000000000 (-) ", Outcome::Overflow()},
        PostfixCase{"340282360000000000000000000000000000000 ", Outcome::Overflow()},
        PostfixCase{"1 10 400 (-) ^ * ", Outcome::Value(0)},
        PostfixCase{"10 200 ^ 10 200 ^ * ", Outcome::Overflow()},
        PostfixCase{"10 308 ^ 10 308 ^ + ", Outcome::Overflow()}));

TEST(Evaluator, TextWithoutACompleteTokenYieldsNoValue) {
    for (const char* postfix : {"", "5", "12345"}) {
        EXPECT_EQ(EvaluatePostfix(postfix).kind, Outcome::Kind::NoValue) << postfix;
    }
}

TEST(Evaluator, UnknownTokensRaiseTheBadTokenError) {
    // The description quotes the token exactly, a NUL and what follows it included.
    for (const std::string& token :
         {"ABC"s, "sin"s, "Sin"s, "("s, "x"s, "SIN("s, "+-"s, "S\0N"s, "\0"s}) {
        const Outcome o = EvaluatePostfix("2 1 " + token + " ");
        EXPECT_EQ(o.kind, Outcome::Kind::Program) << token;
        EXPECT_EQ(o.number, -2147220502) << token;
        EXPECT_EQ(o.description, "Bad token in Evaluate: " + token);
    }
}

TEST(Evaluator, MissingOperandsRaiseTheEmptyStackError) {
    for (const char* postfix : {"5 + ", "+ ", "(-) ", "SIN ", "1 2 + * ", "RND "}) {
        const Outcome o = EvaluatePostfix(postfix);
        EXPECT_EQ(o.kind, Outcome::Kind::Program) << postfix;
        EXPECT_EQ(o.number, -2147220493) << postfix; // 0x800403F3
        EXPECT_EQ(o.description, "Pop method invoked on empty stack");
    }
}

TEST(Evaluator, FailureExitIsToldApartFromATrueValueEqualToTheSentinel) {
    const Outcome value = EvaluatePostfix("0.12345 ");
    ASSERT_EQ(value.kind, Outcome::Kind::Value);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(value.value), kSentinelBits);

    RecordingMessageBox box;
    Cls6 engine(box);
    float result = 0;
    EXPECT_TRUE(engine.DoEvaluate("1 0 / ", true, result, 0));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(result), kSentinelBits)
        << "the four-argument form keeps its contract";
}

TEST(Evaluator, NumbersBeyondTheDoubleRangeOverflowAndTinyOnesBecomeZero) {
    EXPECT_EQ(EvaluatePostfix("1" + std::string(400, '0') + " ").kind, Outcome::Kind::Arithmetic);
    ExpectOutcome(EvaluatePostfix("0." + std::string(400, '0') + "1 "), Outcome::Value(0), "tiny");
    ExpectOutcome(EvaluatePostfix(std::string(400, '0') + "7 "), Outcome::Value(7), "zeros");
}

// Short numbers are read by a fast path, long ones by the standard library; both must give the
// same double. Sixteen leading zeros send a number to the long path, and the difference of the
// two readings is exactly 0 only when they agree in every bit.
TEST(Evaluator, ShortNumbersReadExactlyAsTheStandardLibraryReadsThem) {
    std::uint32_t state = 2024;
    const auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string number;
        const std::uint32_t digits = 1 + next(15);
        const std::uint32_t point = next(digits + 2); // past the end: no point at all
        for (std::uint32_t i = 0; i < digits; ++i) {
            if (i == point) {
                number += '.';
            }
            number += static_cast<char>('0' + next(10));
        }
        if (point == digits) {
            number += '.';
        }
        const std::string postfix = number + " " + std::string(16, '0') + number + " - ";
        const Outcome o = EvaluatePostfix(postfix);
        ASSERT_EQ(o.kind, Outcome::Kind::Value) << postfix;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(o.value), 0u) << postfix;
    }
}

// Only the caller's x can be a non-finite operand. Every step reports a non-finite result, the
// functions and the unary minus too, so none of them can hand an infinity on to a step that
// makes it finite again, as 1 / inf does.
TEST(Evaluator, NonFiniteVariableIsAnErrorNotAValue) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* postfix;
        float x;
        ArithmeticError::Kind kind;
    } cases[] = {
        {"XX 1 + ", kNaN, ArithmeticError::Kind::InvalidOperation},
        {"XX ", kInfinity, ArithmeticError::Kind::Overflow},
        {"XX ", kNaN, ArithmeticError::Kind::InvalidOperation},
        {"1 XX SQR / ", kInfinity, ArithmeticError::Kind::Overflow},
        {"1 XX ABS / ", -kInfinity, ArithmeticError::Kind::Overflow},
        {"1 XX INT / ", kInfinity, ArithmeticError::Kind::Overflow},
        {"1 XX (-) / ", kInfinity, ArithmeticError::Kind::Overflow},
        {"XX (-) 0 ^ ", kNaN, ArithmeticError::Kind::InvalidOperation},
        {"1 XX EXP / ", kInfinity, ArithmeticError::Kind::Overflow},
        {"XX ATAN 1 ", kNaN, ArithmeticError::Kind::InvalidOperation},
        {"XX ASEC 1 ", kNaN, ArithmeticError::Kind::InvalidOperation},
        {"XX ACSEC 1 ", kNaN, ArithmeticError::Kind::InvalidOperation},
    };
    for (const auto& c : cases) {
        ExpectOutcome(EvaluatePostfix(c.postfix, true, c.x), Outcome::Error(c.kind), c.postfix);
    }
    // A step whose value at infinity is finite gives that value.
    ExpectOutcome(EvaluatePostfix("1 XX / ", true, kInfinity), Outcome::Value(0), "quotient");
    ExpectOutcome(EvaluatePostfix("XX ATAN ", false, kInfinity), Outcome::Value(1.5707964f),
                  "atan");
    ExpectOutcome(EvaluatePostfix("XX EXP ", true, -kInfinity), Outcome::Value(0), "exp");
}

// A small generator of random expressions, most of them valid, some mutated into faults.
class RandomExpressions {
public:
    std::string Next() {
        std::string text = Expression(4);
        if (Pick(4) == 0 && !text.empty()) {
            text[Pick(static_cast<std::uint32_t>(text.size()))] = kNoise[Pick(sizeof kNoise - 1)];
        }
        return text;
    }

private:
    static constexpr const char* kOperands[] = {"0",  "1",   "2.5",  "x",       "90", "180",
                                                ".5", "1,5", "1000", "0.12345", "710"};
    static constexpr char kOperators[] = "+-*/^";
    static constexpr char kNoise[] = "()+-*/^.,x 9$_";

    std::uint32_t Pick(std::uint32_t n) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % n;
    }

    // Every function of the engine's table, in lower case or, now and then, as the table has it.
    std::string FunctionAsTyped(FunctionId id) {
        std::string name(FunctionName(id));
        if (Pick(4) != 0) {
            for (char& c : name) {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return name;
    }

    std::string Expression(int depth) {
        std::string text;
        const int terms = 1 + static_cast<int>(Pick(3));
        for (int i = 0; i < terms; ++i) {
            if (i > 0) {
                text += kOperators[Pick(5)];
            }
            if (Pick(4) == 0) {
                text += '-';
            }
            const std::uint32_t kind = depth > 0 ? Pick(3) : 0;
            if (kind == 0) {
                text += kOperands[Pick(std::size(kOperands))];
            } else if (kind == 1) {
                text += "(" + Expression(depth - 1) + ")";
            } else {
                text += FunctionAsTyped(static_cast<FunctionId>(Pick(kFunctionCount)));
                text += "(" + Expression(depth - 1) + ")";
            }
        }
        return text;
    }

    std::uint32_t state_ = 12345;
};

TEST(Evaluator, ConvertedTextNeverRaisesAProgramError) {
    // Whatever the converter accepts is well-formed postfix text: every operator finds its
    // operands and every token is known.
    RandomExpressions expressions;
    int converted = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string text = expressions.Next();
        RecordingMessageBox box;
        Cls6 engine(box);
        std::string postfix;
        const std::int32_t position = engine.InfixToPostfix(text, postfix);
        if (position != 0) {
            EXPECT_GE(position, 1) << text;
            EXPECT_LE(static_cast<std::size_t>(position), text.size()) << text;
            EXPECT_EQ(box.shown.size(), 1u) << text;
            continue;
        }
        ++converted;
        const Outcome o = EvaluatePostfix(postfix, round % 2 == 0);
        EXPECT_NE(o.kind, Outcome::Kind::Program) << text << " -> " << postfix;
        EXPECT_EQ(o.kind == Outcome::Kind::NoValue, postfix.empty()) << text << " -> " << postfix;
    }
    EXPECT_GT(converted, 5000) << "many generated expressions are valid";
    EXPECT_LT(converted, 20000) << "some are mutated into faults";
}

TEST(Evaluator, DeeplyNestedExpressionsEvaluate) {
    constexpr int kDepth = 100000; // even, so the signs cancel
    std::string signs;
    std::string roots;
    for (int i = 0; i < kDepth; ++i) {
        signs += "-(";
        roots += "sqr(";
    }
    signs += "4" + std::string(kDepth, ')');
    roots += "4" + std::string(kDepth, ')');
    ExpectOutcome(Evaluate(signs), Outcome::Value(4), "nested signs");
    ExpectOutcome(Evaluate(roots), Outcome::Value(1), "nested square roots");
}

} // namespace
} // namespace tallywick::test
