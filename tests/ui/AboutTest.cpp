/*
 * Checks the About dialog that the main window's Command20 button opens. The checks cover its
 * title, its modality, its focus and default button, the ways it closes, where its controls stand,
 * its fonts, texts and separator, the pointer shapes, and a link that opens the web address
 * without closing the dialog. Each test gets a fresh window from init, which cleanup tears down.
 * WithOpenDialog catches the dialog as it comes up as a modal and runs the test's checks inside
 * it. It then closes the dialog with O K if it is still open and confirms that no dialog is left
 * behind.
 */
#include "tests/ui/UiTestSupport.h"
#include "ui/AboutSettings.h"
#include "ui/Style.h"
#include "ui/frmF2.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace tallywick;
using namespace tallywick::test;

namespace {

// Each entry holds a control's object name and four numbers, which Pixels turns into the geometry
// that control must have.
constexpr Place kDialogPlaces[] = {
    {"lblTitle", 300, 360, 3765, 360},
    {"Label1", 180, 1440, 1575, 255},
    {"lblDisclaimer", 180, 1680, 2415, 195},
    {"cmdOK", 3180, 1560, 1080, 345},
};

// The five ways of closing the dialog, one per row of the data-driven close test.
enum class Closer { OkButton, Return, KeypadEnter, Escape, CloseBox };

} // namespace

// Registers Closer as a metatype, so QTest can keep it in a data column and QFETCH can read it
// back.
Q_DECLARE_METATYPE(Closer)

class AboutTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyLook(); }
    void init();
    void cleanup();

    void about_opens_modal_dialog_and_closes_data();
    void about_opens_modal_dialog_and_closes();
    void dialog_controls_stand_at_their_places();
    void link_opens_web_address_and_dialog_stays_open();
    void link_is_reached_with_tab_and_opened_with_return();
    void focused_link_shows_the_focus();
    void pointer_is_pointing_hand_only_over_link();

private:
    // Clicks About and hands the open dialog to inspect, then closes it with OK.
    void WithOpenDialog(const std::function<void(frmF2*)>& inspect);
};

void AboutTest::init() {
    SetUpWindow();
}

void AboutTest::cleanup() {
    TearDownWindow();
}

void AboutTest::WithOpenDialog(const std::function<void(frmF2*)>& inspect) {
    bool opened = false;
    OnNextModal([&](QWidget* modal) {
        auto* const dialog = qobject_cast<frmF2*>(modal);
        // A modal of any other type is ignored, so opened stays false and the QVERIFY below fails.
        if (!dialog) {
            return;
        }
        opened = true;
        inspect(dialog);
        // The close test may already have shut the dialog, so O K is clicked only for a dialog
        // that is still shown.
        if (dialog->isVisible()) {
            dialog->findChild<QPushButton*>("cmdOK")->click();
        }
    });
    ClickButton(window_.get(), "Command20");
    QVERIFY(opened);
    // Once it is closed, no frmF2 may remain a child of the window, so each opening builds a new
    // dialog.
    QCOMPARE(window_->findChildren<frmF2*>().size(), 0); // discarded when closed
}

void AboutTest::about_opens_modal_dialog_and_closes_data() {
    QTest::addColumn<Closer>("closer");
    QTest::newRow("O K") << Closer::OkButton;
    QTest::newRow("Return") << Closer::Return;
    QTest::newRow("keypad Enter") << Closer::KeypadEnter;
    QTest::newRow("Esc") << Closer::Escape;
    QTest::newRow("close box") << Closer::CloseBox;
}

void AboutTest::about_opens_modal_dialog_and_closes() {
    QFETCH(Closer, closer);
    bool closedByCloser = false;
    QString seen;
    WithOpenDialog([&](frmF2* dialog) {
        auto* const ok = dialog->findChild<QPushButton*>("cmdOK");
        // Reads the title, the modality, whether O K holds the focus and whether O K is the
        // default button before the closer acts. Each true value prints as 1.
        seen = QStringLiteral("%1|%2|%3|%4")
                   .arg(dialog->windowTitle())
                   .arg(dialog->windowModality() == Qt::ApplicationModal)
                   .arg(QApplication::focusWidget() == ok)
                   .arg(ok->isDefault());
        switch (closer) {
        case Closer::OkButton:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Closer::Return:
            // Return and keypad Enter go to the focused widget, which the row above shows to be O
            // K.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Closer::KeypadEnter:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Closer::Escape:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case Closer::CloseBox:
            dialog->close();
            break;
        }
        // This is read inside the handler, before WithOpenDialog's own O K click could close the
        // dialog instead.
        closedByCloser = !dialog->isVisible();
    });
    QCOMPARE(seen, QString("About Tallywick|1|1|1"));
    QVERIFY(closedByCloser);
}

