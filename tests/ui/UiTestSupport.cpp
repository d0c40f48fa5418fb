/*
 * Helpers for the main window's UI tests. They record the URLs and message boxes the window sends
 * out, dismiss modal windows that nobody closes, and wait for the next modal window so a test can
 * act on it. They turn the fixed twips table into logical and device pixel rectangles, and measure
 * text, edge and focus-ring contrast from grabbed pixels. A test goes from WindowRect, through
 * DeviceRect at the screen's scale, to a picture from WindowPicture, then to one of the Measure
 * functions. MainWindowFixture creates the watchdog before the window, and on teardown destroys
 * the window before it reads the watchdog.
 */
#include "tests/ui/UiTestSupport.h"

#include "engine/FunctionTable.h"
#include "ui/ButtonTable.h"
#include "ui/Colours.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tallywick::test {

// One string per recorded box, in the order the recorder saw them.
QStringList PrintedBoxes(const RecordingMessageBox& recorder) {
    QStringList printed;
    for (const auto& box : recorder.shown) {
        printed << QString::fromStdString(box.Printed());
    }
    return printed;
}

// PATH is saved before it is replaced, so that the destructor can restore it. The handler is named
// by the string "open", which must match the slot's name.
UrlRecorder::UrlRecorder(const QStringList& schemes) : schemes_(schemes), path_(qgetenv("PATH")) {
    qputenv("PATH", QCoreApplication::applicationDirPath().toLocal8Bit());
    for (const QString& scheme : schemes_) {
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
}

// The handlers are removed first, then PATH is restored to the value saved at construction.
UrlRecorder::~UrlRecorder() {
    for (const QString& scheme : schemes_) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
    qputenv("PATH", path_);
}

void UrlRecorder::open(const QUrl& url) {
    urls << url;
}

// With a 50 ms period, the twenty ticks that Check counts come to about one second.
ModalWatchdog::ModalWatchdog() {
    connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::Check);
    timer_.start(50);
}

// A new modal window, or none at all, restarts the count. When the same modal window is seen
// again, ticks_ counts up. The first sighting sets ticks_ to 0, and the twentieth tick after it
// closes the window, so the window is closed about a second after it was first noticed. Clearing
// seen_ makes the next tick start afresh even if the window stays up.
void ModalWatchdog::Check() {
    QWidget* const modal = QApplication::activeModalWidget();
    if (!modal || modal != seen_) {
        seen_ = modal;
        ticks_ = 0;
        return;
    }
    if (++ticks_ < 20) {
        return;
    }
    closedTitles << modal->windowTitle();
    // reject() makes a dialog's exec() return Rejected. Any other modal widget is only closed.
    if (auto* const dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
    seen_ = nullptr;
}

namespace {

// Polls every 10 ms. From OnNextModal's 300 tries this gives about three seconds; if no visible
// modal window appears in that time, action never runs and nothing reports it. The modal window is
// activated first, and a failure to activate only warns.
void WaitForModal(const std::function<void(QWidget*)>& action, int triesLeft) {
    if (QWidget* const modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
        QApplication::setActiveWindow(modal); // as a window manager does with a new window
        if (!QTest::qWaitForWindowActive(modal)) {
            qWarning("the modal window did not become active");
        }
        action(modal);
    } else if (triesLeft > 0) {
        QTimer::singleShot(10, [action, triesLeft] { WaitForModal(action, triesLeft - 1); });
    }
}

} // namespace

// The zero-delay timer fires only once the event loop runs again, which is after the caller has
// entered the modal window's own loop.
void OnNextModal(std::function<void(QWidget*)> action) {
    QTimer::singleShot(0, [action = std::move(action)] { WaitForModal(action, 300); });
}

// A window that never becomes active gives a warning here, not a test failure.
std::unique_ptr<frmFunCal> ShowMainWindow(MessageBox* boxes) {
    // The caret stays on instead of blinking, so that two grabs of one state are the same pixels.
    QApplication::setCursorFlashTime(0);
    auto window = std::make_unique<frmFunCal>(boxes);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the main window did not become active");
    }
    return window;
}

