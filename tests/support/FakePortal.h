#pragma once

#include <QDBusContext>
#include <QDBusVariant>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>
#include <utility>

namespace tallywick::testing {

// The XDG desktop portal's Settings, answering Read from a table that its owner fills. Move it
// to a thread of its own before registering it, so that it answers while the reader waits.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    static constexpr char kService[] = "org.freedesktop.portal.Desktop";
    static constexpr char kPath[] = "/org/freedesktop/portal/desktop";
    static constexpr char kInterface[] = "org.freedesktop.portal.Settings";

    // How it answers a Read: at once, never, or after twice the reader's wait at start.
    enum class Answer { AtOnce, Never, Late };

    void Set(const QString& nameSpace, const QString& key, const QVariant& value);
    void SetAnswer(Answer answer);

public slots:
    // As the portal answers: the value in a variant of its own, inside the reply's variant;
    // NotFound for a setting it does not have.
    QDBusVariant Read(const QString& nameSpace, const QString& key);

private:
    QMutex mutex_;
    QMap<std::pair<QString, QString>, QVariant> values_;
    Answer answer_ = Answer::AtOnce;
};

} // namespace tallywick::testing
