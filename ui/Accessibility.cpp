#include "ui/Accessibility.h"

#include "ui/WholeTextRuns.h"
#include "ui/frmF2.h"
#include "ui/frmFunCal.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace tallywick {
namespace {

QList<Announcer*> AnnouncersOf(const QObject* window) {
    return window->findChildren<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
}

// A window with its announcers as its last children. The main window is a plain widget, which
// Qt presents as a filler; a screen reader then names only the program. As a frame it is
// presented as the window it is.
class AnnouncingWindowAccessible final : public QAccessibleWidget {
public:
    AnnouncingWindowAccessible(QWidget* window, QAccessible::Role role)
        : QAccessibleWidget(window, role) {}

    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(AnnouncersOf(object()).size());
    }

    QAccessibleInterface* child(int index) const override {
        const int controls = QAccessibleWidget::childCount();
        const QList<Announcer*> announcers = AnnouncersOf(object());
        if (index >= controls && index - controls < announcers.size()) {
            return QAccessible::queryAccessibleInterface(announcers.at(index - controls));
        }
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* const announcer = child ? qobject_cast<Announcer*>(child->object()) : nullptr;
        if (announcer && announcer->parent() == object()) {
            return QAccessibleWidget::childCount() +
                   static_cast<int>(AnnouncersOf(object()).indexOf(announcer));
        }
        return QAccessibleWidget::indexOfChild(child);
    }
};

// An announcer's notification: it has no place on the screen and takes no focus.
class AnnouncementAccessible final : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(Announcer* announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return static_cast<const Announcer*>(object())->name();
        case QAccessible::Description:
            return static_cast<const Announcer*>(object())->message();
        default:
            return {};
        }
    }
};

// A link with the action that opens it, as a screen reader offers it.
class LinkAccessible final : public QAccessibleWidget {
public:
    explicit LinkAccessible(QWidget* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            emit static_cast<LinkLabel*>(widget())->clicked();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(frmFunCal::staticMetaObject.className())) {
        return new AnnouncingWindowAccessible(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (className == QLatin1String(frmF2::staticMetaObject.className())) {
        return new AnnouncingWindowAccessible(static_cast<QWidget*>(object), QAccessible::Dialog);
    }
    if (className == QLatin1String(LinkLabel::staticMetaObject.className())) {
        return new LinkAccessible(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String(Announcer::staticMetaObject.className())) {
        return new AnnouncementAccessible(static_cast<Announcer*>(object));
    }
    return WholeTextRunsInterface(className, object);
}

// The entry box's text as assistive technology last saw it, kept only while it listens.
class EntryTextCopy final : public QObject, public QAccessible::ActivationObserver {
public:
    explicit EntryTextCopy(QPlainTextEdit* entry) : QObject(entry), document_(entry->document()) {
        // Qt's box reports each change from its own handler of this signal, which was
        // connected first: the copy still holds the old text when that report goes out.
        connect(document_, &QTextDocument::contentsChange, this, &EntryTextCopy::Follow);
        QAccessible::installActivationObserver(this);
        accessibilityActiveChanged(QAccessible::isActive());
        Copies().insert(entry, this);
    }
    ~EntryTextCopy() override {
        Copies().remove(parent());
        QAccessible::removeActivationObserver(this);
    }

    // The copy kept for a box, if any.
    static const EntryTextCopy* Of(const QObject* entry) { return Copies().value(entry); }

    void accessibilityActiveChanged(bool active) override {
        kept_ = active;
        text_ = active ? document_->toRawText() : QString();
    }

    // The removed characters, or nothing when no copy is kept.
    std::optional<QString> Removed(int position, qsizetype length) const {
        if (!kept_) {
            return std::nullopt;
        }
        return text_.mid(position, length);
    }

private:
    void Follow(int position, int removed, int added) {
        if (!kept_) {
            return;
        }
        const int end = std::min(document_->characterCount() - 1, position + added);
        QTextCursor cursor(document_);
        cursor.setPosition(position);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        text_.replace(position, removed, cursor.selectedText());
        // A change of the whole document counts its final separator; start afresh then.
        if (text_.size() != document_->characterCount() - 1) {
            text_ = document_->toRawText();
        }
    }

    static QHash<const QObject*, const EntryTextCopy*>& Copies() {
        static QHash<const QObject*, const EntryTextCopy*> copies;
        return copies;
    }

    QTextDocument* document_;
    bool kept_ = false;
    QString text_;
};

QAccessible::UpdateHandler gPreviousHandler = nullptr;
void HandleUpdate(QAccessibleEvent* event);

// Hands an event on to whoever handled events before: the platform's bridge, reached through
// Qt's own dispatch with this handler out of the way (a Qt internal listed in ui/QtWorkarounds.h).
// Qt has already brought a table's cache up to date for a table event, and does it once more here;
// the window's only table, the function list, changes no more after it is filled.
void HandOn(QAccessibleEvent* event) {
    if (gPreviousHandler) {
        gPreviousHandler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&HandleUpdate);
}

void HandleUpdate(QAccessibleEvent* event) {
    const EntryTextCopy* const copy = EntryTextCopy::Of(event->object());
    if (copy && event->type() == QAccessible::TextRemoved) {
        const auto* const removal = static_cast<QAccessibleTextRemoveEvent*>(event);
        if (const auto removed =
                copy->Removed(removal->changePosition(), removal->textRemoved().size())) {
            QAccessibleTextRemoveEvent real(event->object(), removal->changePosition(), *removed);
            HandOn(&real);
            return;
        }
    }
    if (copy && event->type() == QAccessible::TextUpdated) {
        const auto* const update = static_cast<QAccessibleTextUpdateEvent*>(event);
        if (const auto removed =
                copy->Removed(update->changePosition(), update->textRemoved().size())) {
            QAccessibleTextUpdateEvent real(event->object(), update->changePosition(), *removed,
                                            update->textInserted());
            HandOn(&real);
            return;
        }
    }
    HandOn(event);
}

} // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&MakeInterface);
        gPreviousHandler = QAccessible::installUpdateHandler(&HandleUpdate);
        return true;
    }();
    (void)installed;
}

