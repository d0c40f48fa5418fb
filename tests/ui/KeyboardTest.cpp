/*
 * Tests the main window's keyboard behaviour. Return and keypad Enter press the focused button and
 * insert the focused list entry, but do nothing in the result box. Undo and redo reach the entry
 * box whichever control has the focus, and coloured buttons draw the same focus frame as a
 * standard button. TabTo moves the focus with real Tab presses, so the window sees focus that came
 * from the keyboard. Each test gets a fresh window from init and loses it in cleanup.
 */
#include "tests/ui/UiTestSupport.h"
#include "ui/Style.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace tallywick;
using namespace tallywick::test;

namespace {

// Moves the focus to the named control with the Tab key, as a user does, so that the window
// knows that the focus came from the keyboard.
QWidget* TabTo(QWidget* window, const QString& name) {
    // Gives up after 40 presses and returns null; the tests check for that with QVERIFY.
    for (int step = 0; step < 40; ++step) {
        QWidget* const focus = QApplication::focusWidget();
        if (focus && focus->objectName() == name) {
            return focus;
        }
        // Sends Tab to the window when nothing has the focus yet.
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
    }
    return nullptr;
}

} // namespace

class KeyboardTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyLook(); }
    void init() { SetUpWindow(); }
    void cleanup() { TearDownWindow(); }

    void return_presses_the_focused_button_data();
    void return_presses_the_focused_button();
    void return_in_result_box_does_nothing();
    void list_entry_framed_by_the_focus_is_the_selected_one();
    void return_in_list_inserts_its_entry_data();
    void return_in_list_inserts_its_entry();
    void undo_and_redo_reach_the_entry_box_from_anywhere_data();
    void undo_and_redo_reach_the_entry_box_from_anywhere();
    void result_box_undoes_its_own_edits_first();
    void focused_coloured_button_shows_the_focus_frame_data();
    void focused_coloured_button_shows_the_focus_frame();
};

// Each row starts from "2+3" with the caret at 3. Command5 appends "5" to give "2+35", Command13
// gives "2+3+", Command21 deletes one character to give "2+", Command18 calculates the result 5,
// and Command19 clears the entry.
void KeyboardTest::return_presses_the_focused_button_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("result");

    const auto keypad = static_cast<int>(Qt::Key_Enter);
    const auto main = static_cast<int>(Qt::Key_Return);
    QTest::newRow("Return on a key") << "Command5" << main << "2+35"
                                     << "";
    QTest::newRow("keypad Enter on a key") << "Command13" << keypad << "2+3+"
                                           << "";
    QTest::newRow("Return on Backspace") << "Command21" << main << "2+"
                                         << "";
    QTest::newRow("Return on Calculate") << "Command18" << main << "2+3"
                                         << "5";
    QTest::newRow("keypad Enter on Calculate") << "Command18" << keypad << "2+3"
                                               << "5";
    QTest::newRow("Return on Clear") << "Command19" << main << ""
                                     << "";
}

void KeyboardTest::return_presses_the_focused_button() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, entry);
    QFETCH(QString, result);

    SetEntry(Entry(), "2+3", 3);
    QWidget* const focused = TabTo(window_.get(), button);
    QVERIFY(focused);
    // A real keypad Enter comes with the keypad modifier, so the test sends it that way.
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(Entry()->toPlainText(), entry);
    QCOMPARE(Result()->text(), result);
    QCOMPARE(PrintedBoxes(boxes_), QStringList());
}

// The window has no default button: Return in the result box presses nothing.
void KeyboardTest::return_in_result_box_does_nothing() {
    SetEntry(Entry(), "2+3", 3);
    QWidget* const focused = TabTo(window_.get(), "Text2");
    QVERIFY(focused);
    // Both Return and keypad Enter are tried; neither may change the entry or compute a result.
    QTest::keyClick(focused, Qt::Key_Return);
    QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Entry()->toPlainText(), QString("2+3"));
    QCOMPARE(Result()->text(), QString());
}

// Tabbing in frames the first entry: that entry is then selected, and Insert inserts it, also
// after the focus has moved on to the button.
void KeyboardTest::list_entry_framed_by_the_focus_is_the_selected_one() {
    auto* const list = window_->findChild<QListWidget*>("List1");
    // At the start no list entry is selected, although the list has entries.
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(TabTo(window_.get(), "List1"));
    // The list's first entry is "abs()".
    QCOMPARE(list->currentItem()->text(), QString("abs()"));
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->currentItem()});
    // A control-click would leave the frame on an entry that is not selected.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->currentItem()).center());
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->currentItem()});
    // Command17 is Insert. Only the entry selected in the list may be inserted.
    ClickButton(window_.get(), "Command17");
    QCOMPARE(Entry()->toPlainText(), QString("abs()"));
}

void KeyboardTest::return_in_list_inserts_its_entry_data() {
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("entry");
    // The entry box starts as "2*". With no Down press, Return inserts the first entry, abs();
    // with one Down press, keypad Enter inserts the second, acos().
    QTest::newRow("Return on the first entry")
        << 0 << static_cast<int>(Qt::Key_Return) << "2*abs()";
    QTest::newRow("keypad Enter after Down") << 1 << static_cast<int>(Qt::Key_Enter) << "2*acos()";
}