// Integer division truncates toward zero: Text1's 135 twips become 9 pixels and its 4200 become
// 280, and Line1's -45 becomes -3.
QRect Pixels(const Place& place) {
    return {place.left / 15, place.top / 15, place.width / 15, place.height / 15};
}

// Spelt out here on purpose, not taken from kButtons: a key put at a mistyped place in the table
// shows as a failure of the tests that check places against this list.
const std::array<Place, 31> kMainWindowPlaces = {{
    {"Label1", 180, 120, 1215, 195},     {"Text1", 135, 405, 4200, 525},
    {"Command1", 165, 1035, 315, 315},   {"Command2", 585, 1035, 315, 315},
    {"Command3", 1005, 1035, 315, 315},  {"Command13", 1425, 1035, 315, 315},
    {"Command15", 1845, 1035, 315, 315}, {"Command4", 165, 1455, 315, 315},
    {"Command5", 585, 1455, 315, 315},   {"Command6", 1005, 1455, 315, 315},
    {"Command14", 1425, 1455, 315, 315}, {"Command16", 1845, 1455, 315, 315},
    {"Command7", 165, 1875, 315, 315},   {"Command8", 585, 1875, 315, 315},
    {"Command9", 1005, 1875, 315, 315},  {"Command24", 1425, 1875, 315, 315},
    {"Command23", 1845, 1875, 315, 315}, {"Command10", 165, 2295, 315, 315},
    {"Command11", 585, 2295, 735, 315},  {"Command12", 1425, 2295, 315, 315},
    {"Command21", 1845, 2295, 315, 315}, {"Label2", 2310, 1155, 795, 195},
    {"Command17", 3330, 1095, 915, 255}, {"List1", 2310, 1455, 1995, 1110},
    {"Frame2", 135, 2700, 4215, 660},    {"Text2", 120, 240, 3975, 300},
    {"Line1", -45, 3480, 4485, 15},      {"Command18", 90, 3660, 855, 375},
    {"Command19", 1200, 3660, 855, 375}, {"Command25", 2280, 3660, 855, 375},
    {"Command20", 3420, 3660, 945, 375},
}};

// name must be one of kMainWindowPlaces. Text2 is shifted by Frame2's corner: (8,16) plus (9,180)
// puts it at (17,196) in the window.
QRect WindowRect(const char* name) {
    const auto find = [](const char* wanted) {
        return *std::find_if(
            kMainWindowPlaces.begin(), kMainWindowPlaces.end(),
            [wanted](const Place& place) { return qstrcmp(place.name, wanted) == 0; });
    };
    QRect rect = Pixels(find(name));
    if (qstrcmp(name, "Text2") == 0) {
        rect.translate(Pixels(find("Frame2")).topLeft());
    }
    return rect;
}

// The left and right edges are rounded separately, so that two rectangles that touch share no
// device pixel. For Command1, (11,69) 21 by 21 at scale 1.5 becomes x 17 to 47 and y 104 to 134.
QRect DeviceRect(const QRect& logical, double scale) {
    return {QPoint(qRound(logical.left() * scale), qRound(logical.top() * scale)),
            QPoint(qRound((logical.left() + logical.width()) * scale) - 1,
                   qRound((logical.top() + logical.height()) * scale) - 1)};
}

// A hex id that fails to parse gives a null image, and so does a file that QImage cannot read.
QImage WindowPicture(const QString& source) {
    if (source.startsWith(QLatin1String("0x"))) {
        bool ok = false;
        const WId id = source.toULongLong(&ok, 16);
        return ok ? QGuiApplication::primaryScreen()->grabWindow(id).toImage() : QImage();
    }
    return QImage(source);
}

namespace {

// A coloured or standard button's caption, clear of its edge and the focus ring.
TextRegion Caption(const char* name) {
    // The 3-pixel inset is in logical pixels, on every side.
    return {name, WindowRect(name).adjusted(3, 3, -3, -3)};
}

} // namespace

