#pragma once

#include <string>

namespace tallywick {

enum class MessageIcon { Stop, Exclamation };

// A modal message box with a single OK button. Show returns only after the user has dismissed
// the box. The window supplies one built on its toolkit; tests supply a recorder.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void Show(const std::string& text, const std::string& title, MessageIcon icon) = 0;
};

} // namespace tallywick
