#include "ui/KeyboardUse.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextDocument>
#include <utility>

namespace tallywick {
namespace {

// The platform's own keys for an action and the usual ones, each once: two shortcuts on the
// same keys would be ambiguous and neither would fire.
QList<QKeySequence> KeysFor(QKeySequence::StandardKey action,
                            std::initializer_list<QKeySequence> usual) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(action);
    for (const QKeySequence& key : usual) {
        if (!keys.contains(key)) {
            keys << key;
        }
    }
    return keys;
}

// Lets undo and redo keys pass the result box to the window's shortcuts when the box has
// nothing of its own to undo or redo; a line edit otherwise claims them in every state.
class ResultBoxUndoFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) {
            return false;
        }
        const auto* const box = qobject_cast<QLineEdit*>(watched);
        const auto* const key = static_cast<QKeyEvent*>(event);
        const bool passUndo = key->matches(QKeySequence::Undo) && !box->isUndoAvailable();
        const bool passRedo = key->matches(QKeySequence::Redo) && !box->isRedoAvailable();
        if (passUndo || passRedo) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// Undoes or redoes an edit of the entry box, and reports it when the text changed.
class EntryUndo final : public QObject {
public:
    EntryUndo(QPlainTextEdit* entry, std::function<void()> undone)
        : QObject(entry), entry_(entry), undone_(std::move(undone)) {}

    void Undo() { Run(&QPlainTextEdit::undo); }
    void Redo() { Run(&QPlainTextEdit::redo); }

    // The box's own undo and redo keys, while it has the focus, go the same way.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* const key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo)) {
            Undo();
            return true;
        }
        if (key->matches(QKeySequence::Redo)) {
            Redo();
            return true;
        }
        return false;
    }

private:
    void Run(void (QPlainTextEdit::*step)()) {
        bool changed = false;
        const QMetaObject::Connection watch =
            connect(entry_->document(), &QTextDocument::contentsChange, this,
                    [&changed] { changed = true; });
        (entry_->*step)();
        disconnect(watch);
        if (changed) {
            undone_();
        }
    }

    QPlainTextEdit* entry_;
    std::function<void()> undone_;
};

} // namespace

void AddEntryUndoShortcuts(QWidget* window, QPlainTextEdit* entry, QLineEdit* result,
                           std::function<void()> undone) {
    auto* const undo = new EntryUndo(entry, std::move(undone));
    entry->installEventFilter(undo);
    for (const QKeySequence& key :
         KeysFor(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)})) {
        QObject::connect(new QShortcut(key, window), &QShortcut::activated, undo, &EntryUndo::Undo);
    }
    for (const QKeySequence& key :
         KeysFor(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                      QKeySequence(Qt::CTRL | Qt::Key_Y)})) {
        QObject::connect(new QShortcut(key, window), &QShortcut::activated, undo, &EntryUndo::Redo);
    }
    result->installEventFilter(new ResultBoxUndoFilter(result));
}

void SelectCurrentEntryWhileFocused(QListWidget* list) {
    const auto selectCurrent = [list] {
        QListWidgetItem* const current = list->currentItem();
        if (list->hasFocus() && current && !current->isSelected()) {
            current->setSelected(true);
        }
    };
    // The view makes its first entry current as it takes the focus from the keyboard, before
    // the application reports the focus change (ui/QtWorkarounds.h).
    QObject::connect(qApp, &QApplication::focusChanged, list,
                     [list, selectCurrent](QWidget*, QWidget* now) {
                         if (now == list) {
                             selectCurrent();
                         }
                     });
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, selectCurrent);
    QObject::connect(list, &QListWidget::currentItemChanged, list, selectCurrent);
}

} // namespace tallywick
