// tallywick-calc: the press of each expression, and the program as a shell meets it.
#include "calc/Calc.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace tallywick::calc {
namespace {

TEST(PressOne, writes_the_value_or_the_windows_own_message) {
    const struct {
        const char* expression;
        const char* separator;
        std::size_t line;
        const char* out;
        const char* err;
        bool value;
    } cases[] = {
        {"2+3*sin(30)", ".", 0, "3.5\n", "", true},
        {"1/4", ",", 0, "0,25\n", "", true},
        {"1/4", "\u066B", 3, "0\u066B25\n", "", true},
        {"0\u066B25*2", "\u066B", 0, "0\u066B5\n", "", true},
        {"123456789*10", ".", 0, "1.234568E+09\n", "", true},
        {"x+1", ".", 0, "1\n", "", true},
        {"1/0", ".", 0, "", "Can not calculate the expression\n", false},
        {"1/0", ".", 7, "", "line 7: Can not calculate the expression\n", false},
        {"2_3", ".", 0, "", "The expression is illegal.\n", false},
        {"2\u00D73", ".", 2, "", "line 2: The expression is illegal.\n", false},
        {"2+", ".", 0, "", "Syntax Error: Character 2:  Operand expected\n", false},
        {"(1", ".", 12, "", "line 12: Syntax Error: Character 2:  Closing parenthesis expected\n",
         false},
        {"   ", ".", 0, "", "", true},
    };
    for (const auto& c : cases) {
        // The output starts non-empty to show that PressOne appends to it rather than replacing
        // it.
        std::string out = "before\n";
        std::string err;
        EXPECT_EQ(PressOne(c.expression, c.separator, c.line, out, err), c.value) << c.expression;
        EXPECT_EQ(out, std::string("before\n") + c.out) << c.expression;
        EXPECT_EQ(err, c.err) << c.expression;
    }
}

// status stays -1 unless the process exited normally.
struct Ran {
    QString out;
    QString err;
    int status = -1;
};

// LC_ALL chooses the locale and so the decimal separator. Closing the write channel ends the
// program's input, and the wait allows up to two minutes.
Ran Calc(const QStringList& arguments, const QByteArray& input = {},
         const QString& locale = QStringLiteral("C")) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TALLYWICK_CALC), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()),
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1};
}

// The cases pin down the command line. "--" ends options, so "-sin(30)" is an expression. "-p" and
// "--point" give "." in any locale. A failed expression sets status 1 while the others still
// print. With no arguments, or at "-", standard input is read, including "\r\n" endings, blank
// lines and a last line with no newline. Usage errors exit with 2.
TEST(CalcProgram, prints_values_and_messages_with_its_exit_status) {
    const struct {
        QStringList arguments;
        const char* input;
        const char* locale;
        const char* out;
        const char* err;
        int status;
    } cases[] = {
        {{"2+3*sin(30)", "1/3"}, "", "C", "3.5\n0.3333333\n", "", 0},
        {{"-5+2", "--", "-sin(30)"}, "", "C", "-3\n-0.5\n", "", 0},
        {{"1/4"}, "", "de_DE.UTF-8", "0,25\n", "", 0},
        {{"-p", "1/4"}, "", "de_DE.UTF-8", "0.25\n", "", 0},
        {{"--point", "1/4"}, "", "ar_EG.UTF-8", "0.25\n", "", 0},
        {{"1/4", "0\u066B25*2"}, "", "fa_IR.UTF-8", "0\u066B25\n0\u066B5\n", "", 0},
        {{"1+1", "1/0", "2_3", "2*3"},
         "",
         "C",
         "2\n6\n",
         "Can not calculate the expression\nThe expression is illegal.\n",
         1},
        {{},
         "1+1\n2*\r\n3/4\r\n1/0\n4^0.5",
         "C",
         "2\n0.75\n2\n",
         "line 2: Syntax Error: Character 2:  Operand expected\n"
         "line 4: Can not calculate the expression\n",
         1},
        {{"-"}, "   \n2^10\n", "C", "1024\n", "", 0},
        {{"7*6", "-", "1-1"}, "2+2\n", "C", "42\n4\n0\n", "", 0},
        {{"-z"},
         "",
         "C",
         "",
         "tallywick-calc: unknown option '-z'\nTry 'tallywick-calc --help'.\n",
         2},
        {{"-", "-"},
         "",
         "C",
         "",
         "tallywick-calc: standard input can be read once only\nTry 'tallywick-calc --help'.\n",
         2},
        {{"--version"}, "", "C", "tallywick-calc " TALLYWICK_VERSION "\n", "", 0},
    };
    for (const auto& c : cases) {
        const Ran run = Calc(c.arguments, c.input, QString::fromLatin1(c.locale));
        const std::string what = c.arguments.join(' ').toStdString() + " < " + c.input;
        EXPECT_EQ(run.out.toStdString(), c.out) << what;
        EXPECT_EQ(run.err.toStdString(), c.err) << what;
        EXPECT_EQ(run.status, c.status) << what;
    }
    // Help is checked by its first words only.
    const Ran help = Calc({"--help"});
    EXPECT_TRUE(help.out.startsWith("Usage: tallywick-calc")) << help.out.toStdString();
    EXPECT_EQ(help.status, 0);
}

