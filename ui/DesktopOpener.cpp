#include "ui/DesktopOpener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <array>
#include <utility>

namespace tallywick {
namespace {

// Long enough for an opener on a loaded machine to give up; a browser started in the
// foreground keeps it running far longer.
constexpr qint64 kWatchedMilliseconds = 20'000;

// xdg-open's exit statuses, as its manual gives them.
constexpr std::array<const char*, 4> kExitMeanings{
    QT_TRANSLATE_NOOP("Help", "Error in command line syntax."),
    QT_TRANSLATE_NOOP("Help", "One of the files passed on the command line did not exist."),
    QT_TRANSLATE_NOOP("Help", "A required tool could not be found."),
    QT_TRANSLATE_NOOP("Help", "The action failed."),
};

QString Tr(const char* text) {
    return QCoreApplication::translate("Help", text);
}

// One run of the opener. Its error output goes to a file, not a pipe: a browser that inherits it
// must not meet a closed pipe once the calculator has ended.
class OpenerRun : public QObject {
public:
    OpenerRun(const QString& program, const QUrl& url, QObject& owner,
              std::function<void(const QString&)> onFailure)
        : QObject(&owner), onFailure_(std::move(onFailure)), name_(QFileInfo(program).fileName()) {
        errors_.open();
        process_.setStandardInputFile(QProcess::nullDevice());
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(errors_.fileName());
        connect(&process_, &QProcess::finished, this, &OpenerRun::Ended);
        connect(&process_, &QProcess::errorOccurred, this, &OpenerRun::FailedToStart);
        clock_.start();
        process_.start(program, {url.toString(QUrl::FullyEncoded)});
    }
    OpenerRun(const OpenerRun&) = delete;
    OpenerRun& operator=(const OpenerRun&) = delete;

    // An opener still running when the window goes is ended quietly: what it started lives on.
    ~OpenerRun() override {
        process_.disconnect(this);
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(1000);
        }
    }

private:
    void Ended(int exitCode, QProcess::ExitStatus status) {
        if (clock_.elapsed() <= kWatchedMilliseconds) {
            if (status == QProcess::CrashExit) {
                //: %1 is the program that opens the help page (xdg-open).
                Report(Tr(QT_TRANSLATE_NOOP("Help", "%1 ended abnormally.")).arg(name_));
            } else if (exitCode != 0) {
                //: %1 is the program that opens the help page, %2 its exit status, %3 the reason.
                Report(Tr(QT_TRANSLATE_NOOP("Help", "%1 failed with exit status %2: %3"))
                           .arg(name_, QString::number(exitCode), Detail(exitCode)));
            }
        }
        deleteLater();
    }

    void FailedToStart(QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            //: %1 is the program that opens the help page, %2 Qt's reason.
            Report(Tr(QT_TRANSLATE_NOOP("Help", "%1 could not be started: %2"))
                       .arg(name_, process_.errorString()));
            deleteLater();
        }
    }

    // The opener's last line of error output, or else what its manual says the status means.
    QString Detail(int exitCode) {
        const QStringList lines =
            QString::fromLocal8Bit(errors_.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!lines.isEmpty()) {
            return lines.last().trimmed();
        }
        if (exitCode >= 1 && exitCode <= static_cast<int>(kExitMeanings.size())) {
            return Tr(kExitMeanings[static_cast<std::size_t>(exitCode - 1)]);
        }
        //: The program that opens the help page failed and said nothing.
        return Tr(QT_TRANSLATE_NOOP("Help", "it gave no reason."));
    }

    void Report(const QString& reason) {
        if (auto onFailure = std::exchange(onFailure_, nullptr)) {
            onFailure(reason);
        }
    }

    std::function<void(const QString&)> onFailure_;
    QString name_;
    QTemporaryFile errors_;
    QProcess process_;
    QElapsedTimer clock_;
};

} // namespace

QString DesktopOpenerProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

void RunDesktopOpener(const QString& program, const QUrl& url, QObject& owner,
                      std::function<void(const QString& reason)> onFailure) {
    new OpenerRun(program, url, owner, std::move(onFailure)); // owner's child, gone after the run
}

} // namespace tallywick
