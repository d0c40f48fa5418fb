// Infix-to-postfix conversion: one left-to-right pass, a five-state expectation machine that
// validates the syntax, and an operator stack that orders operators by precedence. Nothing here
// recurses, so the depth of the parentheses costs stack items, not call frames.

#include "engine/Cls13.h"
#include "engine/Cls6.h"
#include "engine/FunctionNames.h"
#include "engine/OperatorTable.h"
#include "engine/PostfixTokens.h"
#include "engine/PostfixWriter.h"
#include "engine/SyntaxFault.h"

#include <array>
#include <limits>

namespace tallywick {
namespace {

// The states where a number may stand come first, so that one comparison tells them.
enum class State : std::uint8_t { Start, AfterOperator, AfterSign, AfterOperand, AfterFunction };

constexpr bool NumberMayStand(State state) noexcept {
    return state < State::AfterOperand;
}

enum class CharClass : std::uint8_t {
    Open,
    Close,
    SignOperator, // a binary operator that also stands as a sign
    Operator,     // any other binary operator
    NumberStart,
    NameStart,
    Blank,
    Other,
};

constexpr std::size_t kStateCount = 5;
constexpr std::size_t kClassCount = 8;

constexpr std::array<CharClass, 256> MakeClassTable() {
    std::array<CharClass, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        table[c] = c <= 32 ? CharClass::Blank : CharClass::Other;
    }
    for (char c = '0'; c <= '9'; ++c) {
        table[static_cast<unsigned char>(c)] = CharClass::NumberStart;
    }
    table['.'] = table[','] = CharClass::NumberStart;
    for (char c = 'A'; c <= 'Z'; ++c) {
        table[static_cast<unsigned char>(c)] = CharClass::NameStart;
        table[static_cast<unsigned char>(c - 'A' + 'a')] = CharClass::NameStart;
    }
    table['_'] = CharClass::NameStart;
    table['('] = CharClass::Open;
    table[')'] = CharClass::Close;
    for (const OperatorRow& row : kOperators) {
        table[static_cast<unsigned char>(row.symbol)] =
            row.sign == SignUse::None ? CharClass::Operator : CharClass::SignOperator;
    }
    return table;
}

constexpr std::array<CharClass, 256> kClassOf = MakeClassTable();

CharClass ClassOf(char c) noexcept {
    return kClassOf[static_cast<unsigned char>(c)];
}

constexpr bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

bool IsNameStart(char c) noexcept {
    return ClassOf(c) == CharClass::NameStart;
}

enum class Action : std::uint8_t {
    OpenParenthesis, // push "(", count it; the transition gives the next state
    CloseParenthesis,
    BinaryOperator,
    Sign, // the unary minus or nothing, as the operator's row says
    Number,
    Name,
    Skip,
    OperatorExpected,
    OperandExpected,
    UnexpectedCharacter,
};

struct Transition {
    Action action;
    State next = State::Start; // only read by OpenParenthesis
};

using A = Action;
using S = State;

// Rows follow State, columns follow CharClass.
// clang-format off
constexpr Transition kTransitions[kStateCount][kClassCount] = {
    //                   "("                                     ")"                    "+" "-"                "*" "/" "^"            number                 name       blank      other
    /* Start         */ {{A::OpenParenthesis, S::Start},         {A::OperandExpected},  {A::Sign},             {A::OperandExpected},  {A::Number},           {A::Name}, {A::Skip}, {A::UnexpectedCharacter}},
    /* AfterOperator */ {{A::OpenParenthesis, S::AfterOperator}, {A::OperandExpected},  {A::Sign},             {A::OperandExpected},  {A::Number},           {A::Name}, {A::Skip}, {A::UnexpectedCharacter}},
    /* AfterSign     */ {{A::OpenParenthesis, S::AfterOperator}, {A::OperandExpected},  {A::OperandExpected},  {A::OperandExpected},  {A::Number},           {A::Name}, {A::Skip}, {A::UnexpectedCharacter}},
    /* AfterOperand  */ {{A::OperatorExpected},                  {A::CloseParenthesis}, {A::BinaryOperator},   {A::BinaryOperator},   {A::OperatorExpected}, {A::Name}, {A::Skip}, {A::UnexpectedCharacter}},
    /* AfterFunction */ {{A::OpenParenthesis, S::AfterOperator}, {A::OperandExpected},  {A::Sign},             {A::OperandExpected},  {A::Number},           {A::Name}, {A::Skip}, {A::UnexpectedCharacter}},
};
// clang-format on
// A "(" at the start keeps the start state, so "((1))" is as valid as "1". After an operand
// there is no implied multiplication: "(" and a number are faults. Two operator characters in a
// row are never accepted, but a sign may stand between a function name and its operand.

const Transition& TransitionFor(State state, CharClass cls) noexcept {
    return kTransitions[static_cast<std::size_t>(state)][static_cast<std::size_t>(cls)];
}

// What the operator stack holds: a small code per item, whose precedence and postfix token are
// read from tables. The binary operators' codes follow "(" in the order of kOperators; function
// codes follow the unary minus, in the order of kFunctions; then come the codes of a function
// and its "(" in one, which the function's own code replaces at the ")".
enum Item : std::int16_t {
    OpenItem,
    FirstOperatorItem,
    UnaryMinusItem = FirstOperatorItem + static_cast<int>(kOperatorCount),
    FirstFunctionItem,
    FirstFunctionOpenItem = FirstFunctionItem + static_cast<int>(kFunctionCount),
};

// The signs' items come first among the operators' (kSignOperatorCount).
constexpr auto kLastSignItem =
    static_cast<std::int16_t>(FirstOperatorItem + kSignOperatorCount - 1);

// A "(" or a function and its "(", the items that only a ")" takes off the stack. Several of
// one code with nothing between them, as deep parentheses or a function nested in itself push
// them, are one item: the code for one, and kOpenRunStep less for each one more, down to
// kLowestRunItem. The item's low byte is its code, so that the tables read a run as its code.
constexpr std::int16_t kOpenRunStep = 256;
constexpr std::int16_t kLowestRunItem = std::numeric_limits<std::int16_t>::min();

constexpr std::uint8_t CodeOf(std::int16_t item) noexcept {
    return static_cast<std::uint8_t>(item);
}

// A function's item and the code of the function with its "(".
constexpr std::int16_t OpeningOf(std::int16_t function) noexcept {
    return static_cast<std::int16_t>(function - FirstFunctionItem + FirstFunctionOpenItem);
}
constexpr std::int16_t FunctionOf(std::uint8_t opening) noexcept {
    return static_cast<std::int16_t>(opening - FirstFunctionOpenItem + FirstFunctionItem);
}

constexpr std::size_t kItemCount = FirstFunctionOpenItem + kFunctionCount;

// The postfix token of every item, ready to copy.
constexpr std::array<PaddedToken, kItemCount> MakeItemTokens() {
    std::array<PaddedToken, kItemCount> tokens{};
    tokens[OpenItem] = PaddedToken("(");
    for (std::size_t i = 0; i < kOperatorCount; ++i) {
        tokens[FirstOperatorItem + i] = PaddedToken(std::string_view(&kOperators[i].symbol, 1));
    }
    tokens[UnaryMinusItem] = PaddedToken(kUnaryMinusToken);
    for (std::size_t i = 0; i < kFunctions.size(); ++i) {
        tokens[FirstFunctionItem + i] = PaddedToken(kFunctions[i].name);
        tokens[FirstFunctionOpenItem + i] = tokens[OpenItem]; // never written, as a "("
    }
    return tokens;
}

constexpr std::array<PaddedToken, kItemCount> kItemTokens = MakeItemTokens();

// The precedence of every item, so that a comparison costs one load; indexed by the item's
// code, its low byte.
constexpr std::array<Precedence, 256> MakeItemPrecedences() {
    static_assert(kItemCount <= 256, "an item's low byte names it");
    std::array<Precedence, 256> precedences{};
    for (std::size_t i = 0; i < kItemCount; ++i) {
        precedences[i] = i < FirstOperatorItem       ? Precedence::Parenthesis
                         : i < UnaryMinusItem        ? kOperators[i - FirstOperatorItem].precedence
                         : i < FirstFunctionItem     ? Precedence::Negation
                         : i < FirstFunctionOpenItem ? Precedence::Function
                                                     : Precedence::Parenthesis;
    }
    return precedences;
}

constexpr std::array<Precedence, 256> kItemPrecedences = MakeItemPrecedences();

constexpr Precedence GetPrecedence(std::int16_t item) noexcept {
    return kItemPrecedences[CodeOf(item)];
}

// The item of every binary operator character; -1 for any other character.
constexpr std::array<std::int8_t, 256> MakeBinaryItems() {
    std::array<std::int8_t, 256> items{};
    for (std::size_t c = 0; c < items.size(); ++c) {
        items[c] = kOperatorOf[c] < 0
                       ? std::int8_t{-1}
                       : static_cast<std::int8_t>(FirstOperatorItem + kOperatorOf[c]);
    }
    return items;
}

constexpr std::array<std::int8_t, 256> kBinaryItemOf = MakeBinaryItems();

constexpr Item BinaryItem(char op) noexcept {
    return static_cast<Item>(kBinaryItemOf[static_cast<unsigned char>(op)]);
}

constexpr std::size_t AtLeastOne(std::size_t n) noexcept {
    return n < 1 ? 1 : n;
}

// Where a conversion stands. Positions are 0-based indexes here; the mark is the 1-based
// character number that an error report names.
struct Scan {
    std::size_t pos = 0;
    std::size_t mark = 1;
    std::size_t openCount = 0; // "(" not yet closed
    State state = S::Start;
};

// One conversion. Where the pass stands, the operator stack's run and the postfix writer are
// locals (engine/README.md, rule 1).
class Conversion {
public:
    Conversion(std::string_view expression, PostfixSink& out) : text_(expression), out_(out) {}

