// What the desktop's search counts as a sum, without the bus.
#include "search/Answer.h"

#include "press/Press.h"
#include "search/Searcher.h"
#include "search/TypedSigns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <string>

namespace tallywick::search {
namespace {

// Judged by the table: a leading sign, brackets, a lone x or a number alone is no sum, while an
// operator after the first operand is, as in "2--3", "-2^2" and "(x)-(x)". A function call such as
// "sin(30)" also counts.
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

// Entries are read for typed signs before they are cleaned, so "2×3=" is answered as "2*3". A sum
// that cannot be calculated still gets an answer, with hasValue false. Entries that are no sum,
// that the cleaner refuses, or that fail to convert, such as "2+", get none.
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
        {"2\u00D73=", "6", "2*3", true},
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

// Only one '=' is dropped, and only at the end of the entry or before trailing blanks, so "2+3=="
// keeps one and "=2" keeps its own. An E followed by digits becomes a bracketed power of ten,
// while "1E", "1E+" and "exp(1)" stay as they are.
TEST(ReadTypedSigns, reads_the_signs_people_type_as_the_expressions_own) {
    const struct {
        const char* typed;
        const char* separator;
        const char* read;
    } cases[] = {
        {"2\u00D73\u00F74\u22125", ".", "2*3/4-5"},
        {"2\u22173\u22C54\u22155", ".", "2*3*4/5"},
        {"\uFF10\uFF19\uFF21\uFF3A\uFF41\uFF5A\uFF01\uFF5E", ".", "09AZaz!~"},
        {"\uFF0B\uFF0D\uFF0A\uFF0F\uFF3E\uFF08\uFF09\uFF0E\uFF0C", ".", "+-*/^().,"},
        {"\u0660\u0669\u06F0\u06F9\u066B", ".", "0909."},
        {"1\u00A02\u202F3\u30004", ".", "1 2 3 4"},
        {"0\u066B5", "\u066B", "0.5"},
        {"0\u2396"
         "5",
         "\u2396", "0.5"},
        {"0,5", ",", "0,5"},
        {"2+3=", ".", "2+3"},
        {"2+3=  ", ".", "2+3  "},
        {"2+3\uFF1D", ".", "2+3"},
        {"2+3==", ".", "2+3="},
        {"=2", ".", "=2"},
        {"1.5E+02", ".", "(1.5*10^+02)"},
        {"-2,5e-3*4", ".", "-(2,5*10^-3)*4"},
        {"1E9", ".", "(1*10^9)"},
        {"1E", ".", "1E"},
        {"1E+", ".", "1E+"},
        {"exp(1)", ".", "exp(1)"},
        {"sec(2)e3", ".", "sec(2)e3"},
        // Other characters and bytes that are not UTF-8 stay, for the cleaner to refuse.
        {"\u00E9\u20AC\U0001F600", ".", "\u00E9\u20AC\U0001F600"},
        {"\xC3\xD7\xFF\xED\xA0\x80\xC0\xAF\xE2\x88", ".",
         "\xC3\xD7\xFF\xED\xA0\x80\xC0\xAF\xE2\x88"},
        {"", ".", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadTypedSigns(c.typed, c.separator), c.read) << c.typed;
    }
}

// Each '.' becomes the given separator, which may be several bytes long; text without a point is
// left unchanged.
TEST(ShownExpression, writes_the_locales_decimal_separator) {
    EXPECT_EQ(ShownExpression("3.5+1.25", ","), "3,5+1,25");
    EXPECT_EQ(ShownExpression("0.25*2", "\u066B"), "0\u066B25*2");
    EXPECT_EQ(ShownExpression("sin(30)", ","), "sin(30)");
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
    // The sum is 10 + 2047 × 1 = 2057, which shows that the entry at the limit is evaluated whole.
    EXPECT_EQ(answer->text, "2057");
    EXPECT_FALSE(AnswerFor("0" + entry, ".").has_value());
}

// A desktop that keeps asking keeps the provider: each call restarts the idle clock, which
// runs out only once the calls stop. The clock is long against the pauses between calls, so a
// busy machine does not make it run out early.
TEST(Searcher, each_call_restarts_the_idle_clock) {
    int argc = 0;
    // QCoreApplication keeps a reference to argc, so argc is a local that outlives app.
    QCoreApplication app(argc, nullptr);
    Searcher searcher(std::chrono::milliseconds(1500));
    bool idle = false;
    QObject::connect(&searcher, &Searcher::Idle, [&idle] { idle = true; });
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000) { // twice the idle time, a call every 100 ms
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        searcher.NewAnswer(QStringLiteral("1+1"));
    }
    EXPECT_FALSE(idle);
    clock.restart();
    // Waits up to 10 s after the last call for Idle to fire, well past the 1.5 s idle time.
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
    // Every later call asks ShownAnswer for the same text, and all twenty must return the text of
    // the first answer.
    const Answer* const first = searcher.NewAnswer(QStringLiteral("rnd(1)+0"));
    ASSERT_NE(first, nullptr);
    const std::string shown = first->text;
    for (int i = 0; i < 20; ++i) {
        const Answer* const again = searcher.ShownAnswer(QStringLiteral("rnd(1)+0"));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->text, shown);
    }
}

} // namespace
} // namespace tallywick::search
