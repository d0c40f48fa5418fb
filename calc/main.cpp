// tallywick-calc: the calculator's press of Calculate from the command line. Each argument is an
// expression; "-", or no argument with standard input not a terminal, reads one expression a
// line. Values go to standard output in the window's result text, the window's messages to
// standard error.
#include "calc/Calc.h"
#include "calc/CalcSettings.h"

#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using tallywick::calc::LineReader;
using tallywick::calc::PressOne;
using tallywick::calc::WriteAll;

constexpr char kUsage[] =
    "Usage: tallywick-calc [-p] [--] EXPRESSION...\n"
    "       tallywick-calc [-p] [-]           (one expression a line of standard input)\n"
    "Calculates each expression as the Tallywick window's Calculate does and prints its value.\n"
    "\n"
    "  -p, --point    write the decimal point, whatever the locale's separator\n"
    "  -              read expressions from standard input, one a line\n"
    "  --             what follows are expressions, even where they start with -\n"
    "  -h, --help     show this help and end\n"
    "  -V, --version  show the version and end\n"
    "\n"
    "An argument that starts with - and a digit, a point or a parenthesis is an expression.\n"
    "Exit status: 0 if every expression gave a value, 1 if any did not, 2 for wrong usage.\n";

enum class Status { Values = 0, NoValue = 1, Usage = 2 };

int Usage(const std::string& problem) {
    std::string text = "tallywick-calc: " + problem + "\nTry 'tallywick-calc --help'.\n";
    WriteAll(STDERR_FILENO, text);
    return static_cast<int>(Status::Usage);
}

// An argument that begins with "-" is an expression when a number or a parenthesis follows.
bool LooksLikeExpression(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '-') {
        return true;
    }
    const char next = argument[1];
    return (next >= '0' && next <= '9') || next == '.' || next == ',' || next == '(' || next == ' ';
}

// Reads standard input to its end, pressing each line; true if every line gave a value.
bool PressLines(const std::string& separator) {
    LineReader reader(separator, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char> block(64 * 1024);
    for (;;) {
        reader.Flush();
        const ssize_t n = read(STDIN_FILENO, block.data(), block.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        reader.Take(std::string_view(block.data(), static_cast<std::size_t>(n)));
    }
    reader.Finish();
    return reader.AllGaveValues();
}

} // namespace

int main(int argc, char* argv[]) {
    // A closed pipe ends the program quietly, as it ends cat, even where the caller ignored it.
    std::signal(SIGPIPE, SIG_DFL);
    bool point = false;
    bool optionsEnded = false;
    std::vector<std::string_view> expressions; // "-" stands for standard input
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || argument == "-" || LooksLikeExpression(argument)) {
            expressions.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-p" || argument == "--point") {
            point = true;
        } else if (argument == "-h" || argument == "--help") {
            std::string text = kUsage;
            WriteAll(STDOUT_FILENO, text);
            return static_cast<int>(Status::Values);
        } else if (argument == "-V" || argument == "--version") {
            std::string text = std::string("tallywick-calc ") + tallywick::calc::kVersion + "\n";
            WriteAll(STDOUT_FILENO, text);
            return static_cast<int>(Status::Values);
        } else {
            return Usage("unknown option '" + std::string(argument) + "'");
        }
    }
    if (expressions.empty()) {
        if (isatty(STDIN_FILENO)) {
            return Usage("no expression given");
        }
        expressions.push_back("-");
    }
    if (std::count(expressions.begin(), expressions.end(), "-") > 1) {
        return Usage("standard input can be read once only");
    }

    // The window's separator: Qt's reading of LC_ALL, LC_NUMERIC and LANG.
    const std::string separator =
        point ? std::string(".") : QLocale::system().decimalPoint().toStdString();
    bool allValues = true;
    std::string out;
    std::string err;
    for (const std::string_view expression : expressions) {
        if (expression == "-" && !optionsEnded) {
            WriteAll(STDOUT_FILENO, out);
            allValues &= PressLines(separator);
            continue;
        }
        allValues &= PressOne(expression, separator, 0, out, err);
        if (!err.empty()) {
            WriteAll(STDOUT_FILENO, out);
            WriteAll(STDERR_FILENO, err);
        }
    }
    WriteAll(STDOUT_FILENO, out);
    return static_cast<int>(allValues ? Status::Values : Status::NoValue);
}
