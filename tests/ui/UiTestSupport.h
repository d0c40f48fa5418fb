#pragma once

#include "tests/support/RecordingMessageBox.h"
#include "ui/frmFunCal.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QImage;
class QLineEdit;
class QPlainTextEdit;

namespace tallywick::test {

// The boxes a recorder saw, each printed as "title|icon|text".
QStringList PrintedBoxes(const RecordingMessageBox& recorder);

// Takes the URLs handed to QDesktopServices::openUrl for the given schemes while it lives. The
// PATH holds only the test's own folder meanwhile, so that Help finds no opener of the machine's
// to run instead.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    explicit UrlRecorder(const QStringList& schemes);
    ~UrlRecorder() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url);

private:
    QStringList schemes_;
    QByteArray path_;
};

// Closes any modal window that stays up for a second and remembers its title, so that a test
// whose dialog nobody dismisses fails instead of hanging.
class ModalWatchdog : public QObject {
    Q_OBJECT

public:
    ModalWatchdog();

    QStringList closedTitles;

private:
    void Check();

    QTimer timer_;
    QWidget* seen_ = nullptr;
    int ticks_ = 0;
};

// Runs action on the next modal window once it is up: a zero-delay timer that waits for it.
void OnNextModal(std::function<void(QWidget*)> action);

// Makes, shows and activates the main window, with messages going to boxes when it is given.
std::unique_ptr<frmFunCal> ShowMainWindow(MessageBox* boxes = nullptr);

// A control's expected place in twips, from the top-left corner of its parent's client area.
struct Place {
    const char* name;
    int left, top, width, height;
};

// The place in device-independent pixels, fifteen twips to the pixel.
QRect Pixels(const Place& place);

// Every control of the main window where it stands, as the form lays it out; Text2's place is
// inside Frame2. The one list of the tests that restates what a table of the window holds.
extern const std::array<Place, 31> kMainWindowPlaces;

// A control's place in the main window's client area, in device-independent pixels; Text2's
// place is inside Frame2, and this is where that puts it in the window.
QRect WindowRect(const char* name);

// The device pixels of a logical rectangle at a scale factor, rounded as Qt rounds a control's
// clip.
QRect DeviceRect(const QRect& logical, double scale);

// A picture of a window: grabbed from the X server when source is a window id ("0x..."), else
// read from the file source. Null when neither works.
QImage WindowPicture(const QString& source);

// A region of the main window that holds one text and the ground it stands on, in
// device-independent pixels.
struct TextRegion {
    const char* name;
    QRect logical;
};

// Every text the main window shows: the labels, the frame's title, the buttons' captions and the
// list's entries; and the two boxes, which show text only once they hold some.
extern const std::vector<TextRegion> kMainWindowTexts;

// The WCAG 2.x contrast of a text against its own ground, from the pixels of region: the ground
// is the region's commonest colour, the text the pixel that stands out most from it. 1 when the
// region holds one colour only.
double TextContrast(const QImage& picture, const QRect& region);

// A focus indicator measured as WCAG 2.2 measures one: within the band of the outer depth pixels
// of rect, the pixels whose contrast between the unfocused and the focused picture reaches
// ratio, and the least contrast of any pixel of the band.
struct RingMeasure {
    int contrastingPixels = 0;
    double leastContrast = 21.0;
};
RingMeasure MeasureRing(const QImage& unfocused, const QImage& focused, const QRect& rect,
                        int depth, double ratio);

// The pixels of a ring two logical pixels thick around rect at a scale: the least area a focus
// indicator must change by 3:1.
int TwoPixelRingArea(const QRect& rect, double scale);

// A control's boundary against the ground it stands on, from pixels: at each step along each
// side (a few device pixels at its ends left out, where corners are rounded), the pixel of the
// edge's band, one logical pixel deep, that stands out most from the ground two logical pixels
// outside the control. The least of them, and the side it lies on.
struct EdgeMeasure {
    double leastContrast = 21.0;
    const char* side = "every side";
};
EdgeMeasure MeasureEdge(const QImage& picture, const QRect& rect, double scale);

// The controls with an edge of their own: the two boxes, the list and every button.
std::vector<const char*> EdgedControls();

// What every window test starts from: the main window shown afresh, its message boxes recorded,
// and a watchdog that closes a stray modal window. A test class derives from it beside QObject
// and calls SetUpWindow from init() and TearDownWindow from cleanup().
class MainWindowFixture {
protected:
    void SetUpWindow();
    // Fails the test when the watchdog had to close a modal window.
    void TearDownWindow();

    QPlainTextEdit* Entry() const;
    QLineEdit* Result() const;

    RecordingMessageBox boxes_;
    std::unique_ptr<ModalWatchdog> watchdog_;
    std::unique_ptr<frmFunCal> window_;
};

// The function list's entries as the function table gives them, sorted as the list sorts them.
QStringList ListedFunctions();

// The keys that insert their caption, by name, and the captions they insert, in table order.
QStringList CaptionKeys();
QString CaptionKeysText();

// Sets the entry box's text and selects length characters from start (0: only the caret).
void SetEntry(QPlainTextEdit* entry, const QString& text, int start, int length = 0);

// Clicks the named push button of window with the mouse.
void ClickButton(QWidget* window, const QString& name);

} // namespace tallywick::test
