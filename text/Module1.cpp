#include "text/Module1.h"

#include "engine/OperatorTable.h"

#include <array>
#include <utility>

namespace tallywick::Module1 {
namespace {

// Digits, the point, parentheses and letters, and the operators of kOperators.
constexpr std::string_view kAllowedBesideOperators =
    "1234567890.()abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

constexpr std::array<bool, 256> MakeAllowedTable() {
    std::array<bool, 256> table{};
    for (const char c : kAllowedBesideOperators) {
        table[static_cast<unsigned char>(c)] = true;
    }
    for (const OperatorRow& row : kOperators) {
        table[static_cast<unsigned char>(row.symbol)] = true;
    }
    return table;
}

constexpr std::array<bool, 256> kIsAllowed = MakeAllowedTable();

} // namespace

bool CleanExpression(std::string_view sText, std::string& sCleaned) {
    sCleaned.clear();
    sCleaned.reserve(sText.size());
    // Allowed characters are copied a run at a time, up to the next one the cleaner changes.
    std::size_t run = 0;
    for (std::size_t i = 0; i < sText.size(); ++i) {
        const char c = sText[i];
        if (kIsAllowed[static_cast<unsigned char>(c)]) {
            continue;
        }
        sCleaned.append(sText.substr(run, i - run));
        if (c == ',') {
            sCleaned += '.';
        } else if (c != ' ') {
            return false;
        }
        run = i + 1;
    }
    sCleaned.append(sText.substr(run));
    if (sText.empty() || sText == " ") {
        sCleaned.assign(1, '0');
    }
    return true;
}

namespace {

// The operators outside "(" to "9", the range that IsAllowed takes in one comparison.
constexpr bool InSymbolRange(char c) noexcept {
    return c >= '(' && c <= '9';
}

constexpr std::size_t kOperatorsOutsideRange = [] {
    std::size_t count = 0;
    for (const OperatorRow& row : kOperators) {
        count += InSymbolRange(row.symbol) ? 0 : 1;
    }
    return count;
}();

constexpr std::array<char, kOperatorsOutsideRange> kOperatorsOutside = [] {
    std::array<char, kOperatorsOutsideRange> symbols{};
    std::size_t at = 0;
    for (const OperatorRow& row : kOperators) {
        if (!InSymbolRange(row.symbol)) {
            symbols[at++] = row.symbol;
        }
    }
    return symbols;
}();

template <std::size_t... I>
constexpr bool IsOperatorOutside(unsigned char c, std::index_sequence<I...>) noexcept {
    return (false | ... | (c == static_cast<unsigned char>(kOperatorsOutside[I])));
}

// The allowed set in comparisons rather than a table, without branches, so that the loop runs
// on many characters at once: a clean entry of megabytes costs under an instruction a character.
// The comma is the one character of the range that no expression holds. A test holds this to
// the table on every byte.
constexpr bool IsAllowed(unsigned char c) noexcept {
    const auto letter = static_cast<unsigned char>((c | 0x20) - 'a'); // either case
    const auto symbol = static_cast<unsigned char>(c - '(');          // "(" to "9"
    return (letter < 26) | ((symbol < 18) & (c != ',')) |
           IsOperatorOutside(c, std::make_index_sequence<kOperatorsOutsideRange>());
}

} // namespace

bool IsClean(std::string_view sText) noexcept {
    unsigned char refused = 0;
    for (const char c : sText) {
        refused |= static_cast<unsigned char>(!IsAllowed(static_cast<unsigned char>(c)));
    }
    return refused == 0 && !sText.empty();
}

} // namespace tallywick::Module1
