#include "ui/frmFunCal.h"

#include "engine/FunctionTable.h"
#include "i18n/Language.h"
#include "i18n/PressTexts.h"
#include "press/Press.h"
#include "ui/Accessibility.h"
#include "ui/ButtonTable.h"
#include "ui/Colours.h"
#include "ui/EntryBox.h"
#include "ui/Fonts.h"
#include "ui/HelpPage.h"
#include "ui/KeyboardUse.h"
#include "ui/SpokenTexts.h"
#include "ui/Style.h"
#include "ui/Twips.h"
#include "ui/WidgetHelpers.h"
#include "ui/WindowMessageBox.h"
#include "ui/frmF2.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>

namespace tallywick {
namespace {

constexpr TwipsRect kClientArea{0, 0, 4500, 4215};

// The controls other than buttons, with their places. Text1, List1 and Text2 take the focus in
// the order that kButtons sets out.
struct ControlRow {
    const char* name;
    TwipsRect place;
};

constexpr ControlRow kLabel1{"Label1", {180, 120, 1215, 195}};
constexpr ControlRow kText1{"Text1", {135, 405, 4200, 525}};
constexpr ControlRow kLabel2{"Label2", {2310, 1155, 795, 195}};
constexpr ControlRow kList1{"List1", {2310, 1455, 1995, 1110}};
constexpr ControlRow kFrame2{"Frame2", {135, 2700, 4215, 660}};
constexpr ControlRow kText2{"Text2", {120, 240, 3975, 300}}; // inside Frame2
// Line1 runs from (-45, 3480) to (4440, 3480), one pixel thick.
constexpr TwipsRect kLine1{-45, 3480, 4485, 0};

// Qt drops a paragraph's shaped text after each layout and shapes the whole paragraph again for
// every caret move and repaint; a pasted megabyte on one line then costs seconds per keystroke.
void KeepLineLayouts(QTextDocument* document) {
    // An expression reads left to right; an unstated direction is found by scanning the whole
    // paragraph again for every caret position asked for.
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document->setDefaultTextOption(option);
    QObject::connect(document, &QTextDocument::contentsChange, document,
                     [document](int position, int /*removed*/, int added) {
                         for (QTextBlock block = document->findBlock(position);
                              block.isValid() && block.position() <= position + added;
                              block = block.next()) {
                             block.layout()->setCacheEnabled(true);
                         }
                     });
}

// Paints the window in the colours of the application palette's shade: in a light palette its
// own white, green and orange; in a dark one the palette's ground with dark faces.
void ApplyColours(QWidget* window) {
    const LookColours colours = ColoursFor(QApplication::palette());
    SetColour(window, QPalette::Window, colours.background);
    SetColour(window, QPalette::WindowText, colours.text);
    for (const ButtonRow& row : kButtons) {
        if (row.face != Face::Standard) {
            const bool green = row.face == Face::Green;
            SetColouredStyle(window->findChild<QPushButton*>(QString::fromLatin1(row.name)),
                             green ? colours.keyFace : colours.commandFace, colours.caption,
                             colours.outline, green ? colours.keyOutline : colours.commandOutline);
        }
    }
    SetColour(window->findChild<QWidget*>(QStringLiteral("Line1")), QPalette::Window, colours.rule);
}

// Centres the client area, and a window manager's frame then spreads around it. Along a side
// where the window does not fit, its frame starts at the available area's edge instead, so that
// the title bar and as much of the window as fits stay on the screen.
void PlaceOnScreen(QWidget* window, const QRect& available) {
    const QRect centred(available.center() - window->rect().center(), window->size());
    const bool fitsAcross = window->width() <= available.width();
    const bool fitsDown = window->height() <= available.height();
    if (fitsAcross && fitsDown) {
        window->setGeometry(centred);
        return;
    }
    window->move(fitsAcross ? centred.left() : available.left(),
                 fitsDown ? centred.top() : available.top());
}

QString Tr(const char* text) {
    return QCoreApplication::translate("frmFunCal", text);
}

// A label of prose: in Arabic and Hebrew it reads from the right, within its own place.
QLabel* ProseLabel(const QString& text, QWidget* parent) {
    auto* const label = new QLabel(text, parent);
    label->setLayoutDirection(ProseDirection());
    return label;
}

} // namespace

frmFunCal::frmFunCal(MessageBox* messageBox, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ownMessageBox_(messageBox ? nullptr : std::make_unique<WindowMessageBox>(this)),
      messageBox_(messageBox ? messageBox : ownMessageBox_.get()) {
    InstallAccessibility();
    setObjectName(QStringLiteral("frmFunCal"));
    // Arabic and Hebrew turn Qt's layout round; this window keeps its places in every language.
    setLayoutDirection(Qt::LeftToRight);
    setWindowTitle(QStringLiteral("Tallywick"));
    setFont(ArialFont());
    setAutoFillBackground(true);
    setFixedSize(ToPixels(kClientArea).size()); // never shrunk, never maximised or tiled

    CreateControls();
    FollowLook(this, [this] { ApplyColours(this); });

    // Additions to the buttons: Ctrl+Return calculates (plain Return is a new line), F1 is Help.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &frmFunCal::Calculate);
    }
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &frmFunCal::Help);
    AddEntryUndoShortcuts(this, Text1_, Text2_,
                          [this] { editAnnouncer_->Announce(spoken::Restored(Text1_->Text())); });

