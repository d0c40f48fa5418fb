// Postfix evaluation: tokens separated by single blanks, operands on a value stack.

#include "engine/Arithmetic.h"
#include "engine/Cls13.h"
#include "engine/Cls6.h"
#include "engine/FunctionNames.h"
#include "engine/OperatorTable.h"
#include "engine/PostfixTokens.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

namespace tallywick {

namespace {

// Exact powers of ten: every one up to 10^22 is a double.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

constexpr bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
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

    // The run's arithmetic keeps the operand stack in registers (engine/README.md, rule 1); the
    // other steps use the stack itself, with the run paused.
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
        const int row = OperatorOf(c);
        if (row < 0) {
            return Outcome::NotApplied;
        }
        const Outcome outcome = ArithmeticOnDoubles(stack, c);
        if (outcome != Outcome::NotApplied) {
            return outcome;
        }
        return Aside(stack,
                     [&] {
                         return BinaryBeyondDoubles(c, kOperators[static_cast<std::size_t>(row)]);
                     })
                   ? Outcome::Done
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
    template <OperatorRule Rule>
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

    // An operator whose result of two 64-bit floats is always one, when both operands are, the
    // commonest case; the second may be a digit not yet pushed. Inlined into the loop by force.
    [[gnu::always_inline]] static Outcome
    ArithmeticOnDoubles(Stack& stack, char op, std::optional<int> digit = std::nullopt) {
        return OnDoubles<false>(stack, op, digit, std::make_index_sequence<kOperatorCount>());
    }

    // The row of op on two 64-bit floats in place, with the row's rule inlined: one test per
    // row, inlined by force as the switch it stands for. The rows whose zero right operand gives
    // an integer only WithZeroRule, when the caller has seen that operand is not zero.
    template <bool WithZeroRule, std::size_t... Row>
    [[gnu::always_inline]] static Outcome OnDoubles(Stack& stack, char op, std::optional<int> digit,
                                                    std::index_sequence<Row...>) {
        Outcome outcome = Outcome::NotApplied;
        static_cast<void>(
            ((op == kOperators[Row].symbol && (WithZeroRule || !kOperators[Row].zeroGivesOne) &&
              (outcome = CombineDoubles<kOperators[Row].apply>(stack, digit), true)) ||
             ...));
        return outcome;
    }

    // An operator that ArithmeticOnDoubles left: one whose zero right operand gives the integer
    // 1, or operands of other kinds. False on a domain failure.
    bool BinaryBeyondDoubles(char op, const OperatorRow& row) {
        double base = 0;
        double exponent = 0;
        if (row.zeroGivesOne && stack_.TopDoubles(base, exponent) && exponent != 0) {
            Stack doubles(stack_);
            return OnDoubles<true>(doubles, op, std::nullopt,
                                   std::make_index_sequence<kOperatorCount>()) == Outcome::Done;
        }
        const double b = PopOperand();
        const double a = PopOperand();
        if (row.zeroGivesOne && b == 0) {
            stack_.Push(std::int16_t{1});
            return true;
        }
        const std::optional<double> value = row.apply(a, b);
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
