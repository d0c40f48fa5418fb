// What each of the desktop's sources says of its theme, read from its own bytes, and the look
// that the sources together ask for.
#include "ui/ThemeSettings.h"

#include <QDBusVariant>
#include <QList>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <ostream>

namespace tallywick {

// GoogleTest finds PrintTo by argument-dependent lookup, so it sits in the hints' own namespace
// rather than the anonymous one. A field that holds nothing prints as a dash, which tells an empty
// field from a false one in a failure.
void PrintTo(const ThemeHints& hints, std::ostream* out) {
    *out << "{name " << (hints.themeName ? hints.themeName->toStdString() : "-") << ", dark "
         << (hints.dark ? (*hints.dark ? "yes" : "no") : "-") << ", high contrast "
         << (hints.highContrast ? (*hints.highContrast ? "yes" : "no") : "-") << "}";
}

namespace {

// Each of these three helpers sets one field and leaves the other two empty.
ThemeHints Named(const char* name) {
    return {.themeName = QString::fromUtf8(name), .dark = {}, .highContrast = {}};
}
ThemeHints Dark(bool dark) {
    return {.themeName = {}, .dark = dark, .highContrast = {}};
}
ThemeHints HighContrast(bool on) {
    return {.themeName = {}, .dark = {}, .highContrast = on};
}

// An XSETTINGS property as a manager writes it, in either byte order: an integer and a colour
// setting, then the given ones, the count saying how many settings follow the header.
struct XSetting {
    int type; // 0 integer, 1 string, 2 colour
    QByteArray name;
    QByteArray text;
    quint32 integer = 0;
};
// Builds a property byte by byte: a 12-byte header (byte order, three unused bytes, serial,
// count), then two fixed settings, then the given ones. Passing count lets a case claim more or
// fewer settings than are written; by default it is 2 plus the number given.
QByteArray XSettings(bool bigEndian, const QList<XSetting>& settings,
                     std::optional<quint32> count = std::nullopt) {
    QByteArray out;
    // Writes value in the given number of bytes, most significant first when bigEndian: 0x0102
    // over two bytes is 01 02 that way and 02 01 the other way.
    const auto card = [&](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
            out.append(static_cast<char>((value >> shift) & 0xff));
        }
    };
    // Pads to a multiple of four: a 13-byte name such as Net/ThemeName gets 3 zero bytes, and a
    // 12-byte one gets none, since (4 - 0) % 4 is 0.
    const auto padded = [&](const QByteArray& bytes) {
        out.append(bytes);
        out.append(QByteArray((4 - bytes.size() % 4) % 4, '\0'));
    };
    // Each setting's header: its type, an unused byte, the name's length in two bytes, the padded
    // name, and a four-byte serial.
    const auto header = [&](int type, const QByteArray& name) {
        card(static_cast<quint32>(type), 1);
        card(0, 1);
        card(static_cast<quint32>(name.size()), 2);
        padded(name);
        card(7, 4); // last-change serial
    };
    card(bigEndian ? 1 : 0, 1);
    card(0, 3);
    card(42, 4); // serial
    card(count.value_or(static_cast<quint32>(2 + settings.size())), 4);
    // The two fixed settings come before any given one, so the parser must step over an integer
    // and an eight-byte colour value to reach the theme's name.
    header(0, "Xft/DPI");
    card(98304, 4);
    header(2, "Gtk/Colour");
    card(0xffff, 4);
    card(0x8000, 4);
    for (const XSetting& setting : settings) {
        header(setting.type, setting.name);
        // Only strings carry a length and padded text. Every other type, including the unknown
        // type 3 of one case, is followed by one four-byte value.
        if (setting.type == 1) {
            card(static_cast<quint32>(setting.text.size()), 4);
            padded(setting.text);
        } else {
            card(setting.integer, 4);
        }
    }
    return out;
}

const XSetting kHighContrastName{1, "Net/ThemeName", "HighContrast"};
const XSetting kIconTheme{1, "Net/IconThemeName", "Adwaita"};
// An integer setting whose value 1 says dark is preferred.
const XSetting kPrefersDark{0, "Gtk/ApplicationPreferDarkTheme", {}, 1};

struct XSettingsCase {
    const char* what;
    QByteArray property;
    ThemeHints hints;
};

class XSettingsTest : public testing::TestWithParam<XSettingsCase> {};

TEST_P(XSettingsTest, SaysWhatThePropertyHolds) {
    EXPECT_EQ(HintsOfXSettings(GetParam().property), GetParam().hints) << GetParam().what;
}

// Little-endian, with the icon theme first and HighContrast as the last setting. Cases below cut
// bytes off its end: first(10) stops inside the 12-byte header's count, and chopped(6) stops
// inside the 12-byte theme name.
const QByteArray kNamed = XSettings(false, {kIconTheme, kHighContrastName});

// The cases expect all or nothing. A property cut short, a count larger than the settings present,
// a length past the end or a setting of unknown type yields no hints at all, even where the
// theme's name was already read. A count of 3 over four settings leaves the name, written fourth,
// unread. The string-length case overwrites the four bytes 24 past the fixed part; these hold
// HighContrast's length field, after a header of 1 + 1 + 2 + 16 + 4 bytes.
INSTANTIATE_TEST_SUITE_P(
    Properties, XSettingsTest,
    testing::Values(
        XSettingsCase{"least significant byte first", kNamed, Named("HighContrast")},
        XSettingsCase{"most significant byte first",
                      XSettings(true, {kIconTheme, kHighContrastName}), Named("HighContrast")},
        XSettingsCase{"a name of four bytes, no padding",
                      XSettings(false, {{1, "Net/ThemeName", "Abcd"}}), Named("Abcd")},
        XSettingsCase{"no theme named", XSettings(false, {kIconTheme}), {}},
        XSettingsCase{"a preference for dark beside the name",
                      XSettings(true, {kPrefersDark, {1, "Net/ThemeName", "Adwaita"}}),
                      {.themeName = "Adwaita", .dark = true, .highContrast = {}}},
        XSettingsCase{"no preference for dark leaves the shade to the others",
                      XSettings(false, {{0, "Gtk/ApplicationPreferDarkTheme", {}, 0}}),
                      {}},
        XSettingsCase{
            "an empty theme name names none", XSettings(false, {{1, "Net/ThemeName", ""}}), {}},
        XSettingsCase{"the theme's name as an integer is no name",
                      XSettings(false, {{0, "Net/ThemeName", {}, 5}}),
                      {}},
        XSettingsCase{"empty", QByteArray(), {}},
        XSettingsCase{"the header alone, cut short in the count", kNamed.first(10), {}},
        // Former faults: each of these once passed every test.
        XSettingsCase{"cut short in the theme's name", kNamed.chopped(6), {}},
        XSettingsCase{"cut short inside the padding of the theme's name",
                      XSettings(false, {{1, "Net/ThemeName", "Adwaita"}}).chopped(1),
                      {}},
        XSettingsCase{"a setting past the count is not read",
                      XSettings(false, {kIconTheme, kHighContrastName}, 3),
                      {}},
        XSettingsCase{"malformed after the name says nothing at all",
                      XSettings(false, {kHighContrastName}, 4) + QByteArray("\1\0\xff\xff", 4),
                      {}},
        XSettingsCase{"a count far beyond the property",
                      XSettings(false, {kHighContrastName}, 0xffffffffu),
                      {}},
        XSettingsCase{
            "a string longer than the property",
            XSettings(false, {kHighContrastName})
                .replace(XSettings(false, {}).size() + 24, 4, QByteArray("\xf0\xff\xff\x7f", 4)),
            {}},
        XSettingsCase{"a setting of an unknown kind",
                      XSettings(false, {{3, "Net/ThemeName", {}, 0}, kHighContrastName}),
                      {}}));

struct GtkThemeCase {
    const char* value;
    Look look;
};

class GtkThemeTest : public testing::TestWithParam<GtkThemeCase> {};

// GTK_THEME's value is a theme name, optionally followed by a colon and a variant, and LookOf
// turns the hints into a look. The cases show the name matched with its letter case (highcontrast
// is light). A dark variant or a -dark name makes the theme dark, a light or empty variant keeps
// the plain look, and an empty name with :dark still reads as dark.
TEST_P(GtkThemeTest, NameAndVariantGiveTheLook) {
    EXPECT_EQ(LookOf(HintsOfGtkThemeVariable(QString::fromUtf8(GetParam().value))), GetParam().look)
        << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, GtkThemeTest,
    testing::Values(GtkThemeCase{"Adwaita", Look::Light}, GtkThemeCase{"Adwaita:dark", Look::Dark},
                    GtkThemeCase{"Adwaita-dark", Look::Dark},
                    GtkThemeCase{"HighContrast", Look::HighContrast},
                    GtkThemeCase{"HighContrast:dark", Look::HighContrastInverse},
                    GtkThemeCase{"HighContrastInverse", Look::HighContrastInverse},
                    GtkThemeCase{"HighContrast:light", Look::HighContrast},
                    GtkThemeCase{"highcontrast", Look::Light}, GtkThemeCase{":dark", Look::Dark},
                    GtkThemeCase{"HighContrast:", Look::HighContrast}));

// GTK_THEME fixes the shade whether or not it names a variant.
TEST(GtkThemeVariable, SaysWhetherDarkEitherWay) {
    // Without a variant, the shade is said as false rather than left empty.
    EXPECT_EQ(HintsOfGtkThemeVariable(u"Adwaita").dark, false);
    EXPECT_EQ(HintsOfGtkThemeVariable(u"Adwaita:dark").dark, true);
}

struct SettingsIniCase {
    const char* what;
    const char* text;
    ThemeHints hints;
};

class SettingsIniTest : public testing::TestWithParam<SettingsIniCase> {};

// The rows show the rules of the parse. Only keys of a [Settings] group count, across every such
// group. Blanks and carriage returns around keys, values and lines are dropped, and the last value
// of a key wins. Lines starting with # and lines without = are skipped, and quotes stay part of
// the value. A boolean is read only from forms GLib knows, such as true, 1 and false. A file
// without a final newline still gives its last line.
TEST_P(SettingsIniTest, SaysWhatTheSettingsGroupHolds) {
    EXPECT_EQ(HintsOfSettingsIni(QByteArray(GetParam().text)), GetParam().hints) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsIniTest,
    testing::Values(
        SettingsIniCase{"a theme and a preference for dark",
                        "[Settings]\ngtk-theme-name=HighContrast\n"
                        "gtk-application-prefer-dark-theme=true\n",
                        {.themeName = "HighContrast", .dark = true, .highContrast = {}}},
        SettingsIniCase{"blanks around the key, the value and the line",
                        "  [Settings]  \r\n gtk-theme-name =  Adwaita-dark \r\n",
                        Named("Adwaita-dark")},
        SettingsIniCase{"the last of a key wins",
                        "[Settings]\ngtk-theme-name=Adwaita\ngtk-theme-name=HighContrast\n",
                        Named("HighContrast")},
        SettingsIniCase{"another group's keys are not GTK's",
                        "[Other]\ngtk-theme-name=HighContrast\n[Settings]\n",
                        {}},
        SettingsIniCase{"a group of the same name later on",
                        "[Settings]\ngtk-theme-name=Adwaita\n[Other]\nx=1\n[Settings]\n"
                        "gtk-application-prefer-dark-theme=1\n",
                        {.themeName = "Adwaita", .dark = true, .highContrast = {}}},
        SettingsIniCase{"a comment and a line without a value",
                        "[Settings]\n#gtk-theme-name=HighContrast\ngtk-theme-name\n",
                        {}},
        SettingsIniCase{"keys before any group", "gtk-theme-name=HighContrast\n", {}},
        SettingsIniCase{"a value in quotes is taken as written, as GLib does",
                        "[Settings]\ngtk-theme-name=\"HighContrast\"\n", Named("\"HighContrast\"")},
        SettingsIniCase{"a boolean GLib does not know says nothing",
                        "[Settings]\ngtk-application-prefer-dark-theme=yes\n",
                        {}},
        SettingsIniCase{"false is said", "[Settings]\ngtk-application-prefer-dark-theme=false",
                        Dark(false)},
        SettingsIniCase{"an empty file", "", {}}));

struct PortalCase {
    const char* what;
    const char* nameSpace;
    const char* key;
    QVariant value;
    ThemeHints hints;
};

// As Read answers: the value in a variant, inside the reply's own variant.
QVariant AsRead(const QVariant& value) {
    return QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(value))));
}
// As ReadOne and SettingChanged give it: the value in one variant.
QVariant AsSignalled(const QVariant& value) {
    return QVariant::fromValue(QDBusVariant(value));
}
// Wraps value in as many D-Bus variants as asked; five is more than either answer uses, and the
// case built with it expects nothing.
QVariant WrappedDeep(const QVariant& value, int wrappings) {
    QVariant wrapped = value;
    for (int i = 0; i < wrappings; ++i) {
        wrapped = QVariant::fromValue(QDBusVariant(wrapped));
    }
    return wrapped;
}

