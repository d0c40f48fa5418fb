#include "ui/FocusRing.h"

#include "ui/Colours.h"
#include "ui/DevicePixels.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFocusFrame>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace tallywick {
namespace {

// Dark on the light look's white, grey and pale faces, light on the dark look's: the ring stands
// at least 3:1 against every pixel it covers in its unfocused state.
// On a high-contrast desktop's white the ring is a blue between the black outlines and the grey
// frames, 3:1 from each.
QColor FocusRingColour(const QPalette& palette) {
    if (ShadeOf(palette) == Shade::Dark) {
        return {190, 225, 255};
    }
    return CurrentLook() == Look::HighContrast ? QColor(0, 85, 215) : QColor(0, 0, 112);
}

// A ring drawn by a transparent frame stacked just above its control: whatever repaints beneath
// it repaints the ring too, and a control that scrolls its pixels cannot carry the ring along, so
// the ring shows exactly while the control has the keyboard focus. It goes around a list or a
// text box, whose entries and text may run up to its edge, and around a label's text.
class FocusRingFrame final : public QFocusFrame {
public:
    enum class Place { AroundEdge, AroundText };

    FocusRingFrame(QWidget* control, int thickness, Place place)
        : QFocusFrame(control->parentWidget()), thickness_(thickness), place_(place) {
        setWidget(control);
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() &&
            (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            update();
        }
        return QFocusFrame::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QWidget* const control = widget();
        if (!control || !control->hasFocus() ||
            !control->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            return;
        }
        const QPoint origin = control->mapTo(parentWidget(), QPoint(0, 0)) - pos();
        QPainter painter(this);
        // The frame reaches two pixels past the control: as far as a ring around it may go.
        DrawFocusRing(painter, RingRect(*control).translated(origin) & rect(), control->palette(),
                      thickness_);
    }

private:
    // The ring's outer edge in the control's own pixels.
    QRect RingRect(const QWidget& control) const {
        const auto* const label = qobject_cast<const QLabel*>(&control);
        if (place_ == Place::AroundEdge || !label) {
            return control.rect().adjusted(-thickness_, -thickness_, thickness_, thickness_);
        }
        const QFontMetrics metrics = label->fontMetrics();
        const QRect text = QStyle::alignedRect(
            label->layoutDirection(),
            QStyle::visualAlignment(label->layoutDirection(), label->alignment()),
            QSize(metrics.horizontalAdvance(label->text()), metrics.height()),
            label->contentsRect());
        const int out = thickness_ + 1; // a pixel of ground between the text and the ring
        return text.adjusted(-out, -out, out, out);
    }

    int thickness_;
    Place place_;
};

constexpr char kFocusRingFrameProperty[] = "focusRingFrame";

} // namespace

void DrawFocusRing(QPainter& painter, const QRect& rect, const QPalette& palette, int thickness) {
    const int pixels = static_cast<int>(std::ceil(thickness * DeviceScale(painter) - 1e-6));
    DrawInDevicePixels(painter, rect, [&](const QRect& devicePixels) {
        FillRing(painter, devicePixels, pixels, FocusRingColour(palette));
    });
}

bool ShowsFocusRing(const QStyleOption& option) {
    return (option.state & QStyle::State_HasFocus) &&
           (option.state & QStyle::State_KeyboardFocusChange);
}

void AddFocusRingFrame(QWidget* widget) {
    if (!widget->parentWidget() || widget->isWindow() ||
        widget->property(kFocusRingFrameProperty).toBool()) {
        return;
    }
    constexpr int kThickness = 2;
    // The control's parent owns the frame.
    if (qobject_cast<QAbstractScrollArea*>(widget)) {
        new FocusRingFrame(widget, kThickness, FocusRingFrame::Place::AroundEdge);
    } else if (qobject_cast<QLabel*>(widget) && widget->focusPolicy() != Qt::NoFocus) {
        new FocusRingFrame(widget, kThickness, FocusRingFrame::Place::AroundText);
    } else {
        return;
    }
    widget->setProperty(kFocusRingFrameProperty, true);
}

} // namespace tallywick