TEST(CalcProgram, reads_a_million_lines) {
    QByteArray input;
    QByteArray expected;
    // Each line is i % 1000 plus one, and the expected text is built the same way, so the whole
    // output can be compared byte for byte.
    for (int i = 0; i < 1000000; ++i) {
        const QByteArray n = QByteArray::number(i % 1000);
        input += n + "+1\n";
        expected += QByteArray::number(i % 1000 + 1) + '\n';
    }
    const Ran run = Calc({}, input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, QString());
    EXPECT_TRUE(run.out.toUtf8() == expected) << "the values differ";
}

TEST(CalcProgram, reads_a_line_of_ten_mebibytes) {
    // 1+1+...+1: 5,242,880 ones.
    const QByteArray line = QByteArray("1+").repeated(5242879) + "1";
    // 5,242,879 copies of "1+" make 10,485,758 bytes; with the final "1" that is 10,485,759, one
    // byte under ten mebibytes.
    ASSERT_EQ(line.size(), 10 * 1048576 - 1);
    // The short line that follows shows the reader carries on normally after the long one.
    const Ran run = Calc({"-"}, line + "\n2*2\n");
    EXPECT_EQ(run.out, QStringLiteral("5242880\n4\n"));
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(run.status, 0);
}

// Endless input into a reader that leaves after one line: the program ends, without a word.
TEST(CalcProgram, ends_quietly_when_its_reader_leaves) {
    // The loop runs twice: once with SIGPIPE as usual, and once with it ignored by the trap. "$0"
    // is the calc program passed to bash, and PIPESTATUS[1] is its exit status.
    for (const char* ignored : {"", "trap '' PIPE; "}) {
        QProcess shell;
        shell.start(
            QStringLiteral("bash"),
            {QStringLiteral("-c"),
             QString::fromLatin1(ignored) +
                 QStringLiteral(
                     "yes 1+1 2>/dev/null | \"$0\" - | head -n 1; echo \"${PIPESTATUS[1]}\""),
             QStringLiteral(TALLYWICK_CALC)});
        ASSERT_TRUE(shell.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(shell.readAllStandardOutput()).split('\n');
        ASSERT_GE(lines.size(), 2) << ignored;
        // head keeps only the first answer, 1+1.
        EXPECT_EQ(lines[0], QStringLiteral("2")) << ignored;
        // Ended by the closed pipe (141), or by the write's failure where the signal is ignored.
        EXPECT_TRUE(lines[1] == QStringLiteral("141") || lines[1] == QStringLiteral("1"))
            << ignored << lines[1].toStdString();
        // On both paths the program ends without writing to standard error.
        EXPECT_EQ(QString::fromUtf8(shell.readAllStandardError()), QString()) << ignored;
    }
}

} // namespace
} // namespace tallywick::calc
