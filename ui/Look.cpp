#include "Look.h"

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
            QApplication::setPalette(QApplication::style()->standardPalette());
            apply_();
        } else if (event->type() == QEvent::ApplicationPaletteChange) {
            apply_();
        }
        return false;
    }

private:
    std::function<void()> apply_;
};

} // namespace

Shade ShadeOf(const QPalette& palette) {
    return palette.color(QPalette::WindowText).lightness() >
                   palette.color(QPalette::Window).lightness()
               ? Shade::Dark
               : Shade::Light;
}

LookColours ColoursFor(const QPalette& palette) {
    if (ShadeOf(palette) == Shade::Light) {
        return {kWhite,
                kBlack,
                kKeyGreen,
                kButtonOrange,
                palette.color(QPalette::ButtonText),
                palette.color(QPalette::Highlight),
                palette.color(QPalette::Dark),
                kWhite,
                QColor(128, 128, 128)};
    }
    const QColor ground = palette.color(QPalette::Window);
    const QColor text = Readable(palette.color(QPalette::WindowText), ground);
    const QColor keyFace = DarkShadeOf(kKeyGreen, 0.45, 0.36);
    const QColor commandFace = DarkShadeOf(kButtonOrange, 0.55, 0.43);
    // Light enough on the lighter of the two faces is light enough on both.
    const QColor lighterFace = Luminance(keyFace) > Luminance(commandFace) ? keyFace : commandFace;
    return {ground,
            text,
            keyFace,
            commandFace,
            Readable(palette.color(QPalette::ButtonText), lighterFace),
            Readable(palette.color(QPalette::Link), ground),
            palette.color(QPalette::Dark),
            palette.color(QPalette::Light),
            palette.color(QPalette::Dark)};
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
