/*
 * Drives the main window's buttons, keyboard and function list through MainWindowFixture, then
 * checks the entry box's text, caret, selection, focus and undo steps, and how many new memory
 * pages a long entry's edits touch. init builds a fresh window for every test and cleanup tears it
 * down; a test fails if any message box was shown. The data functions give a starting selection as
 * start and length, where a negative length selects backwards, and name the buttons to click by
 * object name. As the rows show, Command1 through Command9 type digits, Command13 "+", Command21
 * is Backspace, Command17 Insert, Command18 Calculate and Command19 Clear.
 */
#include "tests/ui/UiTestSupport.h"
#include "ui/ButtonTable.h"
#include "ui/HeapReuse.h"
#include "ui/Style.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <sys/resource.h>

using namespace tallywick;
using namespace tallywick::test;

class EditingTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    // Applied once, before the first window is built.
    void initTestCase() { ApplyLook(); }
    void init();
    void cleanup();

    void editing_command_works_at_caret_data();
    void editing_command_works_at_caret();
    void backspace_at_start_changes_nothing_and_window_stays_usable();
    void insert_without_list_entry_only_moves_caret_to_selection_start();
    void insert_puts_selected_function_at_caret();
    void clear_empties_both_boxes_and_focus_stays_on_clear();
    void function_list_holds_the_listed_functions_in_sorted_order();
    void enter_in_entry_box_starts_new_line();
    void tab_walks_controls_in_order();
    void each_command_is_one_undo_step_data();
    void each_command_is_one_undo_step();
    void keys_undo_one_at_a_time();
    void edits_of_a_long_entry_reuse_the_memory_of_its_layout();
};

void EditingTest::init() {
    SetUpWindow();
}

void EditingTest::cleanup() {
    TearDownWindow();
    QCOMPARE(PrintedBoxes(boxes_), QStringList()); // no editing command shows a message
}

// Example from the rows: "abc" with start 1 and length 1 selects "b". Command13 puts "+" before
// it, giving "a+bc" with the caret at 2; the selected text stays, but the selection is dropped, as
// every row checks.
void EditingTest::editing_command_works_at_caret_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");

    QTest::newRow("keys append to an empty box")
        << "" << 0 << 0 << QStringList{"Command7", "Command13", "Command2"} << "7+2" << 3;
    QTest::newRow("key inserts between characters")
        << "12" << 1 << 0 << QStringList{"Command5"} << "152" << 2;
    QTest::newRow("key goes before a selection, which stays")
        << "abc" << 1 << 1 << QStringList{"Command13"} << "a+bc" << 2;
    // Start 3 with length -2 selects "bc" backwards, and the key still goes in at 1, the
    // selection's start.
    QTest::newRow("selection made backwards counts from its start")
        << "abcd" << 3 << -2 << QStringList{"Command15"} << "a*bcd" << 2;
    QTest::newRow("point key inserts a point")
        << "1" << 1 << 0 << QStringList{"Command11"} << "1." << 2;
    QTest::newRow("every key inserts its caption")
        << "" << 0 << 0 << CaptionKeys() << CaptionKeysText()
        << static_cast<int>(CaptionKeysText().size());
    QTest::newRow("backspace removes the character before the caret")
        << "1234" << 3 << 0 << QStringList{"Command21"} << "124" << 2;
    // "23" is selected; Backspace removes the "1" before it, leaving "234" with the caret at 0.
    QTest::newRow("backspace removes before a selection and keeps it")
        << "1234" << 1 << 2 << QStringList{"Command21"} << "234" << 0;
    QTest::newRow("backspace at the end") << "12" << 2 << 0 << QStringList{"Command21"} << "1" << 1;
    QTest::newRow("backspace across a line break")
        << "1\n2" << 2 << 0 << QStringList{"Command21"} << "12" << 1;
    // The character after "1" takes two UTF-16 units, which is why the caret starts at 3. One
    // Backspace must remove both units.
    QTest::newRow("backspace removes a character outside the basic plane whole")
        << QString::fromUtf8("1\xf0\x9d\x9c\x8b"
                             "2")
        << 3 << 0 << QStringList{"Command21"} << "12" << 1;
    QTest::newRow("backspace twice, then a key")
        << "123" << 3 << 0 << QStringList{"Command21", "Command21", "Command9"} << "19" << 2;
}

void EditingTest::editing_command_works_at_caret() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QStringList, clicks);
    QFETCH(QString, expected);
    QFETCH(int, caret);

    SetEntry(Entry(), text, start, length);
    for (const QString& name : clicks) {
        ClickButton(window_.get(), name);
    }
    QCOMPARE(Entry()->toPlainText(), expected);
    QCOMPARE(Entry()->textCursor().position(), caret);
    QVERIFY(!Entry()->textCursor().hasSelection());
    QVERIFY(Entry()->hasFocus());
}

