// Times the edits of a long entry through the real window on an X server: each from just before
// its event to the end of the last repaint before the event loop goes quiet, the median of a
// few runs. The entry is "1+1+...+1" with the caret at its end. bench/window/edits runs it for
// two builds side by side; alone it takes --size=N (characters of the entry) or --paste=N
// (characters pasted into an empty box), --runs=N and --quiet-ms=N.
#include "bench/window/WindowHarness.h"
#include "ui/HeapReuse.h"
#include "ui/Style.h"
#include "ui/frmFunCal.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Notes when the window last handled an event, and when it last finished a repaint.
class TimingApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        const bool handled = QApplication::notify(receiver, event);
        lastEvent = Clock::now();
        if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint) {
            lastPaint = lastEvent;
            firstPaint = firstPaint == Clock::time_point{} ? lastEvent : firstPaint;
            ++paints;
        }
        return handled;
    }

    Clock::time_point lastEvent;
    Clock::time_point lastPaint;
    Clock::time_point firstPaint;
    int paints = 0;
};

struct Options {
    std::size_t size = 0;
    std::size_t paste = 0;
    int runs = 7;
    int quietMs = 250;
};

struct Timing {
    double last = 0;  // to the end of the last repaint, in ms
    double first = 0; // to the end of the first repaint, in ms
    int paints = 0;
    long touched = 0; // pages touched for the first time: a figure that the load does not blur
};

long FirstTouches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

class Bench {
public:
    Bench(TimingApplication& app, const Options& options)
        : app_(app), options_(options), window_(&boxes_) {
        window_.show();
        ok_ = QTest::qWaitForWindowExposed(&window_);
        entry_ = window_.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    }

    bool ok() const { return ok_ && boxes_.shown == 0; }

    // Handles whatever is pending until nothing has come for the quiet time.
    void Quiet() {
        app_.lastEvent = Clock::now();
        while (Clock::now() - app_.lastEvent < std::chrono::milliseconds(options_.quietMs)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(500);
        }
    }

    Timing Time(const std::function<void()>& action) {
        Quiet();
        app_.firstPaint = {};
        app_.paints = 0;
        const long touchedBefore = FirstTouches();
        const Clock::time_point start = Clock::now();
        action();
        const Clock::time_point done = Clock::now();
        Quiet();
        const long touched = FirstTouches() - touchedBefore;
        const auto ms = [start](Clock::time_point end) {
            return std::chrono::duration<double, std::milli>(end - start).count();
        };
        const bool painted = app_.paints > 0;
        return {ms(painted ? std::max(done, app_.lastPaint) : done),
                ms(painted ? app_.firstPaint : done), app_.paints, touched};
    }

    void Click(const char* name) {
        auto* const button = window_.findChild<QPushButton*>(QLatin1String(name));
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(entry_, static_cast<Qt::Key>(key), modifiers);
    }

    // The entry afresh, its caret at the end and the focus in the box.
    void Enter(const QString& text) {
        entry_->setPlainText(text);
        entry_->moveCursor(QTextCursor::End);
        entry_->setFocus(Qt::OtherFocusReason);
        Quiet();
    }

    int Length() const { return entry_->document()->characterCount() - 1; }
    QPlainTextEdit* entry() const { return entry_; }
    QWidget& window() { return window_; }

private:
    TimingApplication& app_;
    Options options_;
    tallywick::bench::CountingMessageBox boxes_;
    tallywick::frmFunCal window_;
    QPlainTextEdit* entry_ = nullptr;
    bool ok_ = false;
};

// An edit: what sets it up untimed, the timed event, what it changes in the entry's length, and
// what puts the entry back untimed.
struct Edit {
    const char* name;
    std::function<void(Bench&)> prepare;
    std::function<void(Bench&)> act;
    int grows;
    std::function<void(Bench&)> restore;
};

