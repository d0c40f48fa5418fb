#include "ui/Colours.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QStyle>
#include <QWidget>
#include <QtEndian>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <xcb/xcb.h>

namespace tallywick {
namespace {

// The dark faces keep the light ones' hues; value and saturation make them dark enough for
// light captions and far enough apart for the two groups to tell.
QColor DarkShadeOf(const QColor& light, double saturation, double value) {
    return QColor::fromHsvF(light.hsvHueF(), static_cast<float>(saturation),
                            static_cast<float>(value));
}

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

QColor Blend(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())};
}

// Reports a change of the application's palette or of the desktop's theme to a window.
class LookFollower final : public QObject {
public:
    LookFollower(QWidget* window, std::function<void()> apply)
        : QObject(window), apply_(std::move(apply)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) {
            return false;
        }
        if (event->type() == QEvent::ThemeChange) {
            // A palette set on the application stays as it was set, while the style's standard
            // palette takes the desktop's new shade; setting an unchanged one again does nothing.
            QApplication::setPalette(DesktopPalette());
            apply_();
        } else if (event->type() == QEvent::ApplicationPaletteChange) {
            apply_();
        }
        return false;
    }

private:
    std::function<void()> apply_;
};

Contrast desktopContrast = Contrast::Normal;

// The high-contrast palettes: black on white, and white on black with a yellow selection.
QPalette HighContrastPalette(Contrast contrast) {
    struct Role {
        QPalette::ColorRole role;
        QColor high;
        QColor inverse;
    };
    const Role roles[] = {
        {QPalette::Window, kWhite, kBlack},
        {QPalette::WindowText, kBlack, kWhite},
        {QPalette::Base, kWhite, kBlack},
        {QPalette::AlternateBase, kWhite, kBlack},
        {QPalette::Text, kBlack, kWhite},
        {QPalette::Button, kWhite, kBlack},
        {QPalette::ButtonText, kBlack, kWhite},
        {QPalette::BrightText, kBlack, kWhite},
        {QPalette::ToolTipBase, kWhite, kBlack},
        {QPalette::ToolTipText, kBlack, kWhite},
        {QPalette::PlaceholderText, QColor(64, 64, 64), QColor(200, 200, 200)},
        {QPalette::Highlight, QColor(0, 0, 160), QColor(255, 255, 0)},
        {QPalette::HighlightedText, kWhite, kBlack},
        {QPalette::Link, QColor(0, 0, 200), QColor(130, 200, 255)},
        {QPalette::LinkVisited, QColor(96, 0, 160), QColor(230, 170, 255)},
        {QPalette::Light, kWhite, QColor(160, 160, 160)},
        {QPalette::Midlight, QColor(224, 224, 224), QColor(96, 96, 96)},
        {QPalette::Mid, QColor(96, 96, 96), QColor(128, 128, 128)},
        {QPalette::Dark, kBlack, QColor(160, 160, 160)},
        {QPalette::Shadow, kBlack, QColor(160, 160, 160)},
    };
    QPalette palette;
    for (const Role& role : roles) {
        palette.setColor(role.role, contrast == Contrast::High ? role.high : role.inverse);
    }
    // Disabled texts are read too: a step towards the ground, still 7:1 from it.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role,
                         contrast == Contrast::High ? QColor(64, 64, 64) : QColor(200, 200, 200));
    }
    return palette;
}

constexpr char kSettingsSelection[] = "_XSETTINGS_S";
constexpr char kSettingsProperty[] = "_XSETTINGS_SETTINGS";

