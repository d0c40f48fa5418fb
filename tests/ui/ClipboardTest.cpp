// The entry box and the clipboard in the test's own process: pastes and drops of offers that an
// X owner cannot make in one target (several formats at once, a charset nobody reads), and what
// a copy offers. tests/ui/PasteTest.cpp pastes from real X owners.
#include "tests/ui/UiTestSupport.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

using namespace tallywick;
using namespace tallywick::test;

namespace {

// The four ways an offer reaches the entry box; the data function pairs each of them with every
// offer in kOffers.
enum class Path { CtrlV, ShiftInsert, ContextMenu, Drop };

// One offer: its formats with their raw bytes, the entry text expected once the offer lands after
// "7", and the one message expected, empty when none is shown.
struct Offer {
    const char* name;
    std::vector<std::pair<const char*, QByteArray>> formats;
    QString expected; // the box after "7" and the paste
    QString message;
};

// The single message expected for the charset row, as PrintedBoxes renders it.
const QString kUnreadable = "Paste|warning|The text could not be pasted: it is offered only in the "
                            "character set x-no-such-set, which this program cannot read.";

// The index into this array is the "offer" column. The test derives whether an offer counts as
// text from expected and message, so a row that leaves "7" unchanged with no message is the only
// kind treated as offering no text.
const Offer kOffers[] = {
    {"files as paths, though offered as addresses too",
     {{"text/plain", "file:///tmp/a%20b\nfile:///tmp/c"},
      {"text/uri-list", "file:///tmp/a%20b\r\nfile:///tmp/c\r\n"}},
     "7/tmp/a b\n/tmp/c",
     {}},
    {"only an image", {{"image/png", QByteArray("\x89PNG\r\n\x1a\n", 8)}}, "7", {}},
    {"html nested a hundred thousand deep",
     {{"text/html",
       QByteArray("<b>").repeated(100000) + "+1+2" + QByteArray("</b>").repeated(100000)}},
     "7+1+2",
     {}},
    {"plain text before html", {{"text/html", "<b>+9</b>"}, {"text/plain", "+2"}}, "7+2", {}},
    {"a charset nobody reads", {{"text/plain;charset=x-no-such-set", "+3"}}, "7", kUnreadable},
};

// The caller owns the returned object: QClipboard::setMimeData takes it over, while the drop path
// holds it in a unique_ptr. Each format is set byte for byte, with no conversion.
QMimeData* MimeData(const Offer& offer) {
    auto* const data = new QMimeData;
    for (const auto& [format, bytes] : offer.formats) {
        data->setData(QString::fromLatin1(format), bytes);
    }
    return data;
}

} // namespace

class ClipboardTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { SetUpWindow(); }
    void cleanup() { TearDownWindow(); }

    void paste_and_drop_read_an_offer_alike_data();
    void paste_and_drop_read_an_offer_alike();
    void copy_and_cut_offer_plain_text_only_data();
    void copy_and_cut_offer_plain_text_only();
};

void ClipboardTest::paste_and_drop_read_an_offer_alike_data() {
    QTest::addColumn<int>("offer");
    QTest::addColumn<int>("path");
    const std::pair<const char*, Path> paths[] = {{"Ctrl+V", Path::CtrlV},
                                                  {"Shift+Insert", Path::ShiftInsert},
                                                  {"context menu", Path::ContextMenu},
                                                  {"drop", Path::Drop}};
    // Rows are named "offer, path", for example "only an image, drop"; five offers across four
    // paths give twenty rows.
    for (int offer = 0; offer < static_cast<int>(std::size(kOffers)); ++offer) {
        for (const auto& [name, path] : paths) {
            QTest::addRow("%s, %s", kOffers[offer].name, name) << offer << static_cast<int>(path);
        }
    }
}

