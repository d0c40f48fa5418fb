// The floors for the search provider: a bare Qt Core program that only starts and ends, one that
// starts and idles, and a bare Qt D-Bus service that takes a name and answers one method. Nothing
// in them can be made cheaper by the provider, so its figures are judged beside theirs.
//   floor                 constructs the application object and ends
//   floor --idle          runs the event loop, idle
//   floor --bus NAME PATH answers Ping on the session bus
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QString>

class Floor final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "example.Floor")

public slots:
    QStringList Ping(const QStringList& terms) { return terms; }
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 1) {
        return 0;
    }
    Floor floor;
    if (arguments.value(1) == QLatin1String("--bus")) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.registerObject(arguments.value(3), &floor, QDBusConnection::ExportAllSlots) ||
            !bus.registerService(arguments.value(2))) {
            return 1;
        }
    }
    return QCoreApplication::exec();
}

#include "floor.moc"
