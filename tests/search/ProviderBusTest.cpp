// The provider through real D-Bus calls on a session bus of the test's own, started by the bus
// on the first call, as the shell and the runner meet it.
#include "press/Press.h"
#include "search/KRunnerSearch.h"
#include "tests/search/Provider.h"

#include <QDBusMetaType>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>
#include <unistd.h>

namespace tallywick::search {
namespace {

// What the shell would show for the terms: the meta of its one result, or none.
std::optional<QVariantMap> GnomeAnswer(Provider& provider, const QStringList& terms) {
    // Searches as the shell does, with an initial search and then a subsearch over previous result
    // "1" with the same terms, and expects both to give the same ids.
    const QStringList ids = Strings(provider.Call(kGnome, "GetInitialResultSet", {terms}));
    const QStringList later =
        Strings(provider.Call(kGnome, "GetSubsearchResultSet", {QStringList{"1"}, terms}));
    EXPECT_EQ(later, ids) << terms.join(' ').toStdString();
    if (ids.isEmpty()) {
        return std::nullopt;
    }
    // A hit is a single id, and GetResultMetas is then asked about it; the reply must be an array
    // of string-to-variant maps.
    EXPECT_EQ(ids.size(), 1);
    const QDBusMessage reply = provider.Call(kGnome, "GetResultMetas", {ids});
    EXPECT_EQ(reply.signature(), QStringLiteral("aa{sv}"));
    const auto metas = qdbus_cast<QList<QVariantMap>>(reply.arguments().value(0));
    EXPECT_EQ(metas.size(), 1);
    // value(0) gives an empty map when no meta came back, so the caller still sees an answer and
    // its field checks fail.
    return metas.value(0);
}

// What the runner would show for the query: its one match, or none.
std::optional<RemoteMatch> RunnerAnswer(Provider& provider, const QString& query) {
    // The krunner1 reply holds one struct per match, cast into RemoteMatch; at most one match is
    // allowed.
    const QDBusMessage reply = provider.Call(kRunner, "Match", {query});
    EXPECT_EQ(reply.signature(), QStringLiteral("a(sssida{sv})"));
    const auto matches = qdbus_cast<QList<RemoteMatch>>(reply.arguments().value(0));
    EXPECT_LE(matches.size(), 1);
    return matches.isEmpty() ? std::nullopt : std::optional(matches.first());
}

// One entry and the answer expected from both the shell and the runner; copies decides the
// clipboard text, the match type and relevance, and which actions are offered.
struct Case {
    QStringList terms;
    const char* name;        // nullptr: no result
    const char* description; // the cleaned entry
    bool copies;
};

// Worked case: LongSum(2) is "10" followed by 2047 "+1", which makes 2 + 4094 = 4096 characters
// and sums to 10 + 2047 = 2057; LongSum(3) starts "100" and is one character longer.
QString LongSum(int digitsInFront) {
    // 10...0+1+1...: the first term has the digits, 2047 terms of "+1" follow.
    return QString(QLatin1Char('1')) + QString(digitsInFront - 1, QLatin1Char('0')) +
           QStringLiteral("+1").repeated(2047);
}

const QString kCannot = QStringLiteral("Can not calculate the expression");

// Run in order against one provider in the C locale. Terms are joined with spaces, and the
// description shows the cleaned entry: spaces dropped, "1,5" read as 1.5, ×, ÷ and − made ASCII,
// full-width forms folded, one trailing "=" removed. A bare number, a word, a lone sign, an
// incomplete sum, "==" or a leading or inner "=" get no result.
const Case kPointCases[] = {
    {{"2+3*sin(30)"}, "3.5", "2+3*sin(30)", true},
    {{"2", "+", "3*sin(30)"}, "3.5", "2+3*sin(30)", true},
    {{"1/3"}, "0.3333333", "1/3", true},
    {{"123456789*10"}, "1.234568E+09", "123456789*10", true},
    {{"1,5*2"}, "3", "1.5*2", true},
    {{"SQR(16)"}, "4", "SQR(16)", true},
    {{"x", "+", "1"}, "1", "x+1", true},
    {{"1/0"}, "Can not calculate the expression", "1/0", false},
    {{"tan(90)"}, "Can not calculate the expression", "tan(90)", false},
    {{"sqr(-1)"}, "Can not calculate the expression", "sqr(-1)", false},
    {{"10^39"}, "Can not calculate the expression", "10^39", false},
    // What people type: the signs, full-width forms and a trailing "=" read as the expression's.
    {{"2\u00D73"}, "6", "2*3", true},
    {{"6\u00F73"}, "2", "6/3", true},
    {{"5\u22123"}, "2", "5-3", true},
    {{"\u2212", "5\u00D73"}, "-15", "-5*3", true},
    {{"\uFF12+\uFF12"}, "4", "2+2", true},
    {{"\uFF12\uFF0B\uFF12\uFF1D"}, "4", "2+2", true},
    {{"\uFF53\uFF49\uFF4E\uFF08\uFF13\uFF10\uFF09"}, "0.5", "sin(30)", true},
    {{"2+3="}, "5", "2+3", true},
    {{"2", "+", "3", "="}, "5", "2+3", true},
    {{"1\u00F70="}, "Can not calculate the expression", "1/0", false},
    {{"1.5E+02*2"}, "300", "(1.5*10^+02)*2", true},
    {{"2+3=="}, nullptr, nullptr, false},
    {{"=2+3"}, nullptr, nullptr, false},
    {{"2=3"}, nullptr, nullptr, false},
    {{"\u00D7"}, nullptr, nullptr, false},
    {{"\uFF14\uFF12"}, nullptr, nullptr, false},
    {{"firefox"}, nullptr, nullptr, false},
    {{"settings"}, nullptr, nullptr, false},
    {{"report.pdf"}, nullptr, nullptr, false},
    {{"42"}, nullptr, nullptr, false},
    {{"-42"}, nullptr, nullptr, false},
    {{"x"}, nullptr, nullptr, false},
    {{"2+"}, nullptr, nullptr, false},
    {{"sin", "30"}, nullptr, nullptr, false},
    {{"2_3"}, nullptr, nullptr, false},
    {{"Grüße"}, nullptr, nullptr, false},
};

// The space-joined entry is both the runner's query and the shell's expected result id. A failed
// ASSERT returns only from this helper, so the calling test goes on to its next case.
void ExpectAnswers(Provider& provider, const Case& c) {
    const QString entry = c.terms.join(' ');
    SCOPED_TRACE(entry.toStdString());
    const auto meta = GnomeAnswer(provider, c.terms);
    const auto match = RunnerAnswer(provider, entry);
    ASSERT_EQ(meta.has_value(), c.name != nullptr);
    ASSERT_EQ(match.has_value(), c.name != nullptr);
    if (!c.name) {
        return;
    }
    const QString name = QString::fromUtf8(c.name);
    EXPECT_EQ(meta->value("name").toString(), name);
    EXPECT_EQ(meta->value("id").toString(), entry);
    EXPECT_EQ(meta->value("description").toString(), QString::fromUtf8(c.description));
    EXPECT_EQ(meta->value("gicon").toString(), QString::fromLatin1(kIconName));
    // Only an answer with a value carries clipboard text; a failure message leaves it empty.
    EXPECT_EQ(meta->value("clipboardText").toString(), c.copies ? name : QString());
    EXPECT_EQ(match->text, name);
    EXPECT_EQ(match->properties.value("subtext").toString(), QString::fromUtf8(c.description));
    EXPECT_EQ(match->iconName, QString::fromLatin1(kIconName));
    // A value is an exact match; the failure text only informs, below the other runners, and
    // offers nothing to copy.
    EXPECT_EQ(match->type, c.copies ? 100 : 50);
    EXPECT_EQ(match->relevance, c.copies ? 1.0 : 0.1);
    // Order matters: copy comes before open.
    const QStringList actions = c.copies ? QStringList{"copy", "open"} : QStringList{"open"};
    EXPECT_EQ(match->properties.value("actions").toStringList(), actions);
}

TEST(SearchProvider, starts_on_the_first_call_and_answers_sums_only) {
    Provider provider;
    ASSERT_TRUE(provider.Bus().IsRunning());
    // No process owns the name before the first call; the provider is started by bus activation
    // and still owns the name after all cases.
    EXPECT_FALSE(provider.Bus().HasOwner(kBus));
    for (const Case& c : kPointCases) {
        ExpectAnswers(provider, c);
    }
    EXPECT_TRUE(provider.Bus().HasOwner(kBus));
}

TEST(SearchProvider, answers_entries_up_to_4096_characters) {
    Provider provider;
    // Guards the worked length: the 4096-character sum gives 2057 and is its own description,
    // while LongSum(3), at 4097 characters, gets no answer.
    ASSERT_EQ(LongSum(2).size(), 4096);
    ExpectAnswers(provider, {{LongSum(2)}, "2057", LongSum(2).toUtf8().constData(), true});
    ExpectAnswers(provider, {{LongSum(3)}, nullptr, nullptr, false});
}

TEST(SearchProvider, writes_the_result_with_the_locales_decimal_separator) {
    // Under a German locale the comma is the decimal separator both ways: "1,5*2" keeps its comma
    // in the description, "3.5+1" is rewritten with one, and a bare "0,5" still gets no result.
    Provider provider({QStringLiteral("LC_ALL=de_DE.UTF-8")});
    const Case cases[] = {
        {{"2+3*sin(30)"}, "3,5", "2+3*sin(30)", true},
        {{"1/4"}, "0,25", "1/4", true},
        {{"1,5*2"}, "3", "1,5*2", true},
        {{"3,5+1"}, "4,5", "3,5+1", true},
        {{"3.5+1"}, "4,5", "3,5+1", true},
        {{"1/0"}, "Der Ausdruck kann nicht berechnet werden", "1/0", false},
        {{"0,5"}, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        ExpectAnswers(provider, c);
    }
}

// The Arabic decimal separator in both directions: in the answer and its row, and typed back.
TEST(SearchProvider, reads_back_the_arabic_decimal_separator_that_it_shows) {
    // U+066B is the Arabic decimal separator. A point, a comma and U+066B are all read as it, and
    // digits from both the U+0660 and U+06F0 ranges become ASCII digits in the description.
    for (const char* locale : {"LC_ALL=ar_EG.UTF-8", "LC_ALL=fa_IR.UTF-8"}) {
        SCOPED_TRACE(locale);
        Provider provider({QString::fromLatin1(locale)});
        const Case cases[] = {
            {{"1/4"}, "0\u066B25", "1/4", true},
            {{"0\u066B25*2"}, "0\u066B5", "0\u066B25*2", true},
            {{"0.25*2"}, "0\u066B5", "0\u066B25*2", true},
            {{"0,25*2"}, "0\u066B5", "0\u066B25*2", true},
            {{"\u0660\u066B\u0665+\u06F1"}, "1\u066B5", "0\u066B5+1", true},
        };
        for (const Case& c : cases) {
            ExpectAnswers(provider, c);
        }
    }
}

// Whatever an answer shows, typed back into the search, gives that answer again, in any locale.
TEST(SearchProvider, gives_the_same_answer_to_what_it_showed) {
    for (const char* locale : {"LC_ALL=C", "LC_ALL=de_DE.UTF-8", "LC_ALL=ar_EG.UTF-8"}) {
        SCOPED_TRACE(locale);
        Provider provider({QString::fromLatin1(locale)});
        // "*1" and "+0" turn the shown value into an expression, since a bare number gets no
        // result; the text shown must read back as the same value in that locale.
        for (const char* entry : {"1/3", "-2/3", "123456789*10", "1/123456", "2^100", "-1/7*10^-20",
                                  "sqr(2)*1000000", "0.1+0.2"}) {
            const auto meta = GnomeAnswer(provider, {QString::fromLatin1(entry)});
            ASSERT_TRUE(meta) << entry;
            const QString shown = meta->value("name").toString();
            const auto again = GnomeAnswer(provider, {shown + QStringLiteral("*1")});
            ASSERT_TRUE(again) << shown.toStdString();
            EXPECT_EQ(again->value("name").toString(), shown) << entry;
            const auto match = RunnerAnswer(provider, shown + QStringLiteral("+0"));
            ASSERT_TRUE(match) << shown.toStdString();
            EXPECT_EQ(match->text, shown) << entry;
        }
    }
}

// The runner's actions speak the desktop's language too; English is the source.
TEST(SearchProvider, names_its_actions_in_the_desktops_language) {
    // Actions returns its texts in the order copy, then open, in the provider's locale.
    const std::pair<const char*, QStringList> cases[] = {
        {"LC_ALL=C", {"Copy the result", "Open Tallywick"}},
        {"LC_ALL=de_DE.UTF-8", {"Ergebnis kopieren", "Tallywick öffnen"}},
    };
    for (const auto& [locale, texts] : cases) {
        Provider provider({QString::fromLatin1(locale)});
        const auto list = qdbus_cast<QList<RemoteAction>>(
            provider.Call(kRunner, "Actions", {}).arguments().value(0));
        QStringList shown;
        for (const RemoteAction& action : list) {
            shown << action.text;
        }
        EXPECT_EQ(shown, texts) << locale;
    }
}

// The window and the provider must never drift apart: whatever the provider shows is what a
// press of Calculate on the same entry shows.
TEST(SearchProvider, shows_what_a_press_of_calculate_shows) {
    Provider provider;
    const char* const entries[] = {
        "2+3*sin(30)",
        "2*(3+4)^2",
        "-2^2",
        "sin(30)+cos(60)*tan(45)-sqr(16)/exp(1)",
        "((((((1+2)*3)-4)/5)^2)+sinh(0.5)*cosh(0.5))",
        "0.12345+0",
        "log(0)",
        "exp(89)",
        "atan(1)*4",
        "asin(2)",
        "1/3*3",
        "int(-2.5)",
        "0.1+0.2",
        "-0.0*1",
        "2^-1",
        "x*x-1",
    };
    int answered = 0;
    for (const char* entry : entries) {
        const auto meta = GnomeAnswer(provider, {QString::fromLatin1(entry)});
        const auto match = RunnerAnswer(provider, QString::fromLatin1(entry));
        // Press with "." as separator matches the provider's C locale. The shown name must equal
        // the press's result, and the description must equal EntryAfter for the same entry.
        const PressOutcome press = Press(entry, ".");
        ASSERT_TRUE(meta && match) << entry;
        ASSERT_TRUE(press.result.has_value()) << entry;
        EXPECT_EQ(meta->value("name").toString().toStdString(), *press.result) << entry;
        EXPECT_EQ(match->text.toStdString(), *press.result) << entry;
        EXPECT_EQ(meta->value("description").toString().toStdString(), EntryAfter(press, entry));
        ++answered;
    }
    EXPECT_EQ(answered, std::size(entries));
}

TEST(SearchProvider, copies_a_value_through_the_clipboard_service_on_activation) {
    Provider provider;
    // No clipboard service on the bus: the calls still succeed.
    EXPECT_EQ(provider.Call(kRunner, "Run", {"1+1", ""}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(provider.Call(kGnome, "ActivateResult", {"1+1", QStringList{"1+1"}, 0u}).type(),
              QDBusMessage::ReplyMessage);

    StandInClipboard clipboard;
    // Served only after those calls, so "1+1" never reaches it. Then "1/0" copies nothing, the
    // shell's activation copies 3.5, an empty runner action and kCopyAction both copy, "firefox"
    // has no match, and "7-8" gives -1.
    provider.ServeClipboard(clipboard);
    provider.Call(kGnome, "ActivateResult", {"1/0", QStringList{"1/0"}, 0u});
    provider.Call(kGnome, "ActivateResult", {"2+3*sin(30)", QStringList{"2+3*sin(30)"}, 0u});
    provider.Call(kRunner, "Run", {"1/4", ""});
    provider.Call(kRunner, "Run", {"2*3", QString::fromLatin1(kCopyAction)});
    provider.Call(kRunner, "Run", {"firefox", ""});
    provider.Call(kRunner, "Run", {"7-8", ""});
    const QStringList expected{"3.5", "0.25", "6", "-1"};
    // Call blocks without running the event loop, so the provider's clipboard calls are handled
    // only while Eventually processes events.
    EXPECT_TRUE(Eventually([&] { return clipboard.texts.size() >= expected.size(); }));
    EXPECT_EQ(clipboard.texts, expected) << "the failure text and a word are not copied";
}

// A result copies the value it showed, even for rnd and with other searches in between.
TEST(SearchProvider, copies_the_value_it_showed) {
    Provider provider;
    StandInClipboard clipboard;
    provider.ServeClipboard(clipboard);
    const QString random = QStringLiteral("rnd(1)*1000");
    QStringList shown;
    // Three metas for the same rnd entry must show one value, so the provider keeps what it showed
    // for an entry instead of drawing again.
    for (int i = 0; i < 3; ++i) {
        const QDBusMessage metas = provider.Call(kGnome, "GetResultMetas", {QStringList{random}});
        const auto list = qdbus_cast<QList<QVariantMap>>(metas.arguments().value(0));
        ASSERT_EQ(list.size(), 1);
        shown.append(list[0].value("name").toString());
    }
    EXPECT_EQ(shown.value(1), shown.value(0)) << "pressed again for the same result";
    EXPECT_EQ(shown.value(2), shown.value(0));
    // Searches on both interfaces come between showing and activating, yet the copy is still the
    // first value shown.
    provider.Call(kRunner, "Match", {QStringLiteral("5*5")});
    provider.Call(kGnome, "GetInitialResultSet", {QStringList{"6*6"}});
    provider.Call(kGnome, "ActivateResult", {random, QStringList{random}, 0u});

    const auto matches = qdbus_cast<QList<RemoteMatch>>(
        provider.Call(kRunner, "Match", {QStringLiteral("rnd(1)")}).arguments().value(0));
    ASSERT_EQ(matches.size(), 1);
    provider.Call(kGnome, "GetInitialResultSet", {QStringList{"7*7"}});
    provider.Call(kRunner, "Run", {QStringLiteral("rnd(1)"), QString()});
    // The runner's match of "rnd(1)" is copied as the text it showed, not a fresh draw.
    const QStringList expected{shown.value(0), matches[0].text};
    EXPECT_TRUE(Eventually([&] { return clipboard.texts.size() >= expected.size(); }));
    EXPECT_EQ(clipboard.texts, expected);
}

// The open window as a stand-in that keeps each expression it is handed.
class StandInWindow final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "example.tallywick.Window")

public:
    QStringList expressions;

public slots:
    // Exported as a slot and called by the provider over D-Bus with the search's expression.
    void ShowExpression(const QString& sText) { expressions.append(sText); }
};

TEST(SearchProvider, opens_the_window_with_the_searchs_expression) {
    Provider provider;
    const QDBusMessage actions = provider.Call(kRunner, "Actions", {});
    // a(sss) is the array of RemoteAction structs; the ids come in the order copy, then open.
    EXPECT_EQ(actions.signature(), QStringLiteral("a(sss)"));
    const auto list = qdbus_cast<QList<RemoteAction>>(actions.arguments().value(0));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].id, QString::fromLatin1(kCopyAction));
    EXPECT_EQ(list[1].id, QString::fromLatin1(kOpenAction));

