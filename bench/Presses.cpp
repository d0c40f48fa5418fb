/*
 * Each press function returns one engine's value for one expression, or NaN when that engine gives
 * no number. libqalculate's calculator and its definitions are set up once, on the first call.
 */
#include "bench/Presses.h"

#include "press/Press.h"

#include <cmath>
#include <libqalculate/qalculate.h>
#include <muParser.h>

namespace tallywick::bench {

double PressOurs(const std::string& expression) {
    const PressOutcome outcome = Press(expression, ".");
    // Any ending other than Value gives NaN.
    return outcome.ending == PressEnding::Value ? static_cast<double>(outcome.value) : NAN;
}

// One parser per MuParserPress, reused by every press made through it.
MuParserPress::MuParserPress() : parser_(std::make_unique<mu::Parser>()) {}

// Defined here, where mu::Parser is a complete type, as unique_ptr's destructor needs.
MuParserPress::~MuParserPress() = default;

double MuParserPress::operator()(const std::string& expression) {
    parser_->SetExpr(expression);
    return parser_->Eval();
}

double PressQalculate(const std::string& expression) {
    // A function-local static is initialised once, on the first call, so the definitions load only
    // then.
    static const EvaluationOptions options = [] {
        // The static Calculator lives until the program ends, as long as the options made from it.
        static Calculator instance; // sets the library's CALCULATOR
        CALCULATOR->loadGlobalDefinitions();
        EvaluationOptions eo;
        eo.parse_options.angle_unit = ANGLE_UNIT_DEGREES;
        eo.approximation = APPROXIMATION_APPROXIMATE;
        return eo;
    }();
    const MathStructure result = CALCULATOR->calculate(expression, options);
    // A result that is not a plain number, such as one left with units or symbols, gives NaN.
    return result.isNumber() ? result.number().floatValue() : NAN;
}

} // namespace tallywick::bench
