#pragma once

#include <QObject>
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace tallywick {

// Gives assistive technology what Qt's own interfaces lack: the main window's role of a frame,
// the About link's role and action, the entry box's deleted text and the result's
// announcement. Call it before the first window is made; later calls do nothing.
void InstallAccessibility();

// Keeps a copy of the entry box's text while assistive technology listens, so that a deletion
// is reported with the characters it removed; Qt reports as many blanks.
void ReportDeletedText(QPlainTextEdit* entry);

// Tells assistive technology of each new result without taking the focus from where the user
// works: a notification named "Result", with the result as its description, shows anew. It
// stands in the window's tree as the window's last child.
class ResultAnnouncer final : public QObject {
    Q_OBJECT

public:
    explicit ResultAnnouncer(QWidget* window);

    void Announce(const QString& result);
    const QString& result() const { return result_; }

private:
    QString result_;
};

} // namespace tallywick
