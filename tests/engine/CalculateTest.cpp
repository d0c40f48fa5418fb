// The press's one pass: conversion with the evaluation fed as the postfix text is written ends
// exactly as the conversion followed by the evaluation of its whole text, also where the text
// runs over many of the writer's blocks and the evaluation meets its end long before the
// converter does.

#include "engine/Cls6.h"
#include "engine/Errors.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/Repeat.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tallywick::test {
namespace {

// How a calculation ended: the converter's position and boxes, then the evaluation's outcome.
struct Ended {
    std::int32_t position = 0;
    std::vector<std::string> boxes;
    std::string outcome;

    bool operator==(const Ended&) const = default;
};

void PrintTo(const Ended& e, std::ostream* os) {
    *os << "position " << e.position << ", " << e.boxes.size() << " boxes, " << e.outcome;
}

std::string Describe(bool hasValue, bool failureExit, float value) {
    if (!hasValue) {
        return "no value";
    }
    return failureExit ? "failure exit" : "value " + std::to_string(value);
}

template <typename Run> Ended Record(RecordingMessageBox& box, Run&& run) {
    Ended ended;
    try {
        run(ended);
    } catch (const ArithmeticError& error) {
        ended.outcome =
            std::string("arithmetic error ") + ArithmeticError::DescriptionOf(error.GetKind());
    } catch (const ProgramError& error) {
        ended.outcome = "error " + std::to_string(error.Number());
    }
    for (const auto& shown : box.shown) {
        ended.boxes.push_back(shown.Printed());
    }
    return ended;
}

Ended InTwoSteps(const std::string& infix, bool degree, float x) {
    RecordingMessageBox box;
    return Record(box, [&](Ended& ended) {
        Cls6 engine(box);
        std::string postfix;
        ended.position = engine.InfixToPostfix(infix, postfix);
        if (ended.position == 0) {
            float value = -1;
            bool failureExit = false;
            const bool hasValue = engine.DoEvaluate(postfix, degree, value, x, failureExit);
            ended.outcome = Describe(hasValue, failureExit, value);
        }
    });
}

Ended InOnePass(const std::string& infix, bool degree, float x) {
    RecordingMessageBox box;
    return Record(box, [&](Ended& ended) {
        Cls6 engine(box);
        float value = -1;
        bool hasValue = false;
        bool failureExit = false;
        ended.position = engine.Calculate(infix, degree, x, value, hasValue, failureExit);
        if (ended.position == 0) {
            ended.outcome = Describe(hasValue, failureExit, value);
        }
    });
}

// Enough terms for a postfix text of many blocks.
const std::string kLongSum = Repeat("+1", 3000);

struct Case {
    std::string infix;
    std::string outcome; // empty for a syntax error
    bool degree = true;
    float x = 0;
};

TEST(Calculate, EndsAsTheConversionThenTheEvaluationOfItsWholeText) {
    const std::string zeros(5000, '0'); // a token longer than a block
    const std::vector<Case> cases = {
        {"2+3*sin(30)", "value 3.500000"},
        {"sin(x)*2", "value 2.000000", false, 1.5707964f},
        {"x^2", "value 2.250000", true, 1.5f},
        {"1" + kLongSum, "value 3001.000000"},
        {"(((1" + kLongSum + ")))*2", "value 6002.000000"},
        {zeros + "5" + kLongSum, "value 3005.000000"},
        {"1+" + zeros + "7", "value 8.000000"},
        {"0." + zeros + "1" + kLongSum, "value 3000.000000"},
        // The evaluation ends in its first block; the converter reads on to the end.
        {"1/0" + kLongSum, "failure exit"},
        {"1/0" + kLongSum + "+", ""},
        {"1/0" + kLongSum + ")", ""},
        {"10^400" + kLongSum, "arithmetic error Overflow"},
        {"10^400" + kLongSum + "*", ""},
        {"10^400" + kLongSum + "+y", ""},
        // The evaluation ends in a later block.
        {"1" + kLongSum + "/0" + kLongSum, "failure exit"},
        {"1" + kLongSum + "+10^400" + kLongSum, "arithmetic error Overflow"},
        {"1" + kLongSum + "+10^400" + kLongSum + "(", ""},
    };
    for (const Case& c : cases) {
        const Ended expected = InTwoSteps(c.infix, c.degree, c.x);
        const std::string what =
            c.infix.substr(0, 40) + "… (" + std::to_string(c.infix.size()) + " characters)";
        EXPECT_EQ(InOnePass(c.infix, c.degree, c.x), expected) << what;
        if (c.outcome.empty()) {
            EXPECT_NE(expected.position, 0) << what;
            EXPECT_EQ(expected.boxes.size(), 1u) << what;
        } else {
            EXPECT_EQ(expected.position, 0) << what;
            EXPECT_EQ(expected.outcome, c.outcome) << what;
        }
    }
}

} // namespace
} // namespace tallywick::test
