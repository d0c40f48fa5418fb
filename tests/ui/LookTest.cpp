// The window's two looks, a light and a dark palette's, judged from grabbed pixels: texts stand
// out from their grounds, the keyboard focus stands out from the unfocused state, the coloured
// buttons' outlines are closed at every scale, and a change of palette repaints in the new look.
#include "tests/ui/UiTestSupport.h"
#include "ui/Colours.h"
#include "ui/Style.h"
#include "ui/frmF2.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>

using namespace tallywick;
using namespace tallywick::test;

namespace {

// The palette that Qt takes from GNOME's dark style through the GTK platform theme.
QPalette DarkPalette() {
    QPalette dark;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(0x32, 0x32, 0x32)},
        {QPalette::WindowText, QColor(0xf0f0f0)},
        {QPalette::Button, QColor(0x32, 0x32, 0x32)},
        {QPalette::ButtonText, QColor(0xf0f0f0)},
        {QPalette::Base, QColor(0x24, 0x24, 0x24)},
        {QPalette::Text, QColor(0xf0f0f0)},
        {QPalette::Highlight, QColor(0x30, 0x8c, 0xc6)},
        {QPalette::Link, QColor(0x30, 0x8c, 0xc6)},
        {QPalette::HighlightedText, QColor(0xffffff)},
        {QPalette::Light, QColor(0x4b, 0x4b, 0x4b)},
        {QPalette::Midlight, QColor(0x3f, 0x3f, 0x3f)},
        {QPalette::Mid, QColor(0x26, 0x26, 0x26)},
        {QPalette::Dark, QColor(0x21, 0x21, 0x21)},
        {QPalette::Shadow, QColor(0x10, 0x10, 0x10)},
        {QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x2c)},
    };
    for (const auto& [role, colour] : roles) {
        dark.setColor(QPalette::All, role, colour);
    }
    return dark;
}

// The contrast each look's texts must reach: WCAG's enhanced level on a high-contrast desktop.
double TextRatio(const QString& look) {
    return look.startsWith(QLatin1String("high contrast")) ? 7.0 : 4.5;
}

void AddLookRows(bool highContrast = true) {
    QTest::addColumn<QString>("look");
    for (const char* look : {"light", "dark", "high contrast", "high contrast inverse"}) {
        if (highContrast || !QByteArray(look).startsWith("high")) {
            QTest::newRow(look) << look;
        }
    }
}

int RingThickness(qreal scale) {
    return static_cast<int>(std::ceil(2 * scale - 1e-6));
}

} // namespace

class LookTest : public QObject, protected MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { SetUpWindow(); }
    void cleanup();

    void contrast_ratio_follows_wcag_data();
    void contrast_ratio_follows_wcag();
    void every_text_stands_out_data();
    void every_text_stands_out();
    void about_texts_stand_out_data();
    void about_texts_stand_out();
    void about_link_focus_ring_stands_out_data();
    void about_link_focus_ring_stands_out();
    void selected_entry_stands_out_data();
    void selected_entry_stands_out();
    void focus_ring_stands_out_data();
    void focus_ring_stands_out();
    void dark_look_keeps_the_key_groups_apart();
    void high_contrast_tells_the_key_groups_apart_by_outline();
    void message_box_texts_stand_out_data();
    void message_box_texts_stand_out();
    void high_contrast_edges_stand_out_data();
    void high_contrast_edges_stand_out();
    void own_dark_palette_paints_as_gnomes();
    void palette_change_repaints_in_the_new_look();
    void coloured_outline_is_closed_at_every_scale();

private:
    void UsePalette(const QString& look);
    QImage Grab(QWidget* widget) const;
    void TabTo(const QString& name);

    QPalette light_;
};

void LookTest::initTestCase() {
    ApplyLook();
    QApplication::setCursorFlashTime(0); // a blinking caret would tell two grabs apart
    light_ = QApplication::palette();
}

void LookTest::cleanup() {
    SetCurrentLook(Look::Light);
    QApplication::setPalette(light_);
    TearDownWindow();
}

