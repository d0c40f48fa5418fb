#include "ui/StartFailure.h"

#include "ui/InstallSettings.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace tallywick {
namespace {

struct PluginPackage {
    std::string_view plugin;
    std::string_view package;
};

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

std::string PackageHint(const QString& plugin, std::string_view verb) {
    for (const PluginPackage& entry : kPluginPackages) {
        if (plugin.toStdString() == entry.plugin) {
            return " (" + std::string(verb) + " the Debian package " + std::string(entry.package) +
                   ")";
        }
    }
    return {};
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

std::string StartFailureMessage(const QStringList& qtMessages) {
    static const QRegularExpression missing(
        QStringLiteral(R"re(Could not find the Qt platform plugin "([^"]*)")re"));
    static const QRegularExpression unloadable(
        QStringLiteral(R"re(Could not load the Qt platform plugin "([^"]*)")re"));
    const std::string cannotOpen = "tallywick: the calculator cannot open its window: ";

    if (const QString plugin = PluginIn(qtMessages, missing); !plugin.isEmpty()) {
        return cannotOpen + "Qt's platform plugin \"" + plugin.toStdString() +
               "\" is not installed" + PackageHint(plugin, "install") + ".";
    }
    const bool noDisplay =
        std::any_of(kNoDisplay.begin(), kNoDisplay.end(), [&](const QString& sign) {
            return std::any_of(qtMessages.begin(), qtMessages.end(),
                               [&](const QString& message) { return message.contains(sign); });
        });
    if (const QString plugin = PluginIn(qtMessages, unloadable); !plugin.isEmpty() && !noDisplay) {
        return cannotOpen + "Qt's platform plugin \"" + plugin.toStdString() +
               "\" was found but could not be loaded" + PackageHint(plugin, "reinstall") +
               "; QT_DEBUG_PLUGINS=1 shows why.";
    }
    return "tallywick: no display is available, so the calculator cannot open its window; "
           "start it from a graphical session.";
}

std::string LowColourDepthMessage(int depth) {
    return "tallywick: the screen's colour depth of " + std::to_string(depth) +
           " bits is too low; the calculator needs at least " + std::to_string(kLeastColourDepth) +
           " bits a pixel.";
}

} // namespace tallywick
