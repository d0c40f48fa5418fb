// Renders the main window after one calculation into a PNG, for the README, and the About
// dialog into a second one when a second path is given.
#include "Appearance.h"
#include "frmF2.h"
#include "frmFunCal.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fputs("usage: tallywick_screenshot WINDOW.png [ABOUT.png]\n", stderr);
        return 2;
    }
    tallywick::ApplyLook();
    QApplication::setCursorFlashTime(0); // the caret stays on, so every run looks the same

    tallywick::frmFunCal window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("the window was not shown\n", stderr);
        return 1;
    }
    window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))
        ->setPlainText(QStringLiteral("2 + 3*sin(30)"));
    window.findChild<QPushButton*>(QStringLiteral("Command18"))->click();
    QApplication::processEvents();

    if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    if (argc == 3) {
        tallywick::frmF2 about(&window);
        about.show();
        if (!QTest::qWaitForWindowExposed(&about) ||
            !about.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
