// A launch from the desktop's search: the expression it hands over reaches the expression box,
// not calculated, in the window already open when there is one.
#include "tests/support/PrivateBus.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/InstallSettings.h"
#include "ui/WindowLaunch.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <vector>

using namespace tallywick;
using namespace tallywick::test;

// Four slots: one data-driven test of the argument reader, one of the window's own call, and one
// that starts the real program a second time.
class LaunchTest : public QObject {
    Q_OBJECT

private slots:
    void reads_the_one_expression_argument_data();
    void reads_the_one_expression_argument();
    void puts_the_expression_in_the_box_without_a_press();
    void a_second_launch_hands_its_expression_to_the_open_window();
};

// Each row gives the arguments after the program's name; read says whether ExpressionArgument
// returns a value. Only one argument, in the single form "--expression=...", is read. A bare text,
// two such arguments, or the split form give nothing. An empty value after "=" still counts, and
// everything after "=" is kept whole, even text that looks like an option.
void LaunchTest::reads_the_one_expression_argument_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("expression");
    QTest::newRow("none") << QStringList{} << false << QString();
    QTest::newRow("sum") << QStringList{"--expression=2 + 3"} << true << "2 + 3";
    QTest::newRow("empty") << QStringList{"--expression="} << true << "";
    QTest::newRow("options inside")
        << QStringList{"--expression=-5 --help -platform x"} << true << "-5 --help -platform x";
    QTest::newRow("signs") << QStringList{"--expression=2\u00D73"} << true << "2\u00D73";
    QTest::newRow("a bare text") << QStringList{"2+3"} << false << QString();
    QTest::newRow("two") << QStringList{"--expression=1", "--expression=2"} << false << QString();
    QTest::newRow("split") << QStringList{"--expression", "2"} << false << QString();
}

void LaunchTest::reads_the_one_expression_argument() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, read);
    QFETCH(QString, expression);
    // bytes holds UTF-8 copies for the whole call, so the pointers in argv stay valid while
    // ExpressionArgument reads them; entry 0 is the program's name, as on a real command line.
    std::vector<QByteArray> bytes{"tallywick"};
    for (const QString& argument : arguments) {
        bytes.push_back(argument.toUtf8());
    }
    std::vector<const char*> argv;
    for (const QByteArray& argument : bytes) {
        argv.push_back(argument.constData());
    }
    const auto got = ExpressionArgument(static_cast<int>(argv.size()), argv.data());
    QCOMPARE(got.has_value(), read);
    // value_or lets rows that read nothing compare against the null expression they list.
    QCOMPARE(got.value_or(QString()), expression);
}

// The box already holds "9" and the window is minimised, so ShowExpression must replace the text
// and also bring the window back. The result box stays empty because the expression is shown, not
// calculated.
void LaunchTest::puts_the_expression_in_the_box_without_a_press() {
    const auto window = ShowMainWindow();
    auto* entry = window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    auto* result = window->findChild<QLineEdit*>(QStringLiteral("Text2"));
    QVERIFY(entry && result);
    QTest::keyClicks(entry, QStringLiteral("9"));
    window->showMinimized();
    window->ShowExpression(QStringLiteral("2 + 3"));
    QCOMPARE(entry->toPlainText(), QStringLiteral("2 + 3"));
    QCOMPARE(result->text(), QString());
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
    // 5 is the length of "2 + 3": the caret stands at the end of the new text.
    QCOMPARE(entry->textCursor().position(), 5);
    // A single undo brings back "9", so the replacement is one undoable step.
    entry->undo();
    QCOMPARE(entry->toPlainText(), QStringLiteral("9"));
}

void LaunchTest::a_second_launch_hands_its_expression_to_the_open_window() {
    const QString windowName = QString::fromLatin1(install::kWindowBusName);
    // The bus starts nothing here: its one service file names a program that is never called.
    testing::PrivateBus bus(QStringLiteral("example.tallywick.Unused"),
                            QStringLiteral("/bin/false"));
    QVERIFY(bus.IsRunning());
    const auto window = ShowMainWindow();
    auto* entry = window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    WindowLaunch launch(*window);
    // Serve takes the window's bus name on this connection; HasOwner confirms the name is held
    // before any second program starts.
    QVERIFY(launch.Serve(bus.Connect(QStringLiteral("tallywick-test-window"))));
    QVERIFY(bus.HasOwner(windowName));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The second program talks to this private bus, not the desktop's session bus, and needs no
    // display.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // "--help" inside the second expression shows that a real launch passes it on whole instead of
    // reading it as an option.
    for (const QString& expression : {QStringLiteral("7\u00D76"), QStringLiteral("-1/4 --help")}) {
        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(QStringLiteral(TALLYWICK_PROGRAM),
                     {QStringLiteral("--expression=") + expression});
        // The open window answers the second program's call from this event loop.
        const QDeadlineTimer deadline(30000);
        // The second program waits for the open window's answer, which this process gives only
        // while it handles events. A plain waitForFinished would block both programs. The loop
        // alternates 20 ms of events with 5 ms of waiting until the program exits or 30 s pass.
        while (second.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            second.waitForFinished(5);
        }
        QCOMPARE(second.state(), QProcess::NotRunning);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // The open window's entry box now shows the second program's expression, including its
        // signs.
        QCOMPARE(entry->toPlainText(), expression);
    }
}

QTEST_MAIN(LaunchTest)
#include "LaunchTest.moc"
