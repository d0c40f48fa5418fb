// Postfix evaluation: tokens separated by single blanks, operands on a value stack.

#include "Arithmetic.h"
#include "Cls13.h"
#include "Cls6.h"
#include "FunctionLibrary.h"
#include "PostfixTokens.h"

#include <cfloat>
#include <charconv>
#include <limits>
#include <optional>

namespace tallywick {

namespace {

// Exact powers of ten: every one up to 10^22 is a double.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

constexpr bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

constexpr bool IsOperator(char c) noexcept {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

// The common short number, read without from_chars: at most fifteen digits in all, so that
// the digits form an exact integer and one division by an exact power of ten rounds correctly,
// to the very double that from_chars gives. Nothing when the token is longer.
std::optional<double> ReadShortNumber(std::string_view token) noexcept {
    std::uint64_t digits = 0;
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i < token.size() && IsDigit(token[i]); ++i, ++count) {
        digits = digits * 10 + static_cast<std::uint64_t>(token[i] - '0');
    }
    std::size_t fraction = 0;
    if (i < token.size() && token[i] == '.') {
        for (++i; i < token.size() && IsDigit(token[i]); ++i, ++count, ++fraction) {
            digits = digits * 10 + static_cast<std::uint64_t>(token[i] - '0');
        }
    }
    if (count > 15) {
        return std::nullopt;
    }
    const auto whole = static_cast<double>(digits);
    return fraction == 0 ? whole : whole / kPowersOfTen[fraction]; // a division is slow
}

// The longest leading run of digits with at most one "." as decimal point, read without regard
// to the locale; a token without leading digits reads as 0.
double ReadNumber(std::string_view token) {
    if (const auto value = ReadShortNumber(token)) {
        return *value;
    }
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

// The unary minus keeps the kind of its operand.
std::int16_t Negated(std::int16_t value) {
    if (value == std::numeric_limits<std::int16_t>::min()) {
        throw ArithmeticError(ArithmeticError::Kind::Overflow);
    }
    return static_cast<std::int16_t>(-value);
}
float Negated(float value) {
    return static_cast<float>(Checked(-static_cast<double>(value))); // x may be non-finite
}
double Negated(double value) noexcept {
    return -value;
}
double Negated(const std::string& value) {
    return -Widen(value);
}

class Evaluation {
public:
    Evaluation(bool degree, float x) : degree_(degree), x_(x) {}

    // False when the token hit a domain failure.
    bool Apply(std::string_view token) {
        // A token that begins like a number is one, whatever follows. The other known tokens
        // are all different, so the order in which they are tried only decides how fast the
        // common ones are found: operators first, by their one character.
        if (token.empty()) {
            stack_.Push(0.0);
            return true;
        }
        switch (token[0]) {
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
        case '.':
        case ',':
            // A lone digit, the commonest number, is its own value.
            stack_.Push(token.size() == 1 && IsDigit(token[0]) ? static_cast<double>(token[0] - '0')
                                                               : ReadNumber(token));
            return true;
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
            if (token.size() == 1) {
                return Binary(token[0]);
            }
            break;
        default:
            break;
        }
        if (token == kUnaryMinusToken) {
            if (stack_.MapDouble([](double v) { return -v; })) {
                return true;
            }
            // Nothing is pushed inside the visitor while the popped item may still be in use.
            std::visit([this](auto v) { stack_.Push(v); }, stack_.PopWith([](const auto& v) {
                return std::variant<std::int16_t, float, double>(Negated(v));
            }));
            return true;
        }
        if (token == kVariableToken) {
            stack_.Push(x_);
            return true;
        }
        if (const auto function = FindFunction(token)) {
            return Function(*function);
        }
        throw ProgramError(kErrBadToken, "Bad token in Evaluate: " + std::string(token));
    }

    Cls13& Stack() noexcept { return stack_; }

    // An operator on two 64-bit floats, the commonest case, combined in place on the stack.
    template <typename Step> bool CombineDoubles(Step step) {
        return stack_.CombineDoubles([step](double a, double b) { return Checked(step(a, b)); });
    }

    enum class Outcome : std::uint8_t { NotApplied, Done, DomainFailure };

    // "+", "-", "*" or "/" when both operands are 64-bit floats; small enough to inline into
    // the evaluation loop, which falls back to Binary when it does not apply.
    Outcome ArithmeticOnDoubles(char op) {
        bool applied = false;
        switch (op) {
        case '+':
            applied = CombineDoubles([](double a, double b) { return a + b; });
            break;
        case '-':
            applied = CombineDoubles([](double a, double b) { return a - b; });
            break;
        case '*':
            applied = CombineDoubles([](double a, double b) { return a * b; });
            break;
        case '/': {
            bool byZero = false;
            // A zero divisor is a domain failure; what is left on the stack no longer matters.
            applied = CombineDoubles([&byZero](double a, double b) {
                byZero = b == 0;
                return byZero ? 0.0 : a / b;
            });
            if (byZero) {
                return Outcome::DomainFailure;
            }
            break;
        }
        default:
            break;
        }
        return applied ? Outcome::Done : Outcome::NotApplied;
    }

    // One of "+", "-", "*", "/" and "^" on the two top operands. False on a domain failure.
    bool Binary(char op) {
        switch (ArithmeticOnDoubles(op)) {
        case Outcome::Done:
            return true;
        case Outcome::DomainFailure:
            return false;
        case Outcome::NotApplied:
            break;
        }
        if (op == '^') {
            // A nonzero exponent; a zero one gives the integer 1 on the general path.
            double base = 0;
            double exponent = 0;
            if (stack_.TopDoubles(base, exponent) && exponent != 0) {
                if (base < 0 && exponent != std::floor(exponent)) {
                    return false;
                }
                return CombineDoubles([](double a, double b) { return std::pow(a, b); });
            }
        }
        return BinaryOfAnyKind(op);
    }

private:
    bool BinaryOfAnyKind(char op) {
        const double b = PopOperand();
        const double a = PopOperand();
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
        auto result = ApplyFunction(id, PopOperand(), degree_);
        if (!result) {
            return false;
        }
        stack_.Push(std::move(*result));
        return true;
    }

    double PopOperand() {
        return stack_.PopWith([](const auto& v) { return Widen(v); });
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
    // Tokens are short, so a plain scan finds the blank sooner than a library search.
    const char* const end = sExpression.data() + sExpression.size();
    for (const char* start = sExpression.data(); start != end;) {
        const char* blank = start;
        if (*start != ' ' && end - start >= 2 && start[1] == ' ') {
            // A one-character token, the commonest: a lone digit is its own value.
            ++blank;
            if (IsDigit(*start)) {
                evaluation.Stack().Push(static_cast<double>(*start - '0'));
                start = blank + 1;
                continue;
            }
            if (IsOperator(*start)) {
                const auto outcome = evaluation.ArithmeticOnDoubles(*start);
                if (outcome == Evaluation::Outcome::DomainFailure ||
                    (outcome == Evaluation::Outcome::NotApplied && !evaluation.Binary(*start))) {
                    sngResult = kFailureSentinel;
                    bolFailureExit = true;
                    return true;
                }
                start = blank + 1;
                continue;
            }
        } else {
            while (blank != end && *blank != ' ') {
                ++blank;
            }
        }
        if (blank == end) {
            break;
        }
        if (!evaluation.Apply(std::string_view(start, static_cast<std::size_t>(blank - start)))) {
            sngResult = kFailureSentinel;
            bolFailureExit = true;
            return true;
        }
        start = blank + 1;
    }
    Cls13& stack = evaluation.Stack();
    if (stack.StackSize() <= 0) {
        return false;
    }
    sngResult = ToSingle(stack.PopWith([](const auto& v) { return Widen(v); }));
    return true;
}

} // namespace tallywick
