/*
 * Checks PlatformFor, which picks a Qt platform from the desktop's settings: each case copies one
 * baseline and changes one thing. Only one setting expects "xcb;wayland": GNOME, named whole as
 * one colon-separated entry in any letter case, with both a Wayland and an X11 display, no
 * platform set by the user, and Qt below 6.8. Every other case expects an empty string.
 */
#include "ui/PlatformChoice.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tallywick::PlatformFor;
using tallywick::PlatformSetting;

TEST(PlatformChoice, GnomeOnWaylandUnderAQtBefore68TakesXwaylandAndNothingElseDoes) {
    // The baseline: no platform chosen by the user, GNOME as the desktop, a Wayland and an X11
    // display, and Qt 6.4.
    const PlatformSetting gnome{"", "GNOME", "wayland-0", ":0", 6, 4};
    const std::string x11 = "xcb;wayland";
    struct Case {
        const char* what;
        PlatformSetting setting;
        std::string platform;
    };
    // Copies the baseline and applies one change to the copy, so each case differs from it only
    // where its lambda says.
    auto with = [&](auto change) {
        PlatformSetting setting = gnome;
        change(setting);
        return setting;
    };
    const std::vector<Case> cases{
        {"GNOME on Wayland with Xwayland", gnome, x11},
        {"Ubuntu's GNOME", with([](auto& s) { s.currentDesktop = "ubuntu:GNOME"; }), x11},
        {"GNOME Classic", with([](auto& s) { s.currentDesktop = "GNOME-Classic:GNOME"; }), x11},
        {"lower case", with([](auto& s) { s.currentDesktop = "gnome"; }), x11},
        {"Qt 6.7", with([](auto& s) { s.qtMinor = 7; }), x11},
        {"Qt 5.15", with([](auto& s) { (s.qtMajor = 5), (s.qtMinor = 15); }), x11},
        {"the user's platform wins", with([](auto& s) { s.qtPlatform = "wayland"; }), ""},
        {"the user's xcb wins too", with([](auto& s) { s.qtPlatform = "xcb"; }), ""},
        {"Qt 6.8 draws GNOME's title bar", with([](auto& s) { s.qtMinor = 8; }), ""},
        {"Qt 7", with([](auto& s) { (s.qtMajor = 7), (s.qtMinor = 0); }), ""},
        {"no Xwayland", with([](auto& s) { s.x11Display = ""; }), ""},
        {"GNOME on X11", with([](auto& s) { s.waylandDisplay = ""; }), ""},
        {"sway", with([](auto& s) { s.currentDesktop = "sway"; }), ""},
        {"KDE", with([](auto& s) { s.currentDesktop = "KDE"; }), ""},
        {"a name that holds GNOME", with([](auto& s) { s.currentDesktop = "GNOMEish"; }), ""},
        {"no desktop named", with([](auto& s) { s.currentDesktop = ""; }), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlatformFor(c.setting), c.platform) << c.what;
    }
}

} // namespace
