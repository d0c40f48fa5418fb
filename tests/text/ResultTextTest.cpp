#include "text/ResultText.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

// printf's general format with the same precision, in the C locale the tests run in, is an
// independent oracle: it rounds the exact binary value to nearest, a tie to even, writes plain
// digits exactly for exponents -4 to precision - 1 and an exponent of at least two digits.
std::string Printed(float value) {
    if (value == 0.0f) {
        return "0";
    }
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%.*G", tallywick::kResultDigits,
                  static_cast<double>(value));
    return text.data();
}

void ExpectPrinted(float value) {
    ASSERT_EQ(ResultText(value, "."), Printed(value)) << std::bit_cast<std::uint32_t>(value);
}

// The plain range is written with integer steps of its own: every kind of float must read as
// printf writes it, above all where rounding carries into a new digit, moves the text across
// the edges of the plain range, or meets an exact tie.
TEST(ResultText, ReadsAsPrintfGeneralFormatAcrossTheFloats) {
    for (std::uint32_t bits = 0; bits < 0x7F800000u; bits += 4099) { // every binade, both signs
        ExpectPrinted(std::bit_cast<float>(bits));
        ExpectPrinted(-std::bit_cast<float>(bits));
    }
    for (int exponent = -6; exponent <= 9; ++exponent) {
        // Around each power of ten, and around the largest value that rounds below it.
        for (const double edge :
             {std::pow(10.0, exponent), 9.9999995 * std::pow(10.0, exponent - 1)}) {
            float value = static_cast<float>(edge);
            for (int i = 0; i < 200; ++i) {
                value = std::nextafter(value, 0.0f);
            }
            for (int i = 0; i < 400; ++i) {
                ExpectPrinted(value);
                value = std::nextafter(value, 1e30f);
            }
        }
    }
    for (float whole = 1e6f; whole < 1e6f + 2000; ++whole) { // ties in the eighth digit
        ExpectPrinted(whole + 0.5f);
    }
    for (float whole = 8388000.0f; whole < 8388608.0f; ++whole) {
        ExpectPrinted(whole + 0.5f);
    }
}

} // namespace
