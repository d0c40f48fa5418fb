#pragma once

#include <QChar>
#include <QString>

// What the program says to a screen reader beyond its controls' own names, all in one place.
namespace tallywick::spoken {

// The names of the notifications that speak: results, edits of the expression, About.
inline QString ResultName() {
    return QStringLiteral("Result");
}
inline QString ExpressionName() {
    return QStringLiteral("Expression");
}
inline QString AboutName() {
    return QStringLiteral("About");
}

// A key or Insert put text into the expression: the text itself.
inline QString Inserted(const QString& text) {
    return text;
}

// A character as it is heard: a line break by name.
inline QString Heard(const QString& characters) {
    const bool lineBreak = characters == QStringLiteral("\n") ||
                           characters == QString(QChar(QChar::ParagraphSeparator));
    return lineBreak ? QStringLiteral("line break") : characters;
}

inline QString Deleted(const QString& characters) {
    return QStringLiteral("%1 deleted").arg(Heard(characters));
}

inline QString Cleared() {
    return QStringLiteral("cleared");
}

// Undo or redo gave the expression back: all of it.
inline QString Restored(const QString& expression) {
    return expression.isEmpty() ? QStringLiteral("Expression empty") : expression;
}

// A syntax error selected the character at a 1-based position, or none past the end.
inline QString SelectedCharacter(int position, QChar character) {
    return QStringLiteral("Character %1 selected: %2").arg(position).arg(Heard(QString(character)));
}
inline QString CaretAfterEnd(int position) {
    return QStringLiteral("Position %1, after the last character").arg(position);
}

// The About link handed its address to the desktop, or the desktop refused it.
inline QString AddressHandedOn(const QString& address) {
    return QStringLiteral("Web address handed to the browser: %1").arg(address);
}
inline QString AddressRefused(const QString& address) {
    return QStringLiteral("The desktop could not open %1").arg(address);
}

} // namespace tallywick::spoken