namespace {

// The fixed regions come first, then one caption per kButtons row, in table order.
std::vector<TextRegion> MainWindowTexts() {
    std::vector<TextRegion> texts = {
        {"Label1", WindowRect("Label1")},
        {"Label2", WindowRect("Label2")},
        {"Frame2", QRect(WindowRect("Frame2").topLeft(), QSize(40, 12))}, // the title "Result"
        // The list's entries, left of its scroll bar.
        {"List1", WindowRect("List1").adjusted(3, 3, -40, -3)},
        {"Text1", WindowRect("Text1").adjusted(3, 3, -3, -3)},
        {"Text2", WindowRect("Text2").adjusted(3, 3, -3, -3)},
    };
    for (const ButtonRow& row : kButtons) {
        texts.push_back(Caption(row.name));
    }
    return texts;
}

} // namespace

// Computed once, when the program starts.
const std::vector<TextRegion> kMainWindowTexts = MainWindowTexts();

// Alpha is forced to opaque, so that pixels differing only in alpha count as one colour. A tie for
// the commonest colour goes to whichever one the hash map yields first. A region wholly outside
// the picture counts no pixels and gives 1.
double TextContrast(const QImage& picture, const QRect& region) {
    std::unordered_map<QRgb, int> counts;
    const QRect inside = region & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[picture.pixel(x, y) | 0xff000000u];
        }
    }
    QRgb ground = 0;
    int groundCount = 0;
    for (const auto& [colour, count] : counts) {
        if (count > groundCount) {
            ground = colour;
            groundCount = count;
        }
    }
    double most = 1.0;
    for (const auto& [colour, count] : counts) {
        most = std::max(most, ContrastRatio(QColor(colour), QColor(ground)));
    }
    return most;
}

// depth is one logical pixel in whole device pixels, out is two, and corner is the run left out at
// each end. At scale 1.25 these are 2, 3 and 6. The 1e-6 keeps an exact scale such as 2.0 from
// rounding up. Steps whose outside pixel falls off the picture are skipped. If every step is
// skipped, the defaults of 21 and "every side" come back. On equal contrast, the side met first is
// kept.
EdgeMeasure MeasureEdge(const QImage& picture, const QRect& rect, double scale) {
    struct Side {
        const char* name;
        QPoint start, along, inward;
        int length;
    };
    const Side sides[] = {
        {"top", rect.topLeft(), {1, 0}, {0, 1}, rect.width()},
        {"bottom", rect.bottomLeft(), {1, 0}, {0, -1}, rect.width()},
        {"left", rect.topLeft(), {0, 1}, {1, 0}, rect.height()},
        {"right", rect.topRight(), {0, 1}, {-1, 0}, rect.height()},
    };
    const int depth = static_cast<int>(std::ceil(scale - 1e-6));
    const int out = static_cast<int>(std::ceil(2 * scale - 1e-6));
    const int corner = 2 * depth + 2;
    EdgeMeasure least;
    for (const Side& side : sides) {
        for (int step = corner; step < side.length - corner; ++step) {
            const QPoint first = side.start + step * side.along;
            const QPoint beyond = first - out * side.inward;
            if (!picture.rect().contains(beyond)) {
                continue;
            }
            const QColor ground = picture.pixelColor(beyond);
            double most = 1.0;
            for (int in = 0; in < depth; ++in) {
                most = std::max(
                    most, ContrastRatio(picture.pixelColor(first + in * side.inward), ground));
            }
            if (most < least.leastContrast) {
                least = {most, side.name};
            }
        }
    }
    return least;
}

// Names come in kMainWindowPlaces order, and any name starting with "Command" counts.
std::vector<const char*> EdgedControls() {
    std::vector<const char*> names;
    for (const Place& place : kMainWindowPlaces) {
        if (qstrncmp(place.name, "Command", 7) == 0 || qstrcmp(place.name, "Text1") == 0 ||
            qstrcmp(place.name, "Text2") == 0 || qstrcmp(place.name, "List1") == 0) {
            names.push_back(place.name);
        }
    }
    return names;
}

