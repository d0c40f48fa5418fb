// The desktop's theme read where the desktop publishes it: a portal of the test's own on a
// private session bus, GTK's settings.ini in a configuration folder of the test's own, and
// GTK_THEME. Nothing here reads the real home or the real session bus.
#include "ui/DesktopTheme.h"

#include "tests/support/FakePortal.h"
#include "tests/support/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace tallywick;
using tallywick::testing::FakePortal;
using tallywick::testing::PrivateBus;

// Registered so Look can be a QTest data column and can be read back out of QSignalSpy arguments.
Q_DECLARE_METATYPE(tallywick::Look)

namespace {

// Where the fake portal is exported; the test's SettingChanged signals are sent from the same path
// and interface.
constexpr const char* kPortalService = FakePortal::kService;
constexpr const char* kPortalPath = FakePortal::kPath;
constexpr const char* kSettingsInterface = FakePortal::kInterface;
using Answer = FakePortal::Answer;

} // namespace

// Every test builds a DesktopTheme from Sources() and compares its look. A FakePortal that init
// exports on the private bus answers the reader from a thread of its own, so its answers do not
// wait on the main thread, where the reader is built.
class DesktopThemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void portal_gives_the_look_at_start_data();
    void portal_gives_the_look_at_start();
    void portal_change_is_followed();
    void portal_that_never_answers_delays_no_start();
    void late_answer_is_taken_as_a_change();
    void no_bus_leaves_the_settings_files_look();
    void gtk_theme_variable_wins_and_is_not_followed();
    void settings_files_read_from_the_configuration_folders();

private:
    ThemeSources Sources(bool withBus = true);
    void WriteSettingsIni(const QString& folder, const QByteArray& text);
    void SendSettingChanged(const QString& nameSpace, const QString& key, const QVariant& value);

    // Started once for the whole case by initTestCase, and shared by the portal's connection and
    // every reader's.
    std::unique_ptr<PrivateBus> bus_;
    QThread portalThread_;
    FakePortal* portal_ = nullptr;
    // Starts as a connection with an empty name, never connected; init replaces it for every test.
    QDBusConnection portalConnection_{QString()};
    // Holds the gtk-3.0/settings.ini that Sources() points readers at, along with other folders
    // the tests make.
    QTemporaryDir config_;
    // Numbers the reader connections reader-1, reader-2 and so on; the portal connection is named
    // with its value at init.
    int readers_ = 0;
};

// The bus has to be running before any test connects to it. The portal thread runs for the whole
// case and is stopped in cleanupTestCase.
void DesktopThemeTest::initTestCase() {
    qRegisterMetaType<Look>();
    bus_ = std::make_unique<PrivateBus>(QStringLiteral("org.example.Unused"),
                                        QStringLiteral("/bin/false"));
    QVERIFY(bus_->IsRunning());
    portalThread_.start();
}

void DesktopThemeTest::init() {
    portal_ = new FakePortal;
    // Moved before it is exported, so the calls it receives are handled on the portal thread.
    portal_->moveToThread(&portalThread_);
    portalConnection_ = bus_->Connect(QStringLiteral("portal-%1").arg(readers_));
    QVERIFY(portalConnection_.isConnected());
    QVERIFY(portalConnection_.registerObject(QString::fromLatin1(kPortalPath), portal_,
                                             QDBusConnection::ExportAllSlots));
    // The object is registered before the name is claimed, so a reader that finds the name also
    // finds the settings object at its path.
    QVERIFY(portalConnection_.registerService(QString::fromLatin1(kPortalService)));
    // Removes any settings.ini a previous test wrote, so only rows that write one have a file.
    QFile::remove(config_.filePath(QStringLiteral("gtk-3.0/settings.ini")));
}

// Undoes init in reverse order: the name, the object, then the connection. The portal is removed
// with deleteLater, which deletes it on its own thread's event loop.
void DesktopThemeTest::cleanup() {
    portalConnection_.unregisterService(QString::fromLatin1(kPortalService));
    portalConnection_.unregisterObject(QString::fromLatin1(kPortalPath));
    QDBusConnection::disconnectFromBus(portalConnection_.name());
    portal_->deleteLater();
    portal_ = nullptr;
}

void DesktopThemeTest::cleanupTestCase() {
    // Stopped and joined before the test object is destroyed; a QThread destroyed while still
    // running aborts the program.
    portalThread_.quit();
    portalThread_.wait();
}