class PortalTest : public testing::TestWithParam<PortalCase> {};

// The value sets the field it speaks for, over what the hints held before.
TEST_P(PortalTest, ValueSetsItsField) {
    // Every field starts out said, so a row expecting an empty field shows that an unusable value
    // clears that field instead of leaving Before in place. Only the field of the row's own
    // namespace and key may change.
    const PortalCase& row = GetParam();
    ThemeHints hints{.themeName = "Before", .dark = false, .highContrast = false};
    SetPortalSetting(hints, QString::fromLatin1(row.nameSpace), QString::fromLatin1(row.key),
                     row.value);
    const auto is = [&](const char* nameSpace, const char* key) {
        return QByteArray(row.nameSpace) == nameSpace && QByteArray(row.key) == key;
    };
    ThemeHints expected{.themeName = "Before", .dark = false, .highContrast = false};
    if (is(kAppearanceNamespace, kColorSchemeKey)) {
        expected.dark = row.hints.dark;
    } else if (is(kInterfaceNamespace, kGtkThemeKey)) {
        expected.themeName = row.hints.themeName;
    } else if (is(kA11yNamespace, kHighContrastKey)) {
        expected.highContrast = row.hints.highContrast;
    }
    EXPECT_EQ(hints, expected) << row.what;
}

