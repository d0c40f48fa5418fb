#include "search/KRunnerSearch.h"

#include "search/SearchSettings.h"

#include <QDBusMetaType>

namespace tallywick::search {
namespace {

constexpr int kExactMatch = 100;

} // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const RemoteMatch& match) {
    argument.beginStructure();
    argument << match.id << match.text << match.iconName << match.type << match.relevance
             << match.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RemoteMatch& match) {
    argument.beginStructure();
    argument >> match.id >> match.text >> match.iconName >> match.type >> match.relevance >>
        match.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const RemoteAction& action) {
    argument.beginStructure();
    argument << action.id << action.text << action.iconName;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RemoteAction& action) {
    argument.beginStructure();
    argument >> action.id >> action.text >> action.iconName;
    argument.endStructure();
    return argument;
}

void RegisterRunnerTypes() {
    qDBusRegisterMetaType<RemoteMatch>();
    qDBusRegisterMetaType<QList<RemoteMatch>>();
    qDBusRegisterMetaType<RemoteAction>();
    qDBusRegisterMetaType<QList<RemoteAction>>();
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

KRunnerSearch::KRunnerSearch(Searcher* searcher)
    : QDBusAbstractAdaptor(searcher), searcher_(*searcher) {}

QList<RemoteAction> KRunnerSearch::Actions() {
    searcher_.Touch();
    return {{QString::fromLatin1(kCopyAction), QStringLiteral("Copy the result"),
             QStringLiteral("edit-copy")},
            {QString::fromLatin1(kOpenAction), QStringLiteral("Open Tallywick"),
             QString::fromLatin1(kIconName)}};
}

QList<RemoteMatch> KRunnerSearch::Match(const QString& query) {
    const Answer* answer = searcher_.AnswerForEntry(query);
    if (!answer) {
        return {};
    }
    return {{query, QString::fromStdString(answer->text), QString::fromLatin1(kIconName),
             kExactMatch, 1.0,
             QVariantMap{{QStringLiteral("subtext"), QString::fromStdString(answer->expression)}}}};
}

void KRunnerSearch::Run(const QString& matchId, const QString& actionId) {
    if (actionId == QLatin1String(kOpenAction)) {
        searcher_.OpenWindow();
    } else if (const Answer* answer = searcher_.AnswerForEntry(matchId)) {
        searcher_.Copy(*answer);
    }
}

void KRunnerSearch::Teardown() {
    searcher_.Touch();
}

} // namespace tallywick::search
