#include "Appearance.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>

namespace tallywick {
namespace {

constexpr char kColouredStyleProperty[] = "colouredStyle";

// Fusion, except that buttons of the coloured style get a flat face in their back colour:
// Fusion's own gradient washes light colours out to near white.
class WindowStyle final : public QProxyStyle {
public:
    WindowStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelButtonCommand && widget &&
            widget->property(kColouredStyleProperty).toBool()) {
            DrawColouredPanel(*option, *painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    static void DrawColouredPanel(const QStyleOption& option, QPainter& painter) {
        const QColor face = option.palette.color(QPalette::Button);
        const bool sunken = option.state & (State_Sunken | State_On);
        const QRect r = option.rect.adjusted(0, 0, -1, -1);
        painter.save();
        painter.fillRect(option.rect, face);
        painter.setPen(QColor(112, 112, 112));
        painter.drawRect(r);
        const QRect inner = r.adjusted(1, 1, -1, -1);
        painter.setPen(sunken ? face.darker(130) : QColor(255, 255, 255));
        painter.drawLine(inner.topLeft(), inner.topRight());
        painter.drawLine(inner.topLeft(), inner.bottomLeft());
        painter.setPen(sunken ? face : face.darker(130));
        painter.drawLine(inner.bottomLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomRight());
        painter.restore();
    }
};

} // namespace

void SetColouredStyle(QPushButton* button, const QColor& backColour) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, backColour);
    button->setPalette(palette);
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
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont EntryFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont TitleFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(15.75);
    font.setBold(true);
    font.setStyleHint(QFont::Serif);
    return font;
}

} // namespace tallywick
