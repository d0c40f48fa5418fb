/*
 * Drives the calculator's main window through MainWindowFixture and checks what a press of
 * Command18, or Ctrl+Return in the entry, leaves behind: the cleaned text written back into the
 * entry, the text of the result box, the caret and selection, and the message boxes raised. Each
 * test function and each data row gets a fresh window from init and loses it in cleanup, so no
 * result or recorded box carries over. Most tests read boxes through the fixture's boxes_ record,
 * printed as title|icon|text. One test uses a window with real modal QMessageBoxes instead.
 */
#include "tests/ui/UiTestSupport.h"
#include "ui/Style.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>

using namespace tallywick;
using namespace tallywick::test;

namespace {

// Result text written by the failure exit, in place of a value.
constexpr char kCannot[] = "Can not calculate the expression";
// Printed as title|icon|text, the same shape PrintBox builds in press_waits_for_real_message_box,
// for the box that rejects a character.
constexpr char kIllegal[] = "Error|warning|The expression is illegal.";
// Put into the result box before a press, so a row whose press leaves the result alone is told
// apart from one that writes a value.
constexpr char kOld[] = "old result";

// The results below are written with a point; the test's environment names the separator that
// the user's locale gives.
QString Localised(QString text) {
    // With the variable unset the separator is a point and the text comes back unchanged; with a
    // comma, 1.234568E+08 becomes 1,234568E+08. Texts without a point, such as 1E-05 or 500001,
    // need no call.
    const QString separator = qEnvironmentVariable("TALLYWICK_EXPECTED_DECIMAL_SEPARATOR", ".");
    return text.replace('.', separator);
}

} // namespace

// Protected inheritance gives the slots the fixture's helpers and its window_ and boxes_ without
// exposing them through the test object.
class CalculateTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    // Runs once before every row, so each window built in init is drawn with the same look.
    void initTestCase() { ApplyLook(); }
    void init();
    void cleanup();

    void calculate_shows_outcome_data();
    void calculate_shows_outcome();
    void decimal_separator_follows_locale();
    void result_typed_back_gives_itself();
    void characters_read_exactly_as_typed_data();
    void characters_read_exactly_as_typed();
    void syntax_error_selects_the_faulty_character_data();
    void syntax_error_selects_the_faulty_character();
    void caret_stands_at_start_after_write_back();
    void caret_at_start_is_scrolled_back_into_view();
    void silent_end_leaves_previous_result();
    void megabyte_expression_calculates();
    void press_waits_for_real_message_box_data();
    void press_waits_for_real_message_box();
    void ctrl_return_calculates_and_plain_return_does_not();
};

void CalculateTest::init() {
    SetUpWindow();
}

void CalculateTest::cleanup() {
    TearDownWindow();
}

