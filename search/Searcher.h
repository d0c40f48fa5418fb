#pragma once

#include "search/Answer.h"

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <optional>
#include <utility>

namespace tallywick::search {

// What both desktops' interfaces share: the answers shown lately, the two things a result can
// do, and the idle clock that ends the program when no call has come for a while. Qt hands the
// context of a call to an adaptor's parent: the adaptors answer errors through it.
class Searcher final : public QObject, public QDBusContext {
    Q_OBJECT

public:
    explicit Searcher(std::chrono::milliseconds idleExit, QObject* parent = nullptr);

    // A search's answer for an entry, pressed anew, or none for an ordinary search. It is kept
    // with the last few shown, so that a result copies the value it showed even where it holds
    // rnd and other searches came in between.
    const Answer* NewAnswer(const QString& sEntry);
    // The answer last shown for a result's id (its entry), or a new one if none is kept.
    const Answer* ShownAnswer(const QString& sIdentifier);

    void Copy(const Answer& answer);
    // Opens the window with the entry in its expression box; false if no window could be asked
    // or started.
    bool OpenWindow(const QString& sEntry);

    // Every call restarts the idle clock.
    void Touch();

    QString DecimalSeparator() const { return decimalSeparator_; }

signals:
    void Idle();

private:
    // Results stay on screen for one search at a time; a few more cover another client's.
    static constexpr std::size_t kKeptAnswers = 16;

    QString decimalSeparator_;
    // The most recent first.
    std::deque<std::pair<QString, std::optional<Answer>>> shown_;
    QTimer idle_;
};

// The terms of a search as one entry: the cleaner drops the blanks anyway.
QString EntryOfTerms(const QStringList& terms);

} // namespace tallywick::search
