// Renders the main window into a PNG, for the README and docs/look: after one calculation, or
// as it opens, or with the keyboard focus on the first key; and the About dialog into a second
// PNG when a second path is given.
#include "ui/Style.h"
#include "ui/frmF2.h"
#include "ui/frmFunCal.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <cstdio>

namespace {

enum class Scene { Calculated, Opened, FocusOnKey };

struct Request {
    Scene scene = Scene::Calculated;
    QStringList paths;
};

bool Parse(const QStringList& arguments, Request& request) {
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--opened")) {
            request.scene = Scene::Opened;
        } else if (argument == QLatin1String("--focus-on-key")) {
            request.scene = Scene::FocusOnKey;
        } else {
            request.paths << argument;
        }
    }
    return request.paths.size() == 1 || request.paths.size() == 2;
}

void SetScene(tallywick::frmFunCal& window, Scene scene) {
    if (scene == Scene::Calculated) {
        window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))
            ->setPlainText(QStringLiteral("2 + 3*sin(30)"));
        window.findChild<QPushButton*>(QStringLiteral("Command18"))->click();
    } else if (scene == Scene::FocusOnKey) {
        QTest::keyClick(&window, Qt::Key_Tab); // from the entry box to the first key
    }
    QApplication::processEvents();
}

bool Save(QWidget& widget, const QString& path) {
    if (!widget.grab().save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Request request;
    if (!Parse(QApplication::arguments(), request)) {
        std::fputs(
            "usage: tallywick_screenshot [--opened | --focus-on-key] WINDOW.png [ABOUT.png]\n",
            stderr);
        return 2;
    }
    tallywick::ApplyLook();
    QApplication::setCursorFlashTime(0); // the caret stays on, so every run looks the same

    tallywick::frmFunCal window;
    window.show();
    // Active, as a window manager makes it, for the keyboard focus on a key; the other pictures
    // are drawn inactive, without the entry box's caret.
    if (request.scene == Scene::FocusOnKey) {
        QApplication::setActiveWindow(&window);
    }
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("the window was not shown\n", stderr);
        return 1;
    }
    SetScene(window, request.scene);
    if (!Save(window, request.paths.front())) {
        return 1;
    }
    if (request.paths.size() == 2) {
        tallywick::frmF2 about(&window);
        about.show();
        if (!QTest::qWaitForWindowExposed(&about) || !Save(about, request.paths.back())) {
            return 1;
        }
    }
    return 0;
}