// A reader's sources: the private bus on a connection of its own, the test's settings.ini.
ThemeSources DesktopThemeTest::Sources(bool withBus) {
    // With xsettings off, the look can come only from the portal, the settings files and gtkTheme.
    ThemeSources sources;
    sources.settingsFiles = {config_.filePath(QStringLiteral("gtk-3.0/settings.ini"))};
    if (withBus) {
        // Each reader gets a connection with a name of its own through ++readers_.
        sources.bus = bus_->Connect(QStringLiteral("reader-%1").arg(++readers_));
    }
    sources.xsettings = false;
    return sources;
}

// Creates folder/gtk-3.0 if needed and replaces any settings.ini there with text; a short write
// fails the test.
void DesktopThemeTest::WriteSettingsIni(const QString& folder, const QByteArray& text) {
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/gtk-3.0")));
    QFile file(folder + QStringLiteral("/gtk-3.0/settings.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(text) == text.size());
}

void DesktopThemeTest::SendSettingChanged(const QString& nameSpace, const QString& key,
                                          const QVariant& value) {
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kPortalPath),
                                                     QString::fromLatin1(kSettingsInterface),
                                                     QStringLiteral("SettingChanged"));
    // The value goes wrapped in a QDBusVariant, so it travels as a D-Bus variant whatever its
    // type, including the wrongly typed values some steps send.
    signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
    // Sent from the portal's own connection, so the signal comes from the owner of the portal's
    // name.
    QVERIFY(portalConnection_.send(signal));
}

// The columns are QVariants so a row can leave a setting out (an invalid QVariant) or give it the
// wrong type. For example, scheme 1 with the high-contrast switch on gives HighContrastInverse,
// while scheme 2 with the theme HighContrast gives HighContrast even though the file prefers dark.
void DesktopThemeTest::portal_gives_the_look_at_start_data() {
    QTest::addColumn<QVariant>("scheme");
    QTest::addColumn<QVariant>("theme");
    QTest::addColumn<QVariant>("highContrast");
    QTest::addColumn<QByteArray>("settingsIni");
    QTest::addColumn<Look>("look");
    const QVariant none;
    const QVariant adwaita = QStringLiteral("Adwaita");
    const QByteArray noFile;
    const QByteArray darkFile = "[Settings]\ngtk-application-prefer-dark-theme=true\n";
    QTest::newRow("light") << QVariant(0u) << adwaita << QVariant(false) << noFile << Look::Light;
    QTest::newRow("prefer-dark alone")
        << QVariant(1u) << adwaita << QVariant(false) << noFile << Look::Dark;
    QTest::newRow("Adwaita-dark") << QVariant(0u) << QVariant(QStringLiteral("Adwaita-dark"))
                                  << QVariant(false) << noFile << Look::Dark;
    QTest::newRow("HighContrast") << QVariant(0u) << QVariant(QStringLiteral("HighContrast"))
                                  << QVariant(false) << noFile << Look::HighContrast;
    QTest::newRow("HighContrastInverse")
        << QVariant(0u) << QVariant(QStringLiteral("HighContrastInverse")) << QVariant(false)
        << noFile << Look::HighContrastInverse;
    QTest::newRow("the high-contrast switch")
        << QVariant(0u) << adwaita << QVariant(true) << noFile << Look::HighContrast;
    QTest::newRow("the high-contrast switch, preferring dark")
        << QVariant(1u) << adwaita << QVariant(true) << noFile << Look::HighContrastInverse;
    QTest::newRow("no such settings on the portal")
        << none << none << none << darkFile << Look::Dark;
    QTest::newRow("the portal over settings.ini")
        << QVariant(2u) << QVariant(QStringLiteral("HighContrast")) << QVariant(false) << darkFile
        << Look::HighContrast;
    QTest::newRow("malformed answers leave settings.ini's look")
        << QVariant(QStringLiteral("dark")) << QVariant(42) << QVariant(QStringLiteral("yes"))
        << darkFile << Look::Dark;
}

