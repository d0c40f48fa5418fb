/*
 * Turns what went wrong at start-up into the single line the program prints. StartFailureMessage
 * reads Qt's logged messages with two patterns, one for a missing platform plugin and one for a
 * plugin that could not be loaded. It checks the cases in a fixed order: a missing plugin, then a
 * plugin that would not load while no display message appeared, then no display set at all, and
 * last the displays that were tried. The plugin-to-package table adds a package hint, and the
 * display-system table links each system to its plugins and to its field in DisplaysTried. The
 * other functions build the messages for no screen, a bad scale factor and a low colour depth.
 */
#include "ui/StartFailure.h"

#include "ui/InstallSettings.h"

#include <QByteArray>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace tallywick {
namespace {

struct PluginPackage {
    std::string_view plugin;
    std::string_view package;
};

// Both Wayland plugin names map to the same package, so either one gets the same hint.
constexpr std::array<PluginPackage, 3> kPluginPackages{{
    {"xcb", install::kX11PluginPackage},
    {"wayland", install::kWaylandPluginPackage},
    {"wayland-egl", install::kWaylandPluginPackage},
}};

// What the platform plugins log when the plugin works but no display answers.
const std::array<QString, 2> kNoDisplay{
    QStringLiteral("could not connect to display"), // xcb
    QStringLiteral("Failed to create wl_display"),  // wayland
};

// The display systems, each with the plugins that connect to it and where the environment names
// it, in the order Qt tries them on a Wayland desktop.
struct DisplaySystem {
    std::string_view name;
    std::string_view variable;
    // X11 has one plugin, listed twice to fill the two slots; since the lookup uses any_of, the
    // duplicate changes nothing.
    std::array<std::string_view, 2> plugins;
    // A pointer to the DisplaysTried field for this system, read as displays.*system->tried.
    DisplayTried DisplaysTried::*tried;
};
constexpr std::array<DisplaySystem, 2> kDisplaySystems{{
    {"Wayland", "WAYLAND_DISPLAY", {"wayland", "wayland-egl"}, &DisplaysTried::wayland},
    {"X11", "DISPLAY", {"xcb", "xcb"}, &DisplaysTried::x11},
}};

// One display that could not be opened, in words.
std::string DisplayFailure(const DisplaySystem& system, const DisplayTried& tried) {
    const std::string named = "the " + std::string(system.name) + " display \"" + tried.name + "\"";
    // An empty name means the variable was unset, giving for example "no Wayland display is set
    // (WAYLAND_DISPLAY)"; the named text built above is then unused.
    if (tried.name.empty()) {
        return "no " + std::string(system.name) + " display is set (" +
               std::string(system.variable) + ")";
    }
    // A display that is named but has no reason gets the wording that it takes connections but
    // refused this one.
    if (tried.reason.empty()) {
        return named + " takes connections but did not accept this program's";
    }
    return named + " cannot be reached: " + tried.reason;
}

// Returns, for example, " (install the Debian package P)" for a plugin in kPluginPackages, and an
// empty string for any other plugin, so the caller can append it unconditionally.
std::string PackageHint(const QString& plugin, std::string_view verb) {
    for (const PluginPackage& entry : kPluginPackages) {
        if (plugin.toStdString() == entry.plugin) {
            return " (" + std::string(verb) + " the Debian package " + std::string(entry.package) +
                   ")";
        }
    }
    return {};
}

// Whether a message that matches the pattern names the plugin.
bool Names(const QStringList& messages, const QRegularExpression& pattern,
           std::string_view plugin) {
    return std::any_of(messages.begin(), messages.end(), [&](const QString& message) {
        const QRegularExpressionMatch match = pattern.match(message);
        return match.hasMatch() && match.captured(1).toStdString() == plugin;
    });
}

// The plugin named by the first message that matches the pattern, or the empty string.
QString PluginIn(const QStringList& messages, const QRegularExpression& pattern) {
    for (const QString& message : messages) {
        const QRegularExpressionMatch match = pattern.match(message);
        if (match.hasMatch()) {
            return match.captured(1);
        }
    }
    return {};
}

} // namespace