// An empty box, the caret at the start of "12", and all of "12" selected from 0: in each case
// Backspace changes neither the text nor the selection.
void EditingTest::backspace_at_start_changes_nothing_and_window_stays_usable() {
    for (const auto& [text, length] :
         {std::pair{QString(), 0}, std::pair{QString("12"), 0}, std::pair{QString("12"), 2}}) {
        SetEntry(Entry(), text, 0, length);
        ClickButton(window_.get(), "Command21");
        QCOMPARE(Entry()->toPlainText(), text);
        QCOMPARE(Entry()->textCursor().selectionStart(), 0);
        QCOMPARE(Entry()->textCursor().selectionEnd(), length);
    }
    // The box still takes input: "1" goes in before the "12" selection left by the last case,
    // giving "112".
    ClickButton(window_.get(), "Command1");
    QCOMPARE(Entry()->toPlainText(), QString("112"));
}

void EditingTest::insert_without_list_entry_only_moves_caret_to_selection_start() {
    auto* const list = window_->findChild<QListWidget*>("List1");
    QVERIFY(list->selectedItems().isEmpty()); // nothing is selected at start
    // "+3" is selected, and with no list entry selected Insert only puts the caret at 1.
    SetEntry(Entry(), "2+3", 1, 2);
    ClickButton(window_.get(), "Command17");
    QCOMPARE(Entry()->toPlainText(), QString("2+3"));
    QCOMPARE(Entry()->textCursor().position(), 1);
    QVERIFY(!Entry()->textCursor().hasSelection());
    QVERIFY(Entry()->hasFocus());
}

void EditingTest::insert_puts_selected_function_at_caret() {
    auto* const list = window_->findChild<QListWidget*>("List1");
    const QList<QListWidgetItem*> sine = list->findItems("sin()", Qt::MatchExactly);
    QCOMPARE(sine.size(), 1);
    // A click on the entry only selects it.
    list->scrollToItem(sine.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(sine.front()).center());
    QCOMPARE(list->selectedItems(), sine);
    QCOMPARE(Entry()->toPlainText(), QString());

    ClickButton(window_.get(), "Command17");
    QCOMPARE(Entry()->toPlainText(), QString("sin()"));
    QCOMPARE(Entry()->textCursor().position(), 5);

    // The caret at the end of "2*": the entry goes in there and the caret ends after it, at 2 + 5
    // = 7.
    SetEntry(Entry(), "2*", 2);
    ClickButton(window_.get(), "Command17");
    QCOMPARE(Entry()->toPlainText(), QString("2*sin()"));
    QCOMPARE(Entry()->textCursor().position(), 7);
}

void EditingTest::clear_empties_both_boxes_and_focus_stays_on_clear() {
    SetEntry(Entry(), "1/0", 1, 1);
    Result()->setText("Can not calculate the expression");
    ClickButton(window_.get(), "Command19");
    QCOMPARE(Entry()->toPlainText(), QString());
    QCOMPARE(Result()->text(), QString());
    // Focus stays on the Clear button itself and does not go back to the entry box.
    QCOMPARE(QApplication::focusWidget(), window_->findChild<QWidget*>("Command19"));
}

void EditingTest::function_list_holds_the_listed_functions_in_sorted_order() {
    auto* const list = window_->findChild<QListWidget*>("List1");
    QStringList shown;
    for (int row = 0; row < list->count(); ++row) {
        shown << list->item(row)->text();
    }
    QCOMPARE(shown, ListedFunctions());
}

void EditingTest::enter_in_entry_box_starts_new_line() {
    SetEntry(Entry(), "12", 1);
    QTest::keyClick(Entry(), Qt::Key_Return);
    QCOMPARE(Entry()->toPlainText(), QString("1\n2"));
    QCOMPARE(Result()->text(), QString()); // Enter is not Calculate
}