void LookTest::UsePalette(const QString& look) {
    if (look.startsWith(QLatin1String("high contrast"))) {
        SetCurrentLook(look.endsWith(QLatin1String("inverse")) ? Look::HighContrastInverse
                                                               : Look::HighContrast);
        QApplication::setPalette(PaletteFor(CurrentLook()));
    } else {
        SetCurrentLook(look == "dark" ? Look::Dark : Look::Light);
        QApplication::setPalette(look == "dark" ? DarkPalette() : light_);
    }
    QCoreApplication::processEvents();
}

QImage LookTest::Grab(QWidget* widget) const {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Moves the focus with Tab, as a keyboard user does, until the named control has it.
void LookTest::TabTo(const QString& name) {
    for (int presses = 0; presses < 40; ++presses) {
        if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == name) {
            return;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QFAIL(qPrintable(QStringLiteral("Tab never reached %1").arg(name)));
}

void LookTest::contrast_ratio_follows_wcag_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0x70, 0x70, 0x70) << QColor(0x70, 0x70, 0x70) << 1.0;
    QTest::newRow("#767676 on white, just enough") << QColor(0x767676) << QColor(Qt::white) << 4.54;
    QTest::newRow("#777777 on white, just short") << QColor(0x777777) << QColor(Qt::white) << 4.48;
    QTest::newRow("pure red on black") << QColor(Qt::red) << QColor(Qt::black) << 5.25;
}

void LookTest::contrast_ratio_follows_wcag() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(ContrastRatio(a, b))));
    QCOMPARE(ContrastRatio(b, a), ContrastRatio(a, b));
}

void LookTest::every_text_stands_out_data() {
    AddLookRows();
}

// Both boxes hold a text, so that every text region of the window shows one.
void LookTest::every_text_stands_out() {
    QFETCH(QString, look);
    UsePalette(look);
    SetEntry(Entry(), "2+3", 0);
    Result()->setText("5");
    const QImage picture = Grab(window_.get());
    const qreal scale = picture.devicePixelRatio();
    for (const TextRegion& text : kMainWindowTexts) {
        const double ratio = TextContrast(picture, DeviceRect(text.logical, scale));
        QVERIFY2(ratio >= TextRatio(look), qPrintable(QStringLiteral("%1 in the %2 look: %3:1")
                                                          .arg(text.name, look)
                                                          .arg(ratio, 0, 'f', 2)));
    }
}

void LookTest::about_texts_stand_out_data() {
    every_text_stands_out_data();
}

void LookTest::about_texts_stand_out() {
    QFETCH(QString, look);
    UsePalette(look);
    frmF2 about(window_.get());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QImage picture = Grab(&about);
    for (const char* name : {"lblTitle", "Label1", "lblDisclaimer", "cmdOK"}) {
        // A light palette keeps the link in its selection-highlight colour, whatever it is.
        if (look == "light" && qstrcmp(name, "Label1") == 0) {
            continue;
        }
        const auto* const control = about.findChild<QWidget*>(name);
        const QRect logical = qstrcmp(name, "cmdOK") == 0
                                  ? control->geometry().adjusted(3, 3, -3, -3)
                                  : control->geometry();
        const double ratio = TextContrast(picture, DeviceRect(logical, picture.devicePixelRatio()));
        QVERIFY2(ratio >= TextRatio(look),
                 qPrintable(QStringLiteral("%1 in the %2 look: %3:1").arg(name, look).arg(ratio)));
    }
}

void LookTest::about_link_focus_ring_stands_out_data() {
    every_text_stands_out_data();
}

