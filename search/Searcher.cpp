#include "search/Searcher.h"

#include "search/Desktop.h"

#include <QDBusConnection>
#include <QLocale>

namespace tallywick::search {

Searcher::Searcher(std::chrono::milliseconds idleExit, QObject* parent)
    : QObject(parent), decimalSeparator_(QLocale::system().decimalPoint()) {
    idle_.setSingleShot(true);
    idle_.setInterval(idleExit);
    connect(&idle_, &QTimer::timeout, this, &Searcher::Idle);
    idle_.start();
}

const Answer* Searcher::AnswerForEntry(const QString& sEntry) {
    Touch();
    if (entry_ != sEntry) {
        entry_ = sEntry;
        answer_ = static_cast<std::size_t>(sEntry.size()) > kLongestEntry
                      ? std::nullopt
                      : AnswerFor(sEntry.toStdString(), decimalSeparator_.toStdString());
    }
    return answer_ ? &*answer_ : nullptr;
}

void Searcher::Copy(const Answer& answer) {
    Touch();
    if (answer.hasValue) {
        CopyToClipboard(QDBusConnection::sessionBus(), QString::fromStdString(answer.text));
    }
}

void Searcher::OpenWindow() {
    Touch();
    StartCalculator();
}

void Searcher::Touch() {
    idle_.start();
}

QString EntryOfTerms(const QStringList& terms) {
    return terms.join(QLatin1Char(' '));
}

} // namespace tallywick::search
