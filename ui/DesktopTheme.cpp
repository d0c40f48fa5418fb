/*
 * Works out the look the desktop asks for from up to four sources, each kept as its own ThemeHints
 * and merged with FirstSaid in the order XSETTINGS, portal, settings.ini. A set GTK_THEME decides
 * the look in the constructor and stops every other read, watch and update. Otherwise, later
 * changes come from three places: XSettingsWatch's event filter through SetXSettings, the portal's
 * SettingChanged signal through OnSettingChanged, and late portal answers from AskPortalLater.
 * Each replaces only its own source's hints and then calls Recompute. Recompute emits lookChanged
 * only when the merged look differs from the stored one.
 */
#include "ui/DesktopTheme.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <utility>
#include <xcb/xcb.h>

namespace tallywick {
namespace {

constexpr char kPortalService[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kSettingsInterface[] = "org.freedesktop.portal.Settings";

// The portal's settings that the look depends on.
struct PortalKey {
    const char* nameSpace;
    const char* key;
};
// ReadPortal matches each reply to its key by position in this array, so the array and its calls
// must keep the same order.
constexpr PortalKey kPortalKeys[] = {
    {kAppearanceNamespace, kColorSchemeKey},
    {kInterfaceNamespace, kGtkThemeKey},
    {kA11yNamespace, kHighContrastKey},
};

// A settings.ini is a few hundred bytes; what lies beyond this is not GTK's.
constexpr qint64 kMostSettingsIniBytes = 1 << 16;

// Builds the portal's Read(namespace, key) call. ReadPortal and AskPortalLater both send it, and
// both hand argument 0 of a good reply to SetPortalSetting.
QDBusMessage PortalRead(const QString& nameSpace, const QString& key) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
        QString::fromLatin1(kSettingsInterface), QStringLiteral("Read"));
    message << nameSpace << key;
    return message;
}

// The hints of the settings files, the first that names a thing winning.
ThemeHints HintsOfSettingsFiles(const QStringList& files) {
    // Starts with nothing said. FirstSaid keeps the earlier file's fields first, so each later
    // file only fills gaps. A file that cannot be opened is skipped, and only its first
    // kMostSettingsIniBytes are read.
    ThemeHints said;
    for (const QString& path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            said = FirstSaid({said, HintsOfSettingsIni(file.read(kMostSettingsIniBytes))});
        }
    }
    return said;
}

// A blocking round trip to the server. With only_if_exists 0 the atom is created if needed. A
// failed request gives a null reply and so XCB_ATOM_NONE. The reply is freed with free, as xcb
// requires.
xcb_atom_t InternAtom(xcb_connection_t* connection, const QByteArray& name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

// Follows the XSETTINGS manager's settings property on Qt's own connection to the X server,
// whose events every native event filter sees.
class DesktopTheme::XSettingsWatch final : public QAbstractNativeEventFilter {
public:
    XSettingsWatch(DesktopTheme& theme, xcb_connection_t* connection)
        : theme_(theme), connection_(connection),
          property_(InternAtom(connection, "_XSETTINGS_SETTINGS")),
          selection_(InternAtom(connection, "_XSETTINGS_S0")) {}

    // Looks up the current owner of the settings selection on every call and stores it in owner_,
    // so that events for the property on that window alone are matched. The subscription is made
    // again each time, so a new manager's window is followed once it is read. With no owner, the
    // hints are empty and no event matches.
    ThemeHints Read() {
        const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
            xcb_get_selection_owner_reply(
                connection_, xcb_get_selection_owner(connection_, selection_), nullptr),
            &std::free);
        owner_ = owner ? owner->owner : xcb_window_t{XCB_WINDOW_NONE};
        if (owner_ == XCB_WINDOW_NONE) {
            return {};
        }
        // Qt asks the same of the manager's window for its own settings (ui/QtWorkarounds.h).
        const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, owner_, XCB_CW_EVENT_MASK, &events);
        // xcb counts the property's length in 32-bit words, so this allows up to 256 KiB of
        // settings.
        constexpr uint32_t kMostWords = 1 << 16;
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> value(
            xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, owner_, property_, XCB_ATOM_ANY, 0, kMostWords),
                nullptr),
            &std::free);
        if (!value) {
            return {};
        }
        return HintsOfXSettings(
            QByteArray(static_cast<const char*>(xcb_get_property_value(value.get())),
                       xcb_get_property_value_length(value.get())));
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* const event = static_cast<const xcb_generic_event_t*>(message);
        // Masks off the top bit, which marks an event sent by another client rather than by the
        // server.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* const change = static_cast<const xcb_property_notify_event_t*>(message);
            if (change->window == owner_ && change->atom == property_) {
                theme_.SetXSettings(Read());
            }
        }
        // Always returns false, so Qt still handles every event itself.
        return false;
    }

private:
    DesktopTheme& theme_;
    xcb_connection_t* connection_;
    xcb_atom_t property_;
    xcb_atom_t selection_;
    xcb_window_t owner_ = XCB_WINDOW_NONE;
};

