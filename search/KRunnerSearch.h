#pragma once

#include "search/Searcher.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace tallywick::search {

// One line of the runner's answer to a query: a(sssida{sv}).
struct RemoteMatch {
    QString id;
    QString text;
    QString iconName;
    int type = 0; // how sure the runner is: 100 an exact match, 50 information only
    double relevance = 0;
    QVariantMap properties;
};

// One of the runner's actions on a match: a(sss).
struct RemoteAction {
    QString id;
    QString text;
    QString iconName;
};

QDBusArgument& operator<<(QDBusArgument& argument, const RemoteMatch& match);
const QDBusArgument& operator>>(const QDBusArgument& argument, RemoteMatch& match);
QDBusArgument& operator<<(QDBusArgument& argument, const RemoteAction& action);
const QDBusArgument& operator>>(const QDBusArgument& argument, RemoteAction& action);

// Registers the runner's types with Qt's D-Bus, before the object is exported or called.
void RegisterRunnerTypes();

inline constexpr char kCopyAction[] = "copy";
inline constexpr char kOpenAction[] = "open";

// Plasma's D-Bus runner interface. A match's id is the query it answers.
class KRunnerSearch final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")

public:
    explicit KRunnerSearch(Searcher* searcher);

public slots:
    QList<tallywick::search::RemoteAction> Actions();
    QList<tallywick::search::RemoteMatch> Match(const QString& query);
    // A match offers "copy" for a value only, and "open" always. The default action (an empty
    // id) copies a value, as "copy" does; "open" opens the window with the query as its
    // expression.
    void Run(const QString& matchId, const QString& actionId);
    void Teardown();

private:
    Searcher& searcher_;
};

} // namespace tallywick::search

Q_DECLARE_METATYPE(tallywick::search::RemoteMatch)
Q_DECLARE_METATYPE(tallywick::search::RemoteAction)
