/*
 * Keeps the answers shown lately and runs the idle clock. Every public method first calls Touch,
 * which restarts a single-shot timer whose timeout emits Idle. Answers sit in a deque, newest
 * first, of at most kKeptAnswers entries. NewAnswer always computes afresh and moves its entry to
 * the front, while ShownAnswer reuses a kept answer.
 */
#include "search/Searcher.h"

#include "search/Desktop.h"

#include <QDBusConnection>
#include <QLocale>
#include <algorithm>

namespace tallywick::search {

Searcher::Searcher(std::chrono::milliseconds idleExit, QObject* parent)
    : QObject(parent), decimalSeparator_(QLocale::system().decimalPoint()) {
    idle_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: the idle time is said as it is.
    idle_.setTimerType(Qt::PreciseTimer);
    idle_.setInterval(idleExit);
    connect(&idle_, &QTimer::timeout, this, &Searcher::Idle);
    idle_.start();
}

const Answer* Searcher::NewAnswer(const QString& sEntry) {
    Touch();
    // An entry over the limit is refused as it stands: kept, it would hold its memory.
    if (static_cast<std::size_t>(sEntry.size()) > kLongestEntry) {
        return nullptr;
    }
    // Each entry is kept once: a repeat is removed before it is pushed to the front again, and a
    // new entry into a full deque drops the oldest, so the size stays at 16.
    const auto same = std::find_if(shown_.begin(), shown_.end(),
                                   [&](const auto& kept) { return kept.first == sEntry; });
    if (same != shown_.end()) {
        shown_.erase(same);
    } else if (shown_.size() == kKeptAnswers) {
        shown_.pop_back();
    }
    shown_.emplace_front(sEntry, AnswerFor(sEntry.toStdString(), decimalSeparator_.toStdString()));
    // An entry with no answer is still kept, as an empty optional, so that ShownAnswer returns
    // null for it without computing again.
    return shown_.front().second ? &*shown_.front().second : nullptr;
}

const Answer* Searcher::ShownAnswer(const QString& sIdentifier) {
    Touch();
    for (const auto& [entry, answer] : shown_) {
        if (entry == sIdentifier) {
            return answer ? &*answer : nullptr;
        }
    }
    return NewAnswer(sIdentifier);
}

void Searcher::Copy(const Answer& answer) {
    Touch();
    if (answer.hasValue) {
        CopyToClipboard(QDBusConnection::sessionBus(), QString::fromStdString(answer.text));
    }
}

bool Searcher::OpenWindow(const QString& sEntry) {
    Touch();
    return ShowInWindow(QDBusConnection::sessionBus(), sEntry);
}

void Searcher::Touch() {
    idle_.start();
}

QString EntryOfTerms(const QStringList& terms) {
    return terms.join(QLatin1Char(' '));
}

} // namespace tallywick::search
