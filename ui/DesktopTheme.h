#pragma once

// Reads the desktop's theme where the desktop publishes it and follows its changes, handing back
// the look it asks for; applying the look is Colours' job. The sources, the first that says a
// thing winning, field by field (a theme's name, a preference for dark, the high-contrast switch):
//   1. GTK_THEME ("Name" or "Name:variant"): as in GTK, it fixes the theme for this program
//      alone, and nothing else is read or followed.
//   2. The XSETTINGS manager on Qt's X connection (X11 only), followed live: on an X11 desktop
//      it is what GTK programs follow, also where a portal reports only GLib's defaults.
//   3. The XDG desktop portal's Settings on the session bus, followed live through
//      SettingChanged: the one source on Wayland, and the only one that carries color-scheme
//      and the accessibility switch high-contrast.
//   4. GTK's settings.ini, the user's over the system's, read at start as GTK reads it.
// Light where none says anything. A missing bus or portal, or a malformed answer, leaves what
// the others say; the portal's answers are awaited for kPortalStartWaitMs at most at start, and
// a later answer is taken as a change.

#include "ui/ThemeSettings.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class QDBusVariant;

namespace tallywick {

inline constexpr int kPortalStartWaitMs = 250;

// Where the desktop's theme is read.
struct ThemeSources {
    QByteArray gtkTheme;                // GTK_THEME's value
    QStringList settingsFiles;          // GTK's settings.ini files, the one that wins first
    std::optional<QDBusConnection> bus; // the session bus, when there is one
    bool xsettings = true;              // the XSETTINGS manager, when Qt has an X connection
};

// The desktop's own: the environment, the XDG configuration folders and the session bus. A bus
// is only looked for where one has been set up, so that none is started for the program.
ThemeSources DesktopSources();

class DesktopTheme final : public QObject {
    Q_OBJECT

public:
    // Reads every source now.
    explicit DesktopTheme(ThemeSources sources, QObject* parent = nullptr);
    ~DesktopTheme() override;
    DesktopTheme(const DesktopTheme&) = delete;
    DesktopTheme& operator=(const DesktopTheme&) = delete;

    Look look() const { return look_; }

signals:
    // The look the desktop asks for now, after a change of any source.
    void lookChanged(tallywick::Look look);

private slots:
    void OnSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    class XSettingsWatch;

    void ReadPortal(const QDBusConnection& bus);
    void AskPortalLater(const QDBusConnection& bus, const QString& nameSpace, const QString& key);
    void SetXSettings(const ThemeHints& hints);
    void Recompute();

    std::optional<ThemeHints> fixed_; // from GTK_THEME
    ThemeHints xsettings_;
    ThemeHints portal_;
    ThemeHints settingsIni_;
    Look look_ = Look::Light;
    std::unique_ptr<XSettingsWatch> xsettingsWatch_;
};

} // namespace tallywick
