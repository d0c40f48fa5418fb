/*
 * Exposes the shared Searcher to Plasma's runner over D-Bus. The streaming operators marshal the
 * runner's match and action structures, and RegisterRunnerTypes has to run before the adaptor is
 * exported. Each slot forwards to the Searcher that is the adaptor's parent. Match asks for a
 * fresh answer and turns it into at most one match whose id is the query itself, so Run can find
 * that same answer again by the id. Actions and Teardown only restart the idle clock.
 */
#include "search/KRunnerSearch.h"

#include "search/AnswerText.h"
#include "search/SearchSettings.h"

#include <QCoreApplication>
#include <QDBusMetaType>

namespace tallywick::search {
namespace {

// The runner's kinds of match: a value answers the query; the failure text only informs, below
// every runner's real answers.
constexpr int kExactMatch = 100;
constexpr int kInformationalMatch = 50;
constexpr double kFailureRelevance = 0.1;

QString Tr(const char* text) {
    return QCoreApplication::translate("Search", text);
}

} // namespace

// The fields go out in the order of the signature (sssida{sv}): id, text, icon, type, relevance,
// properties; the reading operator below must keep the same order, or the wire format no longer
// matches.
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
    //: The runner's action that copies the answer to the clipboard.
    return {{QString::fromLatin1(kCopyAction), Tr(QT_TRANSLATE_NOOP("Search", "Copy the result")),
             QStringLiteral("edit-copy")},
            //: The runner's action that opens the calculator's window; Tallywick is its name.
            {QString::fromLatin1(kOpenAction), Tr(QT_TRANSLATE_NOOP("Search", "Open Tallywick")),
             QString::fromLatin1(kIconName)}};
}

// A null answer, for an ordinary search or an entry over the length limit, yields an empty list,
// so the runner shows nothing. For "2+3" the match has type 100, relevance 1.0 and actions {copy,
// open}; for "1/0" it has type 50, relevance 0.1 and only {open}.
QList<RemoteMatch> KRunnerSearch::Match(const QString& query) {
    const Answer* answer = searcher_.NewAnswer(query);
    if (!answer) {
        return {};
    }
    const QString copy = QString::fromLatin1(kCopyAction);
    const QString open = QString::fromLatin1(kOpenAction);
    QVariantMap properties{{QStringLiteral("subtext"), QString::fromStdString(answer->expression)},
                           {QStringLiteral("actions"),
                            answer->hasValue ? QStringList{copy, open} : QStringList{open}}};
    return {{query, AnswerText(*answer), QString::fromLatin1(kIconName),
             answer->hasValue ? kExactMatch : kInformationalMatch,
             answer->hasValue ? 1.0 : kFailureRelevance, properties}};
}

// Any action id other than "open", including the empty default and "copy", takes the copy branch.
// ShownAnswer reuses the kept answer for the id, so the copied value is the one shown, and Copy
// ignores an answer without a value. sendErrorReply can reach the caller because the Searcher
// holds the call's D-Bus context.
void KRunnerSearch::Run(const QString& matchId, const QString& actionId) {
    if (actionId == QLatin1String(kOpenAction)) {
        if (!searcher_.OpenWindow(matchId)) {
            searcher_.sendErrorReply(QDBusError::Failed,
                                     QStringLiteral("The calculator could not be started."));
        }
    } else if (const Answer* answer = searcher_.ShownAnswer(matchId)) {
        searcher_.Copy(*answer);
    }
}

void KRunnerSearch::Teardown() {
    searcher_.Touch();
}

} // namespace tallywick::search
