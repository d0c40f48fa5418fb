/*
 * Turns the shell's search-provider calls into calls on the Searcher. The terms are joined into
 * one entry, and the entry itself serves as the result's id. GetResultMetas and ActivateResult
 * later look that id up again through ShownAnswer, and they skip any id that has no shown answer.
 */
#include "search/GnomeSearch.h"

#include "search/AnswerText.h"
#include "search/SearchSettings.h"

namespace tallywick::search {
namespace {

QVariantMap MetaOf(const QString& identifier, const Answer& answer) {
    const QString text = AnswerText(answer);
    QVariantMap meta{{QStringLiteral("id"), identifier},
                     {QStringLiteral("name"), text},
                     {QStringLiteral("description"), QString::fromStdString(answer.expression)},
                     {QStringLiteral("gicon"), QString::fromLatin1(kIconName)}};
    // Without a value, the text is the translated failure message, so the shell is given nothing
    // to copy.
    if (answer.hasValue) {
        meta.insert(QStringLiteral("clipboardText"), text);
    }
    return meta;
}

} // namespace

GnomeSearch::GnomeSearch(Searcher* searcher)
    : QDBusAbstractAdaptor(searcher), searcher_(*searcher) {}

QStringList GnomeSearch::GetInitialResultSet(const QStringList& terms) {
    const QString entry = EntryOfTerms(terms);
    return searcher_.NewAnswer(entry) ? QStringList{entry} : QStringList{};
}

QStringList GnomeSearch::GetSubsearchResultSet(const QStringList& /*previousResults*/,
                                               const QStringList& terms) {
    // The previous results are ignored, so each subsearch asks again from the full terms.
    return GetInitialResultSet(terms);
}

QList<QVariantMap> GnomeSearch::GetResultMetas(const QStringList& identifiers) {
    QList<QVariantMap> metas;
    for (const QString& identifier : identifiers) {
        // Ids with no shown answer are left out, so fewer metas than identifiers may come back.
        if (const Answer* answer = searcher_.ShownAnswer(identifier)) {
            metas.append(MetaOf(identifier, *answer));
        }
    }
    return metas;
}

void GnomeSearch::ActivateResult(const QString& identifier, const QStringList& /*terms*/,
                                 uint /*timestamp*/) {
    if (const Answer* answer = searcher_.ShownAnswer(identifier)) {
        searcher_.Copy(*answer);
    }
}

void GnomeSearch::LaunchSearch(const QStringList& terms, uint /*timestamp*/) {
    // The error reply goes out through the Searcher, the object that this adaptor serves on the
    // bus.
    if (!searcher_.OpenWindow(EntryOfTerms(terms))) {
        searcher_.sendErrorReply(QDBusError::Failed,
                                 QStringLiteral("The calculator could not be started."));
    }
}

} // namespace tallywick::search
