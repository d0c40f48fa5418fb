// The converter's rules, step by step: each character is judged by its class and the state, a
// binary operator pops what binds at least as tightly, and the first fault ends the pass.

#include "tests/reference/ReferenceConverter.h"

#include "engine/FunctionTable.h"

#include <iterator>
#include <limits>
#include <vector>

namespace tallywick::reference {
namespace {

// Start holds before any token, and after an opening parenthesis at the start. AfterSign follows a
// binary + or - or a unary sign and refuses another sign. AfterFunction demands an opening
// parenthesis next.
enum class State { Start, AfterOperand, AfterOperator, AfterSign, AfterFunction };

// Only membership in this list matters, not its order.
constexpr std::string_view kFunctionNames[] = {
    "SIN",   "COS",   "TAN",  "SEC",   "CSEC",  "CTAN",  "ASIN",  "ACOS",  "ATAN",   "ASEC",
    "ACSEC", "ACTAN", "LOG",  "EXP",   "ABS",   "INT",   "RND",   "SQR",   "SINH",   "COSH",
    "TANH",  "CTANH", "SECH", "CSECH", "ASINH", "ACOSH", "ATANH", "ASECH", "ACSECH", "ACTANH",
};
// Only the count is taken from the engine: a function added there must be added here too.
static_assert(std::size(kFunctionNames) == kFunctions.size(), "the model knows every function");

bool IsFunctionName(std::string_view name) {
    for (const std::string_view f : kFunctionNames) {
        if (f == name) {
            return true;
        }
    }
    return false;
}

// Unary minus binds looser than ^, so "-2^2" becomes "2 2 ^ (-)".
int GetPrecedence(const std::string& item) {
    if (item == "+" || item == "-") {
        return 1;
    }
    if (item == "*" || item == "/") {
        return 2;
    }
    if (item == "(-)") {
        return 3;
    }
    if (item == "^") {
        return 4;
    }
    // Function names rank highest, so an operator pops them. An opening parenthesis and anything
    // else rank 0, so the popping loop stops at a parenthesis.
    return IsFunctionName(item) ? 5 : 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsNumberStart(char c) {
    return IsDigit(c) || c == '.' || c == ',';
}

constexpr std::string_view kLowerLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kUpperLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Letters of either case and the underscore make up a name; a digit ends it.
bool IsNameCharacter(char c) {
    return c == '_' || kLowerLetters.find(c) != std::string_view::npos ||
           kUpperLetters.find(c) != std::string_view::npos;
}

char UpperCase(char c) {
    const std::size_t letter = kLowerLetters.find(c);
    return letter == std::string_view::npos ? c : kUpperLetters[letter];
}

bool IsOperator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

class Pass {
public:
    explicit Pass(std::string_view text) : text_(text) {}

    Conversion Run() {
        // On a fault the result is returned as it stands: the postfix written so far, with the
        // message and position.
        for (pos_ = 0; pos_ < text_.size(); ++pos_) {
            if (!Character(text_[pos_])) {
                return result_;
            }
        }
        // Text-end faults point at the last character, counted from 1. For empty text no check
        // fires, and the result is empty with no fault.
        mark_ = text_.size();
        if (state_ == State::AfterOperator || state_ == State::AfterSign ||
            state_ == State::AfterFunction) {
            return Fault("Operand expected");
        }
        if (open_ > 0) {
            return Fault("Closing parenthesis expected");
        }
        // Remaining operators and functions drain from the top of the stack.
        while (!stack_.empty()) {
            Append(PopItem());
        }
        return result_;
    }

private:
    // False once a fault has been found.
    bool Character(char c) {
        if (c == '(') {
            if (state_ == State::AfterOperand) {
                return Fail("Operator expected");
            }
            stack_.emplace_back("(");
            ++open_;
            // Keeping Start here means text that ends right after a leading "(" reports the
            // missing closing parenthesis instead of a missing operand.
            Accept(state_ == State::Start ? State::Start : State::AfterOperator);
            return true;
        }
        if (c == ')') {
            if (state_ != State::AfterOperand) {
                return Fail("Operand expected");
            }
            if (open_ == 0) {
                return Fail("Closing parenthesis without matching open parenthesis");
            }
            // open_ > 0 guarantees a matching "(" is on the stack. It is dropped, while a function
            // name below it stays to be popped later.
            for (std::string item = PopItem(); item != "("; item = PopItem()) {
                Append(item);
            }
            --open_;
            Accept(State::AfterOperand);
            return true;
        }
        if (IsOperator(c)) {
            return Operator(c);
        }
        if (IsNumberStart(c)) {
            return Number();
        }
        if (IsNameCharacter(c)) {
            return Name();
        }
        // Spaces and control characters are skipped, but they still end a number or name, so "1 2"
        // faults with "Operator expected".
        if (static_cast<unsigned char>(c) <= 32) {
            return true;
        }
        return Fail("Unexpected character encountered");
    }

    bool Operator(char c) {
        const std::string op(1, c);
        if (state_ == State::AfterOperand) {
            // Equal precedence pops too, so operators of one level, ^ included, group from the
            // left: "2^3^2" gives "2 3 ^ 2 ^".
            while (!stack_.empty() && GetPrecedence(stack_.back()) >= GetPrecedence(op)) {
                Append(PopItem());
            }
            stack_.push_back(op);
            // After a binary + or -, a sign is refused: "1+-2" faults at the minus, while "1*-2"
            // negates 2.
            Accept(c == '+' || c == '-' ? State::AfterSign : State::AfterOperator);
            return true;
        }
        // Outside AfterOperand only a sign may come, read as unary, and a sign directly after a
        // sign faults.
        if (state_ == State::AfterSign || (c != '+' && c != '-')) {
            return Fail("Operand expected");
        }
        // A unary plus leaves no token.
        if (c == '-') {
            stack_.emplace_back("(-)");
        }
        Accept(State::AfterSign);
        return true;
    }

    bool Number() {
        if (state_ == State::AfterOperand) {
            return Fail("Operator expected");
        }
        const std::size_t first = pos_;
        bool point = false;
        std::size_t end = first;
        // A comma counts as a decimal point like a period. A second separator of either kind
        // faults, and the number is copied to the postfix as typed.
        for (; end < text_.size() && IsNumberStart(text_[end]); ++end) {
            if (!IsDigit(text_[end])) {
                if (point) {
                    return Fail("Operand contains multiple decimal points");
                }
                point = true;
            }
        }
        pos_ = end - 1;
        // For example, in "SIN 25" the number ends at index 5, so its fault names character 5.
        mark_ = pos_ < 1 ? 1 : pos_; // the last character's position minus 1
        const std::string_view number = text_.substr(first, end - first);
        // A lone separator is tested before the function check, so "SIN ." reports "Invalid
        // operand".
        if (number == "." || number == ",") {
            return Fail("Invalid operand");
        }
        if (state_ == State::AfterFunction) {
            return Fail("Open parenthesis expected");
        }
        result_.postfix += number;
        result_.postfix += ' ';
        state_ = State::AfterOperand;
        return true;
    }

    // Reads the name, which starts here, and leaves the position on its last character.
    bool Name() {
        // In "2 X" the name starts at index 2, giving firstPosition 3 and a fault at character 2.
        const std::size_t firstPosition = pos_ + 1; // counted from 1, as the box counts
        std::string typed;
        while (pos_ < text_.size() && IsNameCharacter(text_[pos_])) {
            typed += text_[pos_];
            ++pos_;
        }
        --pos_;
        mark_ = firstPosition - 1 < 1 ? 1 : firstPosition - 1;
        if (state_ == State::AfterOperand) {
            return Fail("Operator expected");
        }
        std::string upper;
        for (const char c : typed) {
            upper += UpperCase(c);
        }
        // Names match in any case, and a lone x or X becomes the variable token XX. Digits end a
        // name, so "X2" faults with "Operator expected".
        if (IsFunctionName(upper)) {
            stack_.push_back(upper);
            state_ = State::AfterFunction;
        } else if (upper == "X") {
            result_.postfix += "XX ";
            state_ = State::AfterOperand;
        } else {
            // The message quotes the name as typed, not upper-cased.
            return Fail("Undefined symbol : '" + typed + "'");
        }
        return true;
    }

    void Accept(State next) {
        // The mark names the current character counted from 1.
        mark_ = pos_ + 1;
        state_ = next;
    }

    std::string PopItem() {
        std::string item = stack_.back();
        stack_.pop_back();
        return item;
    }

    void Append(const std::string& token) {
        result_.postfix += token;
        result_.postfix += ' ';
    }

    Conversion Fault(std::string message) {
        Fail(std::move(message));
        return result_;
    }

    // Only the first fault is kept, because a false return stops Run. The position is capped at
    // the largest 32-bit int.
    bool Fail(std::string message) {
        constexpr auto kLargest =
            static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
        result_.position = static_cast<std::int32_t>(mark_ < kLargest ? mark_ : kLargest);
        result_.message = std::move(message);
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t mark_ = 1;
    std::size_t open_ = 0;
    State state_ = State::Start;
    std::vector<std::string> stack_;
    Conversion result_;
};

} // namespace

std::string Conversion::BoxText() const {
    return "Character " + std::to_string(position) + ":  " + message;
}

Conversion Convert(std::string_view expression) {
    return Pass(expression).Run();
}

} // namespace tallywick::reference
