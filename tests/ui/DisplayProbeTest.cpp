#include "ui/DisplayProbe.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using tallywick::DisplayTried;
using tallywick::ProbeWaylandDisplay;
using tallywick::ProbeX11Display;

// A folder of its own for the sockets of one test.
class DisplayProbeTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "probe-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        for (const int fd : sockets_) {
            ::close(fd);
        }
        std::filesystem::remove_all(folder_);
    }

    // A Unix socket bound at the name in the folder; listening, or left as a file that nothing
    // serves, as a compositor that died leaves its socket.
    void Bind(const std::string& name, bool listening) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockets_.push_back(fd);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (folder_ / name).string();
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        if (listening) {
            ASSERT_EQ(::listen(fd, 1), 0);
        }
    }

    std::filesystem::path folder_;
    std::vector<int> sockets_;
};

TEST_F(DisplayProbeTest, WaylandSocketIsNamedWithTheSystemsReason) {
    Bind("alive", true);
    Bind("dead", false);
    const std::string folder = folder_.string();
    struct Case {
        std::string display;
        std::string runtimeDir;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"alive", folder, ""},
        {folder + "/alive", "", ""}, // a path needs no runtime folder
        {"dead", folder, folder + "/dead: " + std::strerror(ECONNREFUSED)},
        {"gone", folder, folder + "/gone: " + std::strerror(ENOENT)},
        {"alive", "", "XDG_RUNTIME_DIR, the folder that holds its socket, is not set"},
        {"", folder, ""},
        {std::string(200, 'w'), folder,
         folder + "/" + std::string(200, 'w') + ": " + std::strerror(ENAMETOOLONG)},
    };
    for (const Case& c : cases) {
        const DisplayTried tried = ProbeWaylandDisplay(c.display, c.runtimeDir);
        EXPECT_EQ(tried.name, c.display);
        EXPECT_EQ(tried.reason, c.reason) << c.display << " in " << c.runtimeDir;
    }
}

TEST_F(DisplayProbeTest, X11DisplayIsNamedWithTheSystemsReason) {
    Bind("X0", true);
    Bind("X1", false);
    const std::string folder = folder_.string();
    // No server listens on display 65000 on this machine, and nothing on the loopback's port
    // 6000 + 60000 either: the port lies above the last one.
    const std::string none = "/tmp/.X11-unix/X65000: " + std::string(std::strerror(ENOENT));
    struct Case {
        std::string display;
        std::string reason;
    };
    const std::vector<Case> cases{
        {":65000", none},
        {":65000.0", none},
        {"unix:65000", none},
        {folder + "/X0:0", ""},
        {folder + "/X1:0", folder + "/X1: " + std::strerror(ECONNREFUSED)},
        {"localhost", "the name is not of the form host:number"},
        {":x", "the name is not of the form host:number"},
        {":1x", "the name is not of the form host:number"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const DisplayTried tried = ProbeX11Display(c.display);
        EXPECT_EQ(tried.name, c.display);
        EXPECT_EQ(tried.reason, c.reason) << c.display;
    }
    // A TCP display on the loopback: no X server takes connections on port 6000 + 59000.
    EXPECT_EQ(ProbeX11Display("127.0.0.1:59000").reason,
              "127.0.0.1 port 65000: " + std::string(std::strerror(ECONNREFUSED)));
}

} // namespace