xcb_atom_t InternAtom(xcb_connection_t* connection, const QByteArray& name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Follows the XSETTINGS manager's settings property on Qt's own connection to the X server,
// whose events every native event filter sees.
class XSettingsContrast final : public QAbstractNativeEventFilter {
public:
    XSettingsContrast(xcb_connection_t* connection, int screen)
        : connection_(connection), property_(InternAtom(connection, kSettingsProperty)),
          selection_(InternAtom(connection, kSettingsSelection + QByteArray::number(screen))) {}

    Contrast Read() {
        const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
            xcb_get_selection_owner_reply(
                connection_, xcb_get_selection_owner(connection_, selection_), nullptr),
            &std::free);
        owner_ = owner ? owner->owner : xcb_window_t{XCB_WINDOW_NONE};
        if (owner_ == XCB_WINDOW_NONE) {
            return Contrast::Normal;
        }
        // Qt asks the same of the manager's window for its own settings.
        const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, owner_, XCB_CW_EVENT_MASK, &events);
        constexpr uint32_t kMostWords = 1 << 16;
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> value(
            xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, owner_, property_, XCB_ATOM_ANY, 0, kMostWords),
                nullptr),
            &std::free);
        if (!value) {
            return Contrast::Normal;
        }
        const QByteArray settings(static_cast<const char*>(xcb_get_property_value(value.get())),
                                  xcb_get_property_value_length(value.get()));
        return ContrastOfTheme(ThemeNameInXSettings(settings));
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* const event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* const change = static_cast<const xcb_property_notify_event_t*>(message);
            if (change->window == owner_ && change->atom == property_) {
                Apply(Read());
            }
        }
        return false;
    }

    static void Apply(Contrast contrast) {
        if (contrast != DesktopContrast()) {
            SetDesktopContrast(contrast);
            QApplication::setPalette(DesktopPalette());
        }
    }

private:
    xcb_connection_t* connection_;
    xcb_atom_t property_;
    xcb_atom_t selection_;
    xcb_window_t owner_ = XCB_WINDOW_NONE;
};

// A reader of the settings property's fields, in the byte order the property gives.
class SettingsReader {
public:
    explicit SettingsReader(const QByteArray& data) : data_(data) {}

    bool bigEndian = false;

    std::optional<uint32_t> Card(int bytes) {
        if (at_ + bytes > data_.size()) {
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
        const qsizetype padded = (static_cast<qsizetype>(length) + 3) / 4 * 4;
        if (at_ + padded > data_.size()) {
            return std::nullopt;
        }
        const QByteArray bytes = data_.mid(at_, length);
        at_ += padded;
        return bytes;
    }

    bool Skip(int bytes) {
        at_ += bytes;
        return at_ <= data_.size();
    }

private:
    const QByteArray& data_;
    qsizetype at_ = 0;
};

} // namespace

Contrast ContrastOfTheme(QStringView themeName) {
    // GTK's names, matched whole: "HighContrast" and "HighContrastInverse".
    if (themeName == u"HighContrast") {
        return Contrast::High;
    }
    return themeName == u"HighContrastInverse" ? Contrast::HighInverse : Contrast::Normal;
}

QString ThemeNameInXSettings(const QByteArray& settings) {
    SettingsReader reader(settings);
    const std::optional<uint32_t> order = reader.Card(1);
    if (!order || !reader.Skip(3) || !reader.Card(4)) {
        return {};
    }
    reader.bigEndian = *order == 1; // MSBFirst
    const std::optional<uint32_t> count = reader.Card(4);
    enum : uint32_t { kInteger = 0, kString = 1, kColour = 2 };
    for (uint32_t index = 0; count && index < *count; ++index) {
        const std::optional<uint32_t> kind = reader.Card(1);
        const bool header = kind && reader.Skip(1);
        const std::optional<uint32_t> nameLength = header ? reader.Card(2) : std::nullopt;
        const std::optional<QByteArray> name =
            nameLength ? reader.Padded(*nameLength) : std::nullopt;
        if (!name || !reader.Card(4)) { // the serial of its last change
            return {};
        }
        if (*kind == kString) {
            const std::optional<uint32_t> length = reader.Card(4);
            const std::optional<QByteArray> value = length ? reader.Padded(*length) : std::nullopt;
            if (!value) {
                return {};
            }
            if (*name == "Net/ThemeName") {
                return QString::fromUtf8(*value);
            }
        } else if (!reader.Skip(*kind == kColour ? 8 : 4)) {
            return {};
        }
    }
    return {};
}

