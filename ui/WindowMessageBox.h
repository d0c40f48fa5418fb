#pragma once

#include "engine/MessageBox.h"

class QWidget;

namespace tallywick {

// The engine's message box shown as a modal QMessageBox over the window.
class WindowMessageBox final : public MessageBox {
public:
    explicit WindowMessageBox(QWidget* parent) : parent_(parent) {}

    void Show(const std::string& text, const std::string& title, MessageIcon icon) override;

private:
    QWidget* parent_;
};

} // namespace tallywick