// The rows fix what each value may be. The colour scheme is read as an integer, signed or
// unsigned, under zero, one or two wrapping variants: 1 means dark and 2 light, while 0, other
// numbers and a 64-bit value whose low half is 1 say nothing. The theme is read only as a
// non-empty string, and the high-contrast switch only as a boolean. Other types and deeper
// wrapping say nothing, and a key outside the three leaves every field as it was.
INSTANTIATE_TEST_SUITE_P(
    Values, PortalTest,
    testing::Values(
        PortalCase{"prefer-dark, as Read gives it", kAppearanceNamespace, kColorSchemeKey,
                   AsRead(1u), Dark(true)},
        PortalCase{"prefer-light", kAppearanceNamespace, kColorSchemeKey, AsRead(2u), Dark(false)},
        PortalCase{
            "no preference says nothing", kAppearanceNamespace, kColorSchemeKey, AsRead(0u), {}},
        PortalCase{"a scheme out of range", kAppearanceNamespace, kColorSchemeKey, AsRead(3u), {}},
        PortalCase{"prefer-dark, as SettingChanged gives it", kAppearanceNamespace, kColorSchemeKey,
                   AsSignalled(1u), Dark(true)},
        PortalCase{"prefer-dark, unwrapped", kAppearanceNamespace, kColorSchemeKey, QVariant(1u),
                   Dark(true)},
        PortalCase{"prefer-dark as a signed integer", kAppearanceNamespace, kColorSchemeKey,
                   AsRead(1), Dark(true)},
        PortalCase{"a negative scheme", kAppearanceNamespace, kColorSchemeKey, AsRead(-1), {}},
        PortalCase{"a scheme as wide as 64 bits, out of range",
                   kAppearanceNamespace,
                   kColorSchemeKey,
                   AsRead(Q_UINT64_C(0x100000001)),
                   {}},
        PortalCase{"a scheme as text",
                   kAppearanceNamespace,
                   kColorSchemeKey,
                   AsRead(QStringLiteral("prefer-dark")),
                   {}},
        PortalCase{"a scheme as a floating-point number",
                   kAppearanceNamespace,
                   kColorSchemeKey,
                   AsRead(1.0),
                   {}},
        PortalCase{
            "a scheme as a boolean", kAppearanceNamespace, kColorSchemeKey, AsRead(true), {}},
        PortalCase{"wrapped more deeply than any answer",
                   kAppearanceNamespace,
                   kColorSchemeKey,
                   WrappedDeep(1u, 5),
                   {}},
        PortalCase{"an empty variant", kAppearanceNamespace, kColorSchemeKey, QVariant(), {}},
        PortalCase{"the theme", kInterfaceNamespace, kGtkThemeKey,
                   AsRead(QStringLiteral("HighContrastInverse")), Named("HighContrastInverse")},
        PortalCase{"the theme as bytes",
                   kInterfaceNamespace,
                   kGtkThemeKey,
                   AsRead(QByteArray("HighContrast")),
                   {}},
        PortalCase{"the theme as a list of strings",
                   kInterfaceNamespace,
                   kGtkThemeKey,
                   AsRead(QStringList{QStringLiteral("HighContrast")}),
                   {}},
        PortalCase{"an empty theme", kInterfaceNamespace, kGtkThemeKey, AsRead(QString()), {}},
        PortalCase{"the switch on", kA11yNamespace, kHighContrastKey, AsRead(true),
                   HighContrast(true)},
        PortalCase{"the switch off", kA11yNamespace, kHighContrastKey, AsSignalled(false),
                   HighContrast(false)},
        PortalCase{"the switch as an integer", kA11yNamespace, kHighContrastKey, AsRead(1), {}},
        PortalCase{"the switch as a map",
                   kA11yNamespace,
                   kHighContrastKey,
                   AsRead(QVariantMap{{QStringLiteral("on"), true}}),
                   {}},
        PortalCase{"another key of a known namespace",
                   kInterfaceNamespace,
                   "icon-theme",
                   AsRead(QStringLiteral("HighContrast")),
                   {}},
        PortalCase{"a known key in another namespace",
                   "org.example.interface",
                   kGtkThemeKey,
                   AsRead(QStringLiteral("HighContrast")),
                   {}}));