// The link takes the ring of the buttons and boxes from the keyboard, around it and clear of its
// text: the link's own pixels stay as they were.
void LookTest::about_link_focus_ring_stands_out() {
    QFETCH(QString, look);
    UsePalette(look);
    frmF2 about(window_.get());
    auto* const link = about.findChild<QLabel*>("Label1");
    link->setFocusPolicy(Qt::StrongFocus);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    about.findChild<QWidget*>("cmdOK")->setFocus(Qt::TabFocusReason);
    about.setAttribute(Qt::WA_KeyboardFocusChange); // as Tab leaves it
    const QImage unfocused = Grab(&about);
    link->setFocus(Qt::TabFocusReason);
    const QImage focused = Grab(&about);
    const qreal scale = focused.devicePixelRatio();
    const QRect own = DeviceRect(link->geometry(), scale);
    // The link's text: every pixel of it unlike its ground at the link's top-left corner. Near
    // the link, only its ring changes; O K, further off, loses its own.
    const QColor ground = unfocused.pixelColor(own.topLeft());
    const QRect near = DeviceRect(link->geometry().adjusted(-4, -4, 4, 4), scale);
    QRect changed;
    for (int y = near.top(); y <= near.bottom(); ++y) {
        for (int x = near.left(); x <= near.right(); ++x) {
            const bool text = own.contains(x, y) && unfocused.pixelColor(x, y) != ground;
            const bool same = focused.pixelColor(x, y) == unfocused.pixelColor(x, y);
            QVERIFY2(same || !text, qPrintable(QStringLiteral("the ring covers the link's text "
                                                              "at %1, %2")
                                                   .arg(x)
                                                   .arg(y)));
            changed |= same ? QRect() : QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(changed.left() < own.left(), "the ring's left side is not clear of the first letter");
    const RingMeasure ring = MeasureRing(unfocused, focused, changed, RingThickness(scale), 3.0);
    QVERIFY2(ring.contrastingPixels >= TwoPixelRingArea(changed, scale),
             qPrintable(QStringLiteral("%1 of %2 pixels, least %3:1")
                            .arg(ring.contrastingPixels)
                            .arg(TwoPixelRingArea(changed, scale))
                            .arg(ring.leastContrast, 0, 'f', 2)));
    QVERIFY2(ring.leastContrast >= 3.0, qPrintable(QString::number(ring.leastContrast)));
}

void LookTest::selected_entry_stands_out_data() {
    QTest::addColumn<QString>("look");
    QTest::addColumn<bool>("listFocused");
    for (const char* look : {"light", "dark", "high contrast", "high contrast inverse"}) {
        QTest::addRow("%s, list focused", look) << look << true;
        QTest::addRow("%s, list unfocused", look) << look << false;
    }
}

// The selected entry's text on its selection ground, the list focused from the keyboard or not.
void LookTest::selected_entry_stands_out() {
    QFETCH(QString, look);
    QFETCH(bool, listFocused);
    UsePalette(look);
    auto* const list = window_->findChild<QListWidget*>("List1");
    TabTo("List1");
    list->setCurrentRow(3);
    if (!listFocused) {
        TabTo("Command21");
    }
    const QImage picture = Grab(window_.get());
    const QRect entry = list->visualItemRect(list->currentItem())
                            .translated(list->viewport()->mapTo(window_.get(), QPoint(0, 0)))
                            .adjusted(1, 0, -1, 0); // clear of the frame
    const double ratio = TextContrast(picture, DeviceRect(entry, picture.devicePixelRatio()));
    QVERIFY2(ratio >= TextRatio(look), qPrintable(QStringLiteral("%1:1").arg(ratio, 0, 'f', 2)));
}

void LookTest::focus_ring_stands_out_data() {
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("control");
    for (const char* look : {"light", "dark", "high contrast", "high contrast inverse"}) {
        for (const char* control :
             {"Command1", "Command11", "Command18", "Command17", "List1", "Text1", "Text2"}) {
            QTest::addRow("%s %s", look, control) << look << control;
        }
    }
}

// The focus comes from the keyboard, as Tab gives it; the unfocused picture has the focus on
// another control, so the window shows focus rings in both.
void LookTest::focus_ring_stands_out() {
    QFETCH(QString, look);
    QFETCH(QString, control);
    UsePalette(look);
    TabTo("Command25");
    const QImage unfocused = Grab(window_.get());
    TabTo(control);
    const QImage focused = Grab(window_.get());
    const qreal scale = focused.devicePixelRatio();
    // Buttons and the result box have their ring inside their edge; the list and the entry box,
    // whose entries and text run up to it, around it.
    const int outset = control == "List1" || control == "Text1" ? 2 : 0;
    const QRect rect = DeviceRect(
        WindowRect(qPrintable(control)).adjusted(-outset, -outset, outset, outset), scale);
    const RingMeasure ring = MeasureRing(unfocused, focused, rect, RingThickness(scale), 3.0);
    QVERIFY2(ring.contrastingPixels >= TwoPixelRingArea(rect, scale),
             qPrintable(QStringLiteral("%1 of %2 pixels, least %3:1")
                            .arg(ring.contrastingPixels)
                            .arg(TwoPixelRingArea(rect, scale))
                            .arg(ring.leastContrast, 0, 'f', 2)));
    QVERIFY2(ring.leastContrast >= 3.0, qPrintable(QString::number(ring.leastContrast)));
}

// Green keys and orange commands stay two groups in the dark look: same hues, dark faces.
void LookTest::dark_look_keeps_the_key_groups_apart() {
    UsePalette("dark");
    const QImage picture = Grab(window_.get());
    const qreal scale = picture.devicePixelRatio();
    const auto face = [&](const char* name) {
        return picture.pixelColor(DeviceRect(WindowRect(name), scale).topLeft() +
                                  QPoint(qRound(5 * scale), qRound(16 * scale)));
    };
    QCOMPARE(picture.pixelColor(DeviceRect(WindowRect("Label1"), scale).topRight()),
             DarkPalette().color(QPalette::Window));
    for (const char* key : {"Command7", "Command21"}) {
        QVERIFY2(std::abs(face(key).hslHue() - kKeyGreen.hslHue()) <= 4, key);
        QVERIFY2(face(key).lightness() < 100, key);
    }
    for (const char* command : {"Command18", "Command20"}) {
        QVERIFY2(std::abs(face(command).hslHue() - kButtonOrange.hslHue()) <= 4, command);
        QVERIFY2(face(command).lightness() < 100, command);
    }
}

// Black on white, the keys and the commands both have white faces; the commands' black outline
// is twice as heavy.
void LookTest::high_contrast_tells_the_key_groups_apart_by_outline() {
    UsePalette("high contrast");
    const QImage picture = Grab(window_.get());
    const qreal scale = picture.devicePixelRatio();
    // Black pixels inward from the left edge, halfway down the button.
    const auto outline = [&](const char* name) {
        const QRect r = DeviceRect(WindowRect(name), scale);
        int depth = 0;
        while (picture.pixelColor(r.left() + depth, r.center().y()) == QColor(Qt::black)) {
            ++depth;
        }
        return depth;
    };
    const auto face = [&](const char* name) {
        return picture.pixelColor(DeviceRect(WindowRect(name), scale).topLeft() +
                                  QPoint(qRound(5 * scale), qRound(16 * scale)));
    };
    const int scalePixels = static_cast<int>(std::floor(scale + 1e-6));
    for (const char* key : {"Command7", "Command21", "Command11"}) {
        QCOMPARE(face(key), QColor(Qt::white));
        QCOMPARE(outline(key), scalePixels);
    }
    for (const char* command : {"Command18", "Command20"}) {
        QCOMPARE(face(command), QColor(Qt::white));
        QCOMPARE(outline(command), 2 * scalePixels);
    }
}

void LookTest::message_box_texts_stand_out_data() {
    AddLookRows();
}

// The program's boxes take the application's palette: their texts are read in every look.
void LookTest::message_box_texts_stand_out() {
    QFETCH(QString, look);
    UsePalette(look);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tallywick"),
                    QStringLiteral("The expression is illegal."), QMessageBox::Ok, window_.get());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage picture = Grab(&box);
    const QWidget* const label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QWidget* const ok = box.button(QMessageBox::Ok);
    for (const QRect& logical :
         {QRect(label->mapTo(&box, QPoint(0, 0)), label->size()),
          QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size()).adjusted(4, 4, -4, -4)}) {
        const double ratio = TextContrast(picture, DeviceRect(logical, picture.devicePixelRatio()));
        QVERIFY2(ratio >= TextRatio(look), qPrintable(QStringLiteral("%1:1").arg(ratio)));
    }
}