    // No window open: the calculator starts by its installed path, with the expression as its
    // one argument, which no shell ever reads.
    EXPECT_TRUE(provider.Starts().isEmpty());
    const QDir folder(QDir::tempPath());
    // The name holds this process's id; any term run by a shell would create the file through
    // $(...) or backticks.
    const QString mark = folder.filePath(QStringLiteral("tallywick-launch-%1").arg(getpid()));
    // Command substitution, backticks, option-like "-5" and "--help", quotes and a × sign must all
    // reach the calculator unchanged, inside one argument.
    const QStringList hostile{
        "2",      "+",   "3",     "$(touch " + mark + ")", "`touch " + mark + "`;", "-5",
        "--help", "'\"", "\u00D7"};
    // Each launch pairs its call with the expression the calculator must receive after
    // "--expression="; terms are joined with spaces, and an empty term list gives "--expression=".
    const struct {
        QString interface;
        QString method;
        QVariantList args;
        QString expression;
    } launches[] = {
        {kGnome, "LaunchSearch", {QStringList{"2", "+", "3"}, 0u}, "2 + 3"},
        {kRunner, "Run", {QStringLiteral("7*6"), QString::fromLatin1(kOpenAction)}, "7*6"},
        {kGnome, "LaunchSearch", {hostile, 0u}, hostile.join(' ')},
        {kGnome, "LaunchSearch", {QStringList{}, 0u}, ""},
    };
    QStringList arguments;
    for (const auto& launch : launches) {
        const QDBusMessage reply = provider.Call(launch.interface, launch.method, launch.args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        arguments << "--expression=" + launch.expression;
        // Every start adds two lines to the log, so after n launches Starts must hold 2n lines.
        EXPECT_TRUE(Eventually([&] { return provider.Starts().size() == 2 * arguments.size(); }));
    }
    const QStringList starts = provider.Starts();
    ASSERT_EQ(starts.size(), 2 * arguments.size());
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The first line of each pair is the path that was run followed by its argument count,
        // which must be 1.
        EXPECT_TRUE(starts[2 * i].endsWith(QStringLiteral("/bin/tallywick 1")))
            << starts[2 * i].toStdString();
        EXPECT_EQ(starts[2 * i + 1], arguments[i]);
    }
    EXPECT_FALSE(QFile::exists(mark)) << "a term reached a shell";

