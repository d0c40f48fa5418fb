/*
 * Checks whether the Wayland and X11 displays named by the environment accept a connection, and
 * says why not. Each probe opens a socket, connects and closes it at once, without speaking either
 * display protocol. ProbeDisplays feeds the two probes the environment variables. An empty name
 * gives an empty name and an empty reason.
 */
#include "ui/DisplayProbe.h"

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tallywick {
namespace {

// The X server's first TCP port; display N listens on this plus N.
constexpr int kX11BasePort = 6000;

std::string SystemReason(int error) {
    return std::strerror(error);
}

// Connects a stream socket to a Unix socket path, or an abstract name when abstract is set;
// returns 0 or the errno of the failure.
int ConnectUnix(const std::string& path, bool abstract) {
    // An abstract name starts with a NUL byte, which the zeroed address supplies, hence the offset
    // of one. The size check keeps room for that byte or for a path's terminating NUL.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof(address.sun_path)) {
        return ENAMETOOLONG;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return errno;
    }
    // A path's length counts its terminating NUL. An abstract name is exactly as long as given, so
    // "/tmp/.X11-unix/X0" takes the offset plus 18 bytes.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
    // errno is saved before close, which may overwrite it.
    const int error = result == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Connects to a TCP port of a host; returns the empty string or the reason it failed.
std::string ConnectTcp(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int status = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
        status != 0) {
        return ::gai_strerror(status);
    }
    // The loop stops at the first address that connects; otherwise the reason given is the last
    // address's failure.
    int error = ECONNREFUSED;
    for (const addrinfo* entry = found; entry && error != 0; entry = entry->ai_next) {
        const int fd =
            ::socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC, entry->ai_protocol);
        if (fd < 0) {
            error = errno;
            continue;
        }
        error = ::connect(fd, entry->ai_addr, entry->ai_addrlen) == 0 ? 0 : errno;
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return error == 0 ? std::string() : SystemReason(error);
}

std::string_view Environment(const char* name) {
    const char* const value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

DisplayTried ProbeWaylandDisplay(std::string_view waylandDisplay, std::string_view runtimeDir) {
    DisplayTried tried{std::string(waylandDisplay), {}};
    if (waylandDisplay.empty()) {
        return tried;
    }
    std::string path(waylandDisplay);
    // A relative name such as "wayland-0" becomes runtimeDir + "/wayland-0".
    if (path.front() != '/') {
        if (runtimeDir.empty()) {
            tried.reason = "XDG_RUNTIME_DIR, the folder that holds its socket, is not set";
            return tried;
        }
        path = std::string(runtimeDir) + "/" + path;
    }
    if (const int error = ConnectUnix(path, false); error != 0) {
        tried.reason = path + ": " + SystemReason(error);
    }
    return tried;
}

DisplayTried ProbeX11Display(std::string_view display) {
    DisplayTried tried{std::string(display), {}};
    if (display.empty()) {
        return tried;
    }
    if (display.front() == '/') { // a socket path, as some session managers set it
        // Drops a trailing ":N" display number; a path with no colon is used whole.
        const std::string path(display.substr(0, display.rfind(':')));
        if (const int error = ConnectUnix(path, false); error != 0) {
            tried.reason = path + ": " + SystemReason(error);
        }
        return tried;
    }
    const std::size_t colon = display.rfind(':');
    int number = -1;
    if (colon != std::string_view::npos) {
        const std::string_view digits = display.substr(colon + 1);
        const char* const end = digits.data() + digits.size();
        const auto parsed = std::from_chars(digits.data(), end, number);
        // Accepts a screen suffix, so ":0.1" gives 0. "host:", "host:x" and "host:-1" give no
        // usable number.
        if (parsed.ec != std::errc() || parsed.ptr == digits.data() ||
            (parsed.ptr != end && *parsed.ptr != '.')) {
            number = -1;
        }
    }
    if (number < 0) {
        tried.reason = "the name is not of the form host:number";
        return tried;
    }
    std::string host(display.substr(0, colon));
    if (!host.empty() && host.back() == ':') { // "host::N" is DECnet, which nothing serves now
        host.pop_back();
    }
    // An empty host, as in ":0", or "unix:0" means the local server's socket, /tmp/.X11-unix/X0.
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        // Local servers listen on an abstract name too, which reaches into other mount spaces.
        if (ConnectUnix(path, true) == 0) {
            return tried;
        }
        if (const int error = ConnectUnix(path, false); error != 0) {
            tried.reason = path + ": " + SystemReason(error);
        }
        return tried;
    }
    // A remote display maps to a TCP port, so "host:2" tries port 6002.
    if (const std::string reason = ConnectTcp(host, kX11BasePort + number); !reason.empty()) {
        tried.reason = host + " port " + std::to_string(kX11BasePort + number) + ": " + reason;
    }
    return tried;
}

DisplaysTried ProbeDisplays() {
    return {ProbeWaylandDisplay(Environment("WAYLAND_DISPLAY"), Environment("XDG_RUNTIME_DIR")),
            ProbeX11Display(Environment("DISPLAY"))};
}

} // namespace tallywick