void LookTest::high_contrast_edges_stand_out_data() {
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("control");
    for (const char* look : {"high contrast", "high contrast inverse"}) {
        for (const char* control : EdgedControls()) {
            QTest::addRow("%s %s", look, control) << look << control;
        }
    }
}

// In both high-contrast looks every box, the list and every button shows where it ends: its
// edge stands 3:1 or more against the ground around it, on every side.
void LookTest::high_contrast_edges_stand_out() {
    QFETCH(QString, look);
    QFETCH(QString, control);
    UsePalette(look);
    const QImage picture = Grab(window_.get());
    const qreal scale = picture.devicePixelRatio();
    const EdgeMeasure edge =
        MeasureEdge(picture, DeviceRect(WindowRect(qPrintable(control)), scale), scale);
    QVERIFY2(edge.leastContrast >= 3.0, qPrintable(QStringLiteral("%1:1 on its %2 side")
                                                       .arg(edge.leastContrast, 0, 'f', 2)
                                                       .arg(QLatin1String(edge.side))));
}

// Where the style's palette stays light on a dark desktop, the program's own dark palette paints
// the window exactly as GNOME's dark palette does through Qt's GTK platform theme.
void LookTest::own_dark_palette_paints_as_gnomes() {
    UsePalette("dark");
    const QImage gnomes = Grab(window_.get());
    QCOMPARE(ShadeOf(QApplication::style()->standardPalette()), Shade::Light);
    QApplication::setPalette(PaletteFor(Look::Dark));
    QCoreApplication::processEvents();
    QVERIFY(Grab(window_.get()) == gnomes);
}

