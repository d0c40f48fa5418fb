#pragma once

#include <functional>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace tallywick {

// Ctrl+Z undoes and Ctrl+Shift+Z or Ctrl+Y redo the entry box's edits wherever the focus is in
// window, and then call undone. The result box keeps its own undo while it has edits of its own
// to undo.
void AddEntryUndoShortcuts(QWidget* window, QPlainTextEdit* entry, QLineEdit* result,
                           std::function<void()> undone);

// Once the list has the focus, its current entry is its selected entry: the frame that the
// focus draws never marks an entry that Insert would not insert.
void SelectCurrentEntryWhileFocused(QListWidget* list);

} // namespace tallywick
