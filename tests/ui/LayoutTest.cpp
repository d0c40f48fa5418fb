/*
 * Checks the main window's fixed geometry, colours, painting, fonts, accessible names and tooltips
 * against tables and grabbed pixels. MainWindowFixture supplies window_: init builds a fresh
 * window for each test and cleanup tears it down, after initTestCase has applied the program's
 * look once. Pixel tests sample the grabbed window or single buttons at fixed offsets. The cache
 * test compares the proxy style's painting with its base style's. The accessibility and tooltip
 * tests go row by row through kButtons.
 */
#include "tests/ui/UiTestSupport.h"
#include "ui/ButtonTable.h"
#include "ui/Style.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>

using namespace tallywick;
using namespace tallywick::test;

namespace {

// True when red, green and blue each differ by at most tolerance; alpha is ignored. For example,
// (190, 255, 194) is near (192, 255, 192) with the default of 3.
bool Near(QColor actual, QColor expected, int tolerance = 3) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace

class LayoutTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    // ApplyLook runs before the first init, so every window is built in the applied look.
    void initTestCase() { ApplyLook(); }
    void init();
    void cleanup();

    void controls_stand_at_their_places();
    void resizing_changes_nothing();
    void window_has_title_size_and_buttons();
    void window_starts_centred();
    void rendering_shows_key_colours();
    void coloured_key_has_outline_and_bevel();
    void coloured_button_paints_alike_from_its_cache();
    void fonts_resolve_to_metric_compatible_faces();
    void function_list_lays_out_as_if_each_entry_were_measured();
    void every_control_has_accessible_name();
    void backspace_key_has_tooltip();

private:
    void CheckPlaces();
};

void LayoutTest::init() {
    SetUpWindow();
}

void LayoutTest::cleanup() {
    TearDownWindow();
}

// Each entry in kMainWindowPlaces must name exactly one widget, with geometry equal to
// Pixels(place), and that widget must be visible.
void LayoutTest::CheckPlaces() {
    for (const Place& place : kMainWindowPlaces) {
        const QList<QWidget*> found = window_->findChildren<QWidget*>(place.name);
        QVERIFY2(found.size() == 1, place.name);
        QCOMPARE(found.front()->geometry(), Pixels(place));
        QVERIFY2(found.front()->isVisible(), place.name);
    }
    // geometry() is relative to the parent, so Text2's place is measured inside Frame2, which must
    // be its parent.
    QCOMPARE(window_->findChild<QWidget*>("Text2")->parentWidget()->objectName(),
             QString("Frame2"));
}

void LayoutTest::controls_stand_at_their_places() {
    CheckPlaces();
}

void LayoutTest::resizing_changes_nothing() {
    // One size larger and one smaller than the window; either request must leave it at 300 x 281
    // with every control in place.
    for (const QSize asked : {QSize(520, 430), QSize(200, 150)}) {
        window_->resize(asked);
        // A zero wait lets the pending resize events run before the size is read.
        QTest::qWait(0);
        QCOMPARE(window_->size(), QSize(300, 281));
        CheckPlaces();
    }
}

void LayoutTest::window_has_title_size_and_buttons() {
    QCOMPARE(window_->windowTitle(), QString("Tallywick"));
    QCOMPARE(window_->size(), QSize(300, 281)); // 4500 x 4215 twips
    const Qt::WindowFlags flags = window_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(window_->minimumSize(), window_->size()); // fixed: never shrunk, maximised or tiled
    QCOMPARE(window_->maximumSize(), window_->size());
    QVERIFY(window_->findChild<QPlainTextEdit*>("Text1")); // multi-line
    QVERIFY(window_->findChild<QLineEdit*>("Text2"));      // single-line
}

