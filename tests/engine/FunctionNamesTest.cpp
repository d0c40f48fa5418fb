/*
 * Checks the name lookups against the function table: each name in it is found by the exact lookup
 * and the case-blind one, and maps back to its own id, while near misses, names with a NUL inside
 * and bytes outside ASCII find nothing.
 */
#include "engine/FunctionNames.h"

#include <gtest/gtest.h>
#include <string>

namespace tallywick {
namespace {

// Shifts every character by the gap between 'A' and 'a', so a name of capital letters such as
// "SIN" becomes "sin".
std::string Lower(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

TEST(FunctionNames, EveryNameIsFoundAndNamesItsOwnFunction) {
    for (int i = 0; i < kFunctionCount; ++i) {
        const auto id = static_cast<FunctionId>(i);
        const std::string_view name = FunctionName(id);
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(FindFunction(name), id);
        EXPECT_EQ(FindFunctionIgnoringCase(name), id);
        EXPECT_EQ(FindFunctionIgnoringCase(Lower(name)), id);
        std::string mixed = Lower(name);
        // Puts back the first capital, giving mixed case such as "Sin", which only the case-blind
        // lookup may accept.
        mixed[0] = name[0];
        EXPECT_EQ(FindFunctionIgnoringCase(mixed), id);
        EXPECT_EQ(FindFunction(mixed), std::nullopt) << "the evaluator matches case exactly";
    }
}

// Near misses of real names: a lookup by key must not take a neighbour for a name.
TEST(FunctionNames, NearMissesAreNotNames) {
    for (const char* miss : {"", "S", "SI", "SINHH", "ASINHX", "ACTANHH", "XX", "X", "(-)", "SIN ",
                             " SIN", "SQRT", "LN", "ACSE", "CSE", "ATA", "SIN_", "SI\xc3\x91"}) {
        EXPECT_EQ(FindFunctionIgnoringCase(miss), std::nullopt) << miss;
        EXPECT_EQ(FindFunction(miss), std::nullopt) << miss;
    }
    // Built with an explicit length of 4 so the NUL stays in the string; a plain literal would end
    // at the NUL and read as "SIN".
    EXPECT_EQ(FindFunction(std::string("SIN\0", 4)), std::nullopt) << "a NUL is part of the name";
    EXPECT_EQ(FindFunction(std::string("\0SIN", 4)), std::nullopt);
    EXPECT_EQ(FindFunctionIgnoringCase("sin\x80"), std::nullopt);
}

} // namespace
} // namespace tallywick