Contrast DesktopContrast() {
    return desktopContrast;
}

void SetDesktopContrast(Contrast contrast) {
    desktopContrast = contrast;
}

void WatchDesktopContrast() {
    // GTK takes a theme named in its environment over the desktop's, "Name" or "Name:variant".
    const QByteArray forced = qgetenv("GTK_THEME");
    if (!forced.isEmpty()) {
        XSettingsContrast::Apply(ContrastOfTheme(QString::fromUtf8(forced).section(u':', 0, 0)));
        return;
    }
    const auto* const x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        return;
    }
    static XSettingsContrast watcher(x11->connection(), 0); // for the application's lifetime
    XSettingsContrast::Apply(watcher.Read());
    QCoreApplication::instance()->installNativeEventFilter(&watcher);
}

QPalette DesktopPalette() {
    return desktopContrast == Contrast::Normal ? QApplication::style()->standardPalette()
                                               : HighContrastPalette(desktopContrast);
}

Shade ShadeOf(const QPalette& palette) {
    return palette.color(QPalette::WindowText).lightness() >
                   palette.color(QPalette::Window).lightness()
               ? Shade::Dark
               : Shade::Light;
}

LookColours ColoursFor(const QPalette& palette) {
    const QColor outline(112, 112, 112);
    if (desktopContrast == Contrast::High) {
        constexpr double kEnhanced = 7.0;
        return {kWhite, kBlack, kWhite,
                kWhite, kBlack, Readable(palette.color(QPalette::Link), kWhite, kEnhanced),
                kBlack, kWhite, kBlack,
                kBlack, 1,      2};
    }
    if (ShadeOf(palette) == Shade::Light) {
        return {kWhite,
                kBlack,
                kKeyGreen,
                kButtonOrange,
                palette.color(QPalette::ButtonText),
                palette.color(QPalette::Highlight),
                palette.color(QPalette::Dark),
                kWhite,
                QColor(128, 128, 128),
                outline,
                1,
                1};
    }
    // White on black, the faces are darker still, so that small captions read 7:1 once smoothed.
    const bool inverse = desktopContrast == Contrast::HighInverse;
    const double ratio = inverse ? 7.0 : 4.5;
    const QColor ground = palette.color(QPalette::Window);
    const QColor text = Readable(palette.color(QPalette::WindowText), ground, ratio);
    const QColor keyFace = DarkShadeOf(kKeyGreen, 0.45, inverse ? 0.24 : 0.36);
    const QColor commandFace = DarkShadeOf(kButtonOrange, 0.55, inverse ? 0.29 : 0.43);
    // Light enough on the lighter of the two faces is light enough on both.
    const QColor lighterFace = Luminance(keyFace) > Luminance(commandFace) ? keyFace : commandFace;
    return {ground,
            text,
            keyFace,
            commandFace,
            Readable(palette.color(QPalette::ButtonText), lighterFace, ratio),
            Readable(palette.color(QPalette::Link), ground, ratio),
            palette.color(QPalette::Dark),
            palette.color(QPalette::Light),
            palette.color(QPalette::Dark),
            outline,
            1,
            1};
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& colour, const QColor& ground, double ratio) {
    if (ContrastRatio(colour, ground) >= ratio) {
        return colour;
    }
    const QColor target =
        ContrastRatio(kWhite, ground) >= ContrastRatio(kBlack, ground) ? kWhite : kBlack;
    constexpr int kSteps = 64;
    for (int step = 1; step < kSteps; ++step) {
        const QColor blended = Blend(colour, target, static_cast<double>(step) / kSteps);
        if (ContrastRatio(blended, ground) >= ratio) {
            return blended;
        }
    }
    return target;
}

void FollowLook(QWidget* window, std::function<void()> apply) {
    apply();
    new LookFollower(window, std::move(apply)); // the window owns it
}

} // namespace tallywick
