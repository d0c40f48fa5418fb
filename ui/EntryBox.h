#pragma once

#include "engine/MessageBox.h"

#include <QPlainTextEdit>
#include <QString>

class QMimeData;

namespace tallywick {

// The entry box, with its own editing: each edit of the window's keys is one step of the undo
// history, and the text is read exactly as typed.
//
// Every paste reaches it through insertFromMimeData: Ctrl+V, Shift+Insert, the context menu's
// Paste, the middle button's paste of the X selection and a drop. The box reads the offered text
// itself and never hands the data to Qt's own insertion: on Qt 6.4.2,
// QWidgetTextControl::insertFromMimeData takes the first of the offered formats without
// checking that there is one, and an empty clipboard offers none (listed in ui/QtWorkarounds.h).
class EntryBox final : public QPlainTextEdit {
public:
    // Problems with a paste or a copy go to messageBox, which must outlive the box.
    EntryBox(MessageBox& messageBox, QWidget* parent);

    // The text exactly as typed: each line ends in '\n', and a no-break space stays one (the
    // document's plain text would make it a blank, which the cleaner drops).
    QString Text() const;
    // Replaces the whole text as one step; the caret then stands at 0.
    void ReplaceText(const QString& text);
    // Inserts text at position as one step; the caret stays where it was.
    void InsertAt(int position, const QString& text);
    // Deletes the character before position as one step, a character outside the basic plane
    // whole, and returns it; at the very start there is none, and nothing changes.
    QString DeleteBefore(int position);
    // Puts the caret at position without a selection, and keeps it in view.
    void SetCaret(int position);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void InsertPastedText(const QString& text);

    MessageBox& messageBox_;
};

} // namespace tallywick
