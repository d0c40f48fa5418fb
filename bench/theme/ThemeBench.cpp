// The desktop theme's reading as the program does it at start, in each case it meets, beside
// the window's own start in the same process: made, shown and painted. Rounds interleave the
// cases, so that a busy machine slows them alike; the medians and their ratios to the window's
// start are printed side by side.
//   tallywick_theme_bench [ROUNDS]
#include "engine/MessageBox.h"
#include "tests/support/FakePortal.h"
#include "tests/support/PrivateBus.h"
#include "ui/DesktopTheme.h"
#include "ui/Style.h"
#include "ui/frmFunCal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tallywick;
using tallywick::testing::FakePortal;
using tallywick::testing::PrivateBus;

namespace {

class SilentBox final : public MessageBox {
public:
    void Show(const std::string&, const std::string&, MessageIcon) override {}
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Case {
    const char* name;
    std::function<void()> run;
    std::vector<double> milliseconds;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ApplyLook();
    const int rounds = argc > 1 ? std::max(5, QString::fromLocal8Bit(argv[1]).toInt()) : 21;

    QTemporaryDir config;
    const QStringList settingsFiles = {config.filePath(QStringLiteral("gtk-3.0/settings.ini"))};
    PrivateBus withPortal(QStringLiteral("org.example.Unused"), QStringLiteral("/bin/false"));
    PrivateBus withoutPortal(QStringLiteral("org.example.Unused"), QStringLiteral("/bin/false"));
    QThread portalThread;
    portalThread.start();
    auto* const portal = new FakePortal;
    portal->Set(QString::fromLatin1(kAppearanceNamespace), QString::fromLatin1(kColorSchemeKey),
                1u);
    portal->Set(QString::fromLatin1(kInterfaceNamespace), QString::fromLatin1(kGtkThemeKey),
                QStringLiteral("Adwaita"));
    portal->Set(QString::fromLatin1(kA11yNamespace), QString::fromLatin1(kHighContrastKey), false);
    portal->moveToThread(&portalThread);
    QDBusConnection owner = withPortal.Connect(QStringLiteral("portal"));
    if (!owner.registerObject(QString::fromLatin1(FakePortal::kPath), portal,
                              QDBusConnection::ExportAllSlots) ||
        !owner.registerService(QString::fromLatin1(FakePortal::kService))) {
        std::fputs("cannot serve the portal on the private bus\n", stderr);
        return 1;
    }

    int connections = 0;
    // A reader as the program makes one, on a bus connection made for it: the program's first
    // use of the session bus pays for the connection too.
    const auto read = [&](PrivateBus* bus) {
        ThemeSources sources;
        sources.settingsFiles = settingsFiles;
        if (bus) {
            sources.bus = bus->Connect(QStringLiteral("reader-%1").arg(++connections));
        }
        const DesktopTheme reader(sources);
        if (bus == &withPortal && reader.look() != Look::Dark) {
            std::fputs("the portal's answer was not read\n", stderr);
            std::exit(1);
        }
    };
    std::vector<Case> cases = {
        {"the window: made, shown, painted",
         [] {
             SilentBox boxes;
             frmFunCal window(&boxes);
             window.show();
             if (!QTest::qWaitForWindowExposed(&window)) {
                 std::exit(1);
             }
             QCoreApplication::processEvents();
         },
         {}},
        {"the theme, no session bus", [&] { read(nullptr); }, {}},
        {"the theme, a bus without a portal", [&] { read(&withoutPortal); }, {}},
        {"the theme, a bus and a portal", [&] { read(&withPortal); }, {}},
    };
    for (int round = 0; round <= rounds; ++round) {
        for (Case& each : cases) {
            QElapsedTimer timer;
            timer.start();
            each.run();
            if (round > 0) { // the first round warms the caches
                each.milliseconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            }
        }
    }
    const double window = Median(cases.front().milliseconds);
    std::printf("%-36s %12s %14s\n", "median of rounds, interleaved", "ms", "x the window");
    for (const Case& each : cases) {
        const double median = Median(each.milliseconds);
        std::printf("%-36s %12.3f %14.4f\n", each.name, median, median / window);
    }
    portal->deleteLater();
    portalThread.quit();
    portalThread.wait();
    return 0;
}
