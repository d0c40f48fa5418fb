// The provider's end after its idle time, and its memory after a long query, on a private bus.
#include "search/IdleExit.h"

#include "search/KRunnerSearch.h"
#include "tests/search/Provider.h"
#include "tests/support/Sanitizer.h"

#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace tallywick::search {
namespace {

using std::chrono::milliseconds;

QStringList IdleFor(milliseconds idle) {
    return {QString::fromLatin1(kIdleVariable) + QLatin1Char('=') + QString::number(idle.count())};
}

bool Answers(Provider& provider) {
    return Strings(provider.Call(kGnome, "GetInitialResultSet", {QStringList{"1+1"}})) ==
           QStringList{"1+1"};
}

// The count of matches or results in a reply of either interface.
qsizetype Results(const QDBusMessage& reply) {
    if (reply.signature() == QStringLiteral("as")) {
        return reply.arguments().value(0).toStringList().size();
    }
    return qdbus_cast<QList<RemoteMatch>>(reply.arguments().value(0)).size();
}

bool Exists(qint64 pid) {
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

TEST(IdleTimesFrom, takes_a_whole_number_of_milliseconds_up_to_the_default) {
    const struct {
        const char* value;
        long long exit;
        long long drain;
    } cases[] = {
        {"", 30000, 1000},      {"250", 250, 250},      {"1", 1, 1},        {"5000", 5000, 1000},
        {"30000", 30000, 1000}, {"30001", 30000, 1000}, {"0", 30000, 1000}, {"-5", 30000, 1000},
        {"12ms", 30000, 1000},  {"1e3", 30000, 1000},
    };
    for (const auto& c : cases) {
        const IdleTimes times = IdleTimesFrom(QByteArray(c.value));
        EXPECT_EQ(times.exit.count(), c.exit) << c.value;
        EXPECT_EQ(times.drain.count(), c.drain) << c.value;
    }
}

// The name goes no sooner than the idle time after the last call, which restarts the clock,
// and the process ends once the calls already on their way are answered, without a word.
TEST(SearchProvider, gives_up_its_name_after_the_idle_time_and_ends_quietly) {
    const milliseconds idle(800);
    Provider provider(IdleFor(idle));
    ASSERT_TRUE(Answers(provider));
    QThread::msleep(500);
    QElapsedTimer sinceLast;
    sinceLast.start();
    ASSERT_TRUE(Answers(provider)) << "a call within the idle time is answered by the same one";
    const qint64 pid = provider.Bus().OwnerProcess(kBus);
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(Eventually([&] { return !provider.Bus().HasOwner(kBus); }));
    EXPECT_GE(sinceLast.elapsed(), idle.count()) << "the second call restarts the clock";
    ASSERT_TRUE(Eventually([&] { return !Exists(pid); }));
    EXPECT_EQ(provider.Errors(), QString());
}

// Calls land just before, at and just after the moment the provider leaves: each is answered,
// by the old process or by a new one that the bus starts for it.
TEST(SearchProvider, loses_no_call_placed_around_its_idle_exit) {
    const milliseconds idle(100);
    Provider provider(IdleFor(idle));
    constexpr int kCycles = 16;
    constexpr int kCallsInABurst = 64;
    int placed = 0;
    int answered = 0;
    int restarts = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        ASSERT_TRUE(Eventually([&] { return !provider.Bus().HasOwner(kBus); }));
        ASSERT_TRUE(Answers(provider));
        // The provider's clock started just before its answer came.
        QElapsedTimer clock;
        clock.start();
        const qint64 first = provider.Bus().OwnerProcess(kBus);
        // The bursts start from 12 ms before the exit to 9 ms after it, a call every 0.15 ms: a
        // burst that starts before it restarts the clock, one that starts after it races the
        // provider's leaving.
        const qint64 from = (idle.count() - 12) * 1000000 + cycle * 1400000;
        while (clock.nsecsElapsed() < from) {
        }
        std::vector<QDBusPendingCall> calls;
        for (int i = 0; i < kCallsInABurst; ++i) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                kBus, QString::fromLatin1(kObjectPath), kGnome, "GetInitialResultSet");
            call.setArguments({QStringList{QStringLiteral("%1+1").arg(i)}});
            calls.push_back(provider.Connection().asyncCall(call, 20000));
            const qint64 next = clock.nsecsElapsed() + 150000;
            while (clock.nsecsElapsed() < next) {
            }
        }
        for (int i = 0; i < kCallsInABurst; ++i) {
            calls[i].waitForFinished();
            const QDBusMessage reply = calls[i].reply();
            ++placed;
            if (Strings(reply) == QStringList{QStringLiteral("%1+1").arg(i)}) {
                ++answered;
            } else {
                ADD_FAILURE() << "cycle " << cycle << ", call " << i << ": "
                              << reply.errorName().toStdString();
            }
        }
        const qint64 last = provider.Bus().OwnerProcess(kBus);
        restarts += last != 0 && last != first;
    }
    std::printf("calls around the exit: %d placed, %d answered, %d lost; a new provider in %d of "
                "%d bursts\n",
                placed, answered, placed - answered, restarts, kCycles);
    EXPECT_EQ(answered, placed);
    EXPECT_GE(placed, 1000);
    EXPECT_GT(restarts, 0) << "no burst met an exit";
    EXPECT_EQ(provider.Errors(), QString());
}

// The length of the long query in MiB: 16 unless TALLYWICK_LONG_QUERY_MIB asks for more (the
// figure of 100 that the notes quote takes a minute on a loaded machine).
int LongQueryMebibytes() {
    const int asked = qEnvironmentVariableIntValue("TALLYWICK_LONG_QUERY_MIB");
    return asked > 0 ? asked : 16;
}

// A long query is refused and its memory given back, through either interface.
TEST(SearchProvider, holds_no_more_than_its_idle_memory_after_a_long_query) {
    if (!tallywick::test::kMemoryIsMeasurable) {
        GTEST_SKIP() << "the sanitizer's own memory swamps the provider's";
    }
    Provider provider;
    ASSERT_TRUE(Answers(provider));
    ASSERT_TRUE(Answers(provider));
    const qint64 idle = provider.ResidentBytes();
    ASSERT_GT(idle, 0);
    const qsizetype length = qsizetype{LongQueryMebibytes()} * 1048576;
    const struct {
        QString interface;
        QString method;
        QVariantList args;
    } queries[] = {
        {kRunner, QStringLiteral("Match"), {QStringLiteral("1+").repeated(length / 2)}},
        {kGnome,
         QStringLiteral("GetInitialResultSet"),
         {QStringList{QStringLiteral("2*").repeated(length / 4),
                      QStringLiteral("2*").repeated(length / 4)}}},
    };
    for (const auto& query : queries) {
        const QDBusMessage reply = provider.Call(query.interface, query.method, query.args);
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        EXPECT_EQ(Results(reply), 0) << query.method.toStdString();
        // The query's memory goes as its call ends, just after the reply is sent.
        qint64 after = 0;
        Eventually([&] { return (after = provider.ResidentBytes()) <= idle + 1048576; });
        std::printf("%s of %d MiB: resident %.2f MiB idle, %.2f MiB after it\n",
                    qPrintable(query.method), LongQueryMebibytes(),
                    static_cast<double>(idle) / 1048576, static_cast<double>(after) / 1048576);
        EXPECT_LE(after, idle + 1048576) << query.method.toStdString();
    }
}

} // namespace
} // namespace tallywick::search

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    tallywick::search::RegisterRunnerTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
