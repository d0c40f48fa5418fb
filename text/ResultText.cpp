#include "text/ResultText.h"

#include <array>
#include <charconv>

namespace tallywick {

std::string ResultText(float sngValue, std::string_view sDecimalSeparator) {
    if (sngValue == 0.0f) {
        return "0"; // also for -0, which has no sign worth showing
    }
    // General format with precision 7 is plain exactly for exponents -4 to 6 (after rounding),
    // drops trailing zeros, and writes at least two exponent digits; it ignores the C locale.
    std::array<char, 32> digits{};
    const char* const end =
        std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<double>(sngValue),
                      std::chars_format::general, kResultDigits)
            .ptr;
    std::string text;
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
    return text;
}

} // namespace tallywick
