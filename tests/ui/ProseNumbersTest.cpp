// The numbers that the README, the help page and the product's description state in words
// match the tables they describe, so that a new function or another precision cannot leave the
// prose behind.
#include "engine/FunctionTable.h"
#include "text/ResultText.h"

#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Read(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A number below a hundred as English prose writes it: "seven", "thirty", "thirty-one".
std::string NumberWord(std::size_t n) {
    static const std::array<const char*, 20> kOnes = {
        "zero",     "one",     "two",     "three",     "four",     "five",    "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const std::array<const char*, 10> kTens = {
        "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < kOnes.size()) {
        return kOnes[n];
    }
    const std::string tens = kTens[n / 10];
    return n % 10 == 0 ? tens : tens + "-" + kOnes[n % 10];
}

// Every count that text puts before what (in words or digits), lower-cased.
std::vector<std::string> CountsBefore(const std::string& text, const std::string& what) {
    const std::regex pattern("([A-Za-z]+(?:-[a-z]+)?|[0-9]+)\\s+" + what);
    std::vector<std::string> counts;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        std::string count = (*it)[1];
        for (char& c : count) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        counts.push_back(count);
    }
    return counts;
}

struct Claim {
    const char* what;  // the words after the count, as a pattern
    std::size_t value; // what the tables hold
};

struct Document {
    const char* name;
    std::string text;
    std::size_t claimsAtLeast; // so that a reworded sentence is not silently skipped
};

TEST(ProseNumbers, MatchTheTables) {
    const std::array claims = {
        Claim{"functions\\s+of\\s+one\\s+argument", tallywick::kFunctions.size()},
        Claim{"significant\\s+digits", static_cast<std::size_t>(tallywick::kResultDigits)},
    };
    const std::array documents = {
        Document{"README.md", Read(TALLYWICK_README), 3},
        Document{"help.htm", Read(TALLYWICK_HELP_PAGE), 1},
        Document{"the description", TALLYWICK_DESCRIPTION, 2},
    };
    for (const Document& document : documents) {
        ASSERT_FALSE(document.text.empty()) << document.name;
        std::size_t found = 0;
        for (const Claim& claim : claims) {
            for (const std::string& count : CountsBefore(document.text, claim.what)) {
                ++found;
                EXPECT_TRUE(count == NumberWord(claim.value) ||
                            count == std::to_string(claim.value))
                    << document.name << " says " << count << " " << claim.what << ", the tables "
                    << claim.value;
            }
        }
        EXPECT_GE(found, document.claimsAtLeast) << document.name;
    }
}

} // namespace
