// The window's message box: a real modal QMessageBox, accepted by a timer once it is up. A text of
// more than 1,000 characters is shown as its first 1,000 and "…", so that a megabyte-long message
// cannot hold the window up; shorter ones are shown whole.

#include "ui/WindowMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using tallywick::MessageIcon;
using tallywick::WindowMessageBox;

namespace {

struct ShownBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Shows text in the window's box and returns what the box held, once it has been accepted.
ShownBox Show(const std::string& text, MessageIcon icon = MessageIcon::Stop) {
    ShownBox shown;
    QTimer accepter;
    QObject::connect(&accepter, &QTimer::timeout, [&] {
        if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = {box->text(), box->windowTitle(), box->icon()};
            box->button(QMessageBox::Ok)->click();
        }
    });
    accepter.start(0);
    QWidget parent;
    WindowMessageBox(&parent).Show(text, "Syntax Error", icon);
    return shown;
}

} // namespace

class WindowMessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void shows_short_texts_whole_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("short") << 26;
        QTest::newRow("999") << 999;
        QTest::newRow("exactly 1000") << 1000;
    }

    void shows_short_texts_whole() {
        QFETCH(int, length);
        const std::string text(static_cast<std::size_t>(length), 'a');
        const ShownBox shown = Show(text);
        QCOMPARE(shown.text, QString::fromStdString(text));
        QCOMPARE(shown.title, QStringLiteral("Syntax Error"));
        QCOMPARE(shown.icon, QMessageBox::Critical);
    }

    void shortens_long_texts_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("1001") << 1001;
        QTest::newRow("a mebibyte") << (1 << 20);
    }

    void shortens_long_texts() {
        QFETCH(int, length);
        std::string text = "Character 1:  Undefined symbol : '";
        text.resize(static_cast<std::size_t>(length), 'q');
        const ShownBox shown = Show(text, MessageIcon::Exclamation);
        QCOMPARE(shown.text.size(), 1001);
        QCOMPARE(shown.text.left(1000), QString::fromStdString(text.substr(0, 1000)));
        QCOMPARE(shown.text.back(), QChar(0x2026));
        QCOMPARE(shown.icon, QMessageBox::Warning);
    }

    // A character outside the basic plane takes two UTF-16 units; the box never shows half of one.
    void never_splits_a_character() {
        std::string text(999, 'a');
        text += "\xF0\x9F\x98\x80"; // U+1F600, the 1000th character
        text += "tail";
        const ShownBox shown = Show(text);
        QCOMPARE(shown.text, QString(999, QLatin1Char('a')) + QChar(0x2026));
    }
};

QTEST_MAIN(WindowMessageBoxTest)
#include "WindowMessageBoxTest.moc"
