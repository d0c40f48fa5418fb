#pragma once

#include "engine/MessageBox.h"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class QLineEdit;
class QListWidget;

namespace tallywick {

class Announcer;
enum class Command : std::uint8_t; // what a button does: ui/ButtonTable.h
class EntryBox;

// The calculator's main window: the entry box, keypad, function list and the Calculate command.
class frmFunCal : public QWidget {
    Q_OBJECT

public:
    // Messages go to messageBox, which must outlive the window; by default they go to modal
    // QMessageBoxes over the window.
    explicit frmFunCal(MessageBox* messageBox = nullptr, QWidget* parent = nullptr);
    ~frmFunCal() override;

    // A launch from the search: the expression replaces the entry, as one step that undo takes
    // back, without a press, and the window comes forward.
    void ShowExpression(const QString& sText);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    using TabOrder = std::vector<QWidget*>; // the controls that take the focus, in its order

    void CreateControls();
    void CreateEntry(TabOrder& order);
    void CreateFunctionList();
    void CreateButtons(TabOrder& order);
    void CreateResult(TabOrder& order);
    static void ApplyTabOrder(const TabOrder& order);
    void Run(Command command, const QString& caption);

    void InsertAtCursor(const QString& sInsert);
    void Backspace();
    void Clear();
    void Help();
    void About();
    void Calculate();
    void SelectCharacter(int start);
    void SetResult(const QString& text);

    std::unique_ptr<MessageBox> ownMessageBox_;
    MessageBox* messageBox_;
    EntryBox* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QListWidget* List1_ = nullptr;
    Announcer* resultAnnouncer_ = nullptr;
    Announcer* editAnnouncer_ = nullptr; // what an edit from a key, the list or undo changed
};

} // namespace tallywick