    if (const QScreen* const screen = this->screen()) {
        PlaceOnScreen(this, screen->availableGeometry());
    }
    Text1_->setFocus(Qt::OtherFocusReason);
}

frmFunCal::~frmFunCal() = default;

void frmFunCal::CreateControls() {
    TabOrder order;
    CreateEntry(order);
    CreateFunctionList(); // before the buttons: the list takes the focus after its Insert key
    CreateButtons(order);
    CreateResult(order);
    MakeLine(this, "Line1", kLine1, 1, palette().color(QPalette::Dark)); // coloured by the look
    ApplyTabOrder(order);
}

void frmFunCal::CreateEntry(TabOrder& order) {
    //: The label above the box where the expression is typed.
    const QString expression = Tr(QT_TRANSLATE_NOOP("frmFunCal", "Expression"));
    PlaceControl(ProseLabel(expression, this), kLabel1.name, kLabel1.place);

    Text1_ = new EntryBox(*messageBox_, this);
    PlaceControl(Text1_, kText1.name, kText1.place);
    Text1_->setFont(EntryFont());
    Text1_->setTabChangesFocus(true);
    // Cleaned expressions have no blanks to wrap at, and wrapping a long word at word
    // boundaries costs time quadratic in its length: a pasted megabyte would freeze the window.
    Text1_->setWordWrapMode(QTextOption::WrapAnywhere);
    Text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KeepLineLayouts(Text1_->document());
    ReportDeletedText(Text1_);
    Text1_->setAccessibleName(expression);
    editAnnouncer_ = new Announcer(this, spoken::ExpressionName());
    order.push_back(Text1_);
}

void frmFunCal::CreateFunctionList() {
    //: The label above the list of functions (sin, cos, log, ...).
    const QString function = Tr(QT_TRANSLATE_NOOP("frmFunCal", "Function"));
    PlaceControl(ProseLabel(function, this), kLabel2.name, kLabel2.place);

    List1_ = new QListWidget(this);
    PlaceControl(List1_, kList1.name, kList1.place);
    List1_->setSortingEnabled(true);
    // Every entry is one line in the same font, so the first entry's size serves for all: the
    // list lays itself out without measuring each of its texts before the window shows.
    List1_->setUniformItemSizes(true);
    // Each function the table lists, as its lower-case name and "()"; the list sorts them.
    for (const FunctionRow& row : kFunctions) {
        if (row.listed) {
            List1_->addItem(
                QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()))
                    .toLower() +
                QStringLiteral("()"));
        }
    }
    List1_->setAccessibleName(function);
    SelectCurrentEntryWhileFocused(List1_);
    ReportCurrentEntryOnFocus(List1_);
}

void frmFunCal::CreateButtons(TabOrder& order) {
    for (const ButtonRow& row : kButtons) {
        // A key inserts its caption, which no language changes.
        const bool key = row.command == Command::InsertCaption;
        auto* const button =
            new QPushButton(key ? QString::fromLatin1(row.caption) : Tr(row.caption), this);
        PlaceControl(button, row.name, row.place);
        button->setAutoDefault(false);
        if (row.tooltip) {
            button->setToolTip(Tr(row.tooltip));
        }
        button->setAccessibleName(row.tooltip || !key ? Tr(SpokenName(row))
                                                      : QString::fromLatin1(SpokenName(row)));
        if (row.description) {
            button->setAccessibleDescription(Tr(row.description));
        }
        const Command command = row.command;
        connect(button, &QPushButton::clicked, this,
                [this, command, caption = button->text()] { Run(command, caption); });
        order.push_back(button);
        if (command == Command::InsertListEntry) {
            order.push_back(List1_);
        }
    }
}

void frmFunCal::CreateResult(TabOrder& order) {
    //: The title of the frame around the box that shows the value.
    const QString result = Tr(QT_TRANSLATE_NOOP("frmFunCal", "Result"));
    auto* const frame2 = new QGroupBox(result, this);
    PlaceControl(frame2, kFrame2.name, kFrame2.place);
    frame2->setAccessibleName(result);

    Text2_ = new QLineEdit(frame2);
    PlaceControl(Text2_, kText2.name, kText2.place);
    Text2_->setAccessibleName(result);
    resultAnnouncer_ = new Announcer(this, spoken::ResultName());
    order.push_back(Text2_);
}

