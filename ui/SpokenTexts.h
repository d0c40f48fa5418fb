#pragma once

#include <QChar>
#include <QCoreApplication>
#include <QString>

// What the program says to a screen reader beyond its controls' own names, all in one place, in
// the user's language (context "Spoken").
namespace tallywick::spoken {

inline QString Tr(const char* text) {
    return QCoreApplication::translate("Spoken", text);
}

// The names of the notifications that speak: results, edits of the expression, About.
inline QString ResultName() {
    //: The name of the notifications that speak each result, as the window's Result frame.
    return Tr(QT_TRANSLATE_NOOP("Spoken", "Result"));
}
inline QString ExpressionName() {
    //: The name of the notifications that speak each edit, as the window's Expression label.
    return Tr(QT_TRANSLATE_NOOP("Spoken", "Expression"));
}
inline QString AboutName() {
    //: The name of the About dialog's notifications, as the window's About button.
    return Tr(QT_TRANSLATE_NOOP("Spoken", "About"));
}

// A key or Insert put text into the expression: the text itself.
inline QString Inserted(const QString& text) {
    return text;
}

// A character as it is heard: a line break by name.
inline QString Heard(const QString& characters) {
    const bool lineBreak = characters == QStringLiteral("\n") ||
                           characters == QString(QChar(QChar::ParagraphSeparator));
    //: A line break in the expression, as a screen reader names it.
    return lineBreak ? Tr(QT_TRANSLATE_NOOP("Spoken", "line break")) : characters;
}

inline QString Deleted(const QString& characters) {
    //: Backspace deleted the character %1 from the expression.
    return Tr(QT_TRANSLATE_NOOP("Spoken", "%1 deleted")).arg(Heard(characters));
}

inline QString Cleared() {
    //: Clear emptied the expression and the result.
    return Tr(QT_TRANSLATE_NOOP("Spoken", "cleared"));
}

// Undo or redo gave the expression back: all of it.
inline QString Restored(const QString& expression) {
    //: Undo or redo left the expression empty.
    return expression.isEmpty() ? Tr(QT_TRANSLATE_NOOP("Spoken", "Expression empty")) : expression;
}

// A syntax error selected the character at a 1-based position, or none past the end.
inline QString SelectedCharacter(int position, QChar character) {
    //: A syntax error selected a character: %1 is its position in the expression, %2 the character.
    return Tr(QT_TRANSLATE_NOOP("Spoken", "Character %1 selected: %2"))
        .arg(QString::number(position), Heard(QString(character)));
}
inline QString CaretAfterEnd(int position) {
    //: A syntax error at the end of the expression: %1 is the position after its last character.
    return Tr(QT_TRANSLATE_NOOP("Spoken", "Position %1, after the last character")).arg(position);
}

// The About link handed its address to the desktop, or the desktop refused it.
inline QString AddressHandedOn(const QString& address) {
    //: The About dialog's link was clicked: %1 is the web address.
    return Tr(QT_TRANSLATE_NOOP("Spoken", "Web address handed to the browser: %1")).arg(address);
}
inline QString AddressRefused(const QString& address) {
    //: The desktop refused the About dialog's link: %1 is the web address.
    return Tr(QT_TRANSLATE_NOOP("Spoken", "The desktop could not open %1")).arg(address);
}

} // namespace tallywick::spoken
