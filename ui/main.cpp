#include "i18n/Language.h"
#include "ui/HeapReuse.h"
#include "ui/InstallSettings.h"
#include "ui/PlatformChoice.h"
#include "ui/ProgramIcon.h"
#include "ui/ScaleChange.h"
#include "ui/StartFailure.h"
#include "ui/Style.h"
#include "ui/WindowLaunch.h"
#include "ui/frmFunCal.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Messages that Qt logs while it connects to the display. They are held back until it is clear
// whether the connection worked: without a display they are noise before our own message.
QStringList& StartMessages() {
    static QStringList messages;
    return messages;
}

// Qt ends the process when it cannot start its platform; say why in one plain line and exit
// with 1 instead of aborting.
void ReportStartFailure(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        StartMessages() << qFormatLogMessage(type, context, message);
        return;
    }
    std::fprintf(
        stderr, "%s\n",
        tallywick::StartFailureMessage(StartMessages(), tallywick::ProbeDisplays()).c_str());
    std::_Exit(1);
}

// While the window is first shown, Qt's messages go out as they come; one that would end the
// process is a window that cannot open, said in the program's words.
QtMessageHandler qtHandler = nullptr;
void ReportShowFailure(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "tallywick: the calculator cannot open its window: %s\n",
                 qPrintable(message));
    std::_Exit(1);
}

// The window hands every size to the window system when it is first shown. They come as the
// pixels Qt would decode from the PNG files, which saves inflating and unfiltering 30 KB.
QIcon ProgramIcon() {
    QIcon icon;
    for (const tallywick::IconPixels& size : tallywick::ProgramIconSizes()) {
        const QImage image(reinterpret_cast<const uchar*>(size.pixels), size.side, size.side,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

// Qt sees only the program's name and the platform that the desktop calls for; the one argument
// the program reads is the expression of a launch from the search.
int main(int argc, char* argv[]) {
    tallywick::ReuseFreedLargeBlocks(); // before the first allocation it is meant for
    std::string platform = tallywick::PlatformFor(tallywick::CurrentPlatformSetting());
    char platformOption[] = "-platform";
    char* qtArgv[] = {argv[0], nullptr, nullptr, nullptr};
    int qtArgc = 1;
    if (!platform.empty()) {
        qtArgv[qtArgc++] = platformOption;
        qtArgv[qtArgc++] = platform.data();
    }

    // Qt reads the desktop's accessibility status only as it starts, and a screen reader started
    // later would never find the window. Kept on, the window joins the accessibility bus as soon
    // as the desktop has one, and a screen reader finds it whenever it starts.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }

    if (const std::string fault = tallywick::ScaleFactorMessage(qgetenv("QT_SCALE_FACTOR"));
        !fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        return 1;
    }

    qInstallMessageHandler(ReportStartFailure);
    QApplication app(qtArgc, qtArgv);
    qInstallMessageHandler(nullptr);
    for (const QString& message : StartMessages()) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    const QScreen* const screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "%s\n",
                     tallywick::NoScreenMessage(QGuiApplication::platformName()).c_str());
        return 1;
    }
    if (screen->depth() < tallywick::kLeastColourDepth) {
        std::fprintf(stderr, "%s\n", tallywick::LowColourDepthMessage(screen->depth()).c_str());
        return 1;
    }

    // The X11 window class comes from the application name; with the desktop file name it ties
    // the window to its desktop entry, icon and AppStream component.
    QApplication::setApplicationName(QString::fromLatin1(tallywick::install::kApplicationId));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(tallywick::install::kApplicationId));

    // The desktop's language, and Qt's own for its dialogs' buttons; the window keeps its layout.
    if (!tallywick::LoadDesktopLanguage(true).isEmpty()) {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    tallywick::ApplyLook();
    QApplication::setWindowIcon(ProgramIcon());

    const std::optional<QString> expression = tallywick::ExpressionArgument(argc, argv);
    if (expression && tallywick::HandToOpenWindow(*expression)) {
        return 0;
    }
    tallywick::frmFunCal window;
    qtHandler = qInstallMessageHandler(ReportShowFailure);
    window.show();
    qInstallMessageHandler(qtHandler);
    tallywick::FollowScaleChanges(&window);
    if (expression) {
        window.ShowExpression(*expression);
    }
    // Taken once the window shows: the bus is no part of the start-up.
    tallywick::WindowLaunch launch(window);
    QTimer::singleShot(0, &launch, qOverload<>(&tallywick::WindowLaunch::Serve));
    return QApplication::exec();
}
