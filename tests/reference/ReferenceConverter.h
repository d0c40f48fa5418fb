#pragma once

// A slow, plain model of the infix-to-postfix converter, for the fuzzers and the differential
// test to judge the engine by: the transition table of the five states written out as code,
// an operator stack of texts, and none of the engine's fast paths, tables or writer.

#include <cstdint>
#include <string>
#include <string_view>

namespace tallywick::reference {

struct Conversion {
    std::int32_t position = 0; // 0 on success, else the mark of the first syntax error
    std::string postfix;       // the whole postfix text, or what was written before the error
    std::string message;       // the error's message, empty on success

    bool operator==(const Conversion&) const = default;

    // The text of the "Syntax Error" box for a failed conversion.
    std::string BoxText() const;
};

Conversion Convert(std::string_view expression);

} // namespace tallywick::reference
