// A scripted session with the real window, its real message boxes and the About dialog, run on
// the offscreen platform under AddressSanitizer and LeakSanitizer by the test command. It presses
// every key and button, calculates a few hundred mixed entries (the extreme ones among them) and
// accepts every box as a user would. It checks that each press shows the boxes its outcome
// calls for and releases its engine object; the sanitizers check memory, and the leak check at
// exit checks that nothing of ours is left behind.

#include "engine/Cls6.h"
#include "press/Press.h"
#include "tests/support/Repeat.h"
#include "ui/Style.h"
#include "ui/frmFunCal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using tallywick::test::Repeat;

int failures = 0;

void Check(bool holds, const std::string& what) {
    if (!holds) {
        ++failures;
        std::fprintf(stderr, "FAILED: %s\n", what.substr(0, 200).c_str());
    }
}

// Takes the addresses the window hands to the shell, so that nothing is opened.
class UrlSink : public QObject {
    Q_OBJECT

public:
    int opened = 0;

public slots:
    void open(const QUrl&) { ++opened; }
};

// Accepts every modal window as soon as it is up, and notes what it saw.
class Accepter : public QObject {
public:
    Accepter() {
        connect(&timer_, &QTimer::timeout, this, &Accepter::AcceptModal);
        timer_.start(0);
    }

    int messageBoxes = 0;
    int dialogs = 0;
    long liveDuringBox = -1;
    QString lastText;

private:
    void AcceptModal() {
        QWidget* const modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            return;
        }
        liveDuringBox = tallywick::Cls6::LiveInstances();
        if (auto* const box = qobject_cast<QMessageBox*>(modal)) {
            ++messageBoxes;
            lastText = box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (auto* const dialog = qobject_cast<QDialog*>(modal)) {
            ++dialogs;
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        }
    }

    QTimer timer_;
};

std::vector<std::string> Entries() {
    std::vector<std::string> entries = {
        "2 + 3*sin(30)",
        "1,5*2",
        "1,000+1",
        "",
        " ",
        "   ",
        "1 2",
        "sin 30",
        "2+",
        "2_3",
        "2$3",
        "\t",
        "1/0",
        "0.12345",
        "10^39",
        "x+1",
        "sin(30)",
        "1/3",
        "123456789",
        "0.00001",
        "-2^2",
        "2^-2",
        "2*(3+4)^2",
        "sin(cos(0))",
        "Sin(X)^2",
        "sin-30",
        "2+*3",
        "foo+1",
        "asech(0.5)*2+1",
        "sinx",
        "x2",
        "2x",
        "2(3)",
        "1.2.3",
        "(",
        "((",
        "2*(",
        "-(",
        "(2+3",
        "()",
        "2+3)",
        "_",
        "$",
        "rnd(1)",
        "acosh(0.5)",
        "log(0)",
        "sqr(-1)",
        "exp(1000)",
        "tan(90)",
        "atanh(1)",
        "int(-2.5)",
        "abs(-3)",
        "csec(0)",
        "actan(0)",
        "2^0.5",
        "(-2)^0.5",
        "0^0",
        "99999999999999999999^20",
        "é",
        "1\n2",
    };
    for (int b = 0; b < 256; ++b) {
        entries.emplace_back(1, static_cast<char>(b));
        entries.push_back(std::string("1") + static_cast<char>(b) + "2");
    }
    // The extreme shapes at a tenth of the sizes that tests/press runs them at: there the press
    // itself is checked at full size, here what the window and its boxes do with it.
    constexpr std::size_t kHundredThousand = 100'000;
    entries.push_back(Repeat("1+", 1u << 19) + "1");
    entries.push_back(Repeat("(", kHundredThousand) + "1" + Repeat(")", kHundredThousand));
    entries.push_back(Repeat("-", kHundredThousand) + "1");
    entries.push_back(Repeat("-(", kHundredThousand) + "1" + Repeat(")", kHundredThousand));
    entries.push_back("2" + Repeat("^1", kHundredThousand - 1));
    entries.push_back(Repeat("a", 1u << 20)); // the full size: its box shows 1,000 characters
    entries.push_back(Repeat(",", kHundredThousand));
    return entries;
}

void Calculate(tallywick::frmFunCal& window, Accepter& accepter, const std::string& typed) {
    auto* const entry = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    entry->setPlainText(QString::fromLatin1(typed.data(), static_cast<qsizetype>(typed.size())));

    // What the press should end in, worked out without the window from the text as typed (the
    // window reads its box exactly; toPlainText would turn a no-break space into a blank).
    const auto expected = tallywick::Press(
        QString::fromLatin1(typed.data(), static_cast<qsizetype>(typed.size())).toStdString(), ".");
    const int expectedBoxes = expected.box ? 1 : 0;

    const int boxesBefore = accepter.messageBoxes;
    accepter.liveDuringBox = -1;
    QElapsedTimer clock;
    clock.start();
    window.findChild<QPushButton*>(QStringLiteral("Command18"))->click();
    QApplication::processEvents();
    if (clock.elapsed() >= 500) { // reported, not checked: the benchmark holds the time goals
        std::printf("%lld ms for an entry of %zu bytes starting '%s'\n",
                    static_cast<long long>(clock.elapsed()), typed.size(),
                    typed.substr(0, 12).c_str());
    }

    const std::string what = "entry '" + typed.substr(0, 40) + "'";
    Check(accepter.messageBoxes - boxesBefore == expectedBoxes, what + ": boxes shown");
    if (expected.box) {
        Check(accepter.liveDuringBox == 0, what + ": the press released its engine object first");
    }
    Check(tallywick::Cls6::LiveInstances() == 0, what + ": the press released its engine object");
    if (expected.box && expected.box->text.size() > 1000) {
        Check(accepter.lastText.size() == 1001 && accepter.lastText.endsWith(QChar(0x2026)),
              what + ": a long message is shortened");
    }
}

// The offscreen platform warns on every box that it cannot size a native window; say nothing.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains(QLatin1String("propagateSizeHints"))) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(QuietHandler);
    QApplication app(argc, argv);
    tallywick::ApplyLook();
    UrlSink sink;
    for (const QString& scheme :
         {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")}) {
        QDesktopServices::setUrlHandler(scheme, &sink, "open");
    }
    Accepter accepter;
    int presses = 0;
    // Help hands its page to the sink only where the PATH offers no opener to run.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QCoreApplication::applicationDirPath().toLocal8Bit());
    {
        tallywick::frmFunCal window;
        window.show();
        QApplication::processEvents();

        // Every key and button, each function entry through Insert, and About.
        for (QPushButton* const button : window.findChildren<QPushButton*>()) {
            button->click();
            QApplication::processEvents();
        }
        auto* const list = window.findChild<QListWidget*>(QStringLiteral("List1"));
        auto* const insert = window.findChild<QPushButton*>(QStringLiteral("Command17"));
        for (int row = 0; row < list->count(); ++row) {
            list->setCurrentRow(row);
            insert->click();
        }
        Check(accepter.dialogs == 1, "About was opened and closed");
        Check(sink.opened == 1, "Help handed its page to the shell");

        for (const std::string& typed : Entries()) {
            Calculate(window, accepter, typed);
            ++presses;
        }
    }
    qputenv("PATH", path);
    for (const QString& scheme :
         {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")}) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
    std::printf("%d presses, %d message boxes and %d dialogs accepted, %d failed checks\n", presses,
                accepter.messageBoxes, accepter.dialogs, failures);
    return failures == 0 ? 0 : 1;
}

#include "GuiSession.moc"
