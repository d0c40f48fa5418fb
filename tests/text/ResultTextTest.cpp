#include "text/ResultText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace {

using tallywick::ResultText;

struct TextCase {
    float value;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.text;
}

class ResultTextWithPoint : public testing::TestWithParam<TextCase> {};

TEST_P(ResultTextWithPoint, SevenSignificantDigitsInGeneralFormat) {
    EXPECT_EQ(ResultText(GetParam().value, "."), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Plain, ResultTextWithPoint,
    testing::Values(TextCase{5.0f, "5"}, TextCase{3.5f, "3.5"}, TextCase{1.0f / 3.0f, "0.3333333"},
                    TextCase{-2.5f, "-2.5"}, TextCase{1234567.0f, "1234567"},
                    TextCase{9999999.0f, "9999999"}, TextCase{0.0001f, "0.0001"},
                    TextCase{0.5f, "0.5"}, TextCase{100.0f, "100"},
                    TextCase{1234567.5f, "1234568"},    // rounded to seven digits
                    TextCase{0.0099999998f, "0.01"},    // rounding carries into a new digit
                    TextCase{9.9999997e-05f, "0.0001"}, // rounding lifts it into plain range
                    TextCase{0.0f, "0"}, TextCase{-0.0f, "0"}));

INSTANTIATE_TEST_SUITE_P(
    Scientific, ResultTextWithPoint,
    testing::Values(TextCase{1e7f, "1E+07"}, TextCase{123456789.0f, "1.234568E+08"},
                    TextCase{12345678.0f, "1.234568E+07"}, TextCase{1e-5f, "1E-05"},
                    TextCase{-1.5e-5f, "-1.5E-05"}, TextCase{9.999999e-05f, "9.999999E-05"},
                    TextCase{std::numeric_limits<float>::max(), "3.402823E+38"},
                    TextCase{-std::numeric_limits<float>::max(), "-3.402823E+38"},
                    TextCase{std::numeric_limits<float>::denorm_min(), "1.401298E-45"}));

TEST(ResultText, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(ResultText(3.5f, ","), "3,5");
    EXPECT_EQ(ResultText(123456789.0f, ","), "1,234568E+08");
    EXPECT_EQ(ResultText(-0.0001f, ","), "-0,0001");
    EXPECT_EQ(ResultText(12.0f, ","), "12");
    EXPECT_EQ(ResultText(0.25f, "\xd9\xab"), "0\xd9\xab"
                                             "25"); // a separator of two bytes
}

} // namespace
