#include "ui/PasteGuard.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QUrl>
#include <array>
#include <new>
#include <string>
#include <string_view>
#include <sys/mman.h>

namespace tallywick {
namespace {

enum class PasteProblem { TooLong, NotArrived };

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
};

// Qt's X11 clipboard gives up on an owner that has not answered within five seconds
// (QXcbClipboard::clipboard_timeout on Qt 6.4.2) and then hands over no data at all.
constexpr qint64 kClipboardTimeoutMs = 5000;

// What the box holds per pasted character at its peak: 40 to 45 bytes, Qt's document and the
// line's layout (bench/window/paste_memory), then the clipboard's copies and a margin on top.
constexpr qsizetype kPeakBytesPerCharacter = 64;

bool IsPlainUtf8(const QString& format) {
    return format == QLatin1String("text/plain") ||
           format.compare(QLatin1String("text/plain;charset=utf-8"), Qt::CaseInsensitive) == 0;
}

bool IsOtherCharset(const QString& format) {
    return !IsPlainUtf8(format) &&
           format.startsWith(QLatin1String("text/plain;charset="), Qt::CaseInsensitive);
}

bool IsHtml(const QString& format) {
    return format == QLatin1String("text/html");
}
bool IsUriList(const QString& format) {
    return format == QLatin1String("text/uri-list");
}

QString ReadPlain(const QMimeData& source, const QString& /*format*/) {
    return source.text();
}

QString ReadCharset(const QMimeData& source, const QString& format) {
    QStringDecoder decoder(format.section(QLatin1Char('='), 1).toLatin1().constData());
    return decoder.isValid() ? decoder.decode(source.data(format)) : QString();
}

// The words a reader sees, without the markup.
QString ReadHtml(const QMimeData& source, const QString& /*format*/) {
    return QTextDocumentFragment::fromHtml(source.html()).toPlainText();
}

// A file as its path, anything else as its address; one a line.
QString ReadUris(const QMimeData& source, const QString& /*format*/) {
    QStringList lines;
    for (const QUrl& url : source.urls()) {
        lines << url.toDisplayString(QUrl::PreferLocalFile);
    }
    return lines.join(QLatin1Char('\n'));
}

struct TextFormat {
    bool (*offers)(const QString& format);
    QString (*read)(const QMimeData& source, const QString& format);
};

// The forms of text the box takes, the most faithful first; an image or other data is no text.
constexpr std::array kTextFormats{
    TextFormat{IsPlainUtf8, ReadPlain},
    TextFormat{IsOtherCharset, ReadCharset},
    TextFormat{IsHtml, ReadHtml},
    TextFormat{IsUriList, ReadUris},
};

// Asks the owner only for its list of formats, not for the data.
bool OffersText(const QStringList& formats) {
    for (const TextFormat& kind : kTextFormats) {
        for (const QString& format : formats) {
            if (kind.offers(format)) {
                return true;
            }
        }
    }
    return false;
}

QString OfferedText(const QMimeData& source) {
    const QStringList formats = source.formats();
    for (const TextFormat& kind : kTextFormats) {
        for (const QString& format : formats) {
            if (kind.offers(format)) {
                if (QString text = kind.read(source, format); !text.isEmpty()) {
                    return text;
                }
            }
        }
    }
    return {};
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

void Report(MessageBox& messageBox, PasteProblem problem) {
    for (const PasteMessage& message : kPasteMessages) {
        if (message.problem == problem) {
            messageBox.Show(std::string(message.text), std::string(kPasteTitle),
                            MessageIcon::Exclamation);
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
    QString text;
    try {
        text = OfferedText(*source);
    } catch (const std::bad_alloc&) {
        Report(messageBox_, PasteProblem::TooLong);
        return;
    }
    if (!text.isEmpty()) {
        InsertPastedText(text);
    } else if (reading.elapsed() >= kClipboardTimeoutMs) {
        Report(messageBox_, PasteProblem::NotArrived);
    }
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
