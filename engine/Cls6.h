#pragma once

#include "engine/InstanceCounter.h"
#include "engine/MessageBox.h"
#include "engine/PostfixSink.h"
#include "engine/SyntaxFault.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallywick {

// The value of 0.12345 in 32-bit precision (bit pattern 0x3DFCD35B). DoEvaluate stores it in
// sngResult when an operand lies outside an operation's domain.
inline constexpr float kFailureSentinel = 0.12345f;

// The expression engine: converts infix text to postfix text (Converter.cpp) and evaluates
// postfix text (Evaluator.cpp, with the functions of FunctionTable.h).
class Cls6 {
public:
    // Syntax errors are reported through messageBox, which must outlive the object.
    explicit Cls6(MessageBox& messageBox) : messageBox_(messageBox) {}

    // Appends the postfix form of sExpression to sBuffer, each token followed by one blank.
    // Returns 0 on success. On the first syntax error it shows the "Syntax Error" box and, once
    // the box is dismissed, returns the 1-based character position it names (always >= 1).
    std::int32_t InfixToPostfix(std::string_view sExpression, std::string& sBuffer);

    // Evaluates postfix text. True: sngResult holds the value, or kFailureSentinel when an
    // operand was outside an operation's domain. False: no value was left; sngResult untouched.
    // Raises ProgramError (bad token, missing operand) and ArithmeticError (overflow, invalid
    // operation, a final value beyond the 32-bit range); sngResult is then untouched.
    bool DoEvaluate(std::string_view sExpression, bool bolDegree, float& sngResult, float sngX);

    // The same, and bolFailureExit tells whether the domain failure ended the evaluation, so a
    // true value equal to kFailureSentinel can be told apart from a failure.
    bool DoEvaluate(std::string_view sExpression, bool bolDegree, float& sngResult, float sngX,
                    bool& bolFailureExit);

    // InfixToPostfix followed, when it returns 0, by DoEvaluate on its postfix text, with the
    // same outcome, box and errors; but the text is evaluated as the converter writes it, a
    // block at a time, so that it is never held whole. An error the evaluation raises is raised
    // once the conversion has passed: a syntax error found later still wins, as it would have
    // ended the press before the evaluation began. Returns what InfixToPostfix returns; on 0,
    // bolHasValue is what DoEvaluate returns, and sngResult and bolFailureExit are as it sets
    // them.
    std::int32_t Calculate(std::string_view sExpression, bool bolDegree, float sngX,
                           float& sngResult, bool& bolHasValue, bool& bolFailureExit);

    // The message of the last syntax error found by this object; empty until the first one.
    const std::string& ErrorMessage() const noexcept { return sErrorMessage; }

    // The last syntax error found by this object, by its identity; none until the first one.
    const std::optional<SyntaxFaultReport>& LastFault() const noexcept { return lastFault_; }

    // The number of engine objects alive now; a press makes one and must release it.
    static long LiveInstances() noexcept { return InstanceCounter<Cls6>::Live(); }

private:
    // The conversion itself, into any sink.
    std::int32_t Convert(std::string_view sExpression, PostfixSink& sink);

    // Shows the "Syntax Error" box for a fault at mark and returns the mark.
    std::int32_t ReportError(std::size_t mark, std::string message);

    MessageBox& messageBox_;
    std::string sErrorMessage;
    std::optional<SyntaxFaultReport> lastFault_;
    [[no_unique_address]] InstanceCounter<Cls6> instanceCounter_;
};

} // namespace tallywick
