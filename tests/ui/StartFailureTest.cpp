#include "ui/StartFailure.h"

#include "ui/InstallSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tallywick::StartFailureMessage;

const std::string kNoDisplay = "tallywick: no display is available, so the calculator cannot open "
                               "its window; start it from a graphical session.";
const std::string kCannotOpen = "tallywick: the calculator cannot open its window: ";

struct Case {
    const char* what;
    QStringList logged; // as Qt 6.4 logs them on the way to its fatal message
    std::string said;
};

TEST(StartFailure, NamesTheMissingPluginAndItsPackageOrSaysThereIsNoDisplay) {
    const std::string x11 = tallywick::install::kX11PluginPackage;
    const std::vector<Case> cases{
        {"no display for the X11 plugin",
         {"qt.qpa.xcb: could not connect to display ",
          R"(qt.qpa.plugin: Could not load the Qt platform plugin "xcb" in "" even though it was found.)"},
         kNoDisplay},
        {"no compositor for the Wayland plugin",
         {"Failed to create wl_display (No such file or directory)",
          R"(qt.qpa.plugin: Could not load the Qt platform plugin "wayland" in "" even though it was found.)"},
         kNoDisplay},
        {"nothing logged", {}, kNoDisplay},
        {"Wayland forced without its plugin",
         {R"(qt.qpa.plugin: Could not find the Qt platform plugin "wayland" in "")"},
         kCannotOpen + R"(Qt's platform plugin "wayland" is not installed )"
                       "(install the Debian package qt6-wayland)."},
        {"the X11 plugin gone",
         {R"(qt.qpa.plugin: Could not find the Qt platform plugin "xcb" in "")"},
         kCannotOpen +
             R"(Qt's platform plugin "xcb" is not installed (install the Debian package )" + x11 +
             ")."},
        {"the X11 plugin there but broken",
         {R"(qt.qpa.plugin: Could not load the Qt platform plugin "xcb" in "" even though it was found.)"},
         kCannotOpen +
             R"(Qt's platform plugin "xcb" was found but could not be loaded )"
             "(reinstall the Debian package " +
             x11 + "); QT_DEBUG_PLUGINS=1 shows why."},
        {"a plugin of no known package",
         {R"(qt.qpa.plugin: Could not find the Qt platform plugin "nosuch" in "")"},
         kCannotOpen + R"(Qt's platform plugin "nosuch" is not installed.)"},
        {"a missing plugin beside a display that did not answer",
         {R"(qt.qpa.plugin: Could not find the Qt platform plugin "wayland" in "")",
          "qt.qpa.xcb: could not connect to display ",
          R"(qt.qpa.plugin: Could not load the Qt platform plugin "xcb" in "" even though it was found.)"},
         kCannotOpen + R"(Qt's platform plugin "wayland" is not installed )"
                       "(install the Debian package qt6-wayland)."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartFailureMessage(c.logged), c.said) << c.what;
    }
}

} // namespace