void ClipboardTest::paste_and_drop_read_an_offer_alike() {
    QFETCH(int, offer);
    QFETCH(int, path);
    const Offer& row = kOffers[offer];
    SetEntry(Entry(), "7", 1);
    // Counted once the entry holds "7", so an offer that pastes nothing can be shown to add no
    // undo step.
    const int undoSteps = Entry()->document()->availableUndoSteps();
    // Paste is offered, and a drop taken, for any text format, readable or not.
    const bool offersText = row.expected != QLatin1String("7") || !row.message.isEmpty();

    switch (static_cast<Path>(path)) {
    case Path::CtrlV:
        QGuiApplication::clipboard()->setMimeData(MimeData(row));
        QTest::keyClick(Entry(), Qt::Key_V, Qt::ControlModifier);
        break;
    case Path::ShiftInsert:
        QGuiApplication::clipboard()->setMimeData(MimeData(row));
        QTest::keyClick(Entry(), Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Path::ContextMenu: {
        QGuiApplication::clipboard()->setMimeData(MimeData(row));
        // The caller owns the menu createStandardContextMenu returns, and the unique_ptr deletes
        // it when the case ends. The paste action is looked up by its object name, and its enabled
        // state must match offersText before it is triggered.
        const std::unique_ptr<QMenu> menu(Entry()->createStandardContextMenu());
        QAction* const paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(paste);
        QCOMPARE(paste->isEnabled(), offersText);
        paste->trigger();
        break;
    }
    case Path::Drop: {
        const std::unique_ptr<QMimeData> data(MimeData(row));
        QWidget* const viewport = Entry()->viewport();
        // A point 4 px in from the right edge and 6 px down on the first line, so the drop lands
        // after "7", as a paste at the caret does.
        const QPoint endOfLine(viewport->width() - 4, 6);
        QDragEnterEvent enter(endOfLine, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &enter);
        QCOMPARE(enter.isAccepted(), offersText);
        // As in a real drag, the drop follows only a drag enter the box accepted.
        if (enter.isAccepted()) {
            QDropEvent drop(endOfLine, Qt::CopyAction, data.get(), Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport, &drop);
        }
        break;
    }
    }

    QCOMPARE(Entry()->toPlainText(), row.expected);
    // The charset row must show exactly its one message; every other row must show none.
    QCOMPARE(PrintedBoxes(boxes_),
             row.message.isEmpty() ? QStringList() : QStringList{row.message});
    // When the text is unchanged the undo stack must be too. Otherwise a single Ctrl+Z has to
    // bring back exactly "7".
    if (row.expected == QLatin1String("7")) {
        QCOMPARE(Entry()->document()->availableUndoSteps(), undoSteps);
    } else {
        QTest::keyClick(Entry(), Qt::Key_Z, Qt::ControlModifier); // a paste is one step
        QCOMPARE(Entry()->toPlainText(), QStringLiteral("7"));
    }
}

void ClipboardTest::copy_and_cut_offer_plain_text_only_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    QTest::newRow("a copy") << "1+2" << false;
    QTest::newRow("a cut") << "1+2" << true;
    // Each line break as it was typed, and a no-break space kept for the cleaner to refuse.
    QTest::newRow("two lines") << "1+\n2" << false;
    QTest::newRow("a no-break space") << QStringLiteral("1\u00a0+2") << false;
}

void ClipboardTest::copy_and_cut_offer_plain_text_only() {
    QFETCH(QString, text);
    QFETCH(bool, cut);
    // Emptied first, so the formats checked below come only from this copy or cut.
    QGuiApplication::clipboard()->clear();
    // The whole text is selected, from 0 for text.size() characters.
    SetEntry(Entry(), text, 0, static_cast<int>(text.size()));

    QTest::keyClick(Entry(), cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);

    const QMimeData* const copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied);
    // Exactly one format, and its text must equal the selection as typed, line breaks and any
    // no-break space included.
    QCOMPARE(copied->formats(), QStringList{"text/plain"});
    QCOMPARE(copied->text(), text);
    QCOMPARE(Entry()->toPlainText(), cut ? QString() : QString(text).replace(QChar::Nbsp, u' '));
    QCOMPARE(PrintedBoxes(boxes_), QStringList());
}

QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
