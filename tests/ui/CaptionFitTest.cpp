// Every caption, label and frame title of the window and of About fits its control, in English
// and in every language the program speaks, with the window's own fonts. The ctest entries run
// it at the scales 1, 1.5 and 2.
#include "i18n/Language.h"
#include "ui/Style.h"
#include "ui/frmF2.h"
#include "ui/frmFunCal.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace tallywick;

namespace {

// Where a text's ink falls when the style draws it in rect, found from the pixels of a drawing
// on a larger canvas at the screen's scale, so that nothing is clipped away and every fallback
// font (Chinese, Japanese, Korean, Arabic, Hebrew) counts as drawn.
QRectF InkOf(const QWidget& widget, const QRect& rect, int alignment, const QString& text) {
    constexpr int kMargin = 40;
    constexpr int kVisible = 64; // a quarter covered: fainter edge pixels are not missed if cut
    const qreal ratio = widget.devicePixelRatioF();
    const QSize canvas = rect.size() + QSize(2 * kMargin, 2 * kMargin);
    QImage image((QSizeF(canvas) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(widget.font());
        painter.setLayoutDirection(widget.layoutDirection());
        painter.setPen(Qt::black);
        widget.style()->drawItemText(&painter, QRect(QPoint(kMargin, kMargin), rect.size()),
                                     alignment | Qt::TextDontClip, widget.palette(), true, text);
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) >= kVisible) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return QRectF(left / ratio, top / ratio, (right + 1 - left) / ratio, (bottom + 1 - top) / ratio)
        .translated(rect.left() - kMargin, rect.top() - kMargin);
}

struct Fit {
    QString control;
    QString text;
    QRectF ink;
    QRectF room;
};

// A button's caption stays inside its contents, and clear of its edge, where the focus ring is
// drawn, by a pixel.
Fit ButtonFit(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QRect room = contents & button.rect().adjusted(2, 2, -2, -2);
    return {button.objectName(), button.text(),
            InkOf(button, contents, Qt::AlignCenter | Qt::TextShowMnemonic, button.text()), room};
}

Fit LabelFit(const QLabel& label) {
    return {label.objectName(), label.text(),
            InkOf(label, label.contentsRect(),
                  QStyle::visualAlignment(label.layoutDirection(), label.alignment()),
                  label.text()),
            label.contentsRect()};
}

// A frame's title stays inside the place the style gives it, and that inside the frame.
Fit FrameFit(const QGroupBox& frame) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = frame.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &frame);
    return {frame.objectName(), frame.title(), InkOf(frame, label, Qt::AlignCenter, frame.title()),
            label & frame.rect()};
}

std::vector<Fit> FitsOf(const QWidget& window) {
    std::vector<Fit> fits;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        fits.push_back(ButtonFit(*button));
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        fits.push_back(LabelFit(*label));
    }
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        fits.push_back(FrameFit(*frame));
    }
    return fits;
}

} // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyLook(); }
    void every_text_fits_its_control_data();
    void every_text_fits_its_control();
};

void CaptionFitTest::every_text_fits_its_control_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QString();
    for (const QString& language : QStringLiteral(TALLYWICK_LANGUAGES).split(QLatin1Char(','))) {
        QTest::newRow(qPrintable(language)) << language;
    }
}

void CaptionFitTest::every_text_fits_its_control() {
    QFETCH(QString, language);
    RemoveLanguage();
    if (!language.isEmpty()) {
        QVERIFY(InstallLanguage(language, true));
    }
    const auto window = std::make_unique<frmFunCal>();
    const auto about = std::make_unique<frmF2>(window.get());
    QStringList faults;
    std::size_t measured = 0;
    for (const QWidget* shown :
         {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(about.get())}) {
        for (const Fit& fit : FitsOf(*shown)) {
            ++measured;
            QVERIFY2(!fit.text.isEmpty() && !fit.ink.isEmpty(), qPrintable(fit.control));
            // Half a device pixel is the rounding of a place at a fractional scale.
            const qreal slack = 0.5 / shown->devicePixelRatioF();
            if (!fit.room.adjusted(-slack, -slack, slack, slack).contains(fit.ink)) {
                faults << QStringLiteral(
                              "%1 \"%2\": ink %3x%4 at (%5, %6), room %7x%8 at (%9, %10)")
                              .arg(fit.control, fit.text)
                              .arg(fit.ink.width())
                              .arg(fit.ink.height())
                              .arg(fit.ink.left())
                              .arg(fit.ink.top())
                              .arg(fit.room.width())
                              .arg(fit.room.height())
                              .arg(fit.room.left())
                              .arg(fit.room.top());
            }
        }
    }
    RemoveLanguage();
    QVERIFY2(measured > 0, "no control was measured");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(CaptionFitTest)
#include "CaptionFitTest.moc"
