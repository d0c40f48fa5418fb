#include "engine/FunctionNames.h"

#include <array>

namespace tallywick {
namespace {

constexpr std::size_t LongestName() {
    std::size_t longest = 0;
    for (const FunctionRow& row : kFunctions) {
        longest = row.name.size() > longest ? row.name.size() : longest;
    }
    return longest;
}

constexpr std::size_t kLongestName = LongestName();
// A key holds the length and at most seven characters.
static_assert(kLongestName <= 7, "a function name longer than seven characters needs a wider key");

// A name packed into one number with its length, so that a lookup
// compares one key instead of strings. Names differ, so their keys differ.
using Key = std::uint64_t;

template <typename Map> constexpr Key KeyOf(std::string_view name, Map map) noexcept {
    Key key = name.size();
    for (const char c : name) {
        key = key << 8 | static_cast<unsigned char>(map(c));
    }
    return key;
}

// The character maps of the two lookups, as types, so that each lookup is compiled with its own.
struct Same {
    constexpr char operator()(char c) const noexcept { return c; }
};

struct UpperAscii {
    constexpr char operator()(char c) const noexcept {
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
};

// A perfect hash of the keys: a multiplier, found at compile time, under which the top bits of
// key * multiplier differ for every name. A lookup is one multiplication and one compare.
constexpr unsigned kSlotBits = 7; // 128 slots for about 30 names: a multiplier turns up quickly
constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

constexpr std::size_t SlotOf(Key key, Key multiplier) noexcept {
    return static_cast<std::size_t>((key * multiplier) >> (64 - kSlotBits));
}

constexpr bool SpreadsAllNames(Key multiplier) {
    std::array<bool, kSlots> used{};
    for (const FunctionRow& row : kFunctions) {
        const std::size_t slot = SlotOf(KeyOf(row.name, Same{}), multiplier);
        if (used[slot]) {
            return false;
        }
        used[slot] = true;
    }
    return true;
}

constexpr Key FindMultiplier() {
    Key candidate = 0x9E3779B97F4A7C15u;
    while (!SpreadsAllNames(candidate)) {
        candidate = candidate * 6364136223846793005u + 1442695040888963407u;
        candidate |= 1;
    }
    return candidate;
}

constexpr Key kMultiplier = FindMultiplier();

struct Slot {
    Key key = 0; // 0 is the key of the empty name, never looked up here
    FunctionId id{};
};

constexpr std::array<Slot, kSlots> MakeSlots() {
    std::array<Slot, kSlots> slots{};
    for (std::size_t i = 0; i < kFunctions.size(); ++i) {
        const Key key = KeyOf(kFunctions[i].name, Same{});
        slots[SlotOf(key, kMultiplier)] = {key, static_cast<FunctionId>(i)};
    }
    return slots;
}

constexpr std::array<Slot, kSlots> kSlotTable = MakeSlots();

template <typename Map> std::optional<FunctionId> FindKey(std::string_view name, Map map) noexcept {
    if (name.empty() || name.size() > kLongestName) {
        return std::nullopt;
    }
    const Key key = KeyOf(name, map);
    const Slot& slot = kSlotTable[SlotOf(key, kMultiplier)];
    if (slot.key != key) {
        return std::nullopt;
    }
    return slot.id;
}

} // namespace

std::optional<FunctionId> FindFunction(std::string_view name) noexcept {
    return FindKey(name, Same{});
}

std::optional<FunctionId> FindFunctionIgnoringCase(std::string_view name) noexcept {
    return FindKey(name, UpperAscii{});
}

} // namespace tallywick