std::string StartFailureMessage(const QStringList& qtMessages, const DisplaysTried& displays) {
    static const QRegularExpression missing(
        QStringLiteral(R"re(Could not find the Qt platform plugin "([^"]*)")re"));
    static const QRegularExpression unloadable(
        QStringLiteral(R"re(Could not load the Qt platform plugin "([^"]*)")re"));
    const std::string cannotOpen = "tallywick: the calculator cannot open its window: ";

    // A plugin that is not installed is reported first, whatever else was logged.
    if (const QString plugin = PluginIn(qtMessages, missing); !plugin.isEmpty()) {
        return cannotOpen + "Qt's platform plugin \"" + plugin.toStdString() +
               "\" is not installed" + PackageHint(plugin, "install") + ".";
    }
    const bool noDisplay =
        std::any_of(kNoDisplay.begin(), kNoDisplay.end(), [&](const QString& sign) {
            return std::any_of(qtMessages.begin(), qtMessages.end(),
                               [&](const QString& message) { return message.contains(sign); });
        });
    // When a no-display message was logged, the load failure comes from the display and not the
    // plugin, so the code falls through to the display report.
    if (const QString plugin = PluginIn(qtMessages, unloadable); !plugin.isEmpty() && !noDisplay) {
        return cannotOpen + "Qt's platform plugin \"" + plugin.toStdString() +
               "\" was found but could not be loaded" + PackageHint(plugin, "reinstall") +
               "; QT_DEBUG_PLUGINS=1 shows why.";
    }
    // With neither variable set, the start was outside a graphical session.
    if (displays.wayland.name.empty() && displays.x11.name.empty()) {
        return "tallywick: no display is available, so the calculator cannot open its window; "
               "start it from a graphical session.";
    }
    // The displays of the plugins that Qt tried; when its messages name none, those that are set.
    std::vector<const DisplaySystem*> tried;
    // The systems whose plugins appear in a could-not-load message, in table order, so Wayland
    // comes before X11.
    for (const DisplaySystem& system : kDisplaySystems) {
        if (std::any_of(system.plugins.begin(), system.plugins.end(), [&](std::string_view name) {
                return Names(qtMessages, unloadable, name);
            })) {
            tried.push_back(&system);
        }
    }
    // If no message names a plugin, the report falls back to each system whose display is set; the
    // check above ensures at least one is.
    if (tried.empty()) {
        for (const DisplaySystem& system : kDisplaySystems) {
            if (!(displays.*system.tried).name.empty()) {
                tried.push_back(&system);
            }
        }
    }
    std::string message = cannotOpen;
    for (const DisplaySystem* system : tried) {
        // Pointers are unique in tried, so only the first entry gets no "; " separator, as in
        // "...: the Wayland display "w" cannot be reached: r; no X11 display is set (DISPLAY)."
        message += (system == tried.front() ? "" : "; ") +
                   DisplayFailure(*system, displays.*system->tried);
    }
    return message + ".";
}

std::string NoScreenMessage(const QString& platform) {
    return "tallywick: the calculator cannot open its window: Qt's platform \"" +
           platform.toStdString() + "\" found no screen to show it on.";
}

std::string ScaleFactorMessage(const QByteArray& setting) {
    bool number = false;
    const double factor = setting.toDouble(&number);
    // Qt leaves a setting that is no number aside, and takes any number as it is.
    if (!number || (std::isfinite(factor) && factor > 0 && factor <= kLargestScaleFactor)) {
        return {};
    }
    return "tallywick: QT_SCALE_FACTOR=" + setting.toStdString() +
           " gives no window to open: the scale factor must be above 0 and at most " +
           std::to_string(static_cast<int>(kLargestScaleFactor)) + ".";
}

std::string LowColourDepthMessage(int depth) {
    return "tallywick: the screen's colour depth of " + std::to_string(depth) +
           " bits is too low; the calculator needs at least " + std::to_string(kLeastColourDepth) +
           " bits a pixel.";
}

} // namespace tallywick
