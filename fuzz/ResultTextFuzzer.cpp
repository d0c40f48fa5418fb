// libFuzzer target: the text form of a result, for any float bits. The first four bytes are the
// bits; a fifth byte "," asks for the comma as decimal separator, anything else for the point.
// Checks that the text reads back to the float rounded to seven significant digits, and that it
// is plain exactly for decimal exponents -4 to 6 and scientific otherwise, without trailing
// zeros, with "0" before a separator that would lead, and with two or more exponent digits.

#include "text/ResultText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a decimal text in the C locale's form; the whole text must be used.
double ReadDecimal(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    Require(end == text.c_str() + text.size());
    return value;
}

void CheckShape(std::string_view text, bool scientific) {
    std::size_t at = text.front() == '-' ? 1 : 0;
    Require(at < text.size() && IsDigit(text[at]));
    const std::size_t exponent = text.find('E');
    Require(scientific == (exponent != std::string_view::npos));
    const std::string_view mantissa = text.substr(at, exponent - at);
    const std::size_t point = mantissa.find('.');
    if (point != std::string_view::npos) {
        Require(point + 1 < mantissa.size() && mantissa.back() != '0'); // no trailing zeros
    }
    if (scientific) {
        Require(point == std::string_view::npos || point == 1); // one digit before the point
        Require(mantissa.size() <= 8);
        const std::string_view power = text.substr(exponent + 1);
        Require(power.size() >= 3 && (power[0] == '+' || power[0] == '-'));
        for (const char c : power.substr(1)) {
            Require(IsDigit(c));
        }
    } else {
        // A leading zero only as the "0" before the separator of a value below 1.
        Require(mantissa[0] != '0' || mantissa.size() == 1 || mantissa[1] == '.');
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(float)) {
        return 0;
    }
    float value = 0;
    std::memcpy(&value, data, sizeof value);
    const bool comma = size > sizeof(float) && data[sizeof(float)] == ',';
    std::string text = tallywick::ResultText(value, comma ? "," : ".");
    if (!std::isfinite(value)) {
        return 0; // the evaluator never hands the window such a value
    }
    if (value == 0.0f) {
        Require(text == "0");
        return 0;
    }
    Require(text.find(comma ? '.' : ',') == std::string::npos);
    for (char& c : text) {
        c = c == ',' ? '.' : c;
    }

    // The reference rounding: seven significant digits from the C library, and their exponent.
    char reference[32];
    std::snprintf(reference, sizeof reference, "%.6e", static_cast<double>(value));
    const int exponent = std::atoi(std::strchr(reference, 'e') + 1);
    CheckShape(text, exponent < -4 || exponent > 6);
    Require((text.front() == '-') == std::signbit(value));
    Require(ReadDecimal(text) == ReadDecimal(reference));
    return 0;
}