void DesktopThemeTest::portal_gives_the_look_at_start() {
    QFETCH(QVariant, scheme);
    QFETCH(QVariant, theme);
    QFETCH(QVariant, highContrast);
    QFETCH(QByteArray, settingsIni);
    QFETCH(Look, look);
    const std::pair<const char*, QVariant> settings[] = {
        {kColorSchemeKey, scheme}, {kGtkThemeKey, theme}, {kHighContrastKey, highContrast}};
    const char* const namespaces[] = {kAppearanceNamespace, kInterfaceNamespace, kA11yNamespace};
    for (int i = 0; i < 3; ++i) {
        // Only valid values are set. An invalid one means the portal does not have that setting,
        // so in "no such settings on the portal" the file alone decides.
        if (settings[i].second.isValid()) {
            portal_->Set(QString::fromLatin1(namespaces[i]), QString::fromLatin1(settings[i].first),
                         settings[i].second);
        }
    }
    // An empty settingsIni writes no file, and init has already removed any earlier one.
    if (!settingsIni.isEmpty()) {
        WriteSettingsIni(config_.path(), settingsIni);
    }
    // look() is compared with no event loop run in between, so the look must already be known once
    // the constructor returns.
    const DesktopTheme reader(Sources());
    QCOMPARE(reader.look(), look);
}

// The desktop's switches while the program runs, through SettingChanged, one after another.
void DesktopThemeTest::portal_change_is_followed() {
    // Scheme 0 with no theme and no high contrast gives the starting Light.
    portal_->Set(QString::fromLatin1(kAppearanceNamespace), QString::fromLatin1(kColorSchemeKey),
                 0u);
    DesktopTheme reader(Sources());
    QCOMPARE(reader.look(), Look::Light);
    QSignalSpy changes(&reader, &DesktopTheme::lookChanged);
    struct Step {
        const char* nameSpace;
        const char* key;
        QVariant value;
        Look look;
    };
    // Each step starts from the state the step before it left. Scheme 1 gives Dark; high contrast
    // on turns that into HighContrastInverse; scheme 0 with high contrast still on gives
    // HighContrast; "off", which is not a boolean, brings back Light; and a theme of 7, which is
    // not a string, does the same after Adwaita-dark's Dark.
    const Step steps[] = {
        {kAppearanceNamespace, kColorSchemeKey, 1u, Look::Dark},
        {kA11yNamespace, kHighContrastKey, true, Look::HighContrastInverse},
        {kAppearanceNamespace, kColorSchemeKey, 0u, Look::HighContrast},
        {kA11yNamespace, kHighContrastKey, QStringLiteral("off"), Look::Light},
        {kInterfaceNamespace, kGtkThemeKey, QStringLiteral("HighContrastInverse"),
         Look::HighContrastInverse},
        {kInterfaceNamespace, kGtkThemeKey, QStringLiteral("Adwaita-dark"), Look::Dark},
        {kInterfaceNamespace, kGtkThemeKey, 7, Look::Light},
    };
    for (const Step& step : steps) {
        SendSettingChanged(QString::fromLatin1(step.nameSpace), QString::fromLatin1(step.key),
                           step.value);
        // One lookChanged within 10 s for each step. takeFirst consumes it, so the next wait sees
        // only the next step's signal.
        QVERIFY2(changes.wait(10000), step.key);
        QCOMPARE(changes.takeFirst().at(0).value<Look>(), step.look);
        QCOMPARE(reader.look(), step.look);
    }
    // A setting the look does not depend on changes nothing.
    SendSettingChanged(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("icon-theme"),
                       QStringLiteral("HighContrast"));
    // This scheme change gives the spy a signal to wait for, and the first signal caught must
    // carry its Dark.
    SendSettingChanged(QString::fromLatin1(kAppearanceNamespace),
                       QString::fromLatin1(kColorSchemeKey), 1u);
    QVERIFY(changes.wait(10000));
    QCOMPARE(changes.takeFirst().at(0).value<Look>(), Look::Dark);
}

// A portal that holds the name but never answers: the start waits a moment, not D-Bus's 25 s,
// and takes settings.ini's look.
void DesktopThemeTest::portal_that_never_answers_delays_no_start() {
    // On its own, the portal's theme would give HighContrast; the file's Adwaita-dark is the look
    // expected instead.
    portal_->Set(QString::fromLatin1(kInterfaceNamespace), QString::fromLatin1(kGtkThemeKey),
                 QStringLiteral("HighContrast"));
    portal_->SetAnswer(Answer::Never);
    WriteSettingsIni(config_.path(), "[Settings]\ngtk-theme-name=Adwaita-dark\n");
    QElapsedTimer started;
    started.start();
    const DesktopTheme reader(Sources());
    // The failure message gives the elapsed milliseconds.
    QVERIFY2(started.elapsed() < 5000, qPrintable(QString::number(started.elapsed())));
    QCOMPARE(reader.look(), Look::Dark);
}