// The controls that take the focus, chained in their order.
void frmFunCal::ApplyTabOrder(const TabOrder& order) {
    QWidget* previous = nullptr;
    for (QWidget* const widget : order) {
        if (previous) {
            setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

// Return and Enter press the focused push button, as Space does, and in the function list they
// insert its entry, as Insert does. The window has no default button, so in the entry box they
// stay a new line, and elsewhere they do nothing.
void frmFunCal::keyPressEvent(QKeyEvent* event) {
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (auto* const button = qobject_cast<QPushButton*>(focusWidget()); enter && button) {
        button->click();
        return;
    }
    if (enter && focusWidget() == List1_) {
        Run(Command::InsertListEntry, QString());
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmFunCal::Run(Command command, const QString& caption) {
    switch (command) {
    case Command::InsertCaption:
        InsertAtCursor(caption);
        break;
    case Command::InsertListEntry: {
        const QList<QListWidgetItem*> selected = List1_->selectedItems();
        InsertAtCursor(selected.isEmpty() ? QString() : selected.front()->text());
        break;
    }
    case Command::Calculate:
        Calculate();
        break;
    case Command::Clear:
        Clear();
        break;
    case Command::Backspace:
        Backspace();
        break;
    case Command::Help:
        Help();
        break;
    case Command::About:
        About();
        break;
    }
}

// The text goes in at the selection's start; a selection is not replaced, only deselected.
void frmFunCal::InsertAtCursor(const QString& sInsert) {
    const int start = Text1_->textCursor().selectionStart();
    if (!sInsert.isEmpty()) {
        Text1_->InsertAt(start, sInsert);
    }
    Text1_->setFocus(Qt::OtherFocusReason);
    Text1_->SetCaret(start + static_cast<int>(sInsert.size()));
    editAnnouncer_->Announce(spoken::Inserted(sInsert));
}

// Deletes the character before the selection's start; at the very start there is none to delete.
void frmFunCal::Backspace() {
    const int caret = Text1_->textCursor().selectionStart();
    const QString removed = Text1_->DeleteBefore(caret);
    if (removed.isEmpty()) {
        return;
    }
    Text1_->setFocus(Qt::OtherFocusReason);
    Text1_->SetCaret(caret - static_cast<int>(removed.size()));
    editAnnouncer_->Announce(spoken::Deleted(removed));
}

void frmFunCal::Clear() {
    Text1_->ReplaceText(QString());
    SetResult(QString());
    editAnnouncer_->Announce(spoken::Cleared());
}

void frmFunCal::Help() {
    OpenHelpPage(QCoreApplication::applicationDirPath(), *messageBox_, *this);
}

void frmFunCal::About() {
    frmF2 dialog(this);
    dialog.exec();
}

// Shows what the press gives, in its order: the box is modal, so the entry box already shows
// the cleaned text whose characters a syntax error counts.
void frmFunCal::Calculate() {
    const PressOutcome outcome =
        Press(Text1_->Text().toStdString(), QLocale::system().decimalPoint().toStdString());
    if (outcome.writeBack) {
        Text1_->ReplaceText(QString::fromStdString(*outcome.writeBack));
    }
    if (outcome.caretToStart) {
        Text1_->SetCaret(0);
    }
    if (outcome.box) {
        const TranslatedBox box = BoxText(outcome);
        messageBox_->Show(box.text.toStdString(), box.title.toStdString(), outcome.box->icon);
    }
    if (outcome.selectAt) {
        SelectCharacter(static_cast<int>(*outcome.selectAt));
    }
    if (outcome.result) {
        SetResult(ResultText(outcome));
    }
}

// Selects the character at start, if there is one, with the focus in the entry box.
void frmFunCal::SelectCharacter(int start) {
    Text1_->setFocus(Qt::OtherFocusReason);
    const int length = Text1_->document()->characterCount() - 1; // without the final separator
    QTextCursor cursor = Text1_->textCursor();
    cursor.setPosition(std::min(start, length));
    if (start < length) {
        cursor.setPosition(start + 1, QTextCursor::KeepAnchor);
    }
    Text1_->setTextCursor(cursor);
    // The box leaves the selection for the eye alone; a listener is told which character it is.
    const int position = std::min(start, length) + 1;
    editAnnouncer_->AnnounceWhenActive(
        start < length ? spoken::SelectedCharacter(position, Text1_->document()->characterAt(start))
                       : spoken::CaretAfterEnd(position));
}

void frmFunCal::ShowExpression(const QString& sText) {
    Text1_->ReplaceText(sText);
    Text1_->SetCaret(static_cast<int>(sText.size()));
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// Replacing a box's text leaves its caret at the start, as for the entry box.
void frmFunCal::SetResult(const QString& text) {
    Text2_->setText(text);
    Text2_->setCursorPosition(0);
    resultAnnouncer_->Announce(text);
}

} // namespace tallywick
