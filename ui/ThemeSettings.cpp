/*
 * Turns each raw source of the desktop's theme into ThemeHints: the GTK_THEME value, an XSETTINGS
 * property's bytes, a settings.ini text and the portal's setting values. The XSETTINGS property is
 * walked by SettingsReader, a bounds-checked cursor, one ReadXSetting per setting, and any short
 * read makes the whole property say nothing. Portal values pass through Unwrapped and IntegerOf
 * before they set a field. FirstSaid merges hints from several sources, highest precedence first,
 * and LookOf maps hints to one of the four looks.
 */
#include "ui/ThemeSettings.h"

#include <QDBusVariant>
#include <QList>
#include <QtEndian>
#include <cstdint>

namespace tallywick {
namespace {

// Only an empty field is filled, so the earliest candidate with a value stays and later ones never
// overwrite it.
template <typename T> void TakeFirst(std::optional<T>& field, const std::optional<T>& candidate) {
    if (!field) {
        field = candidate;
    }
}

// A reader of the settings property's fields, in the byte order the property gives.
class SettingsReader {
public:
    // data_ is a reference, so the array passed in must outlive the reader.
    explicit SettingsReader(const QByteArray& data) : data_(data) {}

    // Set only after the header's byte-order byte; the single bytes read before it have no order.
    bool bigEndian = false;

    // Reads an unsigned field of 1, 2 or 4 bytes at the cursor and moves past it; any other width
    // reads 4. When too few bytes remain it returns nothing and the cursor stays. Example: bytes
    // 0x34 0x12 read with width 2 give 0x1234 little-endian and 0x3412 big-endian.
    std::optional<uint32_t> Card(qsizetype bytes) {
        if (bytes > data_.size() - at_) {
            return std::nullopt;
        }
        const auto* const raw = reinterpret_cast<const uchar*>(data_.constData() + at_);
        at_ += bytes;
        if (bytes == 1) {
            return raw[0];
        }
        if (bytes == 2) {
            return bigEndian ? qFromBigEndian<quint16>(raw) : qFromLittleEndian<quint16>(raw);
        }
        return bigEndian ? qFromBigEndian<quint32>(raw) : qFromLittleEndian<quint32>(raw);
    }

    // length bytes, then the padding to a multiple of four.
    std::optional<QByteArray> Padded(uint32_t length) {
        // Rounded up in qsizetype, so a 32-bit length near its top cannot wrap: 13 gives 16, 16
        // stays 16, 0 gives 0.
        const qsizetype padded = (static_cast<qsizetype>(length) + 3) / 4 * 4;
        if (padded > data_.size() - at_) {
            return std::nullopt;
        }
        // Only length bytes are returned; the padding is passed over by the cursor alone.
        const QByteArray bytes = data_.mid(at_, length);
        at_ += padded;
        return bytes;
    }

