#include "ui/PasteGuard.h"

#include "ui/PastedText.h"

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

// What the box says about a paste, all in one place.
constexpr std::string_view kPasteTitle = "Paste";
constexpr std::array kPasteMessages{
    PasteMessage{PasteProblem::TooLong,
                 "The text is too long to paste: there is not enough memory for it. The "
                 "expression was not changed."},
    PasteMessage{PasteProblem::NotArrived,
                 "The text could not be pasted: the program that holds the clipboard did not "
                 "send it in time. Try again, or copy the text anew."},
    PasteMessage{PasteProblem::UnreadableCharset,
                 "The text could not be pasted: it is offered only in the character set %1, "
                 "which this program cannot read."},
    PasteMessage{PasteProblem::TooLongToCopy,
                 "The text is too long to copy: there is not enough memory for it. Nothing "
                 "was copied."},
};

// Qt's X11 clipboard gives up on an owner that has not answered within five seconds
// (QXcbClipboard::clipboard_timeout on Qt 6.4.2) and then hands over no data at all.
constexpr qint64 kClipboardTimeoutMs = 5000;

// What the box holds per pasted character at its peak: 40 to 45 bytes, Qt's document and the
// line's layout (bench/window/paste_memory), then the clipboard's copies and a margin on top.
constexpr qsizetype kPeakBytesPerCharacter = 64;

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
            const QString text =
                QString::fromUtf8(message.text.data(), static_cast<qsizetype>(message.text.size()));
            messageBox.Show((detail.isEmpty() ? text : text.arg(detail)).toStdString(),
                            std::string(kPasteTitle), MessageIcon::Exclamation);
        }
    }
}

} // namespace

PasteGuardedBox::PasteGuardedBox(MessageBox& messageBox, QWidget* parent)
    : QPlainTextEdit(parent), messageBox_(messageBox) {}

bool PasteGuardedBox::canInsertFromMimeData(const QMimeData* source) const {
    return source && OffersText(source->formats());
}

void PasteGuardedBox::insertFromMimeData(const QMimeData* source) {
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
QMimeData* PasteGuardedBox::createMimeDataFromSelection() const {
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
void PasteGuardedBox::InsertPastedText(const QString& text) {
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
