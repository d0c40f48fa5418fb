#include "ui/Colours.h"

#include "ui/DesktopTheme.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QStyle>
#include <QWidget>
#include <cmath>
#include <utility>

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
            QApplication::setPalette(PaletteFor(CurrentLook()));
            apply_();
        } else if (event->type() == QEvent::ApplicationPaletteChange) {
            apply_();
        }
        return false;
    }

private:
    std::function<void()> apply_;
};

Look currentLook = Look::Light;

// The high-contrast palettes: black on white, and white on black with a yellow selection.
QPalette HighContrastPalette(Look look) {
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
        palette.setColor(role.role, look == Look::HighContrast ? role.high : role.inverse);
    }
    // Disabled texts are read too: a step towards the ground, still 7:1 from it.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role,
                         look == Look::HighContrast ? QColor(64, 64, 64) : QColor(200, 200, 200));
    }
    return palette;
}

// GNOME's dark palette as Qt's GTK platform theme gives it, for a dark desktop where the
// style's own palette stays light: on Wayland, or under color-scheme alone.
QPalette OwnDarkPalette() {
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(0x32, 0x32, 0x32)},
        {QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0)},
        {QPalette::Button, QColor(0x32, 0x32, 0x32)},
        {QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0)},
        {QPalette::Base, QColor(0x24, 0x24, 0x24)},
        {QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x2c)},
        {QPalette::Text, QColor(0xf0, 0xf0, 0xf0)},
        {QPalette::BrightText, kWhite},
        {QPalette::ToolTipBase, QColor(0x24, 0x24, 0x24)},
        {QPalette::ToolTipText, QColor(0xf0, 0xf0, 0xf0)},
        {QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a)},
        {QPalette::Highlight, QColor(0x30, 0x8c, 0xc6)},
        {QPalette::HighlightedText, kWhite},
        {QPalette::Link, QColor(0x30, 0x8c, 0xc6)},
        {QPalette::LinkVisited, QColor(0x9a, 0x7c, 0xd6)},
        {QPalette::Light, QColor(0x4b, 0x4b, 0x4b)},
        {QPalette::Midlight, QColor(0x3f, 0x3f, 0x3f)},
        {QPalette::Mid, QColor(0x26, 0x26, 0x26)},
        {QPalette::Dark, QColor(0x21, 0x21, 0x21)},
        {QPalette::Shadow, QColor(0x10, 0x10, 0x10)},
    };
    QPalette palette;
    for (const auto& [role, colour] : roles) {
        palette.setColor(QPalette::All, role, colour);
    }
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, QColor(0x91, 0x91, 0x91));
    }
    return palette;
}

} // namespace

Look CurrentLook() {
    return currentLook;
}

void SetCurrentLook(Look look) {
    currentLook = look;
}

QPalette PaletteFor(Look look) {
    if (look == Look::HighContrast || look == Look::HighContrastInverse) {
        return HighContrastPalette(look);
    }
    const QPalette own = QApplication::style()->standardPalette();
    return look == Look::Dark && ShadeOf(own) == Shade::Light ? OwnDarkPalette() : own;
}

void FollowDesktopLook() {
    static bool following = false; // one reader, which the application owns
    if (std::exchange(following, true)) {
        return;
    }
    auto* const reader = new DesktopTheme(DesktopSources(), QCoreApplication::instance());
    QObject::connect(reader, &DesktopTheme::lookChanged, reader, [](Look look) {
        SetCurrentLook(look);
        QApplication::setPalette(PaletteFor(look));
    });
    SetCurrentLook(reader->look());
}

std::optional<QColor> HighContrastEdge() {
    // White on black the edge is a grey between the ground and the light focus ring, 3:1 from
    // each, so that the ring still stands out where it covers the edge.
    constexpr QColor kInverseEdge(112, 112, 112);
    switch (currentLook) {
    case Look::HighContrast:
        return kBlack;
    case Look::HighContrastInverse:
        return kInverseEdge;
    case Look::Light:
    case Look::Dark:
        break;
    }
    return std::nullopt;
}

Shade ShadeOf(const QPalette& palette) {
    return palette.color(QPalette::WindowText).lightness() >
                   palette.color(QPalette::Window).lightness()
               ? Shade::Dark
               : Shade::Light;
}

LookColours ColoursFor(const QPalette& palette) {
    const QColor outline(112, 112, 112);
    if (currentLook == Look::HighContrast) {
        constexpr double kEnhanced = 7.0;
        return {.background = kWhite,
                .text = kBlack,
                .keyFace = kWhite,
                .commandFace = kWhite,
                .caption = kBlack,
                .link = Readable(palette.color(QPalette::Link), kWhite, kEnhanced),
                .rule = kBlack,
                .etchLight = kWhite,
                .etchDark = kBlack,
                .outline = kBlack,
                .keyOutline = 1,
                .commandOutline = 2};
    }
    if (ShadeOf(palette) == Shade::Light) {
        return {.background = kWhite,
                .text = kBlack,
                .keyFace = kKeyGreen,
                .commandFace = kButtonOrange,
                .caption = palette.color(QPalette::ButtonText),
                .link = palette.color(QPalette::Highlight),
                .rule = palette.color(QPalette::Dark),
                .etchLight = kWhite,
                .etchDark = QColor(128, 128, 128),
                .outline = outline,
                .keyOutline = 1,
                .commandOutline = 1};
    }
    // White on black, the faces are darker still, so that small captions read 7:1 once smoothed.
    const bool inverse = currentLook == Look::HighContrastInverse;
    const double ratio = inverse ? 7.0 : 4.5;
    const QColor ground = palette.color(QPalette::Window);
    const QColor keyFace = DarkShadeOf(kKeyGreen, 0.45, inverse ? 0.24 : 0.36);
    const QColor commandFace = DarkShadeOf(kButtonOrange, 0.55, inverse ? 0.29 : 0.43);
    // Light enough on the lighter of the two faces is light enough on both.
    const QColor lighterFace = Luminance(keyFace) > Luminance(commandFace) ? keyFace : commandFace;
    return {.background = ground,
            .text = Readable(palette.color(QPalette::WindowText), ground, ratio),
            .keyFace = keyFace,
            .commandFace = commandFace,
            .caption = Readable(palette.color(QPalette::ButtonText), lighterFace, ratio),
            .link = Readable(palette.color(QPalette::Link), ground, ratio),
            .rule = palette.color(QPalette::Dark),
            .etchLight = palette.color(QPalette::Light),
            .etchDark = palette.color(QPalette::Dark),
            .outline = outline,
            .keyOutline = 1,
            .commandOutline = 1};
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