namespace {

// The device pixels of a band along the inside of rect, depth pixels deep.
template <typename Visit> void ForEachInBand(const QRect& rect, int depth, Visit visit) {
    // Every pixel of rect is tested, and those nearer than depth to some side are visited. A depth
    // of 0 visits none, and a depth of half the smaller side or more visits all of them.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (std::min({x - rect.left(), rect.right() - x, y - rect.top(), rect.bottom() - y}) <
                depth) {
                visit(x, y);
            }
        }
    }
}

// Two logical pixels in device pixels, rounded up: 3 at scale 1.5.
int RingPixels(double scale) {
    return static_cast<int>(std::ceil(2 * scale - 1e-6));
}

} // namespace

// The same pixel is compared between the two pictures, so both must be at one scale and cover
// rect. An empty band leaves 0 pixels and a least contrast of 21.
RingMeasure MeasureRing(const QImage& unfocused, const QImage& focused, const QRect& rect,
                        int depth, double ratio) {
    RingMeasure measure;
    ForEachInBand(rect, depth, [&](int x, int y) {
        const double contrast = ContrastRatio(unfocused.pixelColor(x, y), focused.pixelColor(x, y));
        measure.contrastingPixels += contrast >= ratio ? 1 : 0;
        measure.leastContrast = std::min(measure.leastContrast, contrast);
    });
    return measure;
}

// For a 31 by 31 device rectangle at scale 1.5 the ring is 3 deep, and the area is 961 minus 625,
// which is 336.
int TwoPixelRingArea(const QRect& rect, double scale) {
    int area = 0;
    ForEachInBand(rect, RingPixels(scale), [&area](int, int) { ++area; });
    return area;
}

// Boxes left over from an earlier test are cleared. The watchdog exists before the window, so a
// modal window opened while showing it is still caught.
void MainWindowFixture::SetUpWindow() {
    boxes_.shown.clear();
    watchdog_ = std::make_unique<ModalWatchdog>();
    window_ = ShowMainWindow(&boxes_);
    QVERIFY(Entry());
    QVERIFY(Result());
}

// The window goes first, along with any windows it owns. The titles are copied before the watchdog
// is destroyed, and they are compared only after everything is torn down.
void MainWindowFixture::TearDownWindow() {
    window_.reset();
    const QStringList closed = watchdog_->closedTitles;
    watchdog_.reset();
    QCOMPARE(closed, QStringList());
}

QPlainTextEdit* MainWindowFixture::Entry() const {
    return window_->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
}

QLineEdit* MainWindowFixture::Result() const {
    return window_->findChild<QLineEdit*>(QStringLiteral("Text2"));
}

// Each listed name is lower-cased and given "()", then all are sorted.
QStringList ListedFunctions() {
    QStringList names;
    for (const FunctionRow& row : kFunctions) {
        if (row.listed) {
            names << QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()))
                             .toLower() +
                         QStringLiteral("()");
        }
    }
    names.sort();
    return names;
}

// These are the same rows that CaptionKeysText reads, so the two results line up entry for entry.
QStringList CaptionKeys() {
    QStringList names;
    for (const ButtonRow& row : kButtons) {
        if (row.command == Command::InsertCaption) {
            names << QString::fromLatin1(row.name);
        }
    }
    return names;
}

// The captions are joined with no separator.
QString CaptionKeysText() {
    QString text;
    for (const ButtonRow& row : kButtons) {
        if (row.command == Command::InsertCaption) {
            text += QString::fromLatin1(row.caption);
        }
    }
    return text;
}

// start and start + length must lie within text. The anchor stays at start and the cursor moves to
// the end, so the selection runs forward.
void SetEntry(QPlainTextEdit* entry, const QString& text, int start, int length) {
    entry->setPlainText(text);
    QTextCursor cursor = entry->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    entry->setTextCursor(cursor);
}

// QFAIL records the failure and returns from this helper only, so the caller goes on running.
void ClickButton(QWidget* window, const QString& name) {
    auto* const button = window->findChild<QPushButton*>(name);
    if (!button) {
        QFAIL(qPrintable(QStringLiteral("no button named %1").arg(name)));
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace tallywick::test