void ReportDeletedText(QPlainTextEdit* entry) {
    new EntryTextCopy(entry);
}

void ReportCurrentEntryOnFocus(QAbstractItemView* list) {
    QObject::connect(qApp, &QApplication::focusChanged, list, [list](QWidget*, QWidget* now) {
        if (now != list || !QAccessible::isActive()) {
            return;
        }
        // After Qt's report of the list itself, which follows this signal (ui/QtWorkarounds.h).
        QMetaObject::invokeMethod(
            list,
            [list] {
                const QModelIndex current = list->currentIndex();
                if (list->hasFocus() && current.isValid()) {
                    QAccessibleEvent focus(list, QAccessible::Focus);
                    focus.setChild(current.row());
                    QAccessible::updateAccessibility(&focus);
                }
            },
            Qt::QueuedConnection);
    });
}

Announcer::Announcer(QWidget* window, QString name)
    : QObject(window), window_(window), name_(std::move(name)) {}

// A changed description and a fresh showing: a screen reader speaks a notification that shows.
void Announcer::Announce(const QString& message) {
    message_ = message;
    if (!QAccessible::isActive() || message.isEmpty()) {
        return;
    }
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void Announcer::AnnounceWhenActive(const QString& message) {
    if (window_->isActiveWindow()) {
        Announce(message);
        return;
    }
    waiting_ = message;
    if (!activation_) {
        activation_ =
            connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
                if (now && now == window_->windowHandle()) {
                    // After the window's report of its focus, which follows (ui/QtWorkarounds.h).
                    QMetaObject::invokeMethod(this, &Announcer::AnnounceWaiting,
                                              Qt::QueuedConnection);
                }
            });
    }
    // The window that had the box comes back by itself on most desktops; without a window
    // manager it waits to be asked, and a desktop that refuses leaves the message to the timer.
    window_->activateWindow();
    constexpr int kLongestWaitMs = 1500;
    QTimer::singleShot(kLongestWaitMs, this, &Announcer::AnnounceWaiting);
}

void Announcer::AnnounceWaiting() {
    disconnect(activation_);
    activation_ = {};
    if (!waiting_.isEmpty()) {
        Announce(std::exchange(waiting_, QString()));
    }
}

} // namespace tallywick