ThemeSources DesktopSources() {
    ThemeSources sources;
    sources.gtkTheme = qgetenv("GTK_THEME");
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        sources.settingsFiles.append(folder + QStringLiteral("/gtk-3.0/settings.ini"));
    }
    // Without an address, the D-Bus library would start a bus of its own for the X display.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // Either the address variable or a bus socket in the runtime folder counts as a bus that has
    // been set up.
    if (!qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty() ||
        (!runtime.isEmpty() &&
         QFileInfo::exists(QFile::decodeName(runtime) + QStringLiteral("/bus")))) {
        sources.bus = QDBusConnection::sessionBus();
    }
    return sources;
}

DesktopTheme::DesktopTheme(ThemeSources sources, QObject* parent) : QObject(parent) {
    if (!sources.gtkTheme.isEmpty()) {
        // Leaves the watch, bus and files unread; fixed_ being set also makes Recompute return at
        // once.
        fixed_ = HintsOfGtkThemeVariable(QString::fromUtf8(sources.gtkTheme));
        look_ = LookOf(*fixed_);
        return;
    }
    settingsIni_ = HintsOfSettingsFiles(sources.settingsFiles);
    // Without a GUI application, or on a platform other than X11, there is no X connection, and
    // XSETTINGS stays empty.
    const auto* const x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (sources.xsettings && x11 && x11->connection()) {
        xsettingsWatch_ = std::make_unique<XSettingsWatch>(*this, x11->connection());
        xsettings_ = xsettingsWatch_->Read();
        QCoreApplication::instance()->installNativeEventFilter(xsettingsWatch_.get());
    }
    if (sources.bus && sources.bus->isConnected()) {
        ReadPortal(*sources.bus);
    }
    // Stored without a signal, since nothing can be connected yet during construction.
    look_ = LookOf(FirstSaid({xsettings_, portal_, settingsIni_}));
}

// Defined here, where XSettingsWatch is complete, as the unique_ptr's deleter needs. Destroying
// the filter also removes it from the application.
DesktopTheme::~DesktopTheme() = default;

void DesktopTheme::ReadPortal(const QDBusConnection& bus) {
    // Listening first, so that no change between the answers and the listening is lost. Qt
    // connects a slot only to types it knows, and nothing else has named this one yet.
    qRegisterMetaType<QDBusVariant>();
    // A copy, because connect cannot be called on the const reference.
    QDBusConnection(bus).connect(
        QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
        QString::fromLatin1(kSettingsInterface), QStringLiteral("SettingChanged"), this,
        SLOT(OnSettingChanged(QString, QString, QDBusVariant)));
    // All three asked at once, so that the bound holds for the three together.
    QList<QDBusPendingCall> calls;
    // Every call is sent before any is awaited, so start-up waits about one kPortalStartWaitMs,
    // not three.
    for (const PortalKey& key : kPortalKeys) {
        calls.append(bus.asyncCall(
            PortalRead(QString::fromLatin1(key.nameSpace), QString::fromLatin1(key.key)),
            kPortalStartWaitMs));
    }
    for (qsizetype index = 0; index < calls.size(); ++index) {
        QDBusPendingCall& call = calls[index];
        call.waitForFinished();
        const QString nameSpace = QString::fromLatin1(kPortalKeys[index].nameSpace);
        const QString key = QString::fromLatin1(kPortalKeys[index].key);
        const QDBusMessage reply = call.reply();
        if (reply.type() == QDBusMessage::ReplyMessage) {
            // A reply with no arguments passes an empty QVariant.
            SetPortalSetting(portal_, nameSpace, key, reply.arguments().value(0));
        } else if (call.error().type() == QDBusError::NoReply ||
                   call.error().type() == QDBusError::Timeout) {
            // Any other error, such as no portal service or an unknown key, leaves that key unset
            // for good.
            AskPortalLater(bus, nameSpace, key); // a portal still starting answers later
        }
    }
}

void DesktopTheme::AskPortalLater(const QDBusConnection& bus, const QString& nameSpace,
                                  const QString& key) {
    // Sent without the short timeout. The watcher is a child of this object and deletes itself
    // once answered. An error answer changes nothing and triggers no Recompute.
    auto* const watcher =
        new QDBusPendingCallWatcher(bus.asyncCall(PortalRead(nameSpace, key)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, nameSpace, key](QDBusPendingCallWatcher* answered) {
                const QDBusMessage reply = answered->reply();
                if (reply.type() == QDBusMessage::ReplyMessage) {
                    SetPortalSetting(portal_, nameSpace, key, reply.arguments().value(0));
                    Recompute();
                }
                answered->deleteLater();
            });
}

void DesktopTheme::OnSettingChanged(const QString& nameSpace, const QString& key,
                                    const QDBusVariant& value) {
    SetPortalSetting(portal_, nameSpace, key, QVariant::fromValue(value));
    Recompute();
}

void DesktopTheme::SetXSettings(const ThemeHints& hints) {
    xsettings_ = hints;
    Recompute();
}

// Duplicate or unchanged values reach here too; the comparison with look_ keeps them from
// emitting.
void DesktopTheme::Recompute() {
    if (fixed_) {
        return;
    }
    const Look look = LookOf(FirstSaid({xsettings_, portal_, settingsIni_}));
    if (look != look_) {
        look_ = look;
        emit lookChanged(look);
    }
}

} // namespace tallywick
