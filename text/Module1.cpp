#include "text/Module1.h"

#include <array>

namespace tallywick::Module1 {
namespace {

constexpr std::string_view kAllowed =
    "-1234567890.+*/^()abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

constexpr std::array<bool, 256> MakeAllowedTable() {
    std::array<bool, 256> table{};
    for (const char c : kAllowed) {
        table[static_cast<unsigned char>(c)] = true;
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

} // namespace tallywick::Module1
