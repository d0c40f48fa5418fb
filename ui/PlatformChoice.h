#pragma once

#include <string>
#include <string_view>

namespace tallywick {

// What the start's choice of Qt's platform plugin depends on.
struct PlatformSetting {
    std::string_view qtPlatform;     // QT_QPA_PLATFORM: the user's own choice
    std::string_view currentDesktop; // XDG_CURRENT_DESKTOP, a colon-separated list
    std::string_view waylandDisplay; // WAYLAND_DISPLAY
    std::string_view x11Display;     // DISPLAY: Xwayland's, in a Wayland session
    int qtMajor = 0;                 // the Qt the program runs on
    int qtMinor = 0;
};

// The platform plugins, in Qt's "-platform" form, that the program asks for in place of Qt's own
// choice; empty to leave the choice to Qt. On GNOME on Wayland, a Qt older than 6.8 draws a title
// bar of its own on a Wayland window, unlike GNOME's; through Xwayland the desktop draws its own,
// and the start is quicker and smaller. The user's QT_QPA_PLATFORM always wins, and other
// desktops (sway, KDE), which draw title bars for Wayland windows, stay on Wayland.
std::string PlatformFor(const PlatformSetting& setting);

// The setting of this process.
PlatformSetting CurrentPlatformSetting();

} // namespace tallywick
