#pragma once

#include "search/Searcher.h"

#include <QDBusAbstractAdaptor>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace tallywick::search {

// The shell's search provider interface, version 2. A result's id is the entry it answers.
class GnomeSearch final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")

public:
    explicit GnomeSearch(Searcher* searcher);

public slots:
    QStringList GetInitialResultSet(const QStringList& terms);
    QStringList GetSubsearchResultSet(const QStringList& previousResults, const QStringList& terms);
    QList<QVariantMap> GetResultMetas(const QStringList& identifiers);
    // The shell copies a meta's clipboardText itself on activation; the clipboard service, where
    // there is one, gets it too.
    void ActivateResult(const QString& identifier, const QStringList& terms, uint timestamp);
    // Opens the window with the terms as its expression, not calculated.
    void LaunchSearch(const QStringList& terms, uint timestamp);

private:
    Searcher& searcher_;
};

} // namespace tallywick::search
