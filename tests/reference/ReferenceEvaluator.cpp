// The evaluator's rules, written out plainly: each token is matched against the known tokens in
// their order, each step checked as it is made, and nothing is made faster than it need be.

#include "tests/reference/ReferenceEvaluator.h"

#include "engine/Cls6.h"
#include "engine/FunctionTable.h"
#include "engine/MessageBox.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

namespace tallywick::reference {
namespace {

// The program's error numbers, as they are raised.
constexpr auto kBadToken = static_cast<std::int32_t>(0x800403EAu);
// Raised by Pop when a token needs more operands than the stack holds; for example "+ " on its own
// pops from an empty stack.
constexpr auto kPopOnEmpty = static_cast<std::int32_t>(0x800403F3u);

// The sentinel of a domain failure: the 32-bit float nearest to 0.12345.
constexpr std::uint32_t kSentinelBits = 0x3DFCD35Bu;

// The function tokens in the order in which they are tried.
constexpr std::string_view kFunctionTokens[] = {
    "SIN",  "COS",   "LOG",  "EXP",   "ABS",   "ATAN",  "INT",   "RND",   "SQR",    "TAN",
    "SEC",  "CSEC",  "CTAN", "ASIN",  "ACOS",  "ASEC",  "ACSEC", "ACTAN", "SINH",   "COSH",
    "TANH", "CTANH", "SECH", "CSECH", "ASINH", "ACOSH", "ATANH", "ASECH", "ACSECH", "ACTANH",
};
// The assert checks only the count. FunctionOf still looks up each listed name in kFunctions, and
// a name that is not found there falls through to the bad-token error.
static_assert(std::size(kFunctionTokens) == kFunctions.size(), "the model knows every function");

using Item = std::variant<std::int16_t, float, double>;

// An evaluation that ended before the end of the text.
struct Ended {
    // Thrown from any step inside Machine and caught only in Evaluate, so one throw ends the whole
    // run with the evaluation it carries.
    Evaluation evaluation;
};

// Records only the kind, which is the same form that EvaluateWithEngine records when the engine
// throws an ArithmeticError.
[[noreturn]] void Raise(ArithmeticError::Kind kind) {
    Evaluation e;
    e.kind = Evaluation::Kind::Arithmetic;
    e.arithmetic = kind;
    throw Ended{e};
}

[[noreturn]] void RaiseProgramError(std::int32_t number, std::string description) {
    Evaluation e;
    e.kind = Evaluation::Kind::Program;
    e.number = number;
    e.description = std::move(description);
    throw Ended{e};
}

// Division by zero, a negative base to a fractional power, and a function with no result all end
// here. The value carries the sentinel's exact bits, which operator== compares bit for bit.
[[noreturn]] void FailureExit() {
    Evaluation e;
    e.kind = Evaluation::Kind::Failure;
    e.value = std::bit_cast<float>(kSentinelBits);
    throw Ended{e};
}

// Every step's result must be finite.
double Check(double v) {
    // NaN counts as an invalid operation and either infinity as an overflow; for example 1e308 *
    // 10 gives inf and raises Overflow.
    if (std::isnan(v)) {
        Raise(ArithmeticError::Kind::InvalidOperation);
    }
    if (std::isinf(v)) {
        Raise(ArithmeticError::Kind::Overflow);
    }
    return v;
}

double AsDouble(const Item& item) {
    // An int16, a float and a double all convert to double exactly, so every step works in double
    // whatever type the operands were pushed as.
    return std::visit([](auto v) { return static_cast<double>(v); }, item);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The longest leading run of digits with at most one "." in it, read as a decimal number.
double ReadNumber(std::string_view token) {
    // The scan stops at a second point or any other character, so "12.5.3" reads as 12.5 and ".5"
    // as 0.5. A token with no digits, such as "." or ",", reads as 0.
    std::size_t length = 0;
    bool point = false;
    bool digits = false;
    for (; length < token.size(); ++length) {
        const char c = token[length];
        if (IsDigit(c)) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) {
        return 0.0;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + length, value);
    // The digits decide the out-of-range case. A "1" followed by 400 zeros has a nonzero digit
    // before the point and raises Overflow. ".000…1" stops the loop at once and reads as 0.
    if (error == std::errc::result_out_of_range) {
        // Beyond the range when a nonzero digit stands before the point; else too small.
        for (std::size_t i = 0; i < length && token[i] != '.'; ++i) {
            if (token[i] != '0') {
                Raise(ArithmeticError::Kind::Overflow);
            }
        }
        return 0.0;
    }
    return value;
}

// The final value as a 32-bit float: whatever lies beyond the largest one does not fit.
float ToSingle(double v) {
    // A finite double can still be too large for a float: 10^39 passes Check as 1e39 but raises
    // Overflow here.
    if (std::isnan(v)) {
        Raise(ArithmeticError::Kind::InvalidOperation);
    }
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        Raise(ArithmeticError::Kind::Overflow);
    }
    return static_cast<float>(v);
}

// Applies one token at a time to a stack of tagged items. Token may throw Ended from any step, and
// End reads the top item once the text is used up.
class Machine {
public:
    Machine(bool degree, float x) : degree_(degree), x_(x) {}