    bool Skip(qsizetype bytes) {
        if (bytes > data_.size() - at_) {
            return false;
        }
        at_ += bytes;
        return true;
    }

private:
    const QByteArray& data_;
    // Offset of the next unread byte; every check keeps it at or below data_.size().
    qsizetype at_ = 0;
};

// One setting of the property: its name and, for a string or an integer, its value.
struct XSetting {
    QByteArray name;
    // At most one of text and integer is set, according to the kind; a colour setting has neither.
    std::optional<QByteArray> text;
    std::optional<int32_t> integer;
};

// The next setting, or nothing when the property ends inside it.
std::optional<XSetting> ReadXSetting(SettingsReader& reader) {
    enum : uint32_t { kInteger = 0, kString = 1, kColour = 2 };
    const std::optional<uint32_t> kind = reader.Card(1);
    // The setting's second byte is unused; the header holds only when both bytes are present.
    const bool header = kind && reader.Skip(1);
    // Each step runs only if the one before succeeded, so the first short read leaves name empty.
    const std::optional<uint32_t> nameLength = header ? reader.Card(2) : std::nullopt;
    const std::optional<QByteArray> name = nameLength ? reader.Padded(*nameLength) : std::nullopt;
    if (!name || !reader.Card(4)) { // the serial of its last change
        return std::nullopt;
    }
    XSetting setting{*name, std::nullopt, std::nullopt};
    if (*kind == kString) {
        const std::optional<uint32_t> length = reader.Card(4);
        setting.text = length ? reader.Padded(*length) : std::nullopt;
        return setting.text ? std::optional(setting) : std::nullopt;
    }
    if (*kind == kInteger) {
        const std::optional<uint32_t> value = reader.Card(4);
        // The four bytes are taken as signed: 0xFFFFFFFF gives -1.
        setting.integer = value ? std::optional(static_cast<int32_t>(*value)) : std::nullopt;
        return setting.integer ? std::optional(setting) : std::nullopt;
    }
    // A colour's eight bytes are passed over; an unknown kind returns nothing, which makes
    // HintsOfXSettings discard the whole property.
    return *kind == kColour && reader.Skip(8) ? std::optional(setting) : std::nullopt;
}

// The value inside any variants wrapped around it, a few deep at most: Read wraps one more.
QVariant Unwrapped(QVariant value) {
    // Bounds the loop; a value nested deeper stays a QDBusVariant, which no caller's type test
    // accepts.
    constexpr int kMostWrappings = 4;
    for (int depth = 0;
         depth < kMostWrappings && value.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

// An integer of any of D-Bus's integer types, or nothing.
std::optional<qlonglong> IntegerOf(const QVariant& value) {
    // Types are matched exactly; a double or a string gives nothing.
    const QMetaType integers[] = {QMetaType::fromType<uchar>(),  QMetaType::fromType<short>(),
                                  QMetaType::fromType<ushort>(), QMetaType::fromType<int>(),
                                  QMetaType::fromType<uint>(),   QMetaType::fromType<qlonglong>()};
    for (const QMetaType& type : integers) {
        if (value.metaType() == type) {
            return value.toLongLong();
        }
    }
    if (value.metaType() == QMetaType::fromType<qulonglong>()) {
        const qulonglong wide = value.toULongLong();
        // An unsigned 64-bit value is accepted only up to 2, the highest color-scheme value, so no
        // wide value turns negative in the cast.
        return wide <= 2 ? std::optional(static_cast<qlonglong>(wide)) : std::nullopt;
    }
    return std::nullopt;
}

// A key file's line without the blanks around it.
QByteArray Trimmed(QByteArrayView line) {
    return line.trimmed().toByteArray();
}

} // namespace

// Example: {themeName "Adwaita"} then {themeName "HighContrast", dark false} give themeName
// "Adwaita" and dark false. An empty list gives empty hints.
ThemeHints FirstSaid(std::initializer_list<ThemeHints> byPrecedence) {
    ThemeHints said;
    for (const ThemeHints& hints : byPrecedence) {
        TakeFirst(said.themeName, hints.themeName);
        TakeFirst(said.dark, hints.dark);
        TakeFirst(said.highContrast, hints.highContrast);
    }
    return said;
}

Look LookOf(const ThemeHints& hints) {
    const QString name = hints.themeName.value_or(QString());
    // The suffix is checked case-insensitively, so "Adwaita-Dark" counts as dark.
    const bool dark = hints.dark.value_or(false) || name.endsWith(u"-dark", Qt::CaseInsensitive);
    // Matched before the switch, so this name gives the inverse look even when dark is false; the
    // comparison is exact and case-sensitive. With the switch on and "Adwaita-dark", the result is
    // also HighContrastInverse.
    if (name == u"HighContrastInverse") {
        return Look::HighContrastInverse;
    }
    if (name == u"HighContrast" || hints.highContrast.value_or(false)) {
        return dark ? Look::HighContrastInverse : Look::HighContrast;
    }
    return dark ? Look::Dark : Look::Light;
}

// Example: "Adwaita:dark" gives themeName "Adwaita" and dark true; "Adwaita" gives dark false;
// ":dark" gives no name and dark true.
ThemeHints HintsOfGtkThemeVariable(QStringView value) {
    const qsizetype colon = value.indexOf(u':');
    const QStringView name = colon < 0 ? value : value.first(colon);
    const QStringView variant = colon < 0 ? QStringView() : value.sliced(colon + 1);
    ThemeHints hints;
    if (!name.isEmpty()) {
        hints.themeName = name.toString();
    }
    hints.dark = variant == u"dark";
    return hints;
}

ThemeHints HintsOfXSettings(const QByteArray& property) {
    SettingsReader reader(property);
    const std::optional<uint32_t> order = reader.Card(1);
    // The serial is read before the byte order is known, but only its presence matters.
    if (!order || !reader.Skip(3) || !reader.Card(4)) { // the byte order, padding, the serial
        return {};
    }
    // Any order byte other than 1 is taken as little-endian.
    reader.bigEndian = *order == 1; // MSBFirst
    const std::optional<uint32_t> count = reader.Card(4);
    if (!count) {
        return {};
    }
    ThemeHints hints;
    // A count larger than the settings present fails at the first short read, so a huge count
    // costs at most one pass over the bytes.
    for (uint32_t index = 0; index < *count; ++index) {
        const std::optional<XSetting> setting = ReadXSetting(reader);
        if (!setting) {
            return {};
        }
        // A later setting of the same name overwrites an earlier one; an empty theme name is
        // ignored.
        if (setting->name == "Net/ThemeName" && setting->text && !setting->text->isEmpty()) {
            hints.themeName = QString::fromUtf8(*setting->text);
        } else if (setting->name == "Gtk/ApplicationPreferDarkTheme" && setting->integer) {
            hints.dark = *setting->integer != 0 ? std::optional(true) : std::nullopt;
        }
    }
    return hints;
}

ThemeHints HintsOfSettingsIni(const QByteArray& text) {
    ThemeHints hints;
    bool inSettings = false;
    // A '\r' left before each '\n' is removed by the trimming.
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = Trimmed(rawLine);
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        if (line.startsWith('[')) {
            // Only a line that is exactly "[Settings]" after trimming opens the group; "[ Settings
            // ]" closes it.
            inSettings = line == "[Settings]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inSettings || equals < 0) {
            continue;
        }
        const QByteArray key = Trimmed(QByteArrayView(line).first(equals));
        const QByteArray value = Trimmed(QByteArrayView(line).sliced(equals + 1));
        if (key == "gtk-theme-name") {
            // An empty value clears an earlier name, as the last occurrence of a key wins.
            hints.themeName =
                value.isEmpty() ? std::nullopt : std::optional(QString::fromUtf8(value));
        } else if (key == "gtk-application-prefer-dark-theme") {
            // GLib's booleans; anything else is not one, and says nothing.
            const bool yes = value == "true" || value == "1";
            const bool no = value == "false" || value == "0";
            // An unrecognised value also clears an earlier one.
            hints.dark = yes || no ? std::optional(yes) : std::nullopt;
        }
    }
    return hints;
}

void SetPortalSetting(ThemeHints& hints, QStringView nameSpace, QStringView key,
                      const QVariant& wrapped) {
    const QVariant value = Unwrapped(wrapped);
    if (nameSpace == QLatin1String(kAppearanceNamespace) && key == QLatin1String(kColorSchemeKey)) {
        const std::optional<qlonglong> scheme = IntegerOf(value);
        // Example: 1 gives dark true, 2 gives dark false, 0 or 3 leaves dark empty.
        hints.dark = scheme == 1 || scheme == 2 ? std::optional(scheme == 1) : std::nullopt;
    } else if (nameSpace == QLatin1String(kInterfaceNamespace) &&
               key == QLatin1String(kGtkThemeKey)) {
        const bool named =
            value.metaType() == QMetaType::fromType<QString>() && !value.toString().isEmpty();
        hints.themeName = named ? std::optional(value.toString()) : std::nullopt;
    } else if (nameSpace == QLatin1String(kA11yNamespace) &&
               key == QLatin1String(kHighContrastKey)) {
        // The type must be exactly bool; an integer 1 leaves the field empty.
        const bool flag = value.metaType() == QMetaType::fromType<bool>();
        hints.highContrast = flag ? std::optional(value.toBool()) : std::nullopt;
    }
}

} // namespace tallywick
