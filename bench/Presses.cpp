#include "Presses.h"

#include "Cls6.h"

#include <cmath>
#include <libqalculate/qalculate.h>
#include <muParser.h>

namespace tallywick::bench {
namespace {

class SilentMessageBox final : public MessageBox {
public:
    void Show(const std::string&, const std::string&, MessageIcon) override {}
};

} // namespace

double PressOurs(const std::string& expression) {
    SilentMessageBox box;
    Cls6 engine(box);
    std::string sBuffer;
    if (engine.InfixToPostfix(expression, sBuffer) != 0) {
        return NAN;
    }
    float sngResult = 0.0f;
    bool bolFailureExit = false;
    if (!engine.DoEvaluate(sBuffer, true, sngResult, 0.0f, bolFailureExit) || bolFailureExit) {
        return NAN;
    }
    return static_cast<double>(sngResult);
}

MuParserPress::MuParserPress() : parser_(std::make_unique<mu::Parser>()) {}

MuParserPress::~MuParserPress() = default;

double MuParserPress::operator()(const std::string& expression) {
    parser_->SetExpr(expression);
    return parser_->Eval();
}

double PressQalculate(const std::string& expression) {
    static const EvaluationOptions options = [] {
        static Calculator instance; // sets the library's CALCULATOR
        CALCULATOR->loadGlobalDefinitions();
        EvaluationOptions eo;
        eo.parse_options.angle_unit = ANGLE_UNIT_DEGREES;
        eo.approximation = APPROXIMATION_APPROXIMATE;
        return eo;
    }();
    const MathStructure result = CALCULATOR->calculate(expression, options);
    return result.isNumber() ? result.number().floatValue() : NAN;
}

} // namespace tallywick::bench