    // The tests run in this order, so a token that starts with a digit, '.' or ',' is always a
    // number, even "1SIN", which pushes 1. XX and (-) are reached only after no function name
    // matches.
    void Token(std::string_view token) {
        // An empty token, as between two blanks, pushes 0 through ReadNumber.
        if (token.empty() || std::string_view("1234567890.,").find(token[0]) != token.npos) {
            stack_.emplace_back(ReadNumber(token));
        } else if (token.size() == 1 && std::string_view("+-*/^").find(token[0]) != token.npos) {
            Binary(token[0]);
        } else if (const auto id = FunctionOf(token)) {
            Function(*id);
        } else if (token == "XX") {
            stack_.emplace_back(x_);
        } else if (token == "(-)") {
            stack_.push_back(Negation(Pop()));
        } else {
            RaiseProgramError(kBadToken, "Bad token in Evaluate: " + std::string(token));
        }
    }

    // An empty stack leaves NoValue. Items under the top are ignored, so "1 2 " ends with the
    // value 2.
    Evaluation End() {
        Evaluation e;
        if (!stack_.empty()) {
            e.kind = Evaluation::Kind::Value;
            e.value = ToSingle(AsDouble(Pop()));
        }
        return e;
    }

private:
    Item Pop() {
        if (stack_.empty()) {
            RaiseProgramError(kPopOnEmpty, "Pop method invoked on empty stack");
        }
        Item item = stack_.back();
        stack_.pop_back();
        return item;
    }

    // b is popped before a, so "8 2 / " divides 8 by 2 and "8 2 - " gives 6.
    void Binary(char op) {
        const double b = AsDouble(Pop());
        const double a = AsDouble(Pop());
        switch (op) {
        case '+':
            stack_.emplace_back(Check(a + b));
            break;
        case '-':
            stack_.emplace_back(Check(a - b));
            break;
        case '*':
            stack_.emplace_back(Check(a * b));
            break;
        case '/':
            // Any zero divisor is a failure exit, even for 0/0, before the division can produce an
            // infinity or a NaN.
            if (b == 0) {
                FailureExit();
            }
            stack_.emplace_back(Check(a / b));
            break;
        default:
            // An exponent of 0 gives the int16 1 even for 0^0. A negative base with a fractional
            // exponent fails, so (-8)^(1/3) is a failure exit while (-2)^3 goes to pow and gives
            // -8.
            if (b == 0) {
                stack_.emplace_back(std::int16_t{1});
            } else if (a < 0 && b != std::floor(b)) {
                FailureExit();
            } else {
                stack_.emplace_back(Check(std::pow(a, b)));
            }
        }
    }

    // Keeps the operand's type. The int16 minimum has no int16 negation and raises Overflow, and a
    // float is checked for finiteness before it is negated.
    static Item Negation(const Item& item) {
        if (const auto* i = std::get_if<std::int16_t>(&item)) {
            if (*i == std::numeric_limits<std::int16_t>::min()) {
                Raise(ArithmeticError::Kind::Overflow);
            }
            return static_cast<std::int16_t>(-*i);
        }
        if (const auto* f = std::get_if<float>(&item)) {
            Check(static_cast<double>(*f));
            return -*f;
        }
        return Check(-std::get<double>(item));
    }

    // The engine's row for a known token, found by its name, not by the engine's name lookup.
    static std::optional<FunctionId> FunctionOf(std::string_view token) {
        for (const std::string_view known : kFunctionTokens) {
            if (token != known) {
                continue;
            }
            for (std::size_t row = 0; row < kFunctions.size(); ++row) {
                if (kFunctions[row].name == known) {
                    return static_cast<FunctionId>(row);
                }
            }
        }
        return std::nullopt;
    }

