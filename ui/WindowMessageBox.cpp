#include "WindowMessageBox.h"

#include <QMessageBox>

namespace tallywick {

void WindowMessageBox::Show(const std::string& text, const std::string& title, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::Warning,
                    QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    parent_);
    box.exec();
}

} // namespace tallywick
