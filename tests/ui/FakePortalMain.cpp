// A desktop portal's Settings for the real program's tests, on the session bus it is given:
//   tallywick_ui_fake_portal NAMESPACE KEY VALUE...
// serves each setting, its VALUE as u:NUMBER, b:true or b:false, or s:TEXT. A call of Change
// (NAMESPACE, KEY, VARIANT) on /control, interface org.example.FakePortal, sets one anew and
// sends the portal's SettingChanged for it, as the desktop's switch does.
#include "tests/support/FakePortal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <cstdio>

using tallywick::testing::FakePortal;

namespace {

QVariant ValueOf(const QString& typed) {
    const QString text = typed.mid(2);
    if (typed.startsWith(QLatin1String("u:"))) {
        return text.toUInt();
    }
    if (typed.startsWith(QLatin1String("b:"))) {
        return text == QLatin1String("true");
    }
    return text;
}

class Control : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.example.FakePortal")

public:
    explicit Control(FakePortal& portal) : portal_(portal) {}

public slots:
    void Change(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
        portal_.Set(nameSpace, key, value.variant());
        QDBusMessage signal = QDBusMessage::createSignal(
            QString::fromLatin1(FakePortal::kPath), QString::fromLatin1(FakePortal::kInterface),
            QStringLiteral("SettingChanged"));
        signal << nameSpace << key << QVariant::fromValue(value);
        QDBusConnection::sessionBus().send(signal);
    }

private:
    FakePortal& portal_;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    qRegisterMetaType<QDBusVariant>(); // so that Change is exported
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() % 3 != 0) {
        std::fputs("usage: tallywick_ui_fake_portal [NAMESPACE KEY u:N|b:BOOL|s:TEXT]...\n",
                   stderr);
        return 2;
    }
    FakePortal portal;
    for (qsizetype i = 0; i < arguments.size(); i += 3) {
        portal.Set(arguments[i], arguments[i + 1], ValueOf(arguments[i + 2]));
    }
    Control control(portal);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QString::fromLatin1(FakePortal::kPath), &portal,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerObject(QStringLiteral("/control"), &control,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QString::fromLatin1(FakePortal::kService))) {
        std::fputs("cannot serve the portal on the session bus\n", stderr);
        return 1;
    }
    std::puts("serving");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "FakePortalMain.moc"