// A change of palette while the window is up repaints it whole in the new look; back in the
// light palette it is the very same picture as before.
void LookTest::palette_change_repaints_in_the_new_look() {
    const QImage before = Grab(window_.get());
    UsePalette("dark");
    const QImage dark = Grab(window_.get());
    const qreal scale = dark.devicePixelRatio();
    const QPoint ground = DeviceRect(WindowRect("Label1"), scale).topRight();
    QCOMPARE(before.pixelColor(ground), QColor(Qt::white));
    QCOMPARE(dark.pixelColor(ground), DarkPalette().color(QPalette::Window));
    UsePalette("light");
    QVERIFY(Grab(window_.get()) == before);
}

// The outermost device pixels of a coloured button are its outline on every side, in every
// state a press passes through, and nothing of its face lies outside them.
void LookTest::coloured_outline_is_closed_at_every_scale() {
    auto* const button = window_->findChild<QPushButton*>("Command7");
    const QColor outline(112, 112, 112);
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        for (const QStyle::State state :
             {QStyle::State_Raised, QStyle::State_Sunken, QStyle::State_MouseOver}) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            option.rect = QRect(QPoint(7, 3), button->size());
            option.state = QStyle::State_Enabled | state;
            QImage image(QSize(40, 40) * scale, QImage::Format_RGB32); // a window's back buffer
            image.setDevicePixelRatio(scale);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setClipRect(option.rect); // as Qt clips a widget's paint to the widget
            QApplication::style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
            painter.end();
            const QRect r = DeviceRect(option.rect, scale);
            for (int i = 0; i < r.width(); ++i) {
                for (const QPoint at :
                     {QPoint(r.left() + i, r.top()), QPoint(r.left() + i, r.bottom())}) {
                    QCOMPARE(image.pixelColor(at), outline);
                }
                QCOMPARE(image.pixelColor(r.left() + i, r.bottom() + 1), QColor(Qt::white));
            }
            for (int i = 0; i < r.height(); ++i) {
                for (const QPoint at :
                     {QPoint(r.left(), r.top() + i), QPoint(r.right(), r.top() + i)}) {
                    QCOMPARE(image.pixelColor(at), outline);
                }
                QCOMPARE(image.pixelColor(r.right() + 1, r.top() + i), QColor(Qt::white));
            }
        }
    }
}

QTEST_MAIN(LookTest)
#include "LookTest.moc"
