#include "text/ResultText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace tallywick {
namespace {

// A significand of 24 bits times 10^12 still fits 64 bits.
constexpr int kLargestScale = 12;

constexpr std::array<std::uint64_t, kLargestScale + 1> MakePowersOfTen() {
    std::array<std::uint64_t, kLargestScale + 1> powers{};
    std::uint64_t power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}

constexpr std::array<std::uint64_t, kLargestScale + 1> kPowersOfTen = MakePowersOfTen();
static_assert(kResultDigits + 4 <= kLargestScale, "the plain range needs scales up to digits + 4");

constexpr std::uint64_t kLowest = kPowersOfTen[kResultDigits - 1];
constexpr std::uint64_t kBeyond = kPowersOfTen[kResultDigits];

// The plain range: decimal exponents -4 to digits - 1, after rounding.
constexpr int kLowestPlainExponent = -4;

// m / 2^shift times 10^scale, rounded to the nearest integer, a tie to the even one, as the
// library rounds the exact binary value; shift is 0 to 62.
std::uint64_t Scaled(std::uint64_t m, int shift, int scale) {
    const std::uint64_t n = m * kPowersOfTen[static_cast<std::size_t>(scale)];
    if (shift == 0) {
        return n;
    }
    const std::uint64_t q = n >> shift;
    const std::uint64_t rest = n & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return q + static_cast<std::uint64_t>(rest > half || (rest == half && (q & 1) != 0));
}

// The digits of a value's magnitude rounded to kResultDigits, and the decimal exponent of the
// first, when exact integer arithmetic reaches them and the text is plain; otherwise nothing,
// and the library writes the text.
struct Rounded {
    std::uint64_t digits; // kLowest to kBeyond - 1
    int exponent;
};

std::optional<Rounded> RoundedPlain(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const auto biased = static_cast<int>((bits >> 23) & 0xFF);
    if (biased == 0 || biased == 0xFF) {
        return std::nullopt; // subnormal, infinite or not a number: far from the plain range
    }
    const std::uint64_t m = (bits & 0x7FFFFF) | 0x800000;
    const int binary = biased - 127; // the magnitude lies in [2^binary, 2^(binary + 1))
    const int shift = 23 - binary;   // the magnitude is m / 2^shift
    if (shift < 0 || shift > 62) {
        return std::nullopt;
    }
    // binary × log10(2), rounded down, is the decimal exponent or one less; the loop settles it,
    // also when rounding carries into a new digit.
    int scale = kResultDigits - 1 - ((binary * 1233) >> 12);
    for (int tries = 0; tries < 4; ++tries) {
        if (scale < 0 || scale > kLargestScale) {
            return std::nullopt;
        }
        const std::uint64_t digits = Scaled(m, shift, scale);
        if (digits >= kBeyond) {
            --scale;
        } else if (digits < kLowest) {
            ++scale;
        } else {
            const int exponent = kResultDigits - 1 - scale;
            if (exponent < kLowestPlainExponent) {
                return std::nullopt;
            }
            return Rounded{digits, exponent};
        }
    }
    return std::nullopt;
}

// The digits of a number below 10^kResultDigits, the first in the lowest byte, as their values
// 0 to 9. They are built in a register: digits stored a byte at a time and then read as a word
// would make the read wait for the stores. The number is split into halves, pairs and digits,
// each split done on every lane of the word at once, by multiplying with a reciprocal that is
// exact over the lane's range: n / 100 = n * 5243 >> 19 below 43,699, n / 10 = n * 103 >> 10
// below 179. No lane's product reaches the next lane.
std::uint64_t DigitValues(std::uint32_t n) {
    static_assert(kResultDigits <= 8, "the digits are split from eight");
    // Four digits in each 32-bit lane, the first four in the low one.
    const std::uint64_t halves = (n / 10000) | std::uint64_t{n % 10000} << 32;
    const std::uint64_t hundreds = (halves * 5243 >> 19) & 0x0000007F0000007F;
    // Two digits in each 16-bit lane, in their order.
    const std::uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
    const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000F;
    const std::uint64_t values = tens | (pairs - tens * 10) << 8;
    return values >> (8 * (8 - kResultDigits)); // the leading zeros of eight digits
}

// Writes count characters of a word of them, from its byte first on, one store each.
void PutCharacters(char* to, std::uint64_t characters, std::size_t first, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = static_cast<char>(characters >> (8 * (first + i)));
    }
}

