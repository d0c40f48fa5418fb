/*
 * Serves Read from a table of settings guarded by a mutex, so the test can change values and the
 * answer mode while the portal's own thread handles calls. A missing key gets a NotFound error
 * reply. A present one is returned at once, or its reply is delayed and then sent later by a timer
 * (Late) or never sent (Never).
 */
#include "tests/support/FakePortal.h"

#include "ui/DesktopTheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>

namespace tallywick::testing {

void FakePortal::Set(const QString& nameSpace, const QString& key, const QVariant& value) {
    const QMutexLocker lock(&mutex_);
    values_[{nameSpace, key}] = value;
}

void FakePortal::SetAnswer(Answer answer) {
    const QMutexLocker lock(&mutex_);
    answer_ = answer;
}

QDBusVariant FakePortal::Read(const QString& nameSpace, const QString& key) {
    const QMutexLocker lock(&mutex_);
    const auto found = values_.constFind({nameSpace, key});
    if (found == values_.constEnd()) {
        sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                       QStringLiteral("Requested setting not found"));
        return {};
    }
    const QDBusVariant answer(QVariant::fromValue(QDBusVariant(*found)));
    if (answer_ == Answer::AtOnce) {
        return answer;
    }
    // With a delayed reply, QtDBus sends nothing for the value returned here.
    setDelayedReply(true);
    if (answer_ == Answer::Late) {
        QDBusConnection bus = connection();
        // The reply is built from the incoming message now, because message() and connection()
        // refer to this call only while it is being handled; the lambda keeps its own copies.
        const QDBusMessage reply = message().createReply(QVariant::fromValue(answer));
        QTimer::singleShot(2 * kPortalStartWaitMs, this,
                           [bus, reply]() mutable { bus.send(reply); });
    }
    return {};
}

} // namespace tallywick::testing
