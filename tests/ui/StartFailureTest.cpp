/*
 * Checks the messages printed when the window cannot open. StartFailureMessage reads the lines Qt
 * logged on the way to its fatal platform-plugin error, together with the displays that were set,
 * and yields one sentence. ScaleFactorMessage screens a QT_SCALE_FACTOR setting, and
 * NoScreenMessage names a platform that has no screen. Each table compares whole sentences, so any
 * change of wording must be made in the cases too. The cases fix an order: a plugin that is not
 * installed is named first, then displays that cannot be reached; without either, the message says
 * there is no display.
 */
#include "ui/StartFailure.h"

#include "ui/InstallSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tallywick::DisplaysTried;
using tallywick::StartFailureMessage;

const std::string kNoDisplay = "tallywick: no display is available, so the calculator cannot open "
                               "its window; start it from a graphical session.";
const std::string kCannotOpen = "tallywick: the calculator cannot open its window: ";

// One row holds the logged lines in the order Qt logs them, the exact sentence expected, and the
// displays that were set. The first test's rows leave the displays empty, so there a failed
// connection reads as no display at all.
struct Case {
    const char* what;
    QStringList logged; // as Qt 6.4 logs them on the way to its fatal message
    std::string said;
    DisplaysTried displays{}; // none set unless a case says so
};

// Qt logs this line both when its X11 plugin cannot connect and when the plugin is broken. The
// cases show that a preceding "could not connect to display" line decides between the two
// messages.
const QString kX11Unloadable =
    R"(qt.qpa.plugin: Could not load the Qt platform plugin "xcb" in "" even though it was found.)";
const QString kWaylandUnloadable =
    R"(qt.qpa.plugin: Could not load the Qt platform plugin "wayland" in "" even though it was found.)";

TEST(StartFailure, NamesTheMissingPluginAndItsPackageOrSaysThereIsNoDisplay) {
    // The X11 package name comes from the install settings, so these rows follow whatever package
    // they name; the Wayland package is written out in the rows.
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
        EXPECT_EQ(StartFailureMessage(c.logged, c.displays), c.said) << c.what;
    }
}

// A display that is set but cannot be reached is named, with the system's reason, and only the
// displays of the plugins that Qt tried.
TEST(StartFailure, NamesEachDisplayTriedAndWhyItCannotBeReached) {
    // Each half pairs a display's name with the system's reason for not reaching it. Later rows
    // take one half of this pair where only one display is set.
    const DisplaysTried deadBoth{{"wayland-9", "/run/user/0/wayland-9: Connection refused"},
                                 {":77", "/tmp/.X11-unix/X77: No such file or directory"}};
    const std::string wayland = R"(the Wayland display "wayland-9" cannot be reached: )"
                                "/run/user/0/wayland-9: Connection refused";
    const std::string x11 =
        R"(the X11 display ":77" cannot be reached: /tmp/.X11-unix/X77: No such file or directory)";
    // The rows show the rules. Only the displays of plugins that Qt logged as tried are named,
    // Wayland before X11, joined by a semicolon. The EGL variant of the Wayland plugin counts as
    // Wayland. An X11 plugin tried with no display set says DISPLAY is unset. An empty reason
    // means the server answered but refused the program. With nothing logged, the displays that
    // are set are named.
    const std::vector<Case> cases{
        {"both tried, both dead",
         {"Failed to create wl_display (No such file or directory)", kWaylandUnloadable,
          "qt.qpa.xcb: could not connect to display :77", kX11Unloadable},
         kCannotOpen + wayland + "; " + x11 + ".",
         deadBoth},
        {"only the X11 plugin tried (QT_QPA_PLATFORM=xcb) beside a Wayland display",
         {"qt.qpa.xcb: could not connect to display :77", kX11Unloadable},
         kCannotOpen + x11 + ".",
         deadBoth},
        {"only Wayland set: X11 tried without a display",
         {"Failed to create wl_display (Connection refused)", kWaylandUnloadable,
          "qt.qpa.xcb: could not connect to display ", kX11Unloadable},
         kCannotOpen + wayland + "; no X11 display is set (DISPLAY).",
         {deadBoth.wayland, {}}},
        {"the X11 server answers but refuses the program",
         {"qt.qpa.xcb: could not connect to display :0", kX11Unloadable},
         kCannotOpen + R"(the X11 display ":0" takes connections but did not accept this )"
                       "program's.",
         {{}, {":0", ""}}},
        {"Qt named no plugin: the displays that are set",
         {},
         kCannotOpen + x11 + ".",
         {{}, deadBoth.x11}},
        {"the Wayland plugin of EGL tried",
         {"Failed to create wl_display (Connection refused)",
          R"(qt.qpa.plugin: Could not load the Qt platform plugin "wayland-egl" in "" even )"
          "though it was found."},
         kCannotOpen + wayland + ".",
         deadBoth},
        {"a missing plugin still comes first",
         {R"(qt.qpa.plugin: Could not find the Qt platform plugin "wayland" in "")",
          kX11Unloadable},
         kCannotOpen + R"(Qt's platform plugin "wayland" is not installed )"
                       "(install the Debian package qt6-wayland).",
         deadBoth},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartFailureMessage(c.logged, c.displays), c.said) << c.what;
    }
}

// A scale factor that gives no window stops the start; any other setting is Qt's to take.
TEST(StartFailure, RefusesAScaleFactorThatGivesNoWindow) {
    const std::string refused = " gives no window to open: the scale factor must be above 0 and "
                                "at most 16.";
    // Refused: zero and minus zero, negatives, not-a-number, either infinity, and anything above
    // 16, whether slightly (16.01) or far (1e308).
    for (const char* setting : {"0", "-1", "nan", "inf", "-inf", "1e308", "16.01", "-0"}) {
        EXPECT_EQ(tallywick::ScaleFactorMessage(setting),
                  "tallywick: QT_SCALE_FACTOR=" + std::string(setting) + refused)
            << setting;
    }
    // These give an empty message: an unset value, values in range up to 16 itself, and text that
    // is not a plain number, such as abc or 2 with a trailing blank, which is left to Qt.
    for (const char* setting : {"", "1", "1.5", "2", "16", "0.25", "abc", "2 "}) {
        EXPECT_EQ(tallywick::ScaleFactorMessage(setting), "") << setting;
    }
}

// The platform's name is quoted in the sentence as given.
TEST(StartFailure, NamesThePlatformThatFoundNoScreen) {
    EXPECT_EQ(tallywick::NoScreenMessage("linuxfb"),
              R"(tallywick: the calculator cannot open its window: Qt's platform "linuxfb" )"
              "found no screen to show it on.");
}

} // namespace