void LayoutTest::window_starts_centred() {
    const QRect screen = window_->screen()->availableGeometry();
    // QRect::center rounds halves down, so the centres of a screen and a window can differ by one
    // pixel even when the window is centred.
    const QPoint offset = window_->geometry().center() - screen.center();
    QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

void LayoutTest::rendering_shows_key_colours() {
    const QImage image = window_->grab().toImage();
    QCOMPARE(image.size(), QSize(300, 281));
    // The offset is added to the control's top-left in its parent's coordinates, which are the
    // grabbed image's coordinates.
    const auto pixel = [&](const char* name, QPoint inside) {
        const QWidget* const control = window_->findChild<QWidget*>(name);
        return image.pixelColor(control->geometry().topLeft() + inside);
    };
    const QColor green(192, 255, 192), orange(255, 224, 192), white(255, 255, 255);

    QVERIFY(Near(pixel("Command7", {5, 5}), green));
    QVERIFY(Near(pixel("Command21", {16, 16}), green));
    QVERIFY(Near(pixel("Command18", {6, 6}), orange));
    QVERIFY(Near(pixel("Command20", {58, 20}), orange));
    // The Insert button has the standard look: neither colour.
    const QColor insert = pixel("Command17", {5, 5});
    // A tolerance of 30 makes the check stricter: even a colour near green or orange would fail.
    QVERIFY(!Near(insert, green, 30) && !Near(insert, orange, 30));
    // White background between the entry box and the keys, and around the buttons below.
    QCOMPARE(image.pixelColor(150, 65), white);
    QCOMPARE(image.pixelColor(70, 258), white);
    QCOMPARE(image.pixelColor(298, 2), white);
    // The separator line is darker than the background it crosses.
    const QColor line = image.pixelColor(150, 232);
    QVERIFY(line.lightness() < 200);
    // Row 232 is the line and row 233 below it is white, so the line is one pixel deep there.
    QCOMPARE(image.pixelColor(150, 233), white);
}

// A coloured key: a grey outline, a one-pixel bevel one pixel inside it, light at the top and
// left and darker at the bottom and right while raised, the other way round while pressed.
void LayoutTest::coloured_key_has_outline_and_bevel() {
    auto* const key = window_->findChild<QPushButton*>("Command7");
    const QColor green(192, 255, 192), grey(112, 112, 112), white(255, 255, 255);
    // darker(130) divides the colour's value by 1.3; this is the bevel's shaded side.
    const QColor darker = green.darker(130);
    const int right = key->width() - 1, bottom = key->height() - 1;
    struct Edge {
        QPoint at;
        QColor raised, pressed;
    };
    // The corners and the middle of the right and bottom edges are grey in both states. The
    // one-pixel bevel at (1,1) and along the top and left is white when raised and darker when
    // pressed. The bottom and right bevel, two pixels in, is darker when raised and green when
    // pressed. One pixel in from the right and bottom, and at (5,5), the face is green either way.
    const Edge edges[] = {
        {{0, 0}, grey, grey},
        {{right, bottom}, grey, grey},
        {{right, 5}, grey, grey},
        {{5, bottom}, grey, grey},
        {{1, 1}, white, darker},
        {{5, 1}, white, darker},
        {{1, 5}, white, darker},
        {{right - 2, bottom - 2}, darker, green},
        {{5, bottom - 2}, darker, green},
        {{right - 2, 5}, darker, green},
        {{right - 1, 5}, green, green},
        {{5, bottom - 1}, green, green},
        {{5, 5}, green, green},
    };
    const QImage raised = key->grab().toImage();
    // setDown paints the pressed state without a click.
    key->setDown(true);
    const QImage pressed = key->grab().toImage();
    key->setDown(false);
    for (const Edge& edge : edges) {
        // name() gives #rrggbb, so any alpha difference is ignored.
        QCOMPARE(raised.pixelColor(edge.at).name(), edge.raised.name());
        QCOMPARE(pressed.pixelColor(edge.at).name(), edge.pressed.name());
    }
}

// A press repaints its button from a pixmap of each state: the pixels must be those that the
// style paints directly, at an offset in the window as on the screen, at scale 1 and 2.
void LayoutTest::coloured_button_paints_alike_from_its_cache() {
    // The application's style must be a proxy; its baseStyle paints without the cache and gives
    // the reference picture.
    auto* const style = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(style);
    const auto paint = [](const QStyle& by, const QStyleOptionButton& option, QPushButton* button,
                          qreal scale) {
        // An 80 x 40 logical image; at scale 2 it holds 160 x 80 device pixels.
        QImage image(QSize(80, 40) * scale, QImage::Format_RGB32); // as a window's back buffer
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(button->font());
        // The odd offset of 7, 3 shows whether cached pixmaps are drawn where the painter's
        // translation puts them.
        painter.translate(7, 3);
        painter.setClipRect(option.rect); // as Qt clips a widget's paint to the widget
        by.drawControl(QStyle::CE_PushButton, &option, &painter, button);
        return image;
    };
    const QList<QStyle::State> states = {
        QStyle::State_Sunken | QStyle::State_HasFocus | QStyle::State_MouseOver,
        QStyle::State_HasFocus | QStyle::State_MouseOver,
        QStyle::State_HasFocus,
        QStyle::State_MouseOver,
        QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange, // drawn anew, not cached
    };
    for (const char* name : {"Command18", "Command5"}) {
        auto* const button = window_->findChild<QPushButton*>(name);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The rect starts at the origin because the painter's translation supplies the offset.
        option.rect.moveTo(0, 0);
        for (const qreal scale : {1.0, 2.0}) {
            for (const QStyle::State state : states) {
                option.state = QStyle::State_Enabled | QStyle::State_Raised | state;
                // direct is the reference. The first proxy paint can fill the cache and the second
                // can reuse it, so both must match the reference pixel for pixel.
                const QImage direct = paint(*style->baseStyle(), option, button, scale);
                const QImage first = paint(*style, option, button, scale);
                const QImage again = paint(*style, option, button, scale);
                const QByteArray what = QByteArray(name) + " at " + QByteArray::number(scale) +
                                        " in state 0x" +
                                        QByteArray::number(static_cast<unsigned>(state), 16);
                QVERIFY2(first == direct, what.constData());
                QVERIFY2(again == direct, what.constData());
            }
        }
    }
}

// Labels and keys must resolve to Liberation Sans, and the label at 8.25 pt.
void LayoutTest::fonts_resolve_to_metric_compatible_faces() {
    const QFontInfo label(window_->findChild<QWidget*>("Label1")->font());
    QCOMPARE(label.family(), QString("Liberation Sans"));
    QCOMPARE(label.pointSizeF(), 8.25);
    const QFontInfo key(window_->findChild<QWidget*>("Command18")->font());
    QCOMPARE(key.family(), QString("Liberation Sans"));
    // The entry box asks for MS Sans Serif where it is installed, else for its first installed
    // substitute, which Qt then loads without a search through every installed font.
    const QFont entryFont = window_->findChild<QWidget*>("Text1")->font();
    QVERIFY2(entryFont.family() == "MS Sans Serif" ||
                 QFont::substitutes("MS Sans Serif").contains(entryFont.family()),
             qPrintable(entryFont.family()));
    QCOMPARE(QFontInfo(entryFont).family(), QString("Liberation Sans"));
    QCOMPARE(QFontInfo(entryFont).pointSizeF(), 8.25);
}

// The list takes its first entry's size for every entry; a list that measures each entry must
// place them all, and its scroll range, exactly the same.
void LayoutTest::function_list_lays_out_as_if_each_entry_were_measured() {
    // measured copies List1's font, size and items but keeps per-item sizing, as checked below, so
    // each of its entries is measured on its own.
    const auto* const list1 = window_->findChild<QListWidget*>("List1");
    QListWidget measured;
    measured.setFont(list1->font());
    measured.resize(list1->size());
    for (int row = 0; row < list1->count(); ++row) {
        measured.addItem(list1->item(row)->clone());
    }
    QVERIFY(!measured.uniformItemSizes());
    measured.show();
    // Waiting for exposure lets the measuring list lay out before its rects are read.
    QVERIFY(QTest::qWaitForWindowExposed(&measured));
    QCOMPARE(list1->count(), ListedFunctions().size());
    for (int row = 0; row < list1->count(); ++row) {
        QCOMPARE(list1->visualItemRect(list1->item(row)),
                 measured.visualItemRect(measured.item(row)));
    }
    QCOMPARE(list1->verticalScrollBar()->maximum(), measured.verticalScrollBar()->maximum());
    QCOMPARE(list1->horizontalScrollBar()->maximum(), measured.horizontalScrollBar()->maximum());
}

void LayoutTest::every_control_has_accessible_name() {
    // Each label shares its accessible name with the control it labels.
    const QList<std::pair<const char*, const char*>> names = {
        {"Label1", "Expression"}, {"Text1", "Expression"}, {"Label2", "Function"},
        {"List1", "Function"},    {"Frame2", "Result"},    {"Text2", "Result"}};
    for (const auto& [control, name] : names) {
        QAccessibleInterface* const accessible =
            QAccessible::queryAccessibleInterface(window_->findChild<QWidget*>(control));
        QVERIFY2(accessible, control);
        QCOMPARE(accessible->text(QAccessible::Name), QString(name));
    }
    // A button is named and described as its row says.
    for (const ButtonRow& row : kButtons) {
        QAccessibleInterface* const accessible =
            QAccessible::queryAccessibleInterface(window_->findChild<QWidget*>(row.name));
        QVERIFY2(accessible, row.name);
        QCOMPARE(accessible->text(QAccessible::Name), QString(SpokenName(row)));
        QCOMPARE(accessible->text(QAccessible::Description), QString(row.description));
    }
    // Every push button, including any not listed in kButtons, must have a non-empty accessible
    // name.
    for (const QPushButton* button : window_->findChildren<QPushButton*>()) {
        QVERIFY2(!QAccessible::queryAccessibleInterface(const_cast<QPushButton*>(button))
                      ->text(QAccessible::Name)
                      .isEmpty(),
                 qPrintable(button->objectName()));
    }
}

void LayoutTest::backspace_key_has_tooltip() {
    for (const ButtonRow& row : kButtons) {
        const auto* const button = window_->findChild<QPushButton*>(row.name);
        QVERIFY2(button, row.name);
        QCOMPARE(button->toolTip(), QString(row.tooltip));
    }
    // Besides matching its row, the Command21 key's tooltip must read "Backspace".
    QCOMPARE(window_->findChild<QPushButton*>("Command21")->toolTip(), QString("Backspace"));
}

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
