#pragma once

// A slow, plain model of the postfix evaluator, for the fuzzers and the differential test to
// judge the engine by. It keeps its operands in a vector of tagged values, reads every number
// with from_chars, and tries the tokens in the order of the rules; it shares none of the
// engine's fast paths, its stack or its number reader. Only the mathematics of the thirty
// functions is the engine's own.

#include "engine/Errors.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace tallywick::reference {

// How one evaluation ended, in a form that the engine's outcome can be compared with.
struct Evaluation {
    enum class Kind { NoValue, Value, Failure, Arithmetic, Program };

    Kind kind = Kind::NoValue;
    float value = 0;                                                    // Value, Failure
    ArithmeticError::Kind arithmetic = ArithmeticError::Kind::Overflow; // Arithmetic
    std::int32_t number = 0;                                            // Program
    std::string description;                                            // Program

    // The same ending; values the same in every bit.
    bool operator==(const Evaluation& other) const;
};

std::ostream& operator<<(std::ostream& out, const Evaluation& e);

// The model's evaluation of postfix text with the degree flag and x.
Evaluation Evaluate(std::string_view postfix, bool degree, float x);

// The engine's evaluation of the same, recorded the same way.
Evaluation EvaluateWithEngine(std::string_view postfix, bool degree, float x);

// Whether the text has a token that draws a random number, so that two runs may differ.
bool DrawsRandomNumber(std::string_view postfix);

} // namespace tallywick::reference
