// The provider through real D-Bus calls on a session bus of the test's own, started by the bus
// on the first call, as the shell and the runner meet it.
#include "press/Press.h"
#include "search/KRunnerSearch.h"
#include "search/SearchSettings.h"
#include "tests/support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

// Failures show the texts, not their bytes.
inline void PrintTo(const QString& sText, std::ostream* os) {
    *os << '"' << sText.toStdString() << '"';
}

namespace tallywick::search {
namespace {

using tallywick::testing::PrivateBus;

const QString kGnome = QStringLiteral("org.gnome.Shell.SearchProvider2");
const QString kRunner = QStringLiteral("org.kde.krunner1");
const QString kBus = QString::fromLatin1(kBusName);

// Runs the event loop until the condition holds, or for at most 20 seconds.
template <typename Condition> bool Eventually(Condition condition) {
    const QDeadlineTimer deadline(20000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Lays the provider out as an install does, with a stand-in where the calculator would be that
// notes each start in a file; returns the program's path.
QString LayOut(const QTemporaryDir& folder, const QString& startsLog) {
    const QString libexec = folder.filePath(QStringLiteral("libexec/tallywick"));
    QDir().mkpath(libexec);
    const QString program = libexec + QStringLiteral("/tallywick-search-provider");
    QFile::copy(QStringLiteral(TALLYWICK_SEARCH_PROVIDER), program);
    const QString calculator =
        QDir::cleanPath(libexec + QLatin1Char('/') + QString::fromLatin1(kCalculatorFromProvider));
    QDir().mkpath(QFileInfo(calculator).path());
    QFile script(calculator);
    script.open(QIODevice::WriteOnly);
    script.write(QStringLiteral("#!/bin/sh\necho \"$0 $#\" >>'%1'\n").arg(startsLog).toUtf8());
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}

// The clipboard service that Plasma runs, as a stand-in that keeps what it is given.
class StandInClipboard final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.klipper.klipper")

public:
    QStringList texts;

public slots:
    void setClipboardContents(const QString& sText) { texts.append(sText); }
};

class Provider {
public:
    explicit Provider(const QString& locale = QStringLiteral("C"))
        : startsLog_(folder_.filePath(QStringLiteral("starts"))),
          bus_(kBus, LayOut(folder_, startsLog_), {QStringLiteral("LC_ALL=") + locale}),
          connection_(bus_.Connect(QStringLiteral("tallywick-test-client"))) {}

    PrivateBus& Bus() { return bus_; }
    QStringList Starts() const { return ReadAll(startsLog_).split('\n', Qt::SkipEmptyParts); }

    QDBusMessage Call(const QString& interface, const QString& method, const QVariantList& args) {
        QDBusMessage call = QDBusMessage::createMethodCall(kBus, QString::fromLatin1(kObjectPath),
                                                           interface, method);
        call.setArguments(args);
        return connection_.call(call, QDBus::Block, 20000);
    }

    void ServeClipboard(StandInClipboard& clipboard) {
        QDBusConnection klipper = bus_.Connect(QStringLiteral("tallywick-test-klipper"));
        klipper.registerObject(QString::fromLatin1(kClipboardPath), &clipboard,
                               QDBusConnection::ExportAllSlots);
        klipper.registerService(QString::fromLatin1(kClipboardService));
    }

private:
    QTemporaryDir folder_;
    QString startsLog_;
    PrivateBus bus_;
    QDBusConnection connection_;
};

QStringList Strings(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toStringList()
                                                      : QStringList{QStringLiteral("error")};
}

// What the shell would show for the terms: the meta of its one result, or none.
std::optional<QVariantMap> GnomeAnswer(Provider& provider, const QStringList& terms) {
    const QStringList ids = Strings(provider.Call(kGnome, "GetInitialResultSet", {terms}));
    const QStringList later =
        Strings(provider.Call(kGnome, "GetSubsearchResultSet", {QStringList{"1"}, terms}));
    EXPECT_EQ(later, ids) << terms.join(' ').toStdString();
    if (ids.isEmpty()) {
        return std::nullopt;
    }
    EXPECT_EQ(ids.size(), 1);
    const QDBusMessage reply = provider.Call(kGnome, "GetResultMetas", {ids});
    EXPECT_EQ(reply.signature(), QStringLiteral("aa{sv}"));
    const auto metas = qdbus_cast<QList<QVariantMap>>(reply.arguments().value(0));
    EXPECT_EQ(metas.size(), 1);
    return metas.value(0);
}

// What the runner would show for the query: its one match, or none.
std::optional<RemoteMatch> RunnerAnswer(Provider& provider, const QString& query) {
    const QDBusMessage reply = provider.Call(kRunner, "Match", {query});
    EXPECT_EQ(reply.signature(), QStringLiteral("a(sssida{sv})"));
    const auto matches = qdbus_cast<QList<RemoteMatch>>(reply.arguments().value(0));
    EXPECT_LE(matches.size(), 1);
    return matches.isEmpty() ? std::nullopt : std::optional(matches.first());
}

struct Case {
    QStringList terms;
    const char* name;        // nullptr: no result
    const char* description; // the cleaned entry
    bool copies;
};

QString LongSum(int digitsInFront) {
    // 10...0+1+1...: the first term has the digits, 2047 terms of "+1" follow.
    return QString(QLatin1Char('1')) + QString(digitsInFront - 1, QLatin1Char('0')) +
           QStringLiteral("+1").repeated(2047);
}

const QString kCannot = QStringLiteral("Can not calculate the expression");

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
    EXPECT_EQ(meta->value("clipboardText").toString(), c.copies ? name : QString());
    EXPECT_EQ(match->text, name);
    EXPECT_EQ(match->properties.value("subtext").toString(), QString::fromUtf8(c.description));
    EXPECT_EQ(match->iconName, QString::fromLatin1(kIconName));
    EXPECT_EQ(match->type, 100);
}

TEST(SearchProvider, starts_on_the_first_call_and_answers_sums_only) {
    Provider provider;
    ASSERT_TRUE(provider.Bus().IsRunning());
    EXPECT_FALSE(provider.Bus().HasOwner(kBus));
    for (const Case& c : kPointCases) {
        ExpectAnswers(provider, c);
    }
    EXPECT_TRUE(provider.Bus().HasOwner(kBus));
}

TEST(SearchProvider, answers_entries_up_to_4096_characters) {
    Provider provider;
    ASSERT_EQ(LongSum(2).size(), 4096);
    ExpectAnswers(provider, {{LongSum(2)}, "2057", LongSum(2).toUtf8().constData(), true});
    ExpectAnswers(provider, {{LongSum(3)}, nullptr, nullptr, false});
}

TEST(SearchProvider, writes_the_result_with_the_locales_decimal_separator) {
    Provider provider(QStringLiteral("de_DE.UTF-8"));
    const Case cases[] = {
        {{"2+3*sin(30)"}, "3,5", "2+3*sin(30)", true},
        {{"1/4"}, "0,25", "1/4", true},
        {{"1,5*2"}, "3", "1.5*2", true},
        {{"1/0"}, "Can not calculate the expression", "1/0", false},
        {{"0,5"}, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        ExpectAnswers(provider, c);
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
    provider.ServeClipboard(clipboard);
    provider.Call(kGnome, "ActivateResult", {"1/0", QStringList{"1/0"}, 0u});
    provider.Call(kGnome, "ActivateResult", {"2+3*sin(30)", QStringList{"2+3*sin(30)"}, 0u});
    provider.Call(kRunner, "Run", {"1/4", ""});
    provider.Call(kRunner, "Run", {"2*3", QString::fromLatin1(kCopyAction)});
    provider.Call(kRunner, "Run", {"firefox", ""});
    provider.Call(kRunner, "Run", {"7-8", ""});
    const QStringList expected{"3.5", "0.25", "6", "-1"};
    EXPECT_TRUE(Eventually([&] { return clipboard.texts.size() >= expected.size(); }));
    EXPECT_EQ(clipboard.texts, expected) << "the failure text and a word are not copied";
}

TEST(SearchProvider, starts_the_calculator_window_by_its_installed_path) {
    Provider provider;
    const QDBusMessage actions = provider.Call(kRunner, "Actions", {});
    EXPECT_EQ(actions.signature(), QStringLiteral("a(sss)"));
    const auto list = qdbus_cast<QList<RemoteAction>>(actions.arguments().value(0));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].id, QString::fromLatin1(kCopyAction));
    EXPECT_EQ(list[1].id, QString::fromLatin1(kOpenAction));

    EXPECT_TRUE(provider.Starts().isEmpty());
    provider.Call(kGnome, "LaunchSearch", {QStringList{"2+2"}, 0u});
    EXPECT_TRUE(Eventually([&] { return provider.Starts().size() == 1; }));
    provider.Call(kRunner, "Run", {"2+2", QString::fromLatin1(kOpenAction)});
    EXPECT_TRUE(Eventually([&] { return provider.Starts().size() == 2; }));
    // The stand-in notes its own path and its count of arguments: none.
    for (const QString& start : provider.Starts()) {
        EXPECT_TRUE(start.endsWith(QStringLiteral("/bin/tallywick 0"))) << start.toStdString();
    }
}

TEST(SearchProvider, quits_thirty_seconds_after_the_last_call) {
    Provider provider;
    ASSERT_EQ(Strings(provider.Call(kGnome, "GetInitialResultSet", {QStringList{"1+1"}})),
              QStringList{"1+1"});
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(provider.Bus().HasOwner(kBus));
    QThread::sleep(20);
    EXPECT_TRUE(provider.Bus().HasOwner(kBus)) << "gone before 30 s";
    EXPECT_TRUE(Eventually([&] { return !provider.Bus().HasOwner(kBus); }));
    const auto gone = std::chrono::steady_clock::now() - start;
    EXPECT_GE(gone, std::chrono::seconds(29));
}

} // namespace
} // namespace tallywick::search

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    tallywick::search::RegisterRunnerTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "ProviderBusTest.moc"