// As Insert does: the entry goes in at the caret, which stands after it, in the focused box.
void KeyboardTest::return_in_list_inserts_its_entry() {
    QFETCH(int, downs);
    QFETCH(int, key);
    QFETCH(QString, entry);

    SetEntry(Entry(), "2*", 2);
    QWidget* const list = TabTo(window_.get(), "List1");
    QVERIFY(list);
    for (int down = 0; down < downs; ++down) {
        QTest::keyClick(list, Qt::Key_Down);
    }
    QTest::keyClick(list, static_cast<Qt::Key>(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(Entry()->toPlainText(), entry);
    // The caret stands right after the inserted text, and the focus goes back to the entry box.
    QCOMPARE(Entry()->textCursor().position(), entry.size());
    QCOMPARE(QApplication::focusWidget(), Entry());
    QCOMPARE(Result()->text(), QString()); // Return is not Calculate
}

void KeyboardTest::undo_and_redo_reach_the_entry_box_from_anywhere_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("redo");
    // The redo column holds Key_Z, which stands for Ctrl+Shift+Z, or Key_Y, which stands for
    // Ctrl+Y.
    const auto shiftZ = static_cast<int>(Qt::Key_Z);
    const auto y = static_cast<int>(Qt::Key_Y);
    QTest::newRow("on Clear, Ctrl+Shift+Z") << "Command19" << shiftZ;
    QTest::newRow("on Clear, Ctrl+Y") << "Command19" << y;
    QTest::newRow("on Calculate") << "Command18" << shiftZ;
    QTest::newRow("on a key") << "Command5" << y;
    QTest::newRow("in the list") << "List1" << shiftZ;
    QTest::newRow("in the result box") << "Text2" << y;
    QTest::newRow("in the entry box") << "Text1" << y;
}

// After Clear pressed as a button, the focus stays on it; undo and redo still reach the box.
void KeyboardTest::undo_and_redo_reach_the_entry_box_from_anywhere() {
    QFETCH(QString, focus);
    QFETCH(int, redo);

    SetEntry(Entry(), "1+2", 3);
    ClickButton(window_.get(), "Command19");
    QCOMPARE(Entry()->toPlainText(), QString());
    // The entry box is taken straight from Entry() and not reached with TabTo; setFocus then gives
    // the focus to whichever control was chosen.
    QWidget* const focused = focus == "Text1" ? Entry() : TabTo(window_.get(), focus);
    QVERIFY(focused);
    focused->setFocus(Qt::OtherFocusReason);

    QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Entry()->toPlainText(), QString("1+2"));
    const Qt::KeyboardModifiers redoModifiers =
        redo == Qt::Key_Z ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    QTest::keyClick(focused, static_cast<Qt::Key>(redo), redoModifiers);
    QCOMPARE(Entry()->toPlainText(), QString());
    // Undo and redo act on the entry box without taking the focus away from the chosen control.
    QCOMPARE(QApplication::focusWidget(), focused);
}

// Text typed into the result box is undone there before the entry box's edits.
void KeyboardTest::result_box_undoes_its_own_edits_first() {
    // Command7 puts "7" into the entry box, which the second check confirms.
    ClickButton(window_.get(), "Command7");
    Result()->setFocus(Qt::TabFocusReason);
    // The first Ctrl+Z must remove the "9" typed in the result box and leave the entry box alone;
    // only the second undoes the entry box's "7".
    QTest::keyClicks(Result(), "9");
    QTest::keyClick(Result(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Result()->text(), QString());
    QCOMPARE(Entry()->toPlainText(), QString("7"));
    QTest::keyClick(Result(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Entry()->toPlainText(), QString());
    QCOMPARE(Result()->text(), QString());
}

void KeyboardTest::focused_coloured_button_shows_the_focus_frame_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("orange") << "Command18";
    QTest::newRow("green") << "Command5";
}

// The frame is the one the platform style draws on the standard Insert button; the face keeps
// its exact back colour.
void KeyboardTest::focused_coloured_button_shows_the_focus_frame() {
    QFETCH(QString, button);
    auto* const coloured = window_->findChild<QPushButton*>(button);
    auto* const insert = window_->findChild<QPushButton*>("Command17");
    // The back colour the button is meant to show, taken from its palette.
    const QColor face = coloured->palette().color(QPalette::Button);
    const QImage insertPlain = insert->grab().toImage();
    const QImage plain = coloured->grab().toImage();

    QVERIFY(TabTo(window_.get(), "Command17"));
    const QImage insertFocused = insert->grab().toImage();
    QVERIFY(TabTo(window_.get(), button));
    const QImage focused = coloured->grab().toImage();

    // Three pixels down from the top, inside the face and below where the focus frame is drawn.
    const QPoint centre(plain.width() / 2, 3);
    QCOMPARE(plain.pixelColor(centre), face);
    QCOMPARE(focused.pixelColor(centre), face);
    // Insert's focus colour is read at the top centre of the focused Insert button. It must differ
    // from the unfocused pixel there, to show that a frame was drawn at all.
    const QColor focusColour = insertFocused.pixelColor(insertFocused.width() / 2, 0);
    QVERIFY(focusColour != insertPlain.pixelColor(insertPlain.width() / 2, 0));
    // The whole outer edge takes the focus colour, the corners aside.
    for (const QPoint& edge : {QPoint(plain.width() / 2, 0), QPoint(0, plain.height() / 2),
                               QPoint(plain.width() - 1, plain.height() / 2),
                               QPoint(plain.width() / 2, plain.height() - 1)}) {
        QCOMPARE(focused.pixelColor(edge), focusColour);
        QVERIFY(plain.pixelColor(edge) != focusColour);
    }
}

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
