#pragma once

#include <string>
#include <string_view>

namespace tallywick {

// A display that the environment names, and why a client cannot reach it.
struct DisplayTried {
    std::string name;   // as the environment gives it; empty when it names none
    std::string reason; // the system's words for the failed connection; empty when it connects
};

// The Wayland display WAYLAND_DISPLAY names: a socket path, or a name in XDG_RUNTIME_DIR.
DisplayTried ProbeWaylandDisplay(std::string_view waylandDisplay, std::string_view runtimeDir);

// The X11 display DISPLAY names: a local server's socket, or a server's TCP port on a host.
DisplayTried ProbeX11Display(std::string_view display);

// The two displays the environment of this process names.
struct DisplaysTried {
    DisplayTried wayland;
    DisplayTried x11;
};
DisplaysTried ProbeDisplays();

} // namespace tallywick
