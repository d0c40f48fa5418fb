/*
 * Decides at start whether to ask Qt for the X11 plugin ahead of Wayland, from environment
 * variables and the running Qt's version. CurrentPlatformSetting gathers these into a
 * PlatformSetting, and PlatformFor returns "xcb;wayland" only when no QT_QPA_PLATFORM is set, Qt
 * is older than 6.8, both displays are named and GNOME is among the current desktops; otherwise it
 * returns empty.
 */
#include "ui/PlatformChoice.h"

#include <QLibraryInfo>
#include <QVersionNumber>
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tallywick {
namespace {

// The first Qt whose Wayland windows take GNOME's look for their title bar.
constexpr int kGnomeDecorationMajor = 6;
constexpr int kGnomeDecorationMinor = 8;

bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Matches each colon-separated name without regard to case: "ubuntu:GNOME" matches on its second
// name, and an empty list gives false.
bool OnGnome(std::string_view desktops) {
    while (!desktops.empty()) {
        const std::size_t colon = desktops.find(':');
        if (SameLetters(desktops.substr(0, colon), "GNOME")) {
            return true;
        }
        // After the last name find gives npos, so the view empties and the loop ends.
        desktops =
            colon == std::string_view::npos ? std::string_view() : desktops.substr(colon + 1);
    }
    return false;
}

// An unset variable reads as empty, the same as one set to an empty value.
std::string_view Environment(const char* name) {
    const char* const value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

std::string PlatformFor(const PlatformSetting& setting) {
    // Qt 6.7 gives false, 6.8 and 7.0 give true.
    const bool qtDrawsGnomesTitleBar =
        setting.qtMajor > kGnomeDecorationMajor ||
        (setting.qtMajor == kGnomeDecorationMajor && setting.qtMinor >= kGnomeDecorationMinor);
    if (!setting.qtPlatform.empty() || qtDrawsGnomesTitleBar || setting.waylandDisplay.empty() ||
        setting.x11Display.empty() || !OnGnome(setting.currentDesktop)) {
        return {};
    }
    return "xcb;wayland"; // Wayland still, should Xwayland not answer
}

PlatformSetting CurrentPlatformSetting() {
    const QVersionNumber qt = QLibraryInfo::version();
    return {Environment("QT_QPA_PLATFORM"),
            Environment("XDG_CURRENT_DESKTOP"),
            Environment("WAYLAND_DISPLAY"),
            Environment("DISPLAY"),
            qt.majorVersion(),
            qt.minorVersion()};
}

} // namespace tallywick
