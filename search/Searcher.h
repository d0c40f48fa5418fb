#pragma once

#include "search/Answer.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <optional>

namespace tallywick::search {

// What both desktops' interfaces share: the current answer, the two things a result can do, and
// the idle clock that ends the program when no call has come for a while.
class Searcher final : public QObject {
    Q_OBJECT

public:
    explicit Searcher(std::chrono::milliseconds idleExit, QObject* parent = nullptr);

    // The answer for an entry, or none for an ordinary search. The current answer is kept, so
    // that a result shows and copies one value even where it holds rnd.
    const Answer* AnswerForEntry(const QString& sEntry);

    void Copy(const Answer& answer);
    void OpenWindow();

    // Every call restarts the idle clock.
    void Touch();

signals:
    void Idle();

private:
    QString decimalSeparator_;
    std::optional<QString> entry_;
    std::optional<Answer> answer_;
    QTimer idle_;
};

// The terms of a search as one entry: the cleaner drops the blanks anyway.
QString EntryOfTerms(const QStringList& terms);

} // namespace tallywick::search
