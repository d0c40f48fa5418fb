#pragma once

#include "engine/MessageBox.h"

#include <QPlainTextEdit>

class QMimeData;

namespace tallywick {

// The entry box. Every paste reaches it through insertFromMimeData: Ctrl+V, Shift+Insert, the
// context menu's Paste, the middle button's paste of the X selection and a drop. The box reads
// the offered text itself and never hands the data to Qt's own insertion: on Qt 6.4.2,
// QWidgetTextControl::insertFromMimeData takes the first of the offered formats without
// checking that there is one, and an empty clipboard offers none (listed in ui/QtWorkarounds.h).
class PasteGuardedBox final : public QPlainTextEdit {
public:
    // Problems with a paste go to messageBox, which must outlive the box.
    PasteGuardedBox(MessageBox& messageBox, QWidget* parent);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void InsertPastedText(const QString& text);

    MessageBox& messageBox_;
};

} // namespace tallywick