// The plain text of rounded digits: no exponent and no trailing zeros. Its length is known
// before a character is written, so a short text is built in the string's own small buffer.
void PlainText(bool negative, Rounded rounded, std::string_view sDecimalSeparator,
               std::string& text) {
    const std::uint64_t values = DigitValues(static_cast<std::uint32_t>(rounded.digits));
    // The first digit is never 0, so the last nonzero byte ends the digits that are shown.
    const auto used = static_cast<std::size_t>(std::bit_width(values) + 7) / 8;
    const std::uint64_t characters = values + 0x3030303030303030; // "0" in every byte
    const std::size_t sign = negative ? 1 : 0;
    // Digits before the separator, and the zeros after it that come before the first digit.
    const std::size_t whole =
        rounded.exponent >= 0 ? static_cast<std::size_t>(rounded.exponent) + 1 : 0;
    const std::size_t zeros =
        rounded.exponent >= 0 ? 0 : static_cast<std::size_t>(-rounded.exponent - 1);
    const std::size_t fraction = used > whole ? used - whole : 0;
    const std::size_t separator = fraction > 0 ? sDecimalSeparator.size() : 0;
    // A text below 1 starts with "0" and the zeros, and a whole number may end in zeros: the
    // string's fill writes them.
    text.assign(sign + std::max<std::size_t>(whole, 1) + separator + zeros + fraction, '0');
    char* at = text.data();
    if (negative) {
        *at++ = '-';
    }
    PutCharacters(at, characters, 0, std::min(whole, used));
    at += std::max<std::size_t>(whole, 1);
    std::memcpy(at, sDecimalSeparator.data(), separator);
    PutCharacters(at + separator + zeros, characters, whole, fraction);
}

// A whole number of fewer than kResultDigits + 1 digits, the commonest result: its own digits,
// which need no rounding; -0 is "0", as it has no sign worth showing. False for any other
// value.
bool WholeText(float value, std::string& text) {
    constexpr auto kBeyondFloat = static_cast<float>(kBeyond); // exact: 10^7 < 2^24
    if (!(value > -kBeyondFloat && value < kBeyondFloat)) {
        return false;
    }
    const auto whole = static_cast<std::int32_t>(value);
    if (static_cast<float>(whole) != value) {
        return false;
    }
    const auto magnitude = static_cast<std::uint32_t>(whole < 0 ? -whole : whole);
    std::size_t count = 1;
    while (count < kResultDigits && magnitude >= kPowersOfTen[count]) {
        ++count;
    }
    // Leading zeros of the digits' values are the low bytes.
    const std::uint64_t characters =
        (DigitValues(magnitude) + 0x3030303030303030) >> (8 * (kResultDigits - count));
    const std::size_t sign = whole < 0 ? 1 : 0;
    text.assign(sign + count, '-');
    PutCharacters(text.data() + sign, characters, 0, count);
    return true;
}

// Any value, through the library: general format with the result's precision is plain exactly
// for exponents -4 to digits - 1 (after rounding), drops trailing zeros, and writes at least two
// exponent digits; it ignores the C locale.
void LibraryText(float sngValue, std::string_view sDecimalSeparator, std::string& text) {
    std::array<char, 32> digits{};
    const char* const end =
        std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<double>(sngValue),
                      std::chars_format::general, kResultDigits)
            .ptr;
    text.reserve(static_cast<std::size_t>(end - digits.data()) + sDecimalSeparator.size());
    for (const char* p = digits.data(); p != end; ++p) {
        if (*p == '.') {
            text += sDecimalSeparator;
        } else if (*p == 'e') {
            text += 'E';
        } else {
            text += *p;
        }
    }
}

} // namespace

std::string ResultText(float sngValue, std::string_view sDecimalSeparator) {
    // One string for every path, so that it is built where the caller keeps it.
    std::string text;
    if (WholeText(sngValue, text)) {
        return text;
    }
    // Most results are plain, and their digits take a few integer steps, where the library's
    // general conversion costs several times the rest of a short press.
    if (const auto rounded = RoundedPlain(sngValue)) {
        PlainText(std::signbit(sngValue), *rounded, sDecimalSeparator, text);
    } else {
        LibraryText(sngValue, sDecimalSeparator, text);
    }
    return text;
}

} // namespace tallywick
