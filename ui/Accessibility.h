#pragma once

#include <QObject>
#include <QString>

class QAbstractItemView;
class QPlainTextEdit;
class QWidget;

namespace tallywick {

// Gives assistive technology what Qt's own interfaces lack: the main window's role of a frame,
// the About link's role and action, the entry box's deleted text, whole attribute runs in the
// text boxes and the windows' announcements. Call it before the first window is made; later
// calls do nothing.
void InstallAccessibility();

// Keeps a copy of the entry box's text while assistive technology listens, so that a deletion
// is reported with the characters it removed; Qt reports as many blanks.
void ReportDeletedText(QPlainTextEdit* entry);

// Once the focus has come into the list, reports its current entry as the focused one: Qt
// reports only the list, which a screen reader then names with its count of entries.
void ReportCurrentEntryOnFocus(QAbstractItemView* list);

// Tells assistive technology of a change without taking the focus from where the user works:
// a notification with the given name and the message as its description shows anew. It stands
// in its window's tree after the window's controls.
class Announcer final : public QObject {
    Q_OBJECT

public:
    Announcer(QWidget* window, QString name);

    void Announce(const QString& message);
    // Announces once the window is active again, as when a modal box over it has closed: a
    // screen reader speaks the window and its focus as they come back, over what came before.
    void AnnounceWhenActive(const QString& message);

    const QString& name() const { return name_; }
    const QString& message() const { return message_; }

private:
    void AnnounceWaiting();

    QWidget* window_;
    QString name_;
    QString message_;
    QString waiting_; // the message that waits for the window, or nothing
    QMetaObject::Connection activation_;
};

} // namespace tallywick
