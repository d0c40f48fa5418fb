#include "ui/frmF2.h"

#include "i18n/Language.h"
#include "ui/AboutSettings.h"
#include "ui/Accessibility.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/SpokenTexts.h"
#include "ui/Style.h"
#include "ui/Twips.h"
#include "ui/WidgetHelpers.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace tallywick {
namespace {

constexpr TwipsRect kClientArea{2340, 1935, 4500, 2055}; // left and top from the screen's corner

// Paints the texts and the separator in the colours of the application palette's shade.
void ApplyColours(QWidget* dialog) {
    const LookColours colours = ColoursFor(QApplication::palette());
    dialog->setPalette(QApplication::palette());
    for (const char* name : {"lblTitle", "lblDisclaimer"}) {
        SetColour(dialog->findChild<QWidget*>(QString::fromLatin1(name)), QPalette::WindowText,
                  colours.text);
    }
    SetColour(dialog->findChild<QWidget*>(QStringLiteral("Label1")), QPalette::WindowText,
              colours.link);
    for (QWidget* const line : dialog->findChildren<QWidget*>(QStringLiteral("Line1"))) {
        SetColour(line, QPalette::Window,
                  line->property("index").toInt() == 0 ? colours.etchLight : colours.etchDark);
    }
}

QString Tr(const char* text) {
    return QCoreApplication::translate("frmF2", text);
}

// The notice that the build sets by default, for the translations.
//: The About dialog's one-line notice.
[[maybe_unused]] constexpr const char* kDefaultNotice =
    QT_TRANSLATE_NOOP("frmF2", "Free software, without warranty.");

} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // A click leaves the focus on O K, so that Return still closes the dialog after it.
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!enter) {
        QLabel::keyPressEvent(event);
        return;
    }
    emit clicked();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

frmF2::frmF2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmF2"));
    setLayoutDirection(Qt::LeftToRight); // as the main window: the same places in every language
    //: The About dialog's title; Tallywick is the program's name.
    setWindowTitle(Tr(QT_TRANSLATE_NOOP("frmF2", "About Tallywick")));
    setFont(ArialFont());
    setFixedSize(ToPixels(kClientArea).size());
    // It opens at a fixed place on its parent's screen, not centred over the parent.
    if (const QScreen* const screen = parent ? parent->screen() : this->screen()) {
        setGeometry(QRect(screen->geometry().topLeft() + ToPixels(kClientArea).topLeft(), size()));
    }

    auto* const title =
        new QLabel(QStringLiteral("Tallywick %1").arg(QLatin1String(about::kVersion)), this);
    PlaceControl(title, "lblTitle", {300, 360, 3765, 360});
    title->setFont(TitleFont());

    // An etched separator: a grey line over a white one two pixels wide.
    MakeLine(this, "Line1", {60, 1320, 4620, 0}, 2, kWhite)->setProperty("index", 0);
    MakeLine(this, "Line1", {90, 1320, 4350, 0}, 1, QColor(128, 128, 128))->setProperty("index", 1);

    auto* const link = new LinkLabel(QString::fromUtf8(about::kLinkText), this);
    PlaceControl(link, "Label1", {180, 1440, 1575, 255});
    QFont linkFont = ArialFont();
    linkFont.setUnderline(true);
    link->setFont(linkFont);
    link->setCursor(Qt::PointingHandCursor);
    link->setAccessibleName(link->text());
    link->setAccessibleDescription(QString::fromUtf8(about::kWebAddress));
    // A screen reader names the dialog and its focus, but skips its title and the link's effect.
    auto* const announcer = new Announcer(this, spoken::AboutName());
    announcer->AnnounceWhenActive(title->text());
    connect(link, &LinkLabel::clicked, this, [announcer] {
        const QString address = QString::fromUtf8(about::kWebAddress);
        announcer->Announce(QDesktopServices::openUrl(QUrl(address))
                                ? spoken::AddressHandedOn(address)
                                : spoken::AddressRefused(address));
    });

    // A notice set at build time has no translation and stays as it was set.
    auto* const notice = new QLabel(Tr(about::kNotice), this);
    notice->setLayoutDirection(ProseDirection());
    PlaceControl(notice, "lblDisclaimer", {180, 1680, 2415, 195});

    //: The About dialog's button that closes it, spelt with a blank between the letters; where
    //: the desktop's OK button has a word of its own, that word.
    auto* const ok = new QPushButton(Tr(QT_TRANSLATE_NOOP("frmF2", "O K")), this);
    PlaceControl(ok, "cmdOK", {3180, 1560, 1080, 345});
    ok->setDefault(true);
    //: The name a screen reader gives the About dialog's "O K" button.
    ok->setAccessibleName(Tr(QT_TRANSLATE_NOOP("frmF2", "OK")));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok->setFocus(Qt::OtherFocusReason);
    FollowLook(this, [this] { ApplyColours(this); });
}

} // namespace tallywick
