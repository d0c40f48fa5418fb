// libFuzzer target: any bytes as infix text, and the same bytes as postfix text. The engine may
// report syntax errors, failures and its own raised errors, but must never crash or misbehave.

#include "Cls6.h"
#include "Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

class SilentMessageBox : public tallywick::MessageBox {
public:
    void Show(const std::string&, const std::string&, tallywick::MessageIcon) override {}
};

// Runs one evaluation; only the engine's own error types may leave it.
void Evaluate(tallywick::Cls6& engine, std::string_view postfix, bool degree, bool mustSucceed) {
    float result = 0;
    bool failureExit = false;
    try {
        engine.DoEvaluate(postfix, degree, result, 0.0f, failureExit);
    } catch (const tallywick::ArithmeticError&) {
    } catch (const tallywick::ProgramError&) {
        if (mustSucceed) {
            std::abort(); // converted text is always well-formed postfix text
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SilentMessageBox box;
    tallywick::Cls6 engine(box);
    std::string postfix;
    const std::int32_t position = engine.InfixToPostfix(text, postfix);
    if (position == 0) {
        Evaluate(engine, postfix, size % 2 == 0, true);
    } else if (position < 1 || static_cast<std::size_t>(position) > size) {
        std::abort();
    }
    Evaluate(engine, text, true, false);
    return 0;
}
