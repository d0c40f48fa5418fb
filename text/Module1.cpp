#include "Module1.h"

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
    for (const char c : sText) {
        if (kIsAllowed[static_cast<unsigned char>(c)]) {
            sCleaned += c;
        } else if (c == ',') {
            sCleaned += '.';
        } else if (c != ' ') {
            return false;
        }
    }
    if (sText.empty() || sText == " ") {
        sCleaned.assign(1, '0');
    }
    return true;
}

} // namespace tallywick::Module1