    struct Fault {
        std::size_t mark;
        SyntaxFault fault;
        std::string_view symbol = {}; // the undefined name, a view into the expression
    };

    // Returns the first syntax error, if any. The sink has then had everything written so far.
    std::optional<Fault> Run() {
        Cls13::Run<std::int16_t> stack(stack_);
        PostfixWriter out(out_, block_);
        Scan scan;
        if (Pass(scan, stack, out)) {
            EndOfText(scan, stack, out);
        }
        out.Flush();
        return fault_;
    }

private:
    using Stack = Cls13::Run<std::int16_t>;

    // False once a fault has been found. Inlined into Run by force (engine/README.md, rule 1).
    [[gnu::always_inline]] bool Pass(Scan& scan, Stack& stack, PostfixWriter& out) {
        const char* const text = text_.data();
        const std::size_t size = text_.size();
        for (; scan.pos < size; ++scan.pos) {
            const char c = text[scan.pos];
            // A lone digit where an operand may stand, the commonest token: Number() without
            // the scan, and the binary operator after it, if one follows, at once.
            const char next = scan.pos + 1 < size ? text[scan.pos + 1] : '\0';
            if (IsDigit(c) && NumberMayStand(scan.state) &&
                ClassOf(next) != CharClass::NumberStart) {
                out.WriteChar(c);
                const std::int8_t after = kBinaryItemOf[static_cast<unsigned char>(next)];
                if (after >= 0) {
                    ++scan.pos;
                    Accept(scan, PushBinary(after, stack, out));
                } else {
                    scan.mark = MarkAfterNumber(scan.pos);
                    scan.state = S::AfterOperand;
                }
                continue;
            }
            // An operator after an operand, the other half of a sum: BinaryOperator() without
            // the lookup of the action.
            const std::int8_t item = kBinaryItemOf[static_cast<unsigned char>(c)];
            if (scan.state == S::AfterOperand && item >= 0) {
                Accept(scan, PushBinary(item, stack, out));
                continue;
            }
            if (!Step(c, scan, stack, out)) {
                return false;
            }
        }
        return true;
    }

