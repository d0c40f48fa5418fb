// libFuzzer target: GTK's settings.ini, a file of the user's that any program may have written.
// Checks that a theme's name comes from the text, with no blanks around it, and that the file
// never says anything of the high-contrast switch.

#include "ui/ThemeSettings.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const tallywick::ThemeHints hints = tallywick::HintsOfSettingsIni(text);
    if (hints.themeName) {
        const QString& name = *hints.themeName;
        if (name.isEmpty() || name.front().isSpace() || name.back().isSpace()) {
            std::abort();
        }
        if (!name.contains(QChar::ReplacementCharacter) && !text.contains(name.toUtf8())) {
            std::abort();
        }
    }
    if (hints.highContrast) {
        std::abort();
    }
    return 0;
}
