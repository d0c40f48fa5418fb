/*
 * On Wayland, watches every screen, including screens added later, and when the screen the visible
 * window is on reports a device pixel ratio other than the one its platform window was last made
 * at, destroys that platform window and shows it again so it is made anew at the new ratio. One
 * heap-held MadeAt, shared by all the watchers, keeps that ratio and is freed with the window.
 */
#include "ui/ScaleChange.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tallywick {
namespace {

// The scale the window's platform window was made at; one watcher for each screen.
struct MadeAt {
    qreal ratio;
};

void FollowScreen(QWidget* window, QScreen* screen, MadeAt* madeAt) {
    auto check = [window, screen, madeAt] {
        // Queued: the screen's signals come while the plugin is still taking the output's news.
        QTimer::singleShot(0, window, [window, screen, madeAt] {
            // Each of the three signals can fire for one change, so the ratio check below makes
            // only the first queued run rebuild; from 1 to 2, the first run stores 2 and later
            // runs return.
            QWindow* const handle = window->windowHandle();
            const qreal ratio = screen->devicePixelRatio();
            if (!handle || !window->isVisible() || window->screen() != screen ||
                ratio == madeAt->ratio) {
                return;
            }
            madeAt->ratio = ratio;
            // setVisible on the destroyed handle creates the platform window again, now at the
            // screen's current ratio.
            handle->destroy();
            handle->setVisible(true);
            window->update();
        });
    };
    QObject::connect(screen, &QScreen::geometryChanged, window, check);
    QObject::connect(screen, &QScreen::physicalDotsPerInchChanged, window, check);
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, window, check);
}

} // namespace

void FollowScaleChanges(QWidget* window) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
        !window->screen()) {
        return;
    }
    auto* const madeAt = new MadeAt{window->screen()->devicePixelRatio()};
    QObject::connect(window, &QObject::destroyed, [madeAt] { delete madeAt; });
    for (QScreen* screen : QGuiApplication::screens()) {
        FollowScreen(window, screen, madeAt);
    }
    // Screens that appear later get the same watchers, sharing the same madeAt.
    QObject::connect(qApp, &QGuiApplication::screenAdded, window,
                     [window, madeAt](QScreen* screen) { FollowScreen(window, screen, madeAt); });
}

} // namespace tallywick