void AboutTest::dialog_controls_stand_at_their_places() {
    WithOpenDialog([&](frmF2* dialog) {
        QCOMPARE(dialog->size(), QSize(300, 137)); // 4500 x 2055 twips
        // Equal minimum and maximum sizes keep the dialog at a fixed size.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The dialog stands at a fixed offset from the top left of its screen.
        QCOMPARE(dialog->geometry().topLeft(),
                 dialog->screen()->geometry().topLeft() + QPoint(156, 129));
        for (const Place& place : kDialogPlaces) {
            const QWidget* const control = dialog->findChild<QWidget*>(place.name);
            QVERIFY2(control, place.name);
            QCOMPARE(control->geometry(), Pixels(place));
        }
        // Only O K takes the focus, and the link from the Tab key.
        for (const QWidget* control : dialog->findChildren<QWidget*>()) {
            const Qt::FocusPolicy expected = control->objectName() == "cmdOK"    ? Qt::StrongFocus
                                             : control->objectName() == "Label1" ? Qt::TabFocus
                                                                                 : Qt::NoFocus;
            QVERIFY2(control->focusPolicy() == expected, qPrintable(control->objectName()));
        }
        QCOMPARE(dialog->findChild<QWidget*>("lblTitle")->property("text").toString(),
                 QString("Tallywick 1.0"));
        const QFontInfo title(dialog->findChild<QWidget*>("lblTitle")->font());
        QCOMPARE(title.family(), QString("Liberation Serif"));
        QVERIFY(title.bold());
        QCOMPARE(QFontInfo(dialog->findChild<QWidget*>("Label1")->font()).underline(), true);
        // The configured texts fit their labels whole.
        for (const char* name : {"lblTitle", "Label1", "lblDisclaimer"}) {
            const auto* const label = dialog->findChild<QLabel*>(name);
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                     name);
        }
        QCOMPARE(dialog->findChild<QLabel*>("Label1")->text(), QString::fromUtf8(about::kLinkText));
        QCOMPARE(QUrl(QString::fromUtf8(about::kWebAddress)).host(),
                 QString::fromUtf8(about::kLinkText)); // the address written as a host name

        // The etched separator: a grey line over a white one, at 1320 twips.
        const QImage image = dialog->grab().toImage();
        // Rows 88 and 89 at column 150 are where both lines of the separator run.
        QCOMPARE(image.pixelColor(150, 88), QColor(128, 128, 128));
        QCOMPARE(image.pixelColor(150, 89), QColor(255, 255, 255));
        QCOMPARE(image.pixelColor(5, 88), QColor(255, 255, 255)); // the white one is longer
    });
}

void AboutTest::link_opens_web_address_and_dialog_stays_open() {
    // Records, in opened.urls, each URL with one of these schemes that the dialog opens.
    UrlRecorder opened({"http", "https", "file"});
    bool stillOpen = false;
    WithOpenDialog([&](frmF2* dialog) {
        QTest::mouseClick(dialog->findChild<QWidget*>("Label1"), Qt::LeftButton);
        // The click must leave the dialog shown, still the active modal widget, and with the focus
        // on O K.
        stillOpen = dialog->isVisible() && QApplication::activeModalWidget() == dialog &&
                    QApplication::focusWidget() == dialog->findChild<QWidget*>("cmdOK");
    });
    QVERIFY(stillOpen);
    QCOMPARE(opened.urls, QList<QUrl>{QUrl(QString::fromUtf8(about::kWebAddress))});
}

// Tab reaches the link and Return opens it; the dialog stays open with the focus on the link,
// and Return on O K still closes it.
void AboutTest::link_is_reached_with_tab_and_opened_with_return() {
    UrlRecorder opened({"http", "https", "file"});
    QStringList focusSeen;
    bool closedByReturn = false;
    WithOpenDialog([&](frmF2* dialog) {
        // The expected trace: Tab moves the focus to Label1. Return and keypad Enter each open the
        // link, which gives two URLs, while the dialog stays visible with the focus on Label1. A
        // second Tab goes back to cmdOK, the only other focus stop, and Return there closes the
        // dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focusSeen << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        focusSeen << QString::number(dialog->isVisible())
                  << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focusSeen << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        closedByReturn = !dialog->isVisible();
    });
    QCOMPARE(focusSeen, QStringList({"Label1", "1", "Label1", "cmdOK"}));
    QCOMPARE(opened.urls, QList<QUrl>(2, QUrl(QString::fromUtf8(about::kWebAddress))));
    QVERIFY(closedByReturn);
}

// The link shows where the focus is: the picture around it changes when Tab puts the focus on it.
void AboutTest::focused_link_shows_the_focus() {
    QImage plain;
    QImage focused;
    WithOpenDialog([&](frmF2* dialog) {
        QWidget* const link = dialog->findChild<QWidget*>("Label1");
        // The grab reaches two pixels past the label on each side, so a mark drawn just around the
        // label counts as well as one drawn on it.
        const QRect around = link->geometry().adjusted(-2, -2, 2, 2);
        plain = dialog->grab(around).toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), link);
        focused = dialog->grab(around).toImage();
    });
    // A null grab would make the comparison below prove nothing.
    QVERIFY(!plain.isNull());
    QVERIFY(plain != focused);
}

void AboutTest::pointer_is_pointing_hand_only_over_link() {
    WithOpenDialog([&](frmF2* dialog) {
        // Only Label1 may show the pointing hand; every other child must have a different shape.
        for (const QWidget* control : dialog->findChildren<QWidget*>()) {
            const bool link = control->objectName() == "Label1";
            QCOMPARE(control->cursor().shape() == Qt::PointingHandCursor, link);
        }
        QCOMPARE(dialog->cursor().shape(), Qt::ArrowCursor);
    });
}

// Creates the QApplication these widget tests need and runs each slot once for every row of its
// data.
QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