    // Any other character, at scan.pos: false once a fault has been found.
    [[gnu::always_inline]] bool Step(char c, Scan& scan, Stack& stack, PostfixWriter& out) {
        const Transition& step = TransitionFor(scan.state, ClassOf(c));
        switch (step.action) {
        case A::OpenParenthesis:
            OpenParenthesis(scan.state, stack);
            ++scan.openCount;
            Accept(scan, step.next);
            return true;
        case A::CloseParenthesis:
            return CloseParenthesis(scan, stack, out);
        case A::BinaryOperator:
            Accept(scan, PushBinary(BinaryItem(c), stack, out));
            return true;
        case A::Sign:
            if (SignUseOf(c) == SignUse::Negates) {
                stack.Push(UnaryMinusItem);
            }
            Accept(scan, S::AfterSign);
            return true;
        case A::Number:
            return Number(scan, out);
        case A::Name:
            return Name(scan, stack, out);
        case A::Skip:
            return true;
        case A::OperatorExpected:
        case A::OperandExpected:
        case A::UnexpectedCharacter:
            return Report(scan, FaultOf(step.action));
        }
        return true;
    }

    static constexpr SyntaxFault FaultOf(Action action) noexcept {
        return action == A::OperatorExpected  ? SyntaxFault::OperatorExpected
               : action == A::OperandExpected ? SyntaxFault::OperandExpected
                                              : SyntaxFault::UnexpectedCharacter;
    }

