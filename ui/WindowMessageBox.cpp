#include "ui/WindowMessageBox.h"

#include "i18n/Language.h"

#include <QMessageBox>

namespace tallywick {
namespace {

// A box lays out its whole text before it appears, which takes seconds for a megabyte; the
// window never needs more than this to show what went wrong.
constexpr qsizetype kLongestShownText = 1000;

QString ShownText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    if (shown.size() <= kLongestShownText) {
        return shown;
    }
    qsizetype keep = kLongestShownText;
    if (shown.at(keep - 1).isHighSurrogate()) {
        --keep; // never split a character in two
    }
    shown.truncate(keep);
    shown += QChar(0x2026); // …
    return shown;
}

} // namespace

void WindowMessageBox::Show(const std::string& text, const std::string& title, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::Warning,
                    QString::fromStdString(title), ShownText(text), QMessageBox::Ok, parent_);
    // A message is prose: in Arabic and Hebrew the box reads from the right.
    box.setLayoutDirection(ProseDirection());
    box.exec();
}

} // namespace tallywick
