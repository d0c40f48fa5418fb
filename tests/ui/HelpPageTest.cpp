#include "engine/FunctionNames.h"

#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

std::string ReadHelpPage() {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(TALLYWICK_HELP_PAGE, "rb"), &std::fclose);
    std::string page;
    if (!file) {
        return page;
    }
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
        page.append(chunk, got);
    }
    return page;
}

TEST(HelpPage, NamesEveryFunctionAndMessage) {
    const std::string page = ReadHelpPage();
    ASSERT_FALSE(page.empty());
    for (int i = 0; i < tallywick::kFunctionCount; ++i) {
        std::string name(tallywick::FunctionName(static_cast<tallywick::FunctionId>(i)));
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        const std::string word = std::string(" ") + name;
        const bool named = page.find(word + " ") != std::string::npos ||
                           page.find(word + "<") != std::string::npos ||
                           page.find(std::string(">") + name + " ") != std::string::npos ||
                           page.find(std::string(">") + name + "<") != std::string::npos ||
                           page.find(std::string(">") + name + "(") != std::string::npos;
        EXPECT_TRUE(named) << name;
    }
    for (const char* message : {"The expression is illegal.", "Syntax Error",
                                "Can not calculate the expression", "degrees", "radians"}) {
        EXPECT_NE(page.find(message), std::string::npos) << message;
    }
}

} // namespace
