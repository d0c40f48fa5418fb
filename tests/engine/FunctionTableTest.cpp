#include "engine/FunctionTable.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>

namespace tallywick {
namespace {

// Spelt out on purpose, not taken from the table: a row marked wrongly, lost or added must
// fail here. Every other test that needs the window's list takes it from kFunctions.
const std::set<std::string_view> kListedByTheWindow = {
    "SIN",  "COS",   "LOG",   "EXP",   "ABS",   "ATAN",  "INT",    "RND",    "SQR",  "TAN",
    "SEC",  "CSEC",  "CTAN",  "ASIN",  "ACOS",  "ASEC",  "ACSEC",  "ACTAN",  "SINH", "COSH",
    "TANH", "CTANH", "ASINH", "ACOSH", "ATANH", "ASECH", "ACSECH", "ACTANH",
};
const std::set<std::string_view> kTypedOnly = {"SECH", "CSECH"};

TEST(FunctionTable, TheWindowsListOffersEveryFunctionButTheHyperbolicSecantAndCosecant) {
    std::set<std::string_view> listed;
    std::set<std::string_view> unlisted;
    for (const FunctionRow& row : kFunctions) {
        (row.listed ? listed : unlisted).insert(row.name);
    }
    EXPECT_EQ(listed, kListedByTheWindow);
    EXPECT_EQ(unlisted, kTypedOnly);
    EXPECT_EQ(listed.size() + unlisted.size(), kFunctions.size()) << "every name once";
}

} // namespace
} // namespace tallywick
