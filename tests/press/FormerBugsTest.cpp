// Faults that review, fuzzing or the mutation pass once found, each a press with its outcome and
// the reason it is here; a fault that comes back fails its own row, named by that reason.
#include "press/Press.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

using tallywick::Press;
using tallywick::PressEnding;

// One mended fault. separator is passed to Press as it stands, and a result of nullopt means the
// press gives no result text, as for the syntax error.
struct FormerBug {
    const char* reason;
    std::string typed;
    const char* separator;
    PressEnding ending;
    std::optional<std::string> result;
};

void PrintTo(const FormerBug& bug, std::ostream* os) {
    *os << bug.reason;
}

// The text expected both from the evaluator's failure exit and from a raised error.
const std::string kCannot = "Can not calculate the expression";

// The last row passes as the separator the same two bytes that split the typed number, and expects
// the result to be written back with them.
const FormerBug kFormerBugs[] = {
    {"actan above 1 as pi/2 - atan(x) cancelled: actan(1E+15) gave 8.881784E-16",
     "actan(1000000000000000)", ".", PressEnding::Value, "1E-15"},
    {"a value above FLT_MAX that rounds to it passed for FLT_MAX",
     "340282350000000000000000000000000000000", ".", PressEnding::RaisedError, kCannot},
    {"the same band below -FLT_MAX", "-(340282350000000000000000000000000000000)", ".",
     PressEnding::RaisedError, kCannot},
    {"the lone-digit fast path took a digit after a function name for its argument", "sin3", ".",
     PressEnding::SyntaxError, std::nullopt},
    {"a number of over 1,023 characters lost its blank in the postfix writer",
     "1+" + std::string(1100, '0') + "7*2", ".", PressEnding::Value, "15"},
    {"the division's general path with operands not both 64-bit floats", "x/0", ".",
     PressEnding::CannotCalculate, kCannot},
    {"under ar_EG and fa_IR a result written with U+066B was illegal when typed back",
     "5\xd9\xab"
     "25+0",
     "\xd9\xab", PressEnding::Value,
     "5\xd9\xab"
     "25"},
};

class FormerBugs : public testing::TestWithParam<FormerBug> {};

TEST_P(FormerBugs, StayMended) {
    const FormerBug& bug = GetParam();
    const tallywick::PressOutcome outcome = Press(bug.typed, bug.separator);
    EXPECT_EQ(outcome.ending, bug.ending);
    // Comparing the optionals checks both that a result is present and its text.
    EXPECT_EQ(outcome.result, bug.result);
}

// Failing rows are named by their reason through PrintTo.
INSTANTIATE_TEST_SUITE_P(Press, FormerBugs, testing::ValuesIn(kFormerBugs));

} // namespace
