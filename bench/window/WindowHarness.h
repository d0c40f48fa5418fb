#pragma once

// What the window benchmarks share: a message box that counts instead of showing, and the long
// entries they type.
#include "engine/MessageBox.h"

#include <cstddef>
#include <string>

namespace tallywick::bench {

// Counts boxes instead of showing them, so that no input can stop the run.
class CountingMessageBox final : public MessageBox {
public:
    void Show(const std::string&, const std::string&, MessageIcon) override { ++shown; }
    int shown = 0;
};

// "1+1+...+1", bytes characters long (one less when bytes is even).
std::string Sum(std::size_t bytes);

} // namespace tallywick::bench