// An unknown setting leaves every field as it was, empty ones included.
TEST(PortalSetting, OtherSettingsChangeNothing) {
    // Starting from hints that hold nothing, a setting outside the three must not add anything
    // either.
    ThemeHints hints;
    SetPortalSetting(hints, u"org.freedesktop.appearance", u"accent-color", AsRead(1u));
    EXPECT_EQ(hints, ThemeHints{});
}

struct LookCase {
    const char* what;
    ThemeHints hints;
    Look look;
};

class LookOfTest : public testing::TestWithParam<LookCase> {};

// The rows show LookOf's order. A high-contrast switch that is on, or a theme named HighContrast
// or HighContrastInverse (matched whole), gives a high-contrast look. That look is inverse when
// the theme is the inverse one or dark is preferred. A switch that is off does not undo a
// high-contrast theme, and a light preference does not undo the inverse one. Otherwise a name
// ending in -dark in either case, or a dark preference, gives dark, and anything else gives light.
TEST_P(LookOfTest, HintsGiveTheLook) {
    EXPECT_EQ(LookOf(GetParam().hints), GetParam().look) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Hints, LookOfTest,
    testing::Values(
        LookCase{"nothing said", {}, Look::Light},
        LookCase{"Adwaita", Named("Adwaita"), Look::Light},
        LookCase{"Adwaita-dark", Named("Adwaita-dark"), Look::Dark},
        LookCase{"another theme's dark variant", Named("Materia-Dark"), Look::Dark},
        LookCase{"prefer-dark alone", Dark(true), Look::Dark},
        LookCase{"HighContrast", Named("HighContrast"), Look::HighContrast},
        LookCase{"HighContrastInverse", Named("HighContrastInverse"), Look::HighContrastInverse},
        LookCase{"HighContrastInverse, preferring light",
                 {.themeName = "HighContrastInverse", .dark = false, .highContrast = {}},
                 Look::HighContrastInverse},
        LookCase{"HighContrast preferring dark",
                 {.themeName = "HighContrast", .dark = true, .highContrast = {}},
                 Look::HighContrastInverse},
        LookCase{"the switch on over Adwaita",
                 {.themeName = "Adwaita", .dark = {}, .highContrast = true},
                 Look::HighContrast},
        LookCase{"the switch on over a dark preference",
                 {.themeName = "Adwaita", .dark = true, .highContrast = true},
                 Look::HighContrastInverse},
        LookCase{"the switch off leaves a high-contrast theme",
                 {.themeName = "HighContrast", .dark = {}, .highContrast = false},
                 Look::HighContrast},
        LookCase{"names are matched whole", Named("HighContrastish"), Look::Light}));

// Field by field, the earlier hints win; a field they leave empty comes from the later ones.
TEST(FirstSaid, EarlierWinsFieldByField) {
    // Here the first source gives only the name, and the second fills dark and high contrast. Its
    // false for high contrast counts as said, so the third source's true is not taken. A list of
    // no hints gives empty hints.
    const ThemeHints xsettings = Named("Adwaita");
    const ThemeHints portal{.themeName = "HighContrast", .dark = true, .highContrast = false};
    const ThemeHints settingsIni{.themeName = "Other", .dark = false, .highContrast = true};
    EXPECT_EQ(FirstSaid({xsettings, portal, settingsIni}),
              (ThemeHints{.themeName = "Adwaita", .dark = true, .highContrast = false}));
    EXPECT_EQ(FirstSaid({{}, {}, settingsIni}), settingsIni);
    EXPECT_EQ(FirstSaid({}), ThemeHints{});
}

} // namespace
} // namespace tallywick
