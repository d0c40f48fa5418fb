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

// An XSETTINGS value as a manager writes it, in either byte order: an integer, a colour and a
// string setting for each name.
QByteArray XSettings(bool bigEndian, const QList<std::pair<QByteArray, QByteArray>>& strings) {
    QByteArray out;
    const auto card = [&](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
            out.append(static_cast<char>((value >> shift) & 0xff));
        }
    };
    const auto padded = [&](const QByteArray& bytes) {
        out.append(bytes);
        out.append(QByteArray((4 - bytes.size() % 4) % 4, '\0'));
    };
    const auto header = [&](int type, const QByteArray& name) {
        card(static_cast<quint32>(type), 1);
        card(0, 1);
        card(static_cast<quint32>(name.size()), 2);
        padded(name);
        card(7, 4); // last-change serial
    };
    card(bigEndian ? 1 : 0, 1);
    card(0, 3);
    card(42, 4); // serial
    card(static_cast<quint32>(2 + strings.size()), 4);
    header(0, "Xft/DPI");
    card(98304, 4);
    header(2, "Gtk/Colour");
    card(0xffff, 4);
    card(0x8000, 4);
    for (const auto& [name, value] : strings) {
        header(1, name);
        card(static_cast<quint32>(value.size()), 4);
        padded(value);
    }
    return out;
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
    void theme_name_read_from_xsettings_data();
    void theme_name_read_from_xsettings();
    void high_contrast_themes_known_by_name();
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
    SetDesktopContrast(Contrast::Normal);
    QApplication::setPalette(light_);
    TearDownWindow();
}

void LookTest::UsePalette(const QString& look) {
    if (look.startsWith(QLatin1String("high contrast"))) {
        SetDesktopContrast(look.endsWith(QLatin1String("inverse")) ? Contrast::HighInverse
                                                                   : Contrast::High);
        QApplication::setPalette(DesktopPalette());
    } else {
        SetDesktopContrast(Contrast::Normal);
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

void LookTest::theme_name_read_from_xsettings_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("name");
    const QList<std::pair<QByteArray, QByteArray>> high = {{"Net/IconThemeName", "Adwaita"},
                                                           {"Net/ThemeName", "HighContrast"}};
    QTest::newRow("least significant byte first") << XSettings(false, high) << "HighContrast";
    QTest::newRow("most significant byte first") << XSettings(true, high) << "HighContrast";
    QTest::newRow("a name of four bytes, no padding")
        << XSettings(false, {{"Net/ThemeName", "Abcd"}}) << "Abcd";
    QTest::newRow("no theme named") << XSettings(false, {{"Net/IconThemeName", "x"}}) << "";
    QTest::newRow("cut short in the theme's name") << XSettings(false, high).chopped(6) << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void LookTest::theme_name_read_from_xsettings() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, name);
    QCOMPARE(ThemeNameInXSettings(settings), name);
}

void LookTest::high_contrast_themes_known_by_name() {
    QCOMPARE(ContrastOfTheme(u"HighContrast"), Contrast::High);
    QCOMPARE(ContrastOfTheme(u"HighContrastInverse"), Contrast::HighInverse);
    for (const char16_t* other : {u"Adwaita", u"Adwaita-dark", u"highcontrast", u""}) {
        QCOMPARE(ContrastOfTheme(other), Contrast::Normal);
    }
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