const std::vector<Edit>& Edits() {
    const auto none = [](Bench&) {};
    const auto key = [](Bench& bench) { bench.Click("Command1"); };
    const auto undo = [](Bench& bench) { bench.Key(Qt::Key_Z, Qt::ControlModifier); };
    static const std::vector<Edit> edits = {
        {"keypad key", none, key, 1, none},
        {"Ctrl+Z after a key", key, undo, -1, none},
        {"redo (Ctrl+Shift+Z)",
         [key, undo](Bench& bench) {
             key(bench);
             undo(bench);
         },
         [](Bench& bench) { bench.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }, 1,
         none},
        {"B (click)", none, [](Bench& bench) { bench.Click("Command21"); }, -1, key},
        {"Backspace key in the box", none, [](Bench& bench) { bench.Key(Qt::Key_Backspace); }, -1,
         key},
        {"Insert a list entry",
         [](Bench& bench) {
             auto* const list = bench.window().findChild<QListWidget*>(QStringLiteral("List1"));
             list->setCurrentRow(0); // abs()
         },
         [](Bench& bench) { bench.Click("Command17"); }, 5, undo},
        {"Calculate", none, [](Bench& bench) { bench.Click("Command18"); }, 0,
         [](Bench& bench) { bench.entry()->moveCursor(QTextCursor::End); }},
    };
    return edits;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Print(const char* name, std::size_t size, const std::vector<Timing>& runs) {
    std::vector<double> last;
    std::vector<double> first;
    std::vector<double> paints;
    std::vector<double> touched;
    for (const Timing& run : runs) {
        last.push_back(run.last);
        first.push_back(run.first);
        paints.push_back(run.paints);
        touched.push_back(static_cast<double>(run.touched));
    }
    std::printf("%s\t%zu\t%.3f\t%.3f\t%.0f\t%.0f\n", name, size, Median(last), Median(first),
                Median(paints), Median(touched));
    std::fflush(stdout);
}

bool RunEdits(Bench& bench, const Options& options) {
    const QString text = QString::fromStdString(tallywick::bench::Sum(options.size));
    bench.Enter(text);
    for (const Edit& edit : Edits()) {
        std::vector<Timing> runs;
        for (int run = 0; run < options.runs; ++run) {
            edit.prepare(bench);
            const int before = bench.Length();
            runs.push_back(bench.Time([&] { edit.act(bench); }));
            if (bench.Length() - before != edit.grows) {
                std::fprintf(stderr, "%s changed the entry by %d characters, not %d\n", edit.name,
                             bench.Length() - before, edit.grows);
                return false;
            }
            edit.restore(bench);
        }
        Print(edit.name, static_cast<std::size_t>(text.size()), runs);
    }
    return true;
}

bool RunPaste(Bench& bench, const Options& options) {
    const QString text = QString::fromStdString(tallywick::bench::Sum(options.paste));
    QGuiApplication::clipboard()->setText(text);
    std::vector<Timing> runs;
    for (int run = 0; run < options.runs; ++run) {
        bench.Enter(QString());
        runs.push_back(bench.Time([&] { bench.Key(Qt::Key_V, Qt::ControlModifier); }));
        if (bench.Length() != text.size()) {
            std::fprintf(stderr, "the paste gave %d characters, not %lld\n", bench.Length(),
                         static_cast<long long>(text.size()));
            return false;
        }
    }
    Print("Ctrl+V into an empty box", static_cast<std::size_t>(text.size()), runs);
    return true;
}

bool Parse(int argc, char* argv[], Options& options) {
    for (int i = 1; i < argc; ++i) {
        unsigned long long value = 0;
        char name[16] = {};
        if (std::sscanf(argv[i], "--%15[a-z-]=%llu", name, &value) != 2) {
            return false;
        }
        if (std::strcmp(name, "size") == 0) {
            options.size = value;
        } else if (std::strcmp(name, "paste") == 0) {
            options.paste = value;
        } else if (std::strcmp(name, "runs") == 0) {
            options.runs = static_cast<int>(value);
        } else if (std::strcmp(name, "quiet-ms") == 0) {
            options.quietMs = static_cast<int>(value);
        } else {
            return false;
        }
    }
    return (options.size > 0) != (options.paste > 0) && options.runs > 0;
}

} // namespace

int main(int argc, char* argv[]) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs("usage: tallywick_edit_bench --size=N|--paste=N [--runs=7] [--quiet-ms=250]\n",
                   stderr);
        return 64;
    }
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    tallywick::ReuseFreedLargeBlocks(); // as the program's main does
    TimingApplication app(qtArgc, qtArgv);
    tallywick::ApplyLook();
    // A blinking caret repaints twice a second; the event loop would never go quiet.
    QApplication::setCursorFlashTime(0);
    Bench bench(app, options);
    const bool ran = options.size > 0 ? RunEdits(bench, options) : RunPaste(bench, options);
    if (!ran || !bench.ok()) {
        std::fputs("the run failed\n", stderr);
        return 1;
    }
    return 0;
}
