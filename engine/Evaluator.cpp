// Postfix evaluation: tokens separated by single blanks, operands on a value stack.

#include "engine/Arithmetic.h"
#include "engine/Cls13.h"
#include "engine/Cls6.h"
#include "engine/FunctionNames.h"
#include "engine/PostfixTokens.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <exception>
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

// A final value beyond FLT_MAX does not fit a 32-bit float, even where it would round to it.
float ToSingle(double value) {
    if (std::isnan(value)) {
        throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
    }
    if (std::fabs(value) > static_cast<double>(FLT_MAX)) {
        throw ArithmeticError(ArithmeticError::Kind::Overflow);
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

// The rules of the binary operators on 64-bit floats, shared by the fast path on the stack and
// the general one. A sum, difference or product has no domain to leave and gives the value;
// a quotient and a power give nothing on a domain failure.
double Add(double a, double b) {
    return Checked(a + b);
}
double Subtract(double a, double b) {
    return Checked(a - b);
}
double Multiply(double a, double b) {
    return Checked(a * b);
}
std::optional<double> Divide(double a, double b) {
    if (b == 0) { // -0 too
        return std::nullopt;
    }
    return Checked(a / b);
}

// Whether base * base is exact: a significand of at most 26 bits squares to at most 52, and a
// magnitude from 2^-500 to 2^500 keeps the square a normal double. The library's pow is within
// a fraction of a unit in the last place of the true value, so it gives that very double too.
bool SquaresExactly(double base) noexcept {
    const double magnitude = std::fabs(base);
    constexpr std::uint64_t kLast27Bits = (std::uint64_t{1} << 27) - 1; // of 52 after the first
    return magnitude >= 0x1p-500 && magnitude <= 0x1p500 &&
           (std::bit_cast<std::uint64_t>(base) & kLast27Bits) == 0;
}

// A zero exponent gives the 16-bit integer 1, whatever the base; the caller handles it.
std::optional<double> RaiseByNonzero(double base, double exponent) {
    if (exponent == 2 && SquaresExactly(base)) {
        return base * base; // the commonest power, a sixth of a short press through pow
    }
    if (base < 0 && exponent != std::floor(exponent)) {
        return std::nullopt;
    }
    // A zero base with a negative exponent gives infinity, which Checked reports as overflow.
    return Checked(std::pow(base, exponent));
}

std::optional<double> Combine(char op, double a, double b) {
    switch (op) {
    case '+':
        return Add(a, b);
    case '-':
        return Subtract(a, b);
    case '*':
        return Multiply(a, b);
    case '/':
        return Divide(a, b);
    default:
        return RaiseByNonzero(a, b);
    }
}

constexpr bool StartsNumber(char c) noexcept {
    return IsDigit(c) || c == '.' || c == ',';
}

class Evaluation {
public:
    Evaluation(bool degree, float x) : degree_(degree), x_(x) {}

    // Only tokens followed by a blank are evaluated; text after the last blank is ignored.
    // False when a domain failure ended the run. Tokens are short, so a plain scan finds the
    // blank sooner than a library search, and a one-character token needs none.
    bool Run(std::string_view text) {
        Stack stack(stack_);
        const char* const end = text.data() + text.size();
        for (const char* start = text.data(); start != end;) {
            // A lone digit and the one-character token after it, such as "3 * ": a digit and
            // an operator in a row, the commonest pair, combined without pushing the digit.
            if (end - start >= 4 && IsDigit(start[0]) && start[1] == ' ' && start[3] == ' ') {
                const Outcome outcome = ArithmeticOnDoubles(stack, start[2], start[0] - '0');
                if (outcome == Outcome::DomainFailure) {
                    return false;
                }
                if (outcome == Outcome::Done) {
                    start += 4;
                    continue;
                }
            }
            const char* blank = start;
            if (*start != ' ' && end - start >= 2 && start[1] == ' ') {
                ++blank;
                const Outcome outcome = ApplyOneCharacter(stack, *start);
                if (outcome == Outcome::DomainFailure) {
                    return false;
                }
                if (outcome == Outcome::Done) {
                    start = blank + 1;
                    continue;
                }
            } else {
                while (blank != end && *blank != ' ') {
                    ++blank;
                }
                if (blank == end) {
                    break;
                }
            }
            if (!Aside(stack, [&] {
                    return Apply(std::string_view(start, static_cast<std::size_t>(blank - start)));
                })) {
                return false;
            }
            start = blank + 1;
        }
        return true;
    }

    // One token that its blank follows, as Run would take it from a text: only a token longer
    // than the writer's block comes alone, and only a number can be that long, which Run
    // would hand to Apply too.
    bool RunToken(std::string_view token) { return Apply(token); }

    // How the evaluation ends: after a domain failure, with the failure sentinel; otherwise
    // with the top value as a 32-bit float, and false when the run left none.
    bool Result(bool failed, float& sngResult) {
        if (failed) {
            sngResult = kFailureSentinel;
            return true;
        }
        if (stack_.StackSize() <= 0) {
            return false;
        }
        sngResult = ToSingle(PopOperand());
        return true;
    }

private:
    enum class Outcome : std::uint8_t { NotApplied, Done, DomainFailure };

    // The run's arithmetic keeps the operand stack in registers; the other steps use the stack
    // itself, with the run paused.
    using Stack = Cls13::Run<double>;

    // A step of the general path, which uses the stack itself: false on a domain failure.
    template <typename Step> static bool Aside(Stack& stack, Step&& step) {
        stack.Pause();
        const bool applied = step();
        stack.Resume();
        return applied;
    }

    // A lone digit or an operator, the commonest tokens, small enough to inline into the loop;
    // NotApplied for any other character.
    Outcome ApplyOneCharacter(Stack& stack, char c) {
        if (IsDigit(c)) {
            stack.Push(static_cast<double>(c - '0'));
            return Outcome::Done;
        }
        if (!IsOperator(c)) {
            return Outcome::NotApplied;
        }
        const Outcome outcome = ArithmeticOnDoubles(stack, c);
        if (outcome != Outcome::NotApplied) {
            return outcome;
        }
        return Aside(stack, [&] { return BinaryBeyondDoubles(c); }) ? Outcome::Done
                                                                    : Outcome::DomainFailure;
    }

    // Any other token; false when it hit a domain failure. A token that begins like a number is
    // one, whatever follows; the empty token reads as 0. The other known tokens are all different,
    // so the order in which they are tried only decides how fast the common ones are found.
    bool Apply(std::string_view token) {
        if (token.empty() || StartsNumber(token[0])) {
            stack_.Push(ReadNumber(token));
            return true;
        }
        if (token == kUnaryMinusToken) {
            NegateTop();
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

    // The unary minus keeps the kind of its operand.
    void NegateTop() {
        if (stack_.MapDouble([](double v) { return Negated(v); })) {
            return;
        }
        // Nothing is pushed inside the visitor while the popped item may still be in use.
        std::visit([this](auto v) { stack_.Push(v); }, stack_.PopWith([](const auto& v) {
            return std::variant<std::int16_t, float, double>(Negated(v));
        }));
    }

    // A rule on the two top operands when both are 64-bit floats, combined in place; with a
    // digit, on the top operand and that digit, as if the digit had been pushed first.
    template <auto Rule>
    static Outcome CombineDoubles(Stack& stack, std::optional<int> digit = std::nullopt) {
        bool failed = false;
        const auto combine = [&failed](double a, double b) {
            const std::optional<double> value = Rule(a, b);
            failed = !value;
            return value ? *value : 0.0; // after a failure the stack is no longer read
        };
        const bool applied = digit ? stack.Map([&](double a) { return combine(a, *digit); })
                                   : stack.Combine(combine);
        if (!applied) {
            return Outcome::NotApplied;
        }
        return failed ? Outcome::DomainFailure : Outcome::Done;
    }

    // "+", "-", "*" or "/" when both operands are 64-bit floats, the commonest case; the second
    // may be a digit not yet pushed.
    static Outcome ArithmeticOnDoubles(Stack& stack, char op,
                                       std::optional<int> digit = std::nullopt) {
        switch (op) {
        case '+':
            return CombineDoubles<Add>(stack, digit);
        case '-':
            return CombineDoubles<Subtract>(stack, digit);
        case '*':
            return CombineDoubles<Multiply>(stack, digit);
        case '/':
            return CombineDoubles<Divide>(stack, digit);
        default:
            return Outcome::NotApplied;
        }
    }

    // "^", or an operator on operands of other kinds. False on a domain failure.
    bool BinaryBeyondDoubles(char op) {
        double base = 0;
        double exponent = 0;
        if (op == '^' && stack_.TopDoubles(base, exponent) && exponent != 0) {
            Stack doubles(stack_);
            return CombineDoubles<RaiseByNonzero>(doubles) == Outcome::Done;
        }
        const double b = PopOperand();
        const double a = PopOperand();
        if (op == '^' && b == 0) {
            stack_.Push(std::int16_t{1});
            return true;
        }
        const std::optional<double> value = Combine(op, a, b);
        if (!value) {
            return false;
        }
        stack_.Push(*value);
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

// Evaluates the converter's pieces as they come. The first error or domain failure ends the
// evaluation, and the converter goes on alone; an error is kept for the end, when the
// conversion has passed.
class EvaluatingSink final : public PostfixSink {
public:
    EvaluatingSink(bool degree, float x) : evaluation_(degree, x) {}

    void Append(std::string_view tokens) override {
        Evaluate([&] { return evaluation_.Run(tokens); });
    }
    void AppendToken(std::string_view token) override {
        Evaluate([&] { return evaluation_.RunToken(token); });
    }

    // What DoEvaluate gives on the whole text; raises the error the evaluation met.
    bool Finish(float& sngResult, bool& bolFailureExit) {
        if (error_) {
            std::rethrow_exception(error_);
        }
        bolFailureExit = failed_;
        return evaluation_.Result(failed_, sngResult);
    }

private:
    template <typename Step> void Evaluate(Step&& step) {
        if (failed_ || error_) {
            return;
        }
        try {
            failed_ = !step();
        } catch (...) {
            error_ = std::current_exception();
        }
    }

    Evaluation evaluation_;
    bool failed_ = false;
    std::exception_ptr error_;
};

} // namespace

std::int32_t Cls6::Calculate(std::string_view sExpression, bool bolDegree, float sngX,
                             float& sngResult, bool& bolHasValue, bool& bolFailureExit) {
    EvaluatingSink evaluation(bolDegree, sngX);
    const std::int32_t position = Convert(sExpression, evaluation);
    if (position == 0) {
        bolFailureExit = false;
        bolHasValue = evaluation.Finish(sngResult, bolFailureExit);
    }
    return position;
}

bool Cls6::DoEvaluate(std::string_view sExpression, bool bolDegree, float& sngResult, float sngX) {
    bool failureExit = false;
    return DoEvaluate(sExpression, bolDegree, sngResult, sngX, failureExit);
}

bool Cls6::DoEvaluate(std::string_view sExpression, bool bolDegree, float& sngResult, float sngX,
                      bool& bolFailureExit) {
    bolFailureExit = false;
    Evaluation evaluation(bolDegree, sngX);
    bolFailureExit = !evaluation.Run(sExpression);
    return evaluation.Result(bolFailureExit, sngResult);
}

} // namespace tallywick
