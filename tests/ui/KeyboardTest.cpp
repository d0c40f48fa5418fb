#include "Appearance.h"
#include "UiTestSupport.h"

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
    for (int step = 0; step < 40; ++step) {
        QWidget* const focus = QApplication::focusWidget();
        if (focus && focus->objectName() == name) {
            return focus;
        }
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
    void return_outside_buttons_and_entry_does_nothing();
    void focused_coloured_button_shows_the_focus_frame_data();
    void focused_coloured_button_shows_the_focus_frame();
};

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
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(Entry()->toPlainText(), entry);
    QCOMPARE(Result()->text(), result);
    QCOMPARE(PrintedBoxes(boxes_), QStringList());
}

// The window has no default button: Return in the list or the result box presses nothing.
void KeyboardTest::return_outside_buttons_and_entry_does_nothing() {
    for (const char* name : {"List1", "Text2"}) {
        SetEntry(Entry(), "2+3", 3);
        QWidget* const focused = TabTo(window_.get(), name);
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key_Return);
        QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(Entry()->toPlainText(), QString("2+3"));
        QCOMPARE(Result()->text(), QString());
    }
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
    const QColor face = coloured->palette().color(QPalette::Button);
    const QImage insertPlain = insert->grab().toImage();
    const QImage plain = coloured->grab().toImage();

    QVERIFY(TabTo(window_.get(), "Command17"));
    const QImage insertFocused = insert->grab().toImage();
    QVERIFY(TabTo(window_.get(), button));
    const QImage focused = coloured->grab().toImage();

    const QPoint centre(plain.width() / 2, 3);
    QCOMPARE(plain.pixelColor(centre), face);
    QCOMPARE(focused.pixelColor(centre), face);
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
