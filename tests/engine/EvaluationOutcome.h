#pragma once

// How an evaluation ended, and the helpers that run one and compare its outcome.

#include "engine/Cls6.h"
#include "engine/Errors.h"
#include "tests/support/RecordingMessageBox.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tallywick::test {

// The failure sentinel's bits: the 32-bit float nearest to 0.12345.
inline constexpr std::uint32_t kSentinelBits = 0x3DFCD35Bu;

// How one evaluation ended.
struct Outcome {
    enum class Kind { Value, Failure, NoValue, Arithmetic, Program };

    Kind kind = Kind::NoValue;
    float value = 0;
    ArithmeticError::Kind arithmetic = ArithmeticError::Kind::Overflow;
    std::int32_t number = 0;
    std::string description;

    static Outcome Value(float v) {
        Outcome o;
        o.kind = Kind::Value;
        o.value = v;
        return o;
    }
    static Outcome Failure() {
        Outcome o;
        o.kind = Kind::Failure;
        return o;
    }
    static Outcome Error(ArithmeticError::Kind kind) {
        Outcome o;
        o.kind = Kind::Arithmetic;
        o.arithmetic = kind;
        return o;
    }
    static Outcome Overflow() { return Error(ArithmeticError::Kind::Overflow); }
};

inline std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    switch (o.kind) {
    case Outcome::Kind::Value:
        return out << "value " << o.value;
    case Outcome::Kind::Failure:
        return out << "failure exit";
    case Outcome::Kind::NoValue:
        return out << "no value";
    case Outcome::Kind::Arithmetic:
        return out << "arithmetic error " << ArithmeticError::DescriptionOf(o.arithmetic);
    case Outcome::Kind::Program:
        return out << "error " << o.number << " " << o.description;
    }
    return out;
}

// Evaluates postfix text and records the way it ended; checks that sngResult is written only
// when DoEvaluate returns True.
inline Outcome EvaluatePostfix(const std::string& postfix, bool degree = true, float x = 0.0f) {
    RecordingMessageBox box;
    Cls6 engine(box);
    constexpr float kUntouched = -1234.5f;
    float result = kUntouched;
    bool failureExit = true;
    Outcome outcome;
    try {
        if (!engine.DoEvaluate(postfix, degree, result, x, failureExit)) {
            EXPECT_EQ(result, kUntouched) << postfix;
            EXPECT_FALSE(failureExit) << postfix;
            return outcome;
        }
    } catch (const ArithmeticError& error) {
        EXPECT_EQ(result, kUntouched) << postfix;
        outcome.kind = Outcome::Kind::Arithmetic;
        outcome.arithmetic = error.GetKind();
        return outcome;
    } catch (const ProgramError& error) {
        EXPECT_EQ(result, kUntouched) << postfix;
        outcome.kind = Outcome::Kind::Program;
        outcome.number = error.Number();
        outcome.description = error.Description();
        return outcome;
    }
    EXPECT_TRUE(box.shown.empty()) << "the evaluator shows no message";
    if (failureExit) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(result), kSentinelBits) << postfix;
        outcome.kind = Outcome::Kind::Failure;
    } else {
        outcome.kind = Outcome::Kind::Value;
        outcome.value = result;
    }
    return outcome;
}

// Converts infix text, which must be free of syntax errors, and evaluates it.
inline Outcome Evaluate(const std::string& infix, bool degree = true, float x = 0.0f) {
    RecordingMessageBox box;
    Cls6 engine(box);
    std::string postfix;
    EXPECT_EQ(engine.InfixToPostfix(infix, postfix), 0) << infix;
    EXPECT_TRUE(box.shown.empty()) << infix;
    return EvaluatePostfix(postfix, degree, x);
}

// Values within a relative 1e-6 of each other, as a 32-bit evaluator should be checked;
// an expected 0 must be exactly 0.
inline void ExpectOutcome(const Outcome& actual, const Outcome& expected, const std::string& what) {
    ASSERT_EQ(actual.kind, expected.kind) << what << ": got " << actual << ", want " << expected;
    if (expected.kind == Outcome::Kind::Value) {
        const float tolerance = std::abs(expected.value) * 1e-6f;
        EXPECT_NEAR(actual.value, expected.value, tolerance) << what;
    } else if (expected.kind == Outcome::Kind::Arithmetic) {
        EXPECT_EQ(actual.arithmetic, expected.arithmetic) << what;
    }
}

} // namespace tallywick::test
