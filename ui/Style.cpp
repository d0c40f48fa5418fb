#include "ui/Style.h"

#include "ui/Colours.h"
#include "ui/DevicePixels.h"
#include "ui/FocusRing.h"
#include "ui/Fonts.h"
#include "ui/QtWorkarounds.h"

#include <QApplication>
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
#include <optional>
#include <qdrawutil.h>
#include <vector>

namespace tallywick {
namespace {

constexpr char kColouredStyleProperty[] = "colouredStyle";
constexpr char kOutlineWeightProperty[] = "outlineWeight";

// The primitives that draw a one-pixel edge along a control's own border, and whether that
// edge carries the keyboard focus ring: it does on the buttons and the result box.
struct EdgeElement {
    QStyle::PrimitiveElement element;
    bool carriesFocusRing;
};
constexpr std::array kEdgeElements = {
    EdgeElement{QStyle::PE_Frame, false}, EdgeElement{QStyle::PE_FrameLineEdit, true},
    EdgeElement{QStyle::PE_PanelLineEdit, true}, EdgeElement{QStyle::PE_PanelButtonCommand, true}};

// The element's row, or null for a primitive that draws no edge of its own.
const EdgeElement* EdgeOf(QStyle::PrimitiveElement element) {
    const auto found =
        std::find_if(kEdgeElements.begin(), kEdgeElements.end(),
                     [element](const EdgeElement& row) { return row.element == element; });
    return found == kEdgeElements.end() ? nullptr : &*found;
}

// In a high-contrast look, an edge one logical pixel wide over the outermost device pixels of a
// box, the list or a button, in place of the style's faint one.
void DrawHighContrastEdge(QPainter& painter, const QRect& rect) {
    const std::optional<QColor> edge = HighContrastEdge();
    if (!edge) {
        return;
    }
    const int thickness = std::max(1, static_cast<int>(std::floor(DeviceScale(painter) + 1e-6)));
    DrawInDevicePixels(painter, rect,
                       [&](const QRect& pixels) { FillRing(painter, pixels, thickness, *edge); });
}

// The selection's ground darkened or lightened, in the focused and the unfocused list alike, until
// its text stands out by the ratio; text smoothed at a small size falls short of its own colour.
QPalette WithReadableSelection(QPalette palette) {
    constexpr double kSelectionContrast = 7.0;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight,
                         Readable(palette.color(group, QPalette::Highlight),
                                  palette.color(group, QPalette::HighlightedText),
                                  kSelectionContrast));
    }
    return palette;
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
// Fusion's own gradient washes light colours out to near white. Buttons, boxes and the list
// show the keyboard focus as a ring two pixels thick.
class WindowStyle final : public QProxyStyle {
public:
    WindowStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelButtonCommand && IsColoured(widget)) {
            DrawColouredPanel(*option, *painter, widget->property(kOutlineWeightProperty).toInt());
            return;
        }
        const EdgeElement* const edge = EdgeOf(element);
        if (edge && AtFractionalScale(*painter)) {
            DrawInDevicePixels(*painter, option->rect, [&](const QRect& pixels) {
                const std::unique_ptr<QStyleOption> inPixels = CopyOption(*option);
                inPixels->rect = pixels;
                QProxyStyle::drawPrimitive(element, inPixels.get(), painter, widget);
            });
        } else if (element != PE_FrameGroupBox || !DrawGroupBoxFrame(*option, *painter, widget)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
        if (edge) {
            DrawHighContrastEdge(*painter, option->rect);
        }
        if (ShowsFocusRing(*option) && edge && edge->carriesFocusRing) {
            DrawFocusRing(*painter, option->rect, option->palette);
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ItemViewItem && (option->state & State_Selected)) {
            if (const auto* const item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
                QStyleOptionViewItem readable = *item;
                readable.palette = WithReadableSelection(item->palette);
                QProxyStyle::drawControl(element, &readable, painter, widget);
                return;
            }
        }
        if (element == CE_PushButton && ShowsAPress(*option) && IsColoured(widget) &&
            DrawButtonFromCache(*option, *painter, widget)) {
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        AddFocusRingFrame(widget);
    }

    // The focus rings' frames lie above their controls, and draw their rings themselves.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_FocusFrame_AboveWidget) {
            return 1;
        }
        if (hint == SH_FocusFrame_Mask) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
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
            QImageReader reader(QString::fromLatin1(qt_workarounds::kFusionGroupBoxImage), "png");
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

    // An outline weight logical pixels wide with a bevel inside it one logical pixel wide, each
    // in whole device pixels, so that at scale 2 the button is its drawing at scale 1 made twice
    // as large. The keyboard focus covers the outline and the bevel with its ring.
    static void DrawColouredPanel(const QStyleOption& option, QPainter& painter, int weight) {
        const QColor face = option.palette.color(QPalette::Button);
        const bool sunken = option.state & (State_Sunken | State_On);
        const bool dark = ShadeOf(option.palette) == Shade::Dark;
        const QColor outline = option.palette.color(QPalette::Shadow);
        const QColor light = sunken ? face.darker(130) : dark ? face.lighter(140) : kWhite;
        const QColor shadow = sunken ? face : face.darker(130);
        const int t = std::max(1, static_cast<int>(std::floor(DeviceScale(painter) + 1e-6)));
        const int w = t * std::max(1, weight);
        DrawInDevicePixels(painter, option.rect, [&](const QRect& r) {
            const QRect inner = r.adjusted(w, w, -t - w, -t - w);
            painter.fillRect(r, outline);
            painter.fillRect(r.adjusted(w, w, -w, -w), face);
            painter.fillRect(QRect(inner.left(), inner.top(), inner.width(), t), light);
            painter.fillRect(QRect(inner.left(), inner.top(), t, inner.height()), light);
            painter.fillRect(QRect(inner.left(), inner.bottom() - t + 1, inner.width(), t), shadow);
            painter.fillRect(QRect(inner.right() - t + 1, inner.top(), t, inner.height()), shadow);
        });
        if (ShowsFocusRing(option)) {
            DrawFocusRing(painter, option.rect, option.palette);
        }
    }

    mutable QPixmap groupBoxFrame_;
};

} // namespace

void SetColouredStyle(QPushButton* button, const QColor& face, const QColor& caption,
                      const QColor& outline, int outlineWeight) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::ButtonText, caption);
    palette.setColor(QPalette::Shadow, outline); // the outline, drawn by this style alone
    button->setProperty(kOutlineWeightProperty, outlineWeight);
    button->setProperty(kColouredStyleProperty, true);
    button->setPalette(palette);
}

void ApplyLook() {
    QStyle* const style = new WindowStyle; // the application takes ownership
    QApplication::setStyle(style);
    FollowDesktopLook();
    QApplication::setPalette(PaletteFor(CurrentLook()));
    InsertFontSubstitutes();
    QApplication::setFont(ArialFont());
}

} // namespace tallywick
