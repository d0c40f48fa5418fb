// What the desktop's search counts as a sum, without the bus.
#include "search/Answer.h"

#include "press/Press.h"
#include "search/Searcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <string>

namespace tallywick::search {
namespace {

TEST(HoldsOperation, tells_a_sum_from_a_signed_number_and_a_lone_x) {
    const struct {
        const char* cleaned;
        bool holds;
    } cases[] = {
        {"2+3", true},     {"2*3", true},  {"2/3", true},      {"2^3", true},  {"2-3", true},
        {"x-1", true},     {"X-1", true},  {"(2)+3", true},    {"1.-1", true}, {"sin(30)", true},
        {"ABS(-3)", true}, {"-x", false},  {"-5", false},      {"+5", false},  {"(-5)", false},
        {"((42))", false}, {"x", false},   {"X", false},       {"42", false},  {"0.5", false},
        {"", false},       {"2--3", true}, {"-(-(5))", false}, {"-2^2", true}, {"(x)-(x)", true},
        {"(-x)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HoldsOperation(c.cleaned), c.holds) << c.cleaned;
    }
}

TEST(AnswerFor, is_the_press_of_calculate_for_a_sum_and_nothing_for_other_searches) {
    const struct {
        const char* entry;
        const char* text; // nullptr: no answer
        const char* expression;
        bool hasValue;
    } cases[] = {
        {"2 + 3*sin(30)", "3.5", "2+3*sin(30)", true},
        {"1/0", "Can not calculate the expression", "1/0", false},
        {"10^39", "Can not calculate the expression", "10^39", false},
        {"1,5*2", "3", "1.5*2", true},
        {"abs(-3)", "3", "abs(-3)", true},
        {"x+1", "1", "x+1", true},
        {"firefox", nullptr, nullptr, false},
        {"42", nullptr, nullptr, false},
        {"-42", nullptr, nullptr, false},
        {"x", nullptr, nullptr, false},
        {"2+", nullptr, nullptr, false},
        {"2_3", nullptr, nullptr, false},
        {"   ", nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        const auto answer = AnswerFor(c.entry, ".");
        ASSERT_EQ(answer.has_value(), c.text != nullptr) << c.entry;
        if (answer) {
            EXPECT_EQ(answer->text, c.text) << c.entry;
            EXPECT_EQ(answer->expression, c.expression) << c.entry;
            EXPECT_EQ(answer->hasValue, c.hasValue) << c.entry;
        }
    }
}

TEST(AnswerFor, takes_entries_up_to_4096_characters) {
    // 10+1+1+...: 2 + 2 * 2047 = 4096 characters; one digit more is too long.
    std::string entry = "10";
    for (int i = 0; i < 2047; ++i) {
        entry += "+1";
    }
    ASSERT_EQ(entry.size(), kLongestEntry);
    const auto answer = AnswerFor(entry, ".");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text, "2057");
    EXPECT_FALSE(AnswerFor("0" + entry, ".").has_value());
}

// A desktop that keeps asking keeps the provider: each call restarts the idle clock, which
// runs out only once the calls stop. The clock is long against the pauses between calls, so a
// busy machine does not make it run out early.
TEST(Searcher, each_call_restarts_the_idle_clock) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    Searcher searcher(std::chrono::milliseconds(1500));
    bool idle = false;
    QObject::connect(&searcher, &Searcher::Idle, [&idle] { idle = true; });
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000) { // twice the idle time, a call every 100 ms
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        searcher.AnswerForEntry(QStringLiteral("1+1"));
    }
    EXPECT_FALSE(idle);
    clock.restart();
    while (!idle && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    EXPECT_TRUE(idle);
}

// A result shows and copies one value: an entry asked for again keeps its answer, though rnd
// would draw anew.
TEST(Searcher, keeps_the_answer_of_an_entry_asked_again) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    Searcher searcher(std::chrono::hours(1));
    const Answer* const first = searcher.AnswerForEntry(QStringLiteral("rnd(1)+0"));
    ASSERT_NE(first, nullptr);
    const std::string shown = first->text;
    for (int i = 0; i < 20; ++i) {
        const Answer* const again = searcher.AnswerForEntry(QStringLiteral("rnd(1)+0"));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->text, shown);
    }
}

} // namespace
} // namespace tallywick::search
