#pragma once

// A slow, plain model of one press of Calculate: the cleaner's rules, the reference converter
// and evaluator, and the result's text form by the C library's general format. The press
// fuzzer requires the press to end as this model says, to the whole text of every box.

#include "press/Press.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallywick::reference {

struct PressModel {
    PressEnding ending = PressEnding::NoValue;
    std::string entry;                 // what the entry box holds afterwards
    std::optional<std::string> box;    // the text of the box shown, if any
    std::string boxTitle;              // and its title
    std::optional<std::string> result; // the result box's new text; none leaves the old one
    std::int32_t position = 0;         // SyntaxError: the converter's position
};

PressModel PressReference(std::string_view typed, std::string_view separator);

// The result's text form: seven significant digits, plain for exponents -4 to 6.
std::string ResultTextReference(float value, std::string_view separator);

} // namespace tallywick::reference