// Columns: the typed text, the entry's text after the press, the result's text, and every box
// printed in the order it was raised.
void CalculateTest::calculate_shows_outcome_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("boxes");

    const QStringList none;
    // A value.
    QTest::newRow("blanks are dropped") << "2 + 3"
                                        << "2+3"
                                        << "5" << none;
    // The comma is written back as a point, 1.5*2, and the result is 3.
    QTest::newRow("comma is a decimal point") << "1,5*2"
                                              << "1.5*2"
                                              << "3" << none;
    // 1,000+1 reads as 1.000 plus 1, so the result is 2, not 1001.
    QTest::newRow("comma never groups thousands") << "1,000+1"
                                                  << "1.000+1"
                                                  << "2" << none;
    // An empty entry and a lone blank both write 0 back and show 0; the three-blank row at the end
    // instead empties the entry and keeps the old result.
    QTest::newRow("empty entry is 0") << ""
                                      << "0"
                                      << "0" << none;
    QTest::newRow("single blank is 0") << " "
                                       << "0"
                                       << "0" << none;
    QTest::newRow("blank inside a number") << "1 2"
                                           << "12"
                                           << "12" << none;
    QTest::newRow("x is 0") << "x+1"
                            << "x+1"
                            << "1" << none;
    // sin(30) gives 0.5 only when the argument is read in degrees.
    QTest::newRow("degrees") << "sin(30)"
                             << "sin(30)" << Localised("0.5") << none;
    QTest::newRow("exact in degrees") << "cos(90)+sin(180)"
                                      << "cos(90)+sin(180)"
                                      << "0" << none;
    QTest::newRow("seven digits") << "1/3"
                                  << "1/3" << Localised("0.3333333") << none;
    QTest::newRow("large value") << "123456789"
                                 << "123456789" << Localised("1.234568E+08") << none;
    QTest::newRow("small value") << "0.00001"
                                 << "0.00001"
                                 << "1E-05" << none;
    QTest::newRow("negative zero") << "-0"
                                   << "-0"
                                   << "0" << none;
    QTest::newRow("negative") << "2-3.5"
                              << "2-3.5" << Localised("-1.5") << none;
    // A real result equal to the failure sentinel must still be shown, not taken for the failure
    // exit.
    QTest::newRow("true value equal to the failure sentinel")
        << "0.12345"
        << "0.12345" << Localised("0.12345") << none;
    QTest::newRow("the road of one press") << "2 + 3*sin(30)"
                                           << "2+3*sin(30)" << Localised("3.5") << none;
    // The failure exit.
    QTest::newRow("zero divisor") << "1/0"
                                  << "1/0" << kCannot << none;
    QTest::newRow("logarithm of 0") << "log(0)"
                                    << "log(0)" << kCannot << none;
    QTest::newRow("tangent of 90 degrees") << "tan(90)"
                                           << "tan(90)" << kCannot << none;
    // A raised error ends the press without a box but with no stale value.
    QTest::newRow("beyond the float range") << "10^39"
                                            << "10^39" << kCannot << none;
    QTest::newRow("exponential overflows") << "exp(1000)"
                                           << "exp(1000)" << kCannot << none;
    QTest::newRow("hyperbolic cosine beyond range") << "cosh(90)"
                                                    << "cosh(90)" << kCannot << none;
    // The cleaner's box: neither box changes.
    QTest::newRow("underscore") << "2_3"
                                << "2_3" << kOld << QStringList{kIllegal};
    QTest::newRow("dollar") << "2 $3"
                            << "2 $3" << kOld << QStringList{kIllegal};
    QTest::newRow("tab") << "1\t+2"
                         << "1\t+2" << kOld << QStringList{kIllegal};
    QTest::newRow("line break") << "1+\n2"
                                << "1+\n2" << kOld << QStringList{kIllegal};
    QTest::newRow("accented letter")
        << QString::fromUtf8("caf\xc3\xa9") << QString::fromUtf8("caf\xc3\xa9") << kOld
        << QStringList{kIllegal};
    // The converter's box, in the cleaned text.
    QTest::newRow("function without parenthesis")
        << "sin 30"
        << "sin30" << kOld
        << QStringList{"Syntax Error|stop|Character 4:  Open parenthesis expected"};
    // Character numbers in the converter's box count from 1 in the cleaned text: in the row above,
    // sin30 fails at its fourth character, the 3; here 2+ fails at its second, the operator.
    QTest::newRow("missing operand")
        << "2+"
        << "2+" << kOld << QStringList{"Syntax Error|stop|Character 2:  Operand expected"};
    // Only blanks, at least two: the entry is emptied and nothing else happens.
    QTest::newRow("three blanks") << "   "
                                  << "" << kOld << none;
}

void CalculateTest::calculate_shows_outcome() {
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    QFETCH(QString, result);
    QFETCH(QStringList, boxes);

    // The result is reset to kOld and the caret put at 0 before the press; then the entry, the
    // result and every box raised are compared with the row.
    Result()->setText(kOld);
    SetEntry(Entry(), typed, 0);
    ClickButton(window_.get(), "Command18");
    QCOMPARE(Entry()->toPlainText(), entry);
    QCOMPARE(Result()->text(), result);
    QCOMPARE(PrintedBoxes(boxes_), boxes);
}

void CalculateTest::decimal_separator_follows_locale() {
    SetEntry(Entry(), "7/2", 0);
    ClickButton(window_.get(), "Command18");
    QCOMPARE(Result()->text(),
             qEnvironmentVariable("TALLYWICK_EXPECTED_DECIMAL_SEPARATOR", ".").prepend("3") + "5");
}

// In every locale the result, typed back into the box, calculates to itself.
void CalculateTest::result_typed_back_gives_itself() {
    SetEntry(Entry(), "-7/2", 0);
    ClickButton(window_.get(), "Command18");
    const QString shown = Result()->text();
    // -7/2 shows as -3.5 with the locale's separator; typed back with *1 it must give the same
    // text and raise no box, so the reader accepts whatever separator the result is shown with.
    SetEntry(Entry(), shown + "*1", 0);
    ClickButton(window_.get(), "Command18");
    QCOMPARE(Result()->text(), shown);
    QCOMPARE(PrintedBoxes(boxes_), QStringList());
}

