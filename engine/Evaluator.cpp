// Postfix evaluation: tokens separated by single blanks, operands on a value stack.

#include "Arithmetic.h"
#include "Cls13.h"
#include "Cls6.h"
#include "FunctionLibrary.h"
#include "PostfixTokens.h"

#include <cfloat>
#include <charconv>
#include <limits>

namespace tallywick {

namespace {

bool IsNumberToken(std::string_view token) noexcept {
    return token.empty() || (token[0] >= '0' && token[0] <= '9') || token[0] == '.' ||
           token[0] == ',';
}

// The longest leading run of digits with at most one "." as decimal point, read without regard
// to the locale; a token without leading digits reads as 0.
double ReadNumber(std::string_view token) {
    double value = 0.0;
    const char* first = token.data();
    const auto [end, error] =
        std::from_chars(first, first + token.size(), value, std::chars_format::fixed);
    if (error == std::errc::invalid_argument) {
        return 0.0;
    }
    if (error == std::errc::result_out_of_range) {
        // Too large when a nonzero digit stands before the point; otherwise it underflowed.
        for (const char* p = first; p != end && *p != '.'; ++p) {
            if (*p >= '1' && *p <= '9') {
                throw ArithmeticError(ArithmeticError::Kind::Overflow);
            }
        }
        return 0.0;
    }
    return value;
}

// The largest magnitude that still rounds to a 32-bit float.
constexpr double kSingleLimit = 3.4028235e38;

float ToSingle(double value) {
    if (std::isnan(value)) {
        throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
    }
    if (std::fabs(value) > kSingleLimit) {
        throw ArithmeticError(ArithmeticError::Kind::Overflow);
    }
    if (std::fabs(value) > static_cast<double>(FLT_MAX)) {
        return value > 0 ? FLT_MAX : -FLT_MAX;
    }
    return static_cast<float>(value);
}

TaggedValue Negate(const TaggedValue& value) {
    if (const auto* i = std::get_if<std::int16_t>(&value)) {
        if (*i == std::numeric_limits<std::int16_t>::min()) {
            throw ArithmeticError(ArithmeticError::Kind::Overflow);
        }
        return static_cast<std::int16_t>(-*i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return -*f;
    }
    return -AsDouble(value);
}

class Evaluation {
public:
    Evaluation(bool degree, float x) : degree_(degree), x_(x) {}

    // False when the token hit a domain failure.
    bool Apply(std::string_view token) {
        if (IsNumberToken(token)) {
            stack_.Push(ReadNumber(token));
            return true;
        }
        if (token.size() == 1) {
            switch (token[0]) {
            case '+':
            case '-':
            case '*':
            case '/':
            case '^':
                return Binary(token[0]);
            default:
                break;
            }
        }
        if (const auto function = FindFunction(token)) {
            return Function(*function);
        }
        if (token == kVariableToken) {
            stack_.Push(x_);
            return true;
        }
        if (token == kUnaryMinusToken) {
            stack_.Push(Negate(stack_.Pop()));
            return true;
        }
        throw ProgramError(kErrBadToken, "Bad token in Evaluate: " + std::string(token));
    }

    Cls13& Stack() noexcept { return stack_; }

private:
    bool Binary(char op) {
        const double b = AsDouble(stack_.Pop());
        const double a = AsDouble(stack_.Pop());
        switch (op) {
        case '+':
            stack_.Push(Checked(a + b));
            return true;
        case '-':
            stack_.Push(Checked(a - b));
            return true;
        case '*':
            stack_.Push(Checked(a * b));
            return true;
        case '/':
            if (b == 0) {
                return false;
            }
            stack_.Push(Checked(a / b));
            return true;
        default:
            return Power(a, b);
        }
    }

    bool Power(double base, double exponent) {
        if (exponent == 0) {
            stack_.Push(std::int16_t{1});
            return true;
        }
        if (base < 0 && exponent != std::floor(exponent)) {
            return false;
        }
        // A zero base with a negative exponent gives infinity, which Checked reports as overflow.
        stack_.Push(Checked(std::pow(base, exponent)));
        return true;
    }

    bool Function(FunctionId id) {
        auto result = ApplyFunction(id, AsDouble(stack_.Pop()), degree_);
        if (!result) {
            return false;
        }
        stack_.Push(std::move(*result));
        return true;
    }

    Cls13 stack_;
    bool degree_;
    float x_;
};

} // namespace

bool Cls6::DoEvaluate(std::string_view sExpression, bool bolDegree, float& sngResult, float sngX) {
    bool failureExit = false;
    return DoEvaluate(sExpression, bolDegree, sngResult, sngX, failureExit);
}

bool Cls6::DoEvaluate(std::string_view sExpression, bool bolDegree, float& sngResult, float sngX,
                      bool& bolFailureExit) {
    bolFailureExit = false;
    Evaluation evaluation(bolDegree, sngX);
    // Only tokens followed by a blank are evaluated; text after the last blank is ignored.
    std::size_t start = 0;
    for (std::size_t blank = sExpression.find(' '); blank != std::string_view::npos;
         start = blank + 1, blank = sExpression.find(' ', start)) {
        if (!evaluation.Apply(sExpression.substr(start, blank - start))) {
            sngResult = kFailureSentinel;
            bolFailureExit = true;
            return true;
        }
    }
    Cls13& stack = evaluation.Stack();
    if (stack.StackSize() <= 0) {
        return false;
    }
    sngResult = ToSingle(AsDouble(stack.Pop()));
    return true;
}

} // namespace tallywick
