#pragma once

// What the desktop's sources say of its theme, each read from its own bytes, and the look that
// follows from them. Nothing here reads a file, a bus or the X server: DesktopTheme does.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <initializer_list>
#include <optional>

namespace tallywick {

// The four looks the windows are drawn in.
enum class Look { Light, Dark, HighContrast, HighContrastInverse };

// What one source says of the desktop's theme; what it does not say stays empty.
struct ThemeHints {
    std::optional<QString> themeName; // GTK's theme: "Adwaita", "Adwaita-dark", "HighContrast"
    std::optional<bool> dark;         // a dark variant asked for, or a preference for dark
    std::optional<bool> highContrast; // the desktop's accessibility switch

    bool operator==(const ThemeHints&) const = default;
};

// Field by field, the first hints that say something win.
ThemeHints FirstSaid(std::initializer_list<ThemeHints> byPrecedence);

// The look that hints ask for. GTK's theme HighContrastInverse is the dark variant of
// HighContrast, and the accessibility switch gives HighContrast in the theme's shade; a theme
// whose name ends in "-dark" (Adwaita-dark) or a preference for dark gives the dark look.
Look LookOf(const ThemeHints& hints);

// GTK_THEME, "Name" or "Name:variant" (HighContrast:dark). GTK takes it over every other
// source and ignores the desktop's preference for dark, so it says whether dark either way.
ThemeHints HintsOfGtkThemeVariable(QStringView value);

// The settings property of an XSETTINGS manager: Net/ThemeName and
// Gtk/ApplicationPreferDarkTheme. A property that is malformed anywhere says nothing: any X
// client may write it. A preference of 0 leaves the shade to the other sources, as GNOME's
// manager never writes one.
ThemeHints HintsOfXSettings(const QByteArray& property);

// GTK's settings.ini: gtk-theme-name and gtk-application-prefer-dark-theme in its [Settings]
// group, read as GLib reads a key file: the last of a key wins, values are taken as written.
ThemeHints HintsOfSettingsIni(const QByteArray& text);

// The XDG desktop portal's settings that the hints come from.
inline constexpr char kAppearanceNamespace[] = "org.freedesktop.appearance";
inline constexpr char kColorSchemeKey[] = "color-scheme";
inline constexpr char kInterfaceNamespace[] = "org.gnome.desktop.interface";
inline constexpr char kGtkThemeKey[] = "gtk-theme";
inline constexpr char kA11yNamespace[] = "org.gnome.desktop.a11y.interface";
inline constexpr char kHighContrastKey[] = "high-contrast";

// Sets the field of hints that one of the portal's settings speaks for, from the value of its
// Read (a variant in a variant), its ReadOne or its SettingChanged: color-scheme is 1 for dark
// and 2 for light (0, no preference, says nothing); gtk-theme a string; high-contrast a boolean.
// A value of another type or out of range leaves the field empty; other settings change nothing.
void SetPortalSetting(ThemeHints& hints, QStringView nameSpace, QStringView key,
                      const QVariant& value);

} // namespace tallywick