// Only the ordinary blank may be dropped: spaces and invisible characters that a plain-text
// conversion would turn into blanks or line breaks are illegal like every other character.
void CalculateTest::characters_read_exactly_as_typed_data() {
    QTest::addColumn<QString>("typed");
    // Nine characters, each tried alone and after 2+3, give eighteen rows.
    const std::pair<const char*, char16_t> characters[] = {
        {"no-break space", u'\u00a0'},   {"narrow no-break space", u'\u202f'},
        {"figure space", u'\u2007'},     {"ideographic space", u'\u3000'},
        {"zero-width space", u'\u200b'}, {"zero-width no-break space", u'\ufeff'},
        {"soft hyphen", u'\u00ad'},      {"line separator", u'\u2028'},
        {"word joiner", u'\u2060'},
    };
    for (const auto& [name, character] : characters) {
        const QString text(QChar{character});
        QTest::addRow("%s alone", name) << text;
        QTest::addRow("%s after a number", name) << QStringLiteral("2+3") + text;
    }
}

void CalculateTest::characters_read_exactly_as_typed() {
    QFETCH(QString, typed);
    Result()->setText(kOld);
    SetEntry(Entry(), typed, 0);
    ClickButton(window_.get(), "Command18");
    QCOMPARE(PrintedBoxes(boxes_), QStringList{kIllegal});
    // toRawText keeps these characters as typed, so the comparison shows that the rejected entry
    // was not rewritten.
    QCOMPARE(Entry()->document()->toRawText(), typed);
    QCOMPARE(Result()->text(), QString(kOld));
}

void CalculateTest::syntax_error_selects_the_faulty_character_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("selected");

    // sin 30 is written back as sin30 before the box, so index 3 holds the digit 3, the fourth
    // character the box names; likewise 2+ names character 2, index 1.
    QTest::newRow("after the write-back") << "sin 30" << 3 << "3";
    QTest::newRow("last character") << "2+" << 1 << "+";
    QTest::newRow("first character") << ")" << 0 << ")";
}

void CalculateTest::syntax_error_selects_the_faulty_character() {
    QFETCH(QString, typed);
    QFETCH(int, start);
    QFETCH(QString, selected);

    SetEntry(Entry(), typed, 0);
    ClickButton(window_.get(), "Command18");
    // Exactly one box is raised, and the entry holds focus with the faulty character selected.
    QCOMPARE(boxes_.shown.size(), 1u);
    QVERIFY(Entry()->hasFocus());
    QCOMPARE(Entry()->textCursor().selectionStart(), start);
    QCOMPARE(Entry()->textCursor().selectedText(), selected);
}

void CalculateTest::caret_stands_at_start_after_write_back() {
    // The caret starts at 5, the end of 2 + 3; after the write-back of 2+3 it stands at 0, so
    // Command15 inserts its * in front, giving *2+3.
    SetEntry(Entry(), "2 + 3", 5);
    ClickButton(window_.get(), "Command18");
    ClickButton(window_.get(), "Command15");
    QCOMPARE(Entry()->toPlainText(), QString("*2+3"));
}

// The caret may already stand at the start, out of sight in a scrolled box, and the text may
// need no cleaning: Calculate still brings the start of the expression back into view.
void CalculateTest::caret_at_start_is_scrolled_back_into_view() {
    // Set directly rather than through SetEntry: 400 copies of 1+ and a final 1, with no blanks,
    // so the write-back need not change the text; the sum is 401.
    Entry()->setPlainText(QString("1+").repeated(400) + "1");
    ClickButton(window_.get(), "Command18");
    QCOMPARE(Entry()->textCursor().position(), 0);
    QScrollBar* const scroll = Entry()->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    // Scroll to the bottom so that the caret, still at 0 after the first press, is out of sight.
    scroll->setValue(scroll->maximum());

    ClickButton(window_.get(), "Command18");
    QCOMPARE(Result()->text(), QString("401"));
    QCOMPARE(Entry()->textCursor().position(), 0);
    // The second press finds nothing to clean and the caret already at 0, yet the scroll bar must
    // be back at 0.
    QCOMPARE(scroll->value(), 0);
}

