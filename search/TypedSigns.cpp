#include "search/TypedSigns.h"

#include <algorithm>
#include <cstdint>

namespace tallywick::search {
namespace {

// A run of code points read as a run of ASCII characters: `to` for `first`, and on in step.
struct Reading {
    char32_t first;
    char32_t last;
    char to;
};

constexpr Reading kReadings[] = {
    {U'\u00D7', U'\u00D7', '*'}, // ×
    {U'\u00F7', U'\u00F7', '/'}, // ÷
    {U'\u2212', U'\u2212', '-'}, // − minus sign
    {U'\u2217', U'\u2217', '*'}, // ∗ asterisk operator
    {U'\u22C5', U'\u22C5', '*'}, // ⋅ dot operator
    {U'\u2215', U'\u2215', '/'}, // ∕ division slash
    {U'\uFF01', U'\uFF5E', '!'}, // full-width ! to ~
    {U'\u0660', U'\u0669', '0'}, // Arabic-Indic digits
    {U'\u06F0', U'\u06F9', '0'}, // Extended Arabic-Indic (Persian) digits
    {U'\u066B', U'\u066B', '.'}, // Arabic decimal separator
    {U'\u00A0', U'\u00A0', ' '}, // no-break space
    {U'\u202F', U'\u202F', ' '}, // narrow no-break space
    {U'\u3000', U'\u3000', ' '}, // ideographic space
};

// The code point that starts at sText[i] and its length in bytes; 0 bytes for a byte that does
// not start well-formed UTF-8.
std::size_t Decode(std::string_view sText, std::size_t i, char32_t& c) {
    const auto lead = static_cast<std::uint8_t>(sText[i]);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07u, least = 0x10000;
    } else {
        return 0;
    }
    if (sText.size() - i < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(sText[i + k]);
        if ((next & 0xC0u) != 0x80u) {
            return 0;
        }
        c = (c << 6) | (next & 0x3Fu);
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return c < least || c > 0x10FFFF || surrogate ? 0 : length;
}

bool Read(char32_t c, char& to) {
    for (const Reading& reading : kReadings) {
        if (c >= reading.first && c <= reading.last) {
            to = static_cast<char>(reading.to + static_cast<char>(c - reading.first));
            return true;
        }
    }
    return false;
}

// Drops one "=" at the end, after any blanks that follow it.
void DropTrailingEquals(std::string& sText) {
    std::size_t end = sText.find_last_not_of(' ');
    if (end != std::string::npos && sText[end] == '=') {
        sText.erase(end, 1);
    }
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A result's scientific form, "1.234568E+09", read as "(1.234568*10^+09)", so that whatever an
// answer shows can be typed back: a run of digits and separators, an E, an optional sign, digits.
std::string ReadExponents(const std::string& sText) {
    std::string sRead;
    sRead.reserve(sText.size());
    std::size_t i = 0;
    while (i < sText.size()) {
        std::size_t end = i;
        while (end < sText.size() &&
               (IsDigit(sText[end]) || sText[end] == '.' || sText[end] == ',')) {
            ++end;
        }
        const bool startsNumber = end > i && (i == 0 || !IsDigit(sText[i - 1]));
        std::size_t digits = end + 1;
        if (digits < sText.size() && (sText[digits] == '+' || sText[digits] == '-')) {
            ++digits;
        }
        std::size_t last = digits;
        while (last < sText.size() && IsDigit(sText[last])) {
            ++last;
        }
        const bool exponent = startsNumber && end < sText.size() &&
                              (sText[end] == 'E' || sText[end] == 'e') && last > digits;
        if (!exponent) {
            sRead.append(sText, i, std::max(end, i + 1) - i);
            i = std::max(end, i + 1);
            continue;
        }
        sRead += '(';
        sRead.append(sText, i, end - i);
        sRead += "*10^";
        sRead.append(sText, end + 1, last - end - 1);
        sRead += ')';
        i = last;
    }
    return sRead;
}

} // namespace

std::string ReadTypedSigns(std::string_view sEntry, std::string_view sDecimalSeparator) {
    // A separator the cleaner does not know already ("٫", or any a locale may bring).
    const bool ownSeparator =
        !sDecimalSeparator.empty() && sDecimalSeparator != "." && sDecimalSeparator != ",";
    std::string sRead;
    sRead.reserve(sEntry.size());
    std::size_t i = 0;
    while (i < sEntry.size()) {
        if (ownSeparator && sEntry.substr(i, sDecimalSeparator.size()) == sDecimalSeparator) {
            sRead += '.';
            i += sDecimalSeparator.size();
            continue;
        }
        char32_t c = 0;
        const std::size_t length = Decode(sEntry, i, c);
        char to = 0;
        if (length != 0 && Read(c, to)) {
            sRead += to;
            i += length;
        } else {
            const std::size_t kept = length == 0 ? 1 : length;
            sRead.append(sEntry.substr(i, kept));
            i += kept;
        }
    }
    DropTrailingEquals(sRead);
    return ReadExponents(sRead);
}

std::string ShownExpression(std::string_view sCleaned, std::string_view sDecimalSeparator) {
    std::string sShown;
    sShown.reserve(sCleaned.size());
    for (const char c : sCleaned) {
        if (c == '.') {
            sShown += sDecimalSeparator;
        } else {
            sShown += c;
        }
    }
    return sShown;
}

} // namespace tallywick::search
