#include "i18n/PressTexts.h"

#include <QCoreApplication>
#include <array>

namespace tallywick {
namespace {

constexpr char kContext[] = "Press";

// The syntax messages, in the order of SyntaxFault; %1 is the undefined name as typed.
constexpr std::array kFaultTexts = {
    QT_TRANSLATE_NOOP("Press", "Operator expected"),
    QT_TRANSLATE_NOOP("Press", "Operand expected"),
    QT_TRANSLATE_NOOP("Press", "Closing parenthesis without matching open parenthesis"),
    QT_TRANSLATE_NOOP("Press", "Closing parenthesis expected"),
    QT_TRANSLATE_NOOP("Press", "Operand contains multiple decimal points"),
    QT_TRANSLATE_NOOP("Press", "Invalid operand"),
    QT_TRANSLATE_NOOP("Press", "Open parenthesis expected"),
    //: %1 is the name as the user typed it; the blank before the colon is part of the message.
    QT_TRANSLATE_NOOP("Press", "Undefined symbol : '%1'"),
    QT_TRANSLATE_NOOP("Press", "Unexpected character encountered"),
};
static_assert(kFaultTexts.size() == kSyntaxFaultCount, "every syntax fault needs its text");

QString Translate(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

} // namespace

QString CannotCalculateText() {
    //: Shown in the Result box when an expression has no value (1/0, log(0)).
    return Translate(QT_TRANSLATE_NOOP("Press", "Can not calculate the expression"));
}

QString SyntaxFaultText(const SyntaxFaultReport& report) {
    const QString message = Translate(kFaultTexts[static_cast<std::size_t>(report.fault)]);
    if (report.fault != SyntaxFault::UndefinedSymbol) {
        return message;
    }
    return message.arg(QString::fromStdString(report.symbol));
}

TranslatedBox BoxText(const PressOutcome& outcome) {
    if (outcome.fault) {
        //: The text of the Syntax Error box: %1 is the character's position in the expression,
        //: %2 the syntax message; two blanks follow the colon.
        return {Translate(QT_TRANSLATE_NOOP("Press", "Character %1:  %2"))
                    .arg(QString::number(outcome.fault->mark), SyntaxFaultText(*outcome.fault)),
                //: The title of the box that names a syntax error.
                Translate(QT_TRANSLATE_NOOP("Press", "Syntax Error"))};
    }
    //: A character that no expression holds was typed; the box's title is Error.
    return {Translate(QT_TRANSLATE_NOOP("Press", "The expression is illegal.")),
            Translate(QT_TRANSLATE_NOOP("Press", "Error"))};
}

QString ResultText(const PressOutcome& outcome) {
    if (!outcome.result) {
        return {};
    }
    return outcome.ending == PressEnding::Value ? QString::fromStdString(*outcome.result)
                                                : CannotCalculateText();
}

} // namespace tallywick
