// Pastes into the entry box from real clipboard owners (xclip) on an X server of the test's own;
// paste_test.sh starts the server and runs this, once as it is and once under a memory limit.
#include "tests/ui/UiTestSupport.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <QTextDocument>
#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace tallywick;
using namespace tallywick::test;

namespace {

const QString kTooLong = "Paste|warning|The text is too long to paste: there is not enough memory "
                         "for it. The expression was not changed.";
const QString kNotArrived =
    "Paste|warning|The text could not be pasted: the program that holds the clipboard did not "
    "send it in time. Try again, or copy the text anew.";

enum class Path { CtrlV, ShiftInsert, ContextMenu, MiddleButton, Drop };
enum class Owner { Serving, Stopped, DiesWhileAsked };

struct PathRow {
    const char* name;
    Path path;
};

constexpr PathRow kPaths[] = {
    {"Ctrl+V", Path::CtrlV},
    {"Shift+Insert", Path::ShiftInsert},
    {"context menu", Path::ContextMenu},
    {"middle button", Path::MiddleButton},
    {"drop", Path::Drop},
};

// A clipboard's state: what xclip offers (no target: no owner at all), as which target, and
// what the box then holds after "7" and which message it shows.
struct StateRow {
    const char* name;
    const char* target;
    QByteArray data;
    Owner owner;
    QString expected;
    QString message;
};

const StateRow kStates[] = {
    {"no owner", nullptr, {}, Owner::Serving, "7", {}},
    {"plain text", "UTF8_STRING", "+2", Owner::Serving, "7+2", {}},
    {"empty text", "UTF8_STRING", "", Owner::Serving, "7", {}},
    {"only an image", "image/png", QByteArray("\x89PNG\r\n\x1a\n", 8), Owner::Serving, "7", {}},
    {"only html", "text/html", "<p><b>+3</b>&nbsp;</p>", Owner::Serving, "7+3 ", {}},
    // Read in one pass: nested markup once froze the window for minutes.
    {"only html nested a hundred thousand deep",
     "text/html",
     QByteArray("<b>").repeated(100000) + "+1+2" + QByteArray("</b>").repeated(100000),
     Owner::Serving,
     "7+1+2",
     {}},
    {"only a uri list", "text/uri-list", "file:///tmp/a%20b\r\n", Owner::Serving, "7/tmp/a b", {}},
    {"only utf-16",
     "text/plain;charset=utf-16",
     QByteArray("\xff\xfe*\0"
                "4\0",
                6),
     Owner::Serving,
     "7*4",
     {}},
    {"only utf-16 under a quoted charset",
     "text/plain;charset=\"utf-16\"",
     QByteArray("\xff\xfe-\0"
                "5\0",
                6),
     Owner::Serving,
     "7-5",
     {}},
    {"an owner that does not answer", "UTF8_STRING", "+5", Owner::Stopped, "7", kNotArrived},
    {"an owner that dies while asked", "UTF8_STRING", "+6", Owner::DiesWhileAsked, "7",
     kNotArrived},
};

QClipboard::Mode ModeFor(Path path) {
    return path == Path::MiddleButton ? QClipboard::Selection : QClipboard::Clipboard;
}

// The X formats that xclip's target stands for in Qt's list of formats.
QString QtFormat(const char* target) {
    return QByteArray(target) == "UTF8_STRING" ? QStringLiteral("text/plain")
                                               : QString::fromLatin1(target);
}

// One xclip process that owns a selection and offers data as one target, until it ends.
class XclipOwner {
public:
    XclipOwner(QClipboard::Mode mode, const char* target, const QByteArray& data) {
        QVERIFY(file_.open());
        file_.write(data);
        file_.flush();
        process_.start("xclip", {"-quiet", "-selection",
                                 mode == QClipboard::Selection ? "primary" : "clipboard", "-t",
                                 target, "-i", file_.fileName()});
        QVERIFY(process_.waitForStarted());
        // Qt learns of a new owner from the X server's notice, and reads the formats once.
        QTRY_VERIFY_WITH_TIMEOUT(
            QGuiApplication::clipboard()->mimeData(mode)->formats().contains(QtFormat(target)),
            30000);
    }

    ~XclipOwner() {
        ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
        process_.kill();
        process_.waitForFinished();
    }

    qint64 pid() const { return process_.processId(); }

private:
    QTemporaryFile file_;
    QProcess process_;
};

} // namespace

class PasteTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { SetUpWindow(); }
    void cleanup() { TearDownWindow(); }

    void every_paste_takes_only_text_and_never_loses_it_silently_data();
    void every_paste_takes_only_text_and_never_loses_it_silently();
    void a_paste_too_long_for_memory_leaves_the_box_as_it_was();

