#include "Appearance.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <qdrawutil.h>
#include <vector>

namespace tallywick {
namespace {

constexpr char kColouredStyleProperty[] = "colouredStyle";

// The primitives that draw a one-pixel edge along a control's own border.
constexpr std::array kEdgeElements = {QStyle::PE_Frame, QStyle::PE_FrameLineEdit,
                                      QStyle::PE_PanelLineEdit, QStyle::PE_PanelButtonCommand};

// True for a whole number of device pixels, up to the rounding of a scale factor.
bool IsWhole(qreal value) {
    return std::abs(value - std::round(value)) <= 1e-6;
}

// True when the painter maps pixels to a fractional number of device pixels, as at 1.5.
bool AtFractionalScale(const QPainter& painter) {
    const QTransform toDevice = painter.deviceTransform();
    return toDevice.type() <= QTransform::TxScale && !IsWhole(toDevice.m11());
}

// At a fractional scale a control's edges fall inside device pixels. Qt rounds the control's
// clip to whole device pixels, and a one-pixel edge drawn where the exact edge lies is cut
// away. This draws with the painter in device pixels instead, on the control's rectangle
// rounded the way the clip is, so the edge lands on the outermost pixels the control owns.
template <typename Draw> void DrawInDevicePixels(QPainter& painter, const QRect& rect, Draw draw) {
    const QTransform toDevice = painter.deviceTransform();
    const QRectF exact = toDevice.mapRect(QRectF(rect));
    const QRect pixels(QPoint(qRound(exact.left()), qRound(exact.top())),
                       QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
    painter.save();
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    draw(pixels);
    painter.restore();
}

template <typename Option> std::unique_ptr<QStyleOption> CopyAs(const QStyleOption& option) {
    if (const auto* const typed = qstyleoption_cast<const Option*>(&option)) {
        return std::make_unique<Option>(*typed);
    }
    return nullptr;
}

// A copy that keeps the option's own type, so that the style still sees all of its fields.
std::unique_ptr<QStyleOption> CopyOption(const QStyleOption& option) {
    for (auto* copy : {&CopyAs<QStyleOptionButton>, &CopyAs<QStyleOptionFrame>}) {
        if (auto typed = copy(option)) {
            return typed;
        }
    }
    return std::make_unique<QStyleOption>(option);
}

// Fusion, except that buttons of the coloured style get a flat face in their back colour:
// Fusion's own gradient washes light colours out to near white.
class WindowStyle final : public QProxyStyle {
public:
    WindowStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const bool coloured = element == PE_PanelButtonCommand && IsColoured(widget);
        const bool edge =
            std::find(kEdgeElements.begin(), kEdgeElements.end(), element) != kEdgeElements.end();
        if (edge && AtFractionalScale(*painter)) {
            DrawInDevicePixels(*painter, option->rect, [&](const QRect& pixels) {
                const std::unique_ptr<QStyleOption> inPixels = CopyOption(*option);
                inPixels->rect = pixels;
                DrawEdgePrimitive(element, *inPixels, *painter, widget, coloured);
            });
            return;
        }
        if (element == PE_FrameGroupBox && DrawGroupBoxFrame(*option, *painter, widget)) {
            return;
        }
        DrawEdgePrimitive(element, *option, *painter, widget, coloured);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_PushButton && ShowsAPress(*option) && IsColoured(widget) &&
            DrawButtonFromCache(*option, *painter, widget)) {
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    static bool IsColoured(const QWidget* widget) {
        return widget && widget->property(kColouredStyleProperty).toBool();
    }

    // The states that a press goes through: pressed, then raised with the focus, and hovered
    // under the pointer. A press repaints its button at once in each, twice per click; the
    // window's first paint, with every button at rest, draws each button only once. The frame
    // of a focus that came from the keyboard may be translucent, so it is always drawn anew.
    static bool ShowsAPress(const QStyleOption& option) {
        return (option.state & (State_Sunken | State_On | State_HasFocus | State_MouseOver)) &&
               !(option.state & State_KeyboardFocusChange);
    }

    // Draws a coloured button from a pixmap of that button in that state, painted once by the
    // style itself. A coloured button covers every pixel of its rectangle with opaque paint, so
    // the pixmap is opaque too, and text on it is smoothed as on the window (Qt smooths text on
    // a transparent target in grey only). Where the button lies on whole device pixels the copy
    // gives exactly the pixels of a direct paint; elsewhere, at a fractional scale, this returns
    // false and the caller draws the button.
    bool DrawButtonFromCache(const QStyleOption& option, QPainter& painter,
                             const QWidget* widget) const {
        const auto* const button = qstyleoption_cast<const QStyleOptionButton*>(&option);
        const QTransform toDevice = painter.deviceTransform();
        const qreal scale = toDevice.m11();
        if (!button || toDevice.type() > QTransform::TxScale || scale < 1 || !IsWhole(scale) ||
            !IsWhole(toDevice.dx()) || !IsWhole(toDevice.dy())) {
            return false;
        }
        const PaintedButton wanted{{},
                                   button->text,
                                   option.rect.size(),
                                   scale,
                                   option.state,
                                   button->features,
                                   option.palette.cacheKey(),
                                   painter.font(),
                                   option.direction};
        const auto found = std::find(paintedButtons_.begin(), paintedButtons_.end(), wanted);
        if (found != paintedButtons_.end()) {
            painter.drawPixmap(option.rect.topLeft(), found->pixmap);
            return true;
        }
        QPixmap pixmap(option.rect.size() * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(option.palette.color(QPalette::Button));
        QPainter onPixmap(&pixmap);
        onPixmap.setFont(painter.font());
        onPixmap.setPen(painter.pen());
        onPixmap.setBrush(painter.brush());
        onPixmap.setRenderHints(painter.renderHints());
        onPixmap.setLayoutDirection(painter.layoutDirection());
        QStyleOptionButton atOrigin = *button;
        atOrigin.rect.moveTo(0, 0);
        QProxyStyle::drawControl(CE_PushButton, &atOrigin, &onPixmap, widget);
        onPixmap.end();
        painter.drawPixmap(option.rect.topLeft(), pixmap);

        // Each coloured button in each state of a press, with room to spare; the oldest goes.
        constexpr std::size_t kMostPaintedButtons = 128;
        if (paintedButtons_.size() == kMostPaintedButtons) {
            paintedButtons_.erase(paintedButtons_.begin());
        }
        paintedButtons_.push_back(wanted);
        paintedButtons_.back().pixmap = pixmap;
        return true;
    }

    // A button's painting and everything it depends on. Each coloured button has its own
    // palette, so the palette's key also tells one button from another.
    struct PaintedButton {
        QPixmap pixmap;
        QString text;
        QSize size;
        qreal scale = 1;
        State state;
        QStyleOptionButton::ButtonFeatures features;
        qint64 palette = 0;
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;

        bool operator==(const PaintedButton& other) const {
            return palette == other.palette && state == other.state && size == other.size &&
                   scale == other.scale && features == other.features &&
                   direction == other.direction && text == other.text && font == other.font;
        }
    };
    mutable std::vector<PaintedButton> paintedButtons_;

    // Fusion draws a group box's frame from a nine-patch image of its own, read by a reader that
    // guesses the format and so loads every image-format plugin at the window's first paint.
    // This reads the same image as PNG and lays it out as Fusion does: the same pixels.
    bool DrawGroupBoxFrame(const QStyleOption& option, QPainter& painter,
                           const QWidget* widget) const {
        if (groupBoxFrame_.isNull()) {
            QImageReader reader(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"),
                "png");
            reader.setAutoDetectImageFormat(false);
            groupBoxFrame_ = QPixmap::fromImage(reader.read());
        }
        if (groupBoxFrame_.isNull()) {
            return false; // another Qt: let Fusion draw it
        }
        constexpr int kTopMargin = 3;
        const auto* const box = qobject_cast<const QGroupBox*>(widget);
        const int top = box && !box->isCheckable() && box->title().isEmpty()
                            ? kTopMargin
                            : std::max(proxy()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                       option.fontMetrics.height()) +
                                  kTopMargin;
        qDrawBorderPixmap(&painter, option.rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                          groupBoxFrame_);
        return true;
    }

    void DrawEdgePrimitive(PrimitiveElement element, const QStyleOption& option, QPainter& painter,
                           const QWidget* widget, bool coloured) const {
        if (coloured) {
            DrawColouredPanel(option, painter, widget);
        } else {
            QProxyStyle::drawPrimitive(element, &option, &painter, widget);
        }
    }

    // The colour of the frame that Fusion draws around a button with the keyboard focus, taken
    // from Fusion's own drawing of one, unscaled.
    QColor FocusFrameColour(const QStyleOption& option, const QWidget* widget) const {
        QImage sample(16, 16, QImage::Format_ARGB32_Premultiplied);
        sample.fill(Qt::transparent);
        QStyleOptionButton focused;
        focused.QStyleOption::operator=(option);
        focused.rect = sample.rect();
        focused.state |= State_HasFocus | State_KeyboardFocusChange;
        QPainter painter(&sample);
        QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &focused, &painter, widget);
        painter.end();
        return sample.pixelColor(sample.width() / 2, 0);
    }

    // An outline with a one-pixel bevel inside it: grey, or the focus colour when the focus came
    // from the keyboard, as Fusion frames its own buttons.
    void DrawColouredPanel(const QStyleOption& option, QPainter& painter,
                           const QWidget* widget) const {
        const QColor face = option.palette.color(QPalette::Button);
        const bool sunken = option.state & (State_Sunken | State_On);
        const bool focusFrame =
            (option.state & State_HasFocus) && (option.state & State_KeyboardFocusChange);
        const QColor outline =
            focusFrame ? FocusFrameColour(option, widget) : QColor(112, 112, 112);
        const QColor light = sunken ? face.darker(130) : QColor(255, 255, 255);
        const QColor dark = sunken ? face : face.darker(130);
        if (painter.deviceTransform().type() <= QTransform::TxTranslate) {
            // In device pixels filled rectangles give the same pixels as drawn lines in a
            // fraction of the time, and a press repaints its button twice.
            const QRect inner = option.rect.adjusted(1, 1, -2, -2);
            painter.fillRect(option.rect, outline);
            painter.fillRect(option.rect.adjusted(1, 1, -1, -1), face);
            painter.fillRect(QRect(inner.topLeft(), inner.topRight()), light);
            painter.fillRect(QRect(inner.topLeft(), inner.bottomLeft()), light);
            painter.fillRect(QRect(inner.bottomLeft(), inner.bottomRight()), dark);
            painter.fillRect(QRect(inner.topRight(), inner.bottomRight()), dark);
            return;
        }
        // Scaled by a whole factor, a line is one device pixel wide and a filled pixel is not.
        const QRect r = option.rect.adjusted(0, 0, -1, -1);
        const QRect inner = r.adjusted(1, 1, -1, -1);
        painter.save();
        painter.fillRect(option.rect, face);
        painter.setPen(outline);
        painter.drawRect(r);
        painter.setPen(light);
        painter.drawLine(inner.topLeft(), inner.topRight());
        painter.drawLine(inner.topLeft(), inner.bottomLeft());
        painter.setPen(dark);
        painter.drawLine(inner.bottomLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomRight());
        painter.restore();
    }

    mutable QPixmap groupBoxFrame_;
};

// The first of family and its substitutes that is installed, or family itself when none is.
// Asking Qt for a face it has makes it load that face at once; asking for a missing one makes it
// have fontconfig sort every installed font first, which costs the start-up about a millisecond.
QString InstalledFamily(const QString& family) {
    QStringList installed = QFontDatabase::families();
    for (QString& name : installed) {
        if (const qsizetype foundry = name.indexOf(QLatin1String(" [")); foundry >= 0) {
            name.truncate(foundry); // "Family [Foundry]"
        }
    }
    const QStringList candidates = QStringList{family} + QFont::substitutes(family);
    for (const QString& candidate : candidates) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            return candidate;
        }
    }
    return family;
}

} // namespace

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QWidget* MakeLine(QWidget* parent, const char* name, TwipsRect place, int thickness,
                  const QColor& colour) {
    auto* const line = new QWidget(parent);
    PlaceControl(line, name, place);
    line->resize(line->width(), thickness);
    SetColour(line, QPalette::Window, colour);
    line->setAutoFillBackground(true);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

void SetColouredStyle(QPushButton* button, const QColor& backColour) {
    SetColour(button, QPalette::Button, backColour);
    button->setProperty(kColouredStyleProperty, true);
}

void ApplyLook() {
    QStyle* const style = new WindowStyle; // the application takes ownership
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    // Metric-compatible faces first, so that texts take the room they were laid out for.
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")});
    // The old bitmap sans face is close in size to Arial at 8.25 points.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
    QApplication::setFont(ArialFont());
}

QFont ArialFont(qreal pointSize) {
    static const QString family = InstalledFamily(QStringLiteral("Arial"));
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont EntryFont() {
    static const QString family = InstalledFamily(QStringLiteral("MS Sans Serif"));
    QFont font(family);
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont TitleFont() {
    static const QString family = InstalledFamily(QStringLiteral("Times New Roman"));
    QFont font(family);
    font.setPointSizeF(15.75);
    font.setBold(true);
    font.setStyleHint(QFont::Serif);
    return font;
}

} // namespace tallywick
