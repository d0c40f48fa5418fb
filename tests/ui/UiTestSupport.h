#pragma once

#include "RecordingMessageBox.h"
#include "frmFunCal.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;

namespace tallywick::test {

// The boxes a recorder saw, each printed as "title|icon|text".
QStringList PrintedBoxes(const RecordingMessageBox& recorder);

// Takes the URLs handed to QDesktopServices::openUrl for the given schemes while it lives. The
// PATH holds only the test's own folder meanwhile, so that Help finds no opener of the machine's
// to run instead.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    explicit UrlRecorder(const QStringList& schemes);
    ~UrlRecorder() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url);

private:
    QStringList schemes_;
    QByteArray path_;
};

// Closes any modal window that stays up for a second and remembers its title, so that a test
// whose dialog nobody dismisses fails instead of hanging.
class ModalWatchdog : public QObject {
    Q_OBJECT

public:
    ModalWatchdog();

    QStringList closedTitles;

private:
    void Check();

    QTimer timer_;
    QWidget* seen_ = nullptr;
    int ticks_ = 0;
};

// Runs action on the next modal window once it is up: a zero-delay timer that waits for it.
void OnNextModal(std::function<void(QWidget*)> action);

// Makes, shows and activates the main window, with messages going to boxes when it is given.
std::unique_ptr<frmFunCal> ShowMainWindow(MessageBox* boxes = nullptr);

// A control's expected place in twips, from the top-left corner of its parent's client area.
struct Place {
    const char* name;
    int left, top, width, height;
};

// The place in device-independent pixels, fifteen twips to the pixel.
QRect Pixels(const Place& place);

// Every control of the main window where it stands; Text2's place is inside Frame2.
extern const std::array<Place, 31> kMainWindowPlaces;

// What every window test starts from: the main window shown afresh, its message boxes recorded,
// and a watchdog that closes a stray modal window. A test class derives from it beside QObject
// and calls SetUpWindow from init() and TearDownWindow from cleanup().
class MainWindowFixture {
protected:
    void SetUpWindow();
    // Fails the test when the watchdog had to close a modal window.
    void TearDownWindow();

    QPlainTextEdit* Entry() const;
    QLineEdit* Result() const;

    RecordingMessageBox boxes_;
    std::unique_ptr<ModalWatchdog> watchdog_;
    std::unique_ptr<frmFunCal> window_;
};

// Sets the entry box's text and selects length characters from start (0: only the caret).
void SetEntry(QPlainTextEdit* entry, const QString& text, int start, int length = 0);

// Clicks the named push button of window with the mouse.
void ClickButton(QWidget* window, const QString& name);

} // namespace tallywick::test