void EditingTest::tab_walks_controls_in_order() {
    QCOMPARE(QApplication::focusWidget(), Entry()); // the focus starts in the entry box
    // The buttons in the table's order, the list after the key that inserts its entry, then the
    // result box, and round to the start.
    QStringList expected;
    // The expected order is built from kButtons, so it follows any change to the table. Tab is
    // pressed exactly as many times as the list has names.
    for (const ButtonRow& row : kButtons) {
        expected << row.name;
        if (row.command == Command::InsertListEntry) {
            expected << "List1";
        }
    }
    expected << "Text2"
             << "Text1";
    QStringList visited;
    for (qsizetype step = 0; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void EditingTest::each_command_is_one_undo_step_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("after");

    QTest::newRow("Clear") << "1/0" << 1 << 1 << "Command19"
                           << "";
    QTest::newRow("key") << "12" << 1 << 0 << "Command5"
                         << "152";
    QTest::newRow("key before a selection") << "abc" << 1 << 1 << "Command13"
                                            << "a+bc";
    QTest::newRow("Backspace") << "1234" << 3 << 0 << "Command21"
                               << "124";
    QTest::newRow("Insert") << "2*" << 2 << 0 << "Command17"
                            << "2*sin()";
    // Calculate rewrites "2 + 3" as "2+3", and that rewrite has to be an undo step of its own.
    QTest::newRow("Calculate's write-back") << "2 + 3" << 5 << 0 << "Command18"
                                            << "2+3";
}

// Ctrl+Z gives back the text as it was before the command, Ctrl+Shift+Z the command's text.
void EditingTest::each_command_is_one_undo_step() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, button);
    QFETCH(QString, after);

    auto* const list = window_->findChild<QListWidget*>("List1");
    // Made current so the Insert row has "sin()" to insert; the other rows do not use it.
    list->setCurrentItem(list->findItems("sin()", Qt::MatchExactly).front());
    SetEntry(Entry(), text, start, length);
    ClickButton(window_.get(), button);
    QCOMPARE(Entry()->toPlainText(), after);

    QTest::keyClick(Entry(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Entry()->toPlainText(), text);
    QTest::keyClick(Entry(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Entry()->toPlainText(), after);
    QTest::keyClick(Entry(), Qt::Key_Z, Qt::ControlModifier);
    // The extra Ctrl+Z goes past the command's step and must still leave the starting text.
    QTest::keyClick(Entry(), Qt::Key_Z, Qt::ControlModifier); // nothing older to undo
    QCOMPARE(Entry()->toPlainText(), text);
}

void EditingTest::keys_undo_one_at_a_time() {
    QTest::keyClicks(Entry(), "1");
    // Calculate leaves a text that needs no tidying as it is, with no step of its own.
    for (const char* name : {"Command13", "Command2", "Command21", "Command3", "Command18"}) {
        ClickButton(window_.get(), name);
    }
    QCOMPARE(Entry()->toPlainText(), QString("1+3"));
    QCOMPARE(Result()->text(), QString("4"));
    // Undone newest first: the "3", the Backspace (bringing back "1+2"), the "2", then the "+".
    for (const char* expected : {"1+", "1+2", "1+", "1"}) {
        QTest::keyClick(Entry(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Entry()->toPlainText(), QString(expected));
    }
}

// Pages the process has touched for the first time so far.
long FirstTouches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_minflt counts minor page faults, which a page takes the first time it is touched after
    // being mapped.
    return usage.ru_minflt;
}

// Every change lays the entry's paragraph out anew, into arrays of about 35 bytes a character:
// 36 MB, some 9,000 pages, for a 1 MiB entry. Mapped afresh, four edits touch 36,000 new pages;
// reusing the pages of the layout each replaces, about 9,000. The program's memory policy is
// set as its main sets it.
void EditingTest::edits_of_a_long_entry_reuse_the_memory_of_its_layout() {
    ReuseFreedLargeBlocks();
    // 512 × 1024 copies of "1+" plus a final "1": 1,048,577 characters, with the caret at the end.
    const QString text = QString("1+").repeated(512 * 1024) + "1";
    SetEntry(Entry(), text, static_cast<int>(text.size()));
    ClickButton(window_.get(), "Command13"); // the first edit may still grow the heap
    const long before = FirstTouches();
    // These three clicks and the undo after them are the four edits measured. The bound of 18,000
    // is twice the roughly 9,000 pages one reused layout needs and half of the 36,000 that fresh
    // mappings would touch.
    for (const char* name : {"Command1", "Command21", "Command2"}) {
        ClickButton(window_.get(), name);
    }
    QTest::keyClick(Entry(), Qt::Key_Z, Qt::ControlModifier);
    const long touched = FirstTouches() - before;
    // "1" then Backspace cancel out, "2" is added, and the undo removes it, leaving only the first
    // edit's "+".
    QCOMPARE(Entry()->toPlainText(), text + "+");
    QVERIFY2(touched < 18000, qPrintable(QString("four edits touched %1 new pages").arg(touched)));
}

QTEST_MAIN(EditingTest)
#include "EditingTest.moc"