    // An ArithmeticError from ApplyFunction becomes an Ended evaluation, and an empty result is a
    // failure exit. Any other result is pushed in the type the function gave, after a non-int16
    // one is checked as finite.
    void Function(FunctionId id) {
        const double x = AsDouble(Pop());
        std::optional<TaggedValue> result;
        try {
            result = ApplyFunction(id, x, degree_);
        } catch (const ArithmeticError& error) {
            Raise(error.GetKind());
        }
        if (!result) {
            FailureExit();
        }
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    Raise(ArithmeticError::Kind::InvalidOperation); // no function gives text
                } else {
                    if constexpr (!std::is_same_v<T, std::int16_t>) {
                        Check(static_cast<double>(v));
                    }
                    stack_.emplace_back(v);
                }
            },
            *result);
    }

    std::vector<Item> stack_;
    bool degree_;
    float x_;
};

// Gives the engine a message box that shows nothing, so EvaluateWithEngine runs without opening a
// window.
class NoBox final : public MessageBox {
public:
    void Show(const std::string&, const std::string&, MessageIcon) override {}
};

} // namespace

// Only the fields that belong to the kind are compared. For Value and Failure the float's bits are
// compared, so 0 and -0 differ, and two NaNs are equal only when their bits match.
bool Evaluation::operator==(const Evaluation& other) const {
    if (kind != other.kind) {
        return false;
    }
    switch (kind) {
    case Kind::Value:
    case Kind::Failure:
        return std::bit_cast<std::uint32_t>(value) == std::bit_cast<std::uint32_t>(other.value);
    case Kind::Arithmetic:
        return arithmetic == other.arithmetic;
    case Kind::Program:
        return number == other.number && description == other.description;
    case Kind::NoValue:
        return true;
    }
    return false;
}

std::ostream& operator<<(std::ostream& out, const Evaluation& e) {
    switch (e.kind) {
    case Evaluation::Kind::NoValue:
        return out << "no value";
    case Evaluation::Kind::Value:
        // std::dec is restored after the bits so that later integers on the same stream print in
        // decimal.
        return out << "value " << e.value << " (bits 0x" << std::hex
                   << std::bit_cast<std::uint32_t>(e.value) << std::dec << ")";
    case Evaluation::Kind::Failure:
        return out << "failure exit";
    case Evaluation::Kind::Arithmetic:
        return out << "arithmetic error " << ArithmeticError::DescriptionOf(e.arithmetic);
    case Evaluation::Kind::Program:
        return out << "error " << e.number << " '" << e.description << "'";
    }
    return out;
}

Evaluation Evaluate(std::string_view postfix, bool degree, float x) {
    Machine machine(degree, x);
    try {
        // Only tokens followed by a blank count.
        for (std::size_t start = 0, blank; (blank = postfix.find(' ', start)) != postfix.npos;
             start = blank + 1) {
            // A final token with no blank after it is never read, so "2 3 +" pushes 2 and 3 and
            // ends with 3.
            machine.Token(postfix.substr(start, blank - start));
        }
        return machine.End();
    } catch (const Ended& ended) {
        return ended.evaluation;
    }
}

Evaluation EvaluateWithEngine(std::string_view postfix, bool degree, float x) {
    NoBox box;
    Cls6 engine(box);
    Evaluation e;
    float result = 0;
    bool failureExit = false;
    try {
        // A false return leaves NoValue. A true return with failureExit set is recorded as Failure
        // with the engine's value, so its sentinel bits are compared with the model's.
        if (engine.DoEvaluate(postfix, degree, result, x, failureExit)) {
            e.kind = failureExit ? Evaluation::Kind::Failure : Evaluation::Kind::Value;
            e.value = result;
        }
    } catch (const ArithmeticError& error) {
        e.kind = Evaluation::Kind::Arithmetic;
        e.arithmetic = error.GetKind();
    } catch (const ProgramError& error) {
        e.kind = Evaluation::Kind::Program;
        e.number = error.Number();
        e.description = error.Description();
    }
    return e;
}

// Splits the text the same way Evaluate does, so a trailing "RND" with no blank after it, which is
// never evaluated, does not count.
bool DrawsRandomNumber(std::string_view postfix) {
    for (std::size_t start = 0, blank; (blank = postfix.find(' ', start)) != postfix.npos;
         start = blank + 1) {
        if (postfix.substr(start, blank - start) == "RND") {
            return true;
        }
    }
    return false;
}

} // namespace tallywick::reference
