#include "ui/EntryBox.h"

#include "ui/PastedText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTextCursor>
#include <array>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <sys/mman.h>

namespace tallywick {
namespace {

enum class PasteProblem { TooLong, NotArrived, UnreadableCharset, TooLongToCopy };

struct PasteMessage {
    PasteProblem problem;
    std::string_view text;
};

// What the box says about a paste, all in one place; translated in context "Paste".
//: The title of the boxes that say a paste or a copy failed.
constexpr std::string_view kPasteTitle = QT_TRANSLATE_NOOP("Paste", "Paste");
constexpr std::array kPasteMessages{
    PasteMessage{PasteProblem::TooLong,
                 QT_TRANSLATE_NOOP("Paste",
                                   "The text is too long to paste: there is not enough memory "
                                   "for it. The expression was not changed.")},
    PasteMessage{PasteProblem::NotArrived,
                 QT_TRANSLATE_NOOP("Paste",
                                   "The text could not be pasted: the program that holds the "
                                   "clipboard did not send it in time. Try again, or copy the "
                                   "text anew.")},
    //: %1 is the name of a character set, as the clipboard gave it (for example "ebcdic-x").
    PasteMessage{PasteProblem::UnreadableCharset,
                 QT_TRANSLATE_NOOP("Paste",
                                   "The text could not be pasted: it is offered only in the "
                                   "character set %1, which this program cannot read.")},
    PasteMessage{PasteProblem::TooLongToCopy,
                 QT_TRANSLATE_NOOP("Paste",
                                   "The text is too long to copy: there is not enough memory for "
                                   "it. Nothing was copied.")},
};

// The views above are whole literals, so each ends in the NUL that translate needs.
QString Tr(std::string_view text) {
    return QCoreApplication::translate("Paste", text.data());
}

// Qt's X11 clipboard gives up on an owner that has not answered within five seconds
// (QXcbClipboard::clipboard_timeout on Qt 6.4.2) and then hands over no data at all
// (ui/QtWorkarounds.h).
constexpr qint64 kClipboardTimeoutMs = 5000;

// What the box holds per pasted character at its peak: 40 to 45 bytes, Qt's document and the
// line's layout (bench/window/paste_memory), then the clipboard's copies and a margin on top.
constexpr qsizetype kPeakBytesPerCharacter = 64;

// Runs an edit of the box as one step that Ctrl+Z undoes and Ctrl+Shift+Z redoes.
template <typename Edit> void EditAsOneStep(QTextCursor& cursor, Edit edit) {
    cursor.beginEditBlock();
    edit();
    cursor.endEditBlock();
}

// Whether the process can still take this many bytes, asked of the system without touching a
// page: Qt aborts the program when an allocation fails deep inside its text layout.
bool RoomFor(qsizetype bytes) {
    void* const probe = mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED) {
        return false;
    }
    munmap(probe, static_cast<std::size_t>(bytes));
    return true;
}

void Report(MessageBox& messageBox, PasteProblem problem, const QString& detail = {}) {
    for (const PasteMessage& message : kPasteMessages) {
        if (message.problem == problem) {
            const QString text = Tr(message.text);
            messageBox.Show((detail.isEmpty() ? text : text.arg(detail)).toStdString(),
                            Tr(kPasteTitle).toStdString(), MessageIcon::Exclamation);
        }
    }
}

} // namespace

EntryBox::EntryBox(MessageBox& messageBox, QWidget* parent)
    : QPlainTextEdit(parent), messageBox_(messageBox) {}

QString EntryBox::Text() const {
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void EntryBox::ReplaceText(const QString& text) {
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    EditAsOneStep(cursor, [&] { cursor.insertText(text); });
    SetCaret(0);
}

void EntryBox::InsertAt(int position, const QString& text) {
    QTextCursor cursor(document());
    cursor.setPosition(position);
    EditAsOneStep(cursor, [&] { cursor.insertText(text); });
}

QString EntryBox::DeleteBefore(int position) {
    if (position < 1) {
        return {};
    }
    const QTextDocument* const entry = document();
    // A character outside the basic plane is two code units; remove it whole.
    const int width = position >= 2 && entry->characterAt(position - 1).isLowSurrogate() &&
                              entry->characterAt(position - 2).isHighSurrogate()
                          ? 2
                          : 1;
    QTextCursor cursor(document());
    cursor.setPosition(position - width);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    const QString removed = cursor.selectedText();
    EditAsOneStep(cursor, [&] { cursor.removeSelectedText(); });
    return removed;
}

void EntryBox::SetCaret(int position) {
    const QTextCursor current = textCursor();
    QTextCursor cursor = current;
    cursor.setPosition(position);
    // Calculate puts back a caret that already stands at 0. Handing the box the same cursor
    // again costs it the line's layout and a repaint of the caret, nearly half of what the rest
    // of Calculate costs. Without the focus the caret is hidden: only scrolling to it is left.
    if (!hasFocus() && cursor == current && !current.hasSelection() &&
        cursor.verticalMovementX() == current.verticalMovementX()) {
        ensureCursorVisible();
        return;
    }
    setTextCursor(cursor);
}

bool EntryBox::canInsertFromMimeData(const QMimeData* source) const {
    return source && OffersText(source->formats());
}

void EntryBox::insertFromMimeData(const QMimeData* source) {
    if (!source || isReadOnly()) {
        return;
    }
    QElapsedTimer reading;
    reading.start();
    PastedText pasted;
    try {
        pasted = ReadOfferedText(*source);
    } catch (const std::bad_alloc&) {
        Report(messageBox_, PasteProblem::TooLong);
        return;
    }
    if (!pasted.text.isEmpty()) {
        InsertPastedText(pasted.text);
    } else if (reading.elapsed() >= kClipboardTimeoutMs) {
        Report(messageBox_, PasteProblem::NotArrived);
    } else if (!pasted.unreadableCharset.isEmpty()) {
        Report(messageBox_, PasteProblem::UnreadableCharset, pasted.unreadableCharset);
    }
}

// A copy (or a drag) offers the selection as plain text only. Qt's own also offers HTML and
// ODF forms, built when another program asks for them, at many times the text's memory: an
// allocation that fails there ends the program with the entry in it.
QMimeData* EntryBox::createMimeDataFromSelection() const {
    auto offer = std::make_unique<QMimeData>();
    try {
        QString text = textCursor().selectedText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        offer->setText(text);
    } catch (const std::bad_alloc&) {
        offer = std::make_unique<QMimeData>();
        Report(messageBox_, PasteProblem::TooLongToCopy);
    }
    return offer.release();
}

// The text replaces the selection as one undo step, with the caret after it. When memory runs
// out on the way, the step is taken back, so the box is as it was.
void EntryBox::InsertPastedText(const QString& text) {
    if (!RoomFor(text.size() * kPeakBytesPerCharacter)) {
        Report(messageBox_, PasteProblem::TooLong);
        return;
    }
    QTextDocument* const entry = document();
    const int undoSteps = entry->availableUndoSteps();
    QTextCursor cursor = textCursor();
    try {
        cursor.insertText(text);
        setTextCursor(cursor);
        ensureCursorVisible();
    } catch (const std::bad_alloc&) {
        if (entry->availableUndoSteps() > undoSteps) {
            entry->undo();
            entry->clearUndoRedoStacks(QTextDocument::RedoStack);
        }
        Report(messageBox_, PasteProblem::TooLong);
    }
}

} // namespace tallywick
