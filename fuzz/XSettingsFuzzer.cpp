// libFuzzer target: an XSETTINGS manager's settings property, which any X client may write.
// Checks that reading it never runs past its bytes (ASan) and that a theme's name comes from
// the property itself: its bytes stand in the property as they were read.

#include "ui/ThemeSettings.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QByteArray property(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const tallywick::ThemeHints hints = tallywick::HintsOfXSettings(property);
    if (hints.themeName) {
        const QByteArray name = hints.themeName->toUtf8();
        if (QString::fromUtf8(name) == *hints.themeName &&
            !hints.themeName->contains(QChar::ReplacementCharacter) && !property.contains(name)) {
            std::abort();
        }
        if (hints.themeName->isEmpty()) {
            std::abort(); // an empty name names no theme
        }
    }
    if (hints.highContrast || (hints.dark && !*hints.dark)) {
        std::abort(); // the property holds neither the switch nor a preference for light
    }
    return 0;
}