private:
    void Paste(Path path);
};

void PasteTest::every_paste_takes_only_text_and_never_loses_it_silently_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("path");
    for (int state = 0; state < static_cast<int>(std::size(kStates)); ++state) {
        for (const PathRow& path : kPaths) {
            // An owner that keeps the box waiting costs seconds; the keys and the middle
            // button cover both selections.
            const bool slow = kStates[state].owner != Owner::Serving;
            if (slow && path.path != Path::CtrlV && path.path != Path::MiddleButton) {
                continue;
            }
            QTest::addRow("%s, %s", kStates[state].name, path.name)
                << state << static_cast<int>(path.path);
        }
    }
}

void PasteTest::every_paste_takes_only_text_and_never_loses_it_silently() {
    QFETCH(int, state);
    QFETCH(int, path);
    const StateRow& row = kStates[state];
    const auto how = static_cast<Path>(path);
    const QClipboard::Mode mode = ModeFor(how);
    std::unique_ptr<XclipOwner> owner;
    if (row.target) {
        owner = std::make_unique<XclipOwner>(mode, row.target, row.data);
        if (QTest::currentTestFailed()) {
            return;
        }
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->mimeData(mode)->formats().isEmpty(),
                                 30000);
    }
    if (row.owner != Owner::Serving) {
        ::kill(static_cast<pid_t>(owner->pid()), SIGSTOP);
    }
    if (row.owner == Owner::DiesWhileAsked) {
        QProcess::startDetached("sh", {"-c", QString("sleep 1; kill -KILL %1").arg(owner->pid())});
    }
    SetEntry(Entry(), "7", 1);
    const int undoSteps = Entry()->document()->availableUndoSteps();

    Paste(how);

    QCOMPARE(Entry()->toPlainText(), row.expected);
    QCOMPARE(PrintedBoxes(boxes_),
             row.message.isEmpty() ? QStringList() : QStringList{row.message});
    QCOMPARE(Entry()->document()->availableUndoSteps(),
             undoSteps + (row.expected == QLatin1String("7") ? 0 : 1));
    QTest::keyClick(Entry(), Qt::Key_9); // the box goes on taking keys
    QVERIFY(Entry()->toPlainText().endsWith(QLatin1Char('9')));
}

void PasteTest::Paste(Path path) {
    QWidget* const viewport = Entry()->viewport();
    const QPoint endOfLine(viewport->width() - 4, 6); // right of the text: the caret goes last
    switch (path) {
    case Path::CtrlV:
        QTest::keyClick(Entry(), Qt::Key_V, Qt::ControlModifier);
        break;
    case Path::ShiftInsert:
        QTest::keyClick(Entry(), Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Path::ContextMenu: {
        const std::unique_ptr<QMenu> menu(Entry()->createStandardContextMenu());
        QAction* const paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(paste);
        paste->trigger(); // a Paste that is greyed out does nothing
        break;
    }
    case Path::MiddleButton:
        QTest::mouseClick(viewport, Qt::MiddleButton, {}, endOfLine);
        break;
    case Path::Drop: {
        const QMimeData* const data = QGuiApplication::clipboard()->mimeData();
        QDragEnterEvent enter(endOfLine, Qt::CopyAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &enter);
        if (enter.isAccepted()) {
            QDropEvent drop(endOfLine, Qt::CopyAction, data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport, &drop);
        }
        break;
    }
    }
    QCoreApplication::processEvents();
}

// Under paste_test.sh's limit of the address space, ten mebibytes of 1+1+... cannot be laid out.
void PasteTest::a_paste_too_long_for_memory_leaves_the_box_as_it_was() {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    if (limit.rlim_cur == RLIM_INFINITY) {
        QSKIP("needs the limit of the address space that paste_test.sh sets");
    }
    QByteArray text;
    for (int i = 0; i < 5 * 1024 * 1024; ++i) {
        text += "1+";
    }
    XclipOwner owner(QClipboard::Clipboard, "UTF8_STRING", text);
    text.clear();
    SetEntry(Entry(), "7", 1);
    const int undoSteps = Entry()->document()->availableUndoSteps();

    QTest::keyClick(Entry(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(Entry()->toPlainText(), QString("7"));
    QCOMPARE(PrintedBoxes(boxes_), QStringList{kTooLong});
    QCOMPARE(Entry()->document()->availableUndoSteps(), undoSteps);
    QTest::keyClick(Entry(), Qt::Key_8);
    QCOMPARE(Entry()->toPlainText(), QString("78"));
}

QTEST_MAIN(PasteTest)
#include "PasteTest.moc"
