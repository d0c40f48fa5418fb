// Times huge expressions through the real window: putting the text into the entry box, and one
// press of Calculate up to the repainted window, beside the engine's own share of that press.
// Run it through bench/window/run; it prints seconds and the window's share.
#include "bench/window/WindowHarness.h"
#include "press/Press.h"
#include "ui/HeapReuse.h"
#include "ui/Style.h"
#include "ui/frmFunCal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using tallywick::bench::Sum;

double Seconds(const std::function<void()>& action) {
    QElapsedTimer timer;
    timer.start();
    action();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// The least of a few runs: other work on the machine only ever adds time.
double LeastSeconds(const std::function<void()>& action) {
    double least = Seconds(action);
    for (int run = 1; run < 3; ++run) {
        least = std::min(least, Seconds(action));
    }
    return least;
}

// Lets the window handle everything that the action queued, its repaint included.
void Settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

std::string Nested(std::size_t depth) {
    return std::string(depth, '(') + '1' + std::string(depth, ')');
}

void Measure(const char* name, const std::string& expression, tallywick::frmFunCal& window) {
    auto* const entry = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    auto* const calculate = window.findChild<QPushButton*>(QStringLiteral("Command18"));
    const QString text = QString::fromStdString(expression);

    const double paste = Seconds([&] {
        entry->setPlainText(text);
        Settle();
    });
    // A press leaves a text that needs no tidying as it was, so it can be repeated.
    const double press = LeastSeconds([&] {
        calculate->click();
        Settle();
    });
    // The same press without the window: what the engine and the cleaner cost of it.
    const double engine = LeastSeconds([&] { tallywick::Press(expression, "."); });
    std::printf("%-24s %9zu chars  paste %7.3f s  press %7.3f s  engine %7.3f s  "
                "window %7.3f s (%4.1f%% of the press)\n",
                name, expression.size(), paste, press, engine, press - engine,
                100.0 * (press - engine) / press);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    tallywick::ReuseFreedLargeBlocks(); // as the program's main does
    QApplication app(argc, argv);
    tallywick::ApplyLook();
    tallywick::bench::CountingMessageBox boxes;
    tallywick::frmFunCal window(&boxes);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("the window was not shown\n", stderr);
        return 1;
    }
    constexpr std::size_t kMiB = 1024 * 1024;
    // Doubling sizes show whether a cost grows faster than the text.
    for (const std::size_t mib : {1, 2, 4, 10}) {
        const std::string name = std::to_string(mib) + " MiB sum";
        Measure(name.c_str(), Sum(mib * kMiB), window);
    }
    for (const std::size_t depth : {250000, 500000, 1000000}) {
        const std::string name = std::to_string(depth) + " parentheses";
        Measure(name.c_str(), Nested(depth), window);
    }
    if (boxes.shown != 0) {
        std::fprintf(stderr, "%d unexpected message boxes\n", boxes.shown);
        return 1;
    }
    return 0;
}
