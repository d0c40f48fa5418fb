#pragma once

// One press of each engine on one expression: what a calculator pays to show a value.

#include <memory>
#include <string>

namespace mu {
class Parser;
}

namespace tallywick::bench {

// The press of the Calculate command, Press of press/Press.h: the cleaner, the conversion with
// the evaluation in degrees, and the result's text. Returns the value, or NaN when there is none.
double PressOurs(const std::string& expression);

// One muParser parser per run: SetExpr, then Eval. Throws the parser's error on refusal.
class MuParserPress {
public:
    MuParserPress();
    ~MuParserPress();
    double operator()(const std::string& expression);

private:
    std::unique_ptr<mu::Parser> parser_;
};

// libqalculate's calculate with degrees as the angle unit. Loading its definitions is done once,
// before the first press.
double PressQalculate(const std::string& expression);

} // namespace tallywick::bench