    // A window already open takes the expression and comes forward; nothing new starts.
    StandInWindow window;
    // The window's object and name sit on a connection of their own, as another process would own
    // them.
    QDBusConnection owner = provider.Bus().Connect(QStringLiteral("tallywick-test-window"));
    ASSERT_TRUE(owner.registerObject(QString::fromLatin1(kWindowPath), &window,
                                     QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(owner.registerService(QString::fromLatin1(kWindowBusName)));
    // CallServing is needed because the provider calls the window in this process while the test
    // waits, which a blocking Call would never let run; the expression is the terms joined with
    // spaces, "1 / 4".
    const QDBusMessage reply =
        provider.CallServing(kGnome, "LaunchSearch", {QStringList{"1", "/", "4"}, 0u});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    provider.CallServing(kRunner, "Run",
                         {QStringLiteral("2^10"), QString::fromLatin1(kOpenAction)});
    EXPECT_TRUE(Eventually([&] { return window.expressions.size() >= 2; }));
    EXPECT_EQ(window.expressions, (QStringList{"1 / 4", "2^10"}));
    // The log is unchanged, so with a window owning its name nothing new was started.
    EXPECT_EQ(provider.Starts(), starts);
}

// Run from a build folder, with no calculator beside it, a launch fails rather than report a
// window that never opens.
TEST(SearchProvider, reports_a_launch_that_starts_nothing) {
    // With withCalculator false, no script stands where the calculator is looked for.
    Provider provider({}, false);
    for (const auto& [interface, method, args] :
         {std::tuple{kGnome, "LaunchSearch", QVariantList{QStringList{"2+2"}, 0u}},
          std::tuple{kRunner, "Run", QVariantList{"2+2", QString::fromLatin1(kOpenAction)}}}) {
        const QDBusMessage reply = provider.Call(interface, method, args);
        // Both launch methods give the generic Failed error instead of a normal reply.
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << method;
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.Failed"));
    }
    EXPECT_TRUE(provider.Bus().HasOwner(kBus)) << "the provider lives on";
}

} // namespace
} // namespace tallywick::search

// QCoreApplication exists before any D-Bus connection is made, and RegisterRunnerTypes runs once
// before the tests cast replies into RemoteMatch and RemoteAction.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    tallywick::search::RegisterRunnerTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "ProviderBusTest.moc"