// A portal still starting answers after the start's wait: its answer comes as a change.
void DesktopThemeTest::late_answer_is_taken_as_a_change() {
    portal_->Set(QString::fromLatin1(kInterfaceNamespace), QString::fromLatin1(kGtkThemeKey),
                 QStringLiteral("HighContrastInverse"));
    // No settings.ini exists here, so the reader starts Light. The spy can be made after
    // construction because the answer arrives only later.
    portal_->SetAnswer(Answer::Late);
    DesktopTheme reader(Sources());
    QSignalSpy changes(&reader, &DesktopTheme::lookChanged);
    QCOMPARE(reader.look(), Look::Light);
    QVERIFY(changes.wait(10000));
    QCOMPARE(changes.takeFirst().at(0).value<Look>(), Look::HighContrastInverse);
}

void DesktopThemeTest::no_bus_leaves_the_settings_files_look() {
    // Checked first with no bus at all, then with a connection to a socket path that does not
    // exist in the test's folder. Both times the file's HighContrast must stand.
    WriteSettingsIni(config_.path(), "[Settings]\ngtk-theme-name=HighContrast\n");
    QCOMPARE(DesktopTheme(Sources(false)).look(), Look::HighContrast);
    ThemeSources deadBus = Sources(false);
    deadBus.bus = QDBusConnection::connectToBus(QStringLiteral("unix:path=") +
                                                    config_.filePath(QStringLiteral("no-bus")),
                                                QStringLiteral("dead-bus"));
    QVERIFY(!deadBus.bus->isConnected());
    QCOMPARE(DesktopTheme(deadBus).look(), Look::HighContrast);
}

// GTK_THEME fixes the look for the program, as for a GTK program: the portal says otherwise
// and later changes, and the look stays.
void DesktopThemeTest::gtk_theme_variable_wins_and_is_not_followed() {
    portal_->Set(QString::fromLatin1(kAppearanceNamespace), QString::fromLatin1(kColorSchemeKey),
                 1u);
    ThemeSources sources = Sources();
    // A theme name, a colon and a variant. "HighContrast:dark" gives HighContrastInverse,
    // overriding the portal's scheme 1, which alone would give Dark.
    sources.gtkTheme = "HighContrast:dark";
    DesktopTheme reader(sources);
    QCOMPARE(reader.look(), Look::HighContrastInverse);
    QSignalSpy changes(&reader, &DesktopTheme::lookChanged);
    SendSettingChanged(QString::fromLatin1(kInterfaceNamespace), QString::fromLatin1(kGtkThemeKey),
                       QStringLiteral("Adwaita"));
    // A full second with no lookChanged: the portal's theme change is ignored.
    QVERIFY(!changes.wait(1000));
    QCOMPARE(reader.look(), Look::HighContrastInverse);
}

// The user's settings.ini over the system's, field by field, from the XDG folders as the
// environment names them.
void DesktopThemeTest::settings_files_read_from_the_configuration_folders() {
    // The user file names the theme and the system file prefers dark. Merged field by field,
    // HighContrast with dark gives HighContrastInverse; taking either file whole would give
    // HighContrast or Dark.
    const QString user = config_.filePath(QStringLiteral("user"));
    const QString system = config_.filePath(QStringLiteral("system"));
    WriteSettingsIni(user, "[Settings]\ngtk-theme-name=HighContrast\n");
    WriteSettingsIni(system, "[Settings]\ngtk-theme-name=Adwaita\n"
                             "gtk-application-prefer-dark-theme=true\n");
    // Saved and put back as soon as DesktopSources() has read them, so the other tests see the
    // environment unchanged.
    const QByteArray home = qgetenv("XDG_CONFIG_HOME");
    const QByteArray dirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(user));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system));
    const ThemeSources sources = DesktopSources();
    qputenv("XDG_CONFIG_HOME", home);
    qputenv("XDG_CONFIG_DIRS", dirs);
    // Only the file list DesktopSources() built is used, with no bus, so the files alone decide
    // the look.
    ThemeSources filesOnly = Sources(false);
    filesOnly.settingsFiles = sources.settingsFiles;
    QCOMPARE(DesktopTheme(filesOnly).look(), Look::HighContrastInverse);
}

QTEST_GUILESS_MAIN(DesktopThemeTest)
#include "DesktopThemeTest.moc"