void CalculateTest::silent_end_leaves_previous_result() {
    SetEntry(Entry(), "2+3", 0);
    ClickButton(window_.get(), "Command18");
    QCOMPARE(Result()->text(), QString("5"));
    // Four blanks are at least two, so the press empties the entry and leaves the 5 from the first
    // press in the result.
    SetEntry(Entry(), "    ", 0);
    ClickButton(window_.get(), "Command18");
    QCOMPARE(Result()->text(), QString("5"));
    QCOMPARE(Entry()->toPlainText(), QString());
}

// The entry box must lay out a long line in linear time; the test's time-out catches a window
// that freezes on it.
void CalculateTest::megabyte_expression_calculates() {
    // 500000 terms of 1+ and a final 1 make 1000001 characters, exactly what reserve asks for, and
    // sum to 500001.
    constexpr int kTerms = 500000;
    QString sum;
    sum.reserve(2 * kTerms + 1);
    for (int i = 0; i < kTerms; ++i) {
        sum += QStringLiteral("1+");
    }
    sum += QLatin1Char('1');
    SetEntry(Entry(), sum, 0);
    ClickButton(window_.get(), "Command18");
    QCOMPARE(Result()->text(), Localised("500001"));
    // The text has no blanks, so the write-back keeps its length.
    QCOMPARE(Entry()->toPlainText().size(), sum.size());
}

void CalculateTest::press_waits_for_real_message_box_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("selected");

    // The cleaner's box leaves nothing selected; the converter's box selects the + of 2+, as 2 +
    // is cleaned to 2+.
    QTest::newRow("cleaner's box") << "2_3"
                                   << "Error|warning|The expression is illegal."
                                   << "";
    QTest::newRow("converter's box") << "2 +"
                                     << "Syntax Error|stop|Character 2:  Operand expected"
                                     << "+";
}

// The real box is modal: the click returns only once the box has been dismissed.
void CalculateTest::press_waits_for_real_message_box() {
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QString, selected);

    // Its boxes do not reach boxes_, so each opens a modal QMessageBox that the handler below must
    // answer.
    const auto window = ShowMainWindow(); // messages go to real QMessageBoxes
    auto* const entry = window->findChild<QPlainTextEdit*>("Text1");
    SetEntry(entry, typed, 0);

    bool pressReturned = false;
    QString seen;
    OnNextModal([&](QWidget* modal) {
        auto* const shown = qobject_cast<QMessageBox*>(modal);
        // A modal widget that is not a QMessageBox is left open and seen stays empty.
        if (!shown) {
            return;
        }
        const QMessageBox::Icon icon = shown->icon();
        // Warning and Critical map to warning and stop, the words used in kIllegal and the
        // converter's rows.
        const char* const iconName = icon == QMessageBox::Warning    ? "warning"
                                     : icon == QMessageBox::Critical ? "stop"
                                                                     : "other";
        seen = QString::fromStdString(
            PrintBox(shown->windowTitle().toStdString(), iconName, shown->text().toStdString()));
        // pressReturned is still false while the box is open if the click blocks; if the handler
        // runs only after ClickButton has returned, or the box offers more than OK, the note
        // appended to seen makes the comparison below fail.
        if (shown->standardButtons() != QMessageBox::Ok || pressReturned) {
            seen += QStringLiteral("|not a lone OK box, or the press did not wait");
        }
        shown->button(QMessageBox::Ok)->click();
    });
    ClickButton(window.get(), "Command18");
    pressReturned = true;

    QCOMPARE(seen, box);
    // After OK is clicked, no modal widget remains.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(entry->textCursor().selectedText(), selected);
}

void CalculateTest::ctrl_return_calculates_and_plain_return_does_not() {
    SetEntry(Entry(), "2+3", 3);
    // Ctrl+Return calculates without inserting a line break, so the entry keeps 2+3.
    QTest::keyClick(Entry(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(Result()->text(), QString("5"));
    QCOMPARE(Entry()->toPlainText(), QString("2+3"));

    SetEntry(Entry(), "4*5", 3);
    // Ctrl with the keypad's Enter calculates as well.
    QTest::keyClick(Entry(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(Result()->text(), QString("20"));

    SetEntry(Entry(), "6", 1);
    // A plain Return inserts a line break at the caret and does not calculate, so the result keeps
    // 20.
    QTest::keyClick(Entry(), Qt::Key_Return);
    QCOMPARE(Entry()->toPlainText(), QString("6\n"));
    QCOMPARE(Result()->text(), QString("20"));
}

QTEST_MAIN(CalculateTest)
#include "CalculateTest.moc"
