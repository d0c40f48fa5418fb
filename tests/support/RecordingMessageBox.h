#pragma once

// The message box that engine and window tests put in place of the modal one.

#include "engine/MessageBox.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallywick::test {

// The name that a printed box gives its icon.
inline std::string_view IconName(MessageIcon icon) {
    return icon == MessageIcon::Stop ? "stop" : "warning";
}

// A box as tests print and compare it: "title|icon|text".
inline std::string PrintBox(std::string_view title, std::string_view icon, std::string_view text) {
    std::string printed(title);
    printed += '|';
    printed += icon;
    printed += '|';
    printed += text;
    return printed;
}

// Records every box instead of showing it, and returns at once as if OK had been pressed.
class RecordingMessageBox final : public MessageBox {
public:
    struct Shown {
        std::string text;
        std::string title;
        MessageIcon icon;

        std::string Printed() const { return PrintBox(title, IconName(icon), text); }
    };

    void Show(const std::string& text, const std::string& title, MessageIcon icon) override {
        shown.push_back({text, title, icon});
    }

    std::vector<Shown> shown;
};

} // namespace tallywick::test
