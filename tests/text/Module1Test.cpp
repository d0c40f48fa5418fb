#include "text/Module1.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using tallywick::Module1::CleanExpression;
using tallywick::Module1::IsClean;

struct CleanCase {
    std::string typed;
    std::string cleaned;
};

void PrintTo(const CleanCase& c, std::ostream* os) {
    *os << '\'' << c.typed << '\'';
}

class CleanExpressionAccepts : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanExpressionAccepts, DropsBlanksAndTurnsCommasIntoPoints) {
    std::string cleaned = "stale";
    ASSERT_TRUE(CleanExpression(GetParam().typed, cleaned));
    EXPECT_EQ(cleaned, GetParam().cleaned);
    EXPECT_EQ(IsClean(GetParam().typed), GetParam().cleaned == GetParam().typed)
        << "a press reads a clean text without cleaning it";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CleanExpressionAccepts,
    testing::Values(CleanCase{"2 + 3", "2+3"}, CleanCase{"1 2", "12"}, CleanCase{"1,5*2", "1.5*2"},
                    CleanCase{"1,000+1", "1.000+1"}, CleanCase{",,", ".."},
                    CleanCase{"sin 30", "sin30"},
                    // Only the empty text and a single blank become "0".
                    CleanCase{"", "0"}, CleanCase{" ", "0"}, CleanCase{"  ", ""},
                    CleanCase{"   ", ""},
                    // Names are judged later, by the converter.
                    CleanCase{"Foo(X)^-2", "Foo(X)^-2"},
                    CleanCase{"-1234567890.+*/^()abcdefghijklmnopqrstuvwxyz",
                              "-1234567890.+*/^()abcdefghijklmnopqrstuvwxyz"},
                    CleanCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}));

class CleanExpressionRejects : public testing::TestWithParam<std::string> {};

TEST_P(CleanExpressionRejects, AnyCharacterOutsideTheAllowedSet) {
    std::string cleaned;
    EXPECT_FALSE(CleanExpression(GetParam(), cleaned));
    EXPECT_FALSE(IsClean(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Table, CleanExpressionRejects,
                         testing::Values("2_3", "2$3", "1\t2", "1\n2", "1\r2", "2=3", "2%", "[1]",
                                         "1;2",
                                         std::string("1\0"
                                                     "2",
                                                     3),
                                         "caf\xc3\xa9", // an accented letter in UTF-8
                                         "\xff", "  _", "_ "));

TEST(CleanExpression, StopsAtTheFirstIllegalCharacter) {
    std::string cleaned;
    ASSERT_FALSE(CleanExpression("1 ,2_3+4", cleaned));
    EXPECT_EQ(cleaned, "1.2"); // incomplete, as the caller is told to ignore it
}

// The press skips the cleaner for a clean text, so the two must agree on every byte, alone, at
// the end of a longer text (the check's last lanes) and in its middle.
TEST(IsClean, AgreesWithTheCleanerOnEveryByte) {
    for (int b = 0; b < 256; ++b) {
        const std::string padding(37, '1');
        for (const std::string& typed :
             {std::string(1, static_cast<char>(b)), padding + static_cast<char>(b),
              padding + static_cast<char>(b) + padding}) {
            std::string cleaned;
            const bool unchanged = CleanExpression(typed, cleaned) && cleaned == typed;
            EXPECT_EQ(IsClean(typed), unchanged) << "byte " << b << " in " << typed.size();
        }
    }
}

} // namespace
