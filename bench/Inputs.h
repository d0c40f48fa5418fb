#pragma once

// The expressions that the benchmark presses, written for each engine's syntax.

#include <cstddef>
#include <string>
#include <vector>

namespace tallywick::bench {

enum class Family { Fixed, Sum, Parentheses, Functions };

struct Input {
    std::string name; // as the table shows it
    Family family;
    std::size_t size;  // terms or levels; 0 for a fixed expression
    std::string ours;  // Tallywick's syntax
    std::string peers; // the peers' syntax: sqrt for sqr
};

// Every input, fixed expressions first, then each family by growing size.
std::vector<Input> AllInputs();

} // namespace tallywick::bench
