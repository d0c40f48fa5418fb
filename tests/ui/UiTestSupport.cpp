#include "UiTestSupport.h"

#include "Appearance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

namespace tallywick::test {

QStringList PrintedBoxes(const RecordingMessageBox& recorder) {
    QStringList printed;
    for (const auto& box : recorder.shown) {
        printed << QString::fromStdString(box.Printed());
    }
    return printed;
}

UrlRecorder::UrlRecorder(const QStringList& schemes) : schemes_(schemes) {
    for (const QString& scheme : schemes_) {
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
}

UrlRecorder::~UrlRecorder() {
    for (const QString& scheme : schemes_) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
}

void UrlRecorder::open(const QUrl& url) {
    urls << url;
}

ModalWatchdog::ModalWatchdog() {
    connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::Check);
    timer_.start(50);
}

void ModalWatchdog::Check() {
    QWidget* const modal = QApplication::activeModalWidget();
    if (!modal || modal != seen_) {
        seen_ = modal;
        ticks_ = 0;
        return;
    }
    if (++ticks_ < 20) {
        return;
    }
    closedTitles << modal->windowTitle();
    if (auto* const dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
    seen_ = nullptr;
}

namespace {

void WaitForModal(const std::function<void(QWidget*)>& action, int triesLeft) {
    if (QWidget* const modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
        QApplication::setActiveWindow(modal); // as a window manager does with a new window
        if (!QTest::qWaitForWindowActive(modal)) {
            qWarning("the modal window did not become active");
        }
        action(modal);
    } else if (triesLeft > 0) {
        QTimer::singleShot(10, [action, triesLeft] { WaitForModal(action, triesLeft - 1); });
    }
}

} // namespace

void OnNextModal(std::function<void(QWidget*)> action) {
    QTimer::singleShot(0, [action = std::move(action)] { WaitForModal(action, 300); });
}

std::unique_ptr<frmFunCal> ShowMainWindow(MessageBox* boxes) {
    auto window = std::make_unique<frmFunCal>(boxes);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the main window did not become active");
    }
    return window;
}

QRect Pixels(const Place& place) {
    return {place.left / 15, place.top / 15, place.width / 15, place.height / 15};
}

void MainWindowFixture::SetUpWindow() {
    boxes_.shown.clear();
    watchdog_ = std::make_unique<ModalWatchdog>();
    window_ = ShowMainWindow(&boxes_);
    QVERIFY(Entry());
    QVERIFY(Result());
}

void MainWindowFixture::TearDownWindow() {
    window_.reset();
    const QStringList closed = watchdog_->closedTitles;
    watchdog_.reset();
    QCOMPARE(closed, QStringList());
}

QPlainTextEdit* MainWindowFixture::Entry() const {
    return window_->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
}

QLineEdit* MainWindowFixture::Result() const {
    return window_->findChild<QLineEdit*>(QStringLiteral("Text2"));
}

void SetEntry(QPlainTextEdit* entry, const QString& text, int start, int length) {
    entry->setPlainText(text);
    QTextCursor cursor = entry->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    entry->setTextCursor(cursor);
}

void ClickButton(QWidget* window, const QString& name) {
    auto* const button = window->findChild<QPushButton*>(name);
    if (!button) {
        QFAIL(qPrintable(QStringLiteral("no button named %1").arg(name)));
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace tallywick::test
