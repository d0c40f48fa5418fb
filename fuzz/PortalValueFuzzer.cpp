// libFuzzer target: the values of the desktop portal's settings, as any program that owns the
// portal's name may send them, in Read's answers and in SettingChanged. The bytes build a value
// of any type that Qt's D-Bus gives for a variant: integers of every width, booleans, doubles,
// strings, bytes, lists, maps and variants nested in variants, as deep as the bytes ask. Checks
// that setting one of them changes only the field its setting speaks for, and that the field
// takes a value only from a value of its own type.

#include "ui/ThemeSettings.h"

#include <QByteArray>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// Reads the fuzzer's bytes front to back; past the end, zeros.
class Bytes {
public:
    Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

    template <typename T> T Number() {
        T value{};
        unsigned char raw[sizeof(T)] = {};
        for (unsigned char& byte : raw) {
            byte = Byte();
        }
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }

    QByteArray Text() {
        const std::size_t length = std::min<std::size_t>(Byte(), size_ - std::min(at_, size_));
        const QByteArray text(reinterpret_cast<const char*>(data_ + std::min(at_, size_)),
                              static_cast<qsizetype>(length));
        at_ += length;
        return text;
    }

    bool Done() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

QVariant Build(Bytes& bytes, int depth) {
    constexpr int kDeepest = 12;
    switch (bytes.Byte() % 16) {
    case 0:
        return QVariant::fromValue(bytes.Number<uint8_t>());
    case 1:
        return QVariant::fromValue(bytes.Number<int16_t>());
    case 2:
        return QVariant::fromValue(bytes.Number<uint16_t>());
    case 3:
        return QVariant::fromValue(bytes.Number<int32_t>());
    case 4:
        return QVariant::fromValue(bytes.Number<uint32_t>());
    case 5:
        return QVariant::fromValue(static_cast<qlonglong>(bytes.Number<int64_t>()));
    case 6:
        return QVariant::fromValue(static_cast<qulonglong>(bytes.Number<uint64_t>()));
    case 7:
        return QVariant::fromValue((bytes.Byte() & 1) != 0);
    case 8:
        return QVariant::fromValue(bytes.Number<double>());
    case 9:
        return QVariant::fromValue(QString::fromUtf8(bytes.Text()));
    case 10:
        return QVariant::fromValue(bytes.Text());
    case 11:
        return QVariant::fromValue(QDBusObjectPath(QString::fromUtf8(bytes.Text())));
    case 12:
        return QVariant::fromValue(QDBusSignature(QString::fromUtf8(bytes.Text())));
    case 13: {
        QVariantList list;
        for (int count = bytes.Byte() % 4; depth < kDeepest && count > 0; --count) {
            list.append(Build(bytes, depth + 1));
        }
        return list;
    }
    case 14: {
        QVariantMap map;
        for (int count = bytes.Byte() % 4; depth < kDeepest && count > 0; --count) {
            map.insert(QString::fromUtf8(bytes.Text()), Build(bytes, depth + 1));
        }
        return map;
    }
    default:
        return depth < kDeepest ? QVariant::fromValue(QDBusVariant(Build(bytes, depth + 1)))
                                : QVariant();
    }
}

// The value inside every variant around it.
QVariant Innermost(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

struct Setting {
    const char* nameSpace;
    const char* key;
};
constexpr Setting kSettings[] = {
    {tallywick::kAppearanceNamespace, tallywick::kColorSchemeKey},
    {tallywick::kInterfaceNamespace, tallywick::kGtkThemeKey},
    {tallywick::kA11yNamespace, tallywick::kHighContrastKey},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    const uint8_t which = bytes.Byte();
    // Mostly the settings the look depends on; now and then a name of the bytes' own.
    const bool known = which % 8 != 7;
    const Setting setting = kSettings[which % 3];
    const QString nameSpace =
        known ? QString::fromLatin1(setting.nameSpace) : QString::fromUtf8(bytes.Text());
    const QString key = known ? QString::fromLatin1(setting.key) : QString::fromUtf8(bytes.Text());
    const QVariant value = Build(bytes, 0);
    const tallywick::ThemeHints before{
        .themeName = QStringLiteral("Before"), .dark = false, .highContrast = false};
    tallywick::ThemeHints hints = before;
    tallywick::SetPortalSetting(hints, nameSpace, key, value);
    const QVariant inner = Innermost(value);
    const bool scheme = nameSpace == QLatin1String(tallywick::kAppearanceNamespace) &&
                        key == QLatin1String(tallywick::kColorSchemeKey);
    const bool theme = nameSpace == QLatin1String(tallywick::kInterfaceNamespace) &&
                       key == QLatin1String(tallywick::kGtkThemeKey);
    const bool contrast = nameSpace == QLatin1String(tallywick::kA11yNamespace) &&
                          key == QLatin1String(tallywick::kHighContrastKey);
    Require(scheme || hints.dark == before.dark);
    Require(theme || hints.themeName == before.themeName);
    Require(contrast || hints.highContrast == before.highContrast);
    if (theme && hints.themeName) {
        Require(inner.metaType() == QMetaType::fromType<QString>() &&
                inner.toString() == *hints.themeName && !hints.themeName->isEmpty());
    }
    if (contrast && hints.highContrast) {
        Require(inner.metaType() == QMetaType::fromType<bool>() &&
                inner.toBool() == *hints.highContrast);
    }
    if (scheme && hints.dark) {
        const qlonglong number = inner.toLongLong();
        Require(inner.metaType() != QMetaType::fromType<bool>() &&
                inner.metaType() != QMetaType::fromType<double>() &&
                inner.metaType() != QMetaType::fromType<QString>());
        Require(number == (*hints.dark ? 1 : 2));
    }
    (void)bytes.Done();
    return 0;
}