    // The mark after a number: the 1-based position of the number's last character, minus 1
    // (last is that character's 0-based index), and at least 1.
    static constexpr std::size_t MarkAfterNumber(std::size_t last) noexcept {
        return AtLeastOne(last);
    }

    // A binary operator after an operand: every item that binds at least as tightly goes to the
    // postfix text first (so operators group from the left), then the operator is pushed.
    static State PushBinary(std::int16_t item, Stack& stack, PostfixWriter& out) {
        EmitWhileTighter(GetPrecedence(item), stack, out);
        stack.Push(item);
        return item <= kLastSignItem ? S::AfterSign : S::AfterOperator;
    }

    // Keeps the fault with the current mark; always false, for the caller to return.
    bool Report(const Scan& scan, SyntaxFault fault, std::string_view symbol = {}) {
        fault_ = Fault{scan.mark, fault, symbol};
        return false;
    }

    // Pops the top item into the postfix text while it binds at least as tightly as precedence.
    static void EmitWhileTighter(Precedence precedence, Stack& stack, PostfixWriter& out) {
        std::int16_t top = 0;
        while (stack.Top(top) && GetPrecedence(top) >= precedence) {
            stack.Pop();
            out.Write(kItemTokens[static_cast<std::size_t>(top)]);
        }
    }

    // An accepted "(", ")", operator or sign marks its own position.
    static void Accept(Scan& scan, State next) noexcept {
        scan.mark = scan.pos + 1;
        scan.state = next;
    }

    // A "(" right after a function name takes the name's place as the function's opening item;
    // an opening item on one of its own code lengthens the run.
    static void OpenParenthesis(State state, Stack& stack) {
        std::int16_t code = OpenItem;
        std::int16_t function = 0;
        if (state == S::AfterFunction && stack.Top(function)) {
            stack.Pop();
            code = OpeningOf(function);
        }
        std::int16_t top = 0;
        if (stack.Top(top) && CodeOf(top) == code && top >= kLowestRunItem + kOpenRunStep) {
            stack.Map(
                [](std::int16_t run) { return static_cast<std::int16_t>(run - kOpenRunStep); });
        } else {
            stack.Push(code);
        }
    }

    bool CloseParenthesis(Scan& scan, Stack& stack, PostfixWriter& out) {
        if (scan.openCount == 0) {
            return Report(scan, SyntaxFault::UnmatchedClosingParenthesis);
        }
        // Every item but an opening one binds at least as tightly as a sum, so this stops at
        // the opening item on top. A function's opening item leaves the function itself, which
        // stays until a later operator pops it.
        EmitWhileTighter(Precedence::Sum, stack, out);
        std::int16_t open = 0;
        if (!stack.Top(open)) {
            throw ProgramError(kErrPopEmpty, "Pop method invoked on empty stack");
        }
        if (open < 0) {
            stack.Map(
                [](std::int16_t run) { return static_cast<std::int16_t>(run + kOpenRunStep); });
        } else {
            stack.Pop();
        }
        if (CodeOf(open) != OpenItem) {
            stack.Push(FunctionOf(CodeOf(open)));
        }
        --scan.openCount;
        Accept(scan, S::AfterOperand);
        return true;
    }

