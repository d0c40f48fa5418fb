// What a press of Calculate costs, from the mouse press on the button to the result text being
// set. The window is the real one, on the offscreen platform; a bare button whose click sets a
// line edit's text shows beside it what Qt's own click delivery and button repaints cost.
#include "ui/HeapReuse.h"
#include "ui/Style.h"
#include "ui/frmFunCal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Times each press from the mouse press on button to the moment result's text is set. Between
// presses, untimed, the result box is emptied (so that setting it is a change that Qt signals)
// and the event loop paints what the last press changed, as it would for a user.
void TimePresses(benchmark::State& state, QPushButton* button, QLineEdit* result) {
    const QPoint centre = button->rect().center();
    Clock::time_point resultSet;
    const QMetaObject::Connection watch =
        QObject::connect(result, &QLineEdit::textChanged, [&resultSet](const QString& text) {
            if (!text.isEmpty()) {
                resultSet = Clock::now();
            }
        });
    for (auto _ : state) {
        result->clear();
        QCoreApplication::processEvents();
        resultSet = {};
        const Clock::time_point pressed = Clock::now();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, centre);
        if (resultSet == Clock::time_point{}) {
            state.SkipWithError("the press set no result");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(resultSet - pressed).count());
    }
    QObject::disconnect(watch);
}

void BM_CalculatePress(benchmark::State& state) {
    tallywick::frmFunCal window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    auto* const entry = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    auto* const result = window.findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* const calculate = window.findChild<QPushButton*>(QStringLiteral("Command18"));
    entry->setPlainText(QStringLiteral("2+3*sin(30)"));

    TimePresses(state, calculate, result);

    // The cleaned text is the same, so every press computes the same expression.
    if (result->text() != QStringLiteral("3.5") ||
        entry->toPlainText() != QStringLiteral("2+3*sin(30)")) {
        state.SkipWithError("Calculate did not show 3.5");
    }
}
BENCHMARK(BM_CalculatePress)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BareButtonPress(benchmark::State& state) {
    QWidget window;
    auto* const button = new QPushButton(QStringLiteral("Calculate"), &window);
    auto* const result = new QLineEdit(&window);
    result->move(0, 40);
    QObject::connect(button, &QPushButton::clicked, result,
                     [result] { result->setText(QStringLiteral("3.5")); });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }

    TimePresses(state, button, result);
}
BENCHMARK(BM_BareButtonPress)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    tallywick::ReuseFreedLargeBlocks(); // as the program's main does
    QApplication app(qtArgc, qtArgv);
    tallywick::ApplyLook();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
