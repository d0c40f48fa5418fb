#include "FunctionNames.h"

#include <algorithm>
#include <array>

namespace tallywick {
namespace {

constexpr std::array<std::string_view, kFunctionCount> kNames = {
    "SIN",  "COS",   "LOG",  "EXP",   "ABS",   "ATAN",  "INT",   "RND",   "SQR",    "TAN",
    "SEC",  "CSEC",  "CTAN", "ASIN",  "ACOS",  "ASEC",  "ACSEC", "ACTAN", "SINH",   "COSH",
    "TANH", "CTANH", "SECH", "CSECH", "ASINH", "ACOSH", "ATANH", "ASECH", "ACSECH", "ACTANH",
};

constexpr std::size_t kLongestName = 6;

// A name of at most six characters packed into one number with its length, so that a lookup
// compares one key instead of strings. Names differ, so their keys differ.
using Key = std::uint64_t;

constexpr Key KeyOf(std::string_view name, char (*map)(char) noexcept) noexcept {
    Key key = name.size();
    for (const char c : name) {
        key = key << 8 | static_cast<unsigned char>(map(c));
    }
    return key;
}

constexpr char Same(char c) noexcept {
    return c;
}

constexpr char UpperAscii(char c) noexcept {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

struct Entry {
    Key key;
    FunctionId id;
};

// The keys in ascending order, for a binary search.
constexpr std::array<Entry, kFunctionCount> MakeSortedKeys() {
    std::array<Entry, kFunctionCount> entries{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        entries[i] = {KeyOf(kNames[i], Same), static_cast<FunctionId>(i)};
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

constexpr std::array<Entry, kFunctionCount> kSortedKeys = MakeSortedKeys();

std::optional<FunctionId> FindKey(std::string_view name, char (*map)(char) noexcept) noexcept {
    if (name.size() > kLongestName) {
        return std::nullopt;
    }
    const Key key = KeyOf(name, map);
    const auto* found = std::lower_bound(kSortedKeys.begin(), kSortedKeys.end(), key,
                                         [](const Entry& e, Key k) { return e.key < k; });
    if (found == kSortedKeys.end() || found->key != key) {
        return std::nullopt;
    }
    return found->id;
}

} // namespace

std::optional<FunctionId> FindFunction(std::string_view name) noexcept {
    return FindKey(name, Same);
}

std::optional<FunctionId> FindFunctionIgnoringCase(std::string_view name) noexcept {
    return FindKey(name, UpperAscii);
}

std::string_view FunctionName(FunctionId id) noexcept {
    return kNames[static_cast<std::size_t>(id)];
}

} // namespace tallywick