    bool Number(Scan& scan, PostfixWriter& out) {
        const std::size_t first = scan.pos;
        bool pointSeen = false;
        std::size_t end = first;
        for (; end < text_.size() && ClassOf(text_[end]) == CharClass::NumberStart; ++end) {
            if (text_[end] == '.' || text_[end] == ',') {
                if (pointSeen) {
                    // Found before the number's own mark is set: names the previous token.
                    return Report(scan, SyntaxFault::MultipleDecimalPoints);
                }
                pointSeen = true;
            }
        }
        scan.pos = end - 1;
        scan.mark = MarkAfterNumber(scan.pos);
        const std::string_view number(text_.data() + first, end - first);
        if (number == "." || number == ",") {
            return Report(scan, SyntaxFault::InvalidOperand);
        }
        if (scan.state == S::AfterFunction) {
            return Report(scan, SyntaxFault::OpenParenthesisExpected);
        }
        // A short number is copied eight bytes at a time where the text has them to read.
        if (number.size() < 8 && text_.size() - first >= 8) {
            out.WriteShort(number);
        } else {
            out.Write(number);
        }
        scan.state = S::AfterOperand;
        return true;
    }

    bool Name(Scan& scan, Stack& stack, PostfixWriter& out) {
        const std::size_t first = scan.pos;
        std::size_t end = first;
        while (end < text_.size() && IsNameStart(text_[end])) {
            ++end;
        }
        scan.pos = end - 1;
        scan.mark = AtLeastOne(first); // the first character's 1-based position, minus 1
        if (scan.state == S::AfterOperand) {
            return Report(scan, SyntaxFault::OperatorExpected);
        }
        const std::string_view name(text_.data() + first, end - first);
        if (const auto function = FindFunctionIgnoringCase(name)) {
            stack.Push(static_cast<std::int16_t>(FirstFunctionItem + static_cast<int>(*function)));
            scan.state = S::AfterFunction;
        } else if (name == "x" || name == "X") {
            out.Write(kVariableToken);
            scan.state = S::AfterOperand;
        } else {
            return Report(scan, SyntaxFault::UndefinedSymbol, name);
        }
        return true;
    }

    bool EndOfText(Scan& scan, Stack& stack, PostfixWriter& out) {
        scan.mark = text_.size();
        if (scan.state == S::AfterOperator || scan.state == S::AfterSign ||
            scan.state == S::AfterFunction) {
            return Report(scan, SyntaxFault::OperandExpected);
        }
        if (scan.openCount > 0) {
            return Report(scan, SyntaxFault::ClosingParenthesisExpected);
        }
        EmitWhileTighter(Precedence::Parenthesis, stack, out); // no "(" is left: this empties it
        return true;
    }

    std::string_view text_;
    PostfixSink& out_;
    PostfixWriter::Block block_;
    Cls13 stack_;
    std::optional<Fault> fault_;
};

// A sum's postfix text is about twice its entry: one reservation saves the string's regrowths.
// A short text fits the string's own small buffer, or one allocation as it grows.
void ReservePostfix(std::string& buffer, std::size_t expressionSize) {
    if (expressionSize > 64) {
        buffer.reserve(buffer.size() + 2 * expressionSize + 16);
    }
}

} // namespace

std::int32_t Cls6::InfixToPostfix(std::string_view sExpression, std::string& sBuffer) {
    ReservePostfix(sBuffer, sExpression.size());
    PostfixText text(sBuffer);
    return Convert(sExpression, text);
}

std::int32_t Cls6::Convert(std::string_view sExpression, PostfixSink& sink) {
    const auto fault = Conversion(sExpression, sink).Run();
    if (!fault) {
        return 0;
    }
    lastFault_ = SyntaxFaultReport{fault->fault, fault->mark, std::string(fault->symbol)};
    return ReportError(fault->mark, SyntaxFaultMessage(fault->fault, fault->symbol));
}

std::int32_t Cls6::ReportError(std::size_t mark, std::string message) {
    sErrorMessage = std::move(message);
    std::string text = "Character ";
    text += std::to_string(mark);
    text += ":  ";
    text += sErrorMessage;
    messageBox_.Show(text, "Syntax Error", MessageIcon::Stop);
    // Only a text of more than two thousand million characters could name a larger position.
    constexpr auto kLargest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(mark < kLargest ? mark : kLargest);
}

} // namespace tallywick
