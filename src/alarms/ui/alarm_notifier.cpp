/*
 * Sends alarm notifications to the desktop notification service over the session D-Bus and routes
 * their actions back to the window each one belongs to. notify() posts an asynchronous Notify
 * call. When the reply comes, the service's id is recorded in m_byId against a guarded pointer to
 * the window, in place of any earlier id for that window. ActionInvoked and NotificationClosed
 * signals, subscribed on first use, are looked up by id in m_byId: the first is re-emitted as
 * notificationAction, the second drops the entry. withdraw() closes and forgets the window's
 * notifications, together with any whose window is gone.
 */
#include "alarm_notifier.h"

#include "desktop_entry_id.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace punctora {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
} // namespace

AlarmNotifier* AlarmNotifier::instance()
{
    // Created on the first call and kept in a function-local static, so every caller shares one
    // notifier and one id table.
    static AlarmNotifier* notifier = new AlarmNotifier;
    return notifier;
}

AlarmNotifier::AlarmNotifier(QObject* parent) : QObject(parent) {}

void AlarmNotifier::connectSignals()
{
    // notify() calls this only after finding the bus connected; the flag makes every later call
    // return at once.
    if (m_connected)
        return;
    m_connected = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // QtDBus takes the receiving slot by its signature only.
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(uint, uint)));
}

void AlarmNotifier::notify(QObject* window, const QString& summary, const QString& body,
                           bool withSound)
{
    if (!m_enabled || !window)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    connectSignals();
    uint replaces = 0;
    // Finds the id of this window's current notification, so the service replaces it in place; 0
    // asks for a new one.
    for (auto it = m_byId.cbegin(); it != m_byId.cend(); ++it) {
        if (it.value() == window)
            replaces = it.key();
    }
    // The arguments follow the Notify signature: application name, id to replace, icon, summary,
    // body, actions as alternating key and label, hints and timeout.
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Urgency 2 is the specification's critical level.
    QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(uchar(2))},
                      {QStringLiteral("category"), QStringLiteral("alarm")},
                      {QStringLiteral("desktop-entry"), QString::fromLatin1(kDesktopEntryId)}};
    // A sound of the freedesktop sound theme.
    if (withSound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("alarm-clock-elapsed"));
    // The icon is the installed theme icon, named like the desktop entry.
    call << QStringLiteral("Punctora") << replaces << QString::fromLatin1(kDesktopEntryId)
         << summary << body
         << QStringList{QStringLiteral("snooze"), tr("Snooze"), QStringLiteral("silence"),
                        tr("Silence")}
         << hints << 0; // 0: stays until acted on
    // The id is only known when the reply arrives, in the lambda below; notify() itself returns at
    // once.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    // A QPointer turns null if the window is destroyed before the service answers.
    const QPointer<QObject> target(window);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, target, replaces](QDBusPendingCallWatcher* finished) {
                const QDBusPendingReply<uint> reply = *finished;
                finished->deleteLater();
                if (reply.isError())
                    return; // no notification service: the Alarm window is enough
                // The old id is dropped only once the new one is known, so actions on the old
                // notification still reach the window meanwhile. Example: replacing 7 and getting
                // 7 back removes it and inserts it again.
                if (replaces != 0)
                    m_byId.remove(replaces);
                m_byId.insert(reply.value(), target);
                // withdraw(nullptr) matches entries whose window is null, so it closes the
                // notification stored just above.
                if (!target) // the window went while the service answered
                    withdraw(nullptr);
                else
                    Q_EMIT notificationShown(target, reply.value());
            });
}

void AlarmNotifier::withdraw(QObject* window)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (auto it = m_byId.begin(); it != m_byId.end();) {
        // A null window argument matches exactly the destroyed windows, so withdraw(nullptr) only
        // sweeps those.
        if (it.value() == window || it.value().isNull()) {
            QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                               QStringLiteral("CloseNotification"));
            call << it.key();
            // The entry is erased even without a bus, so the table keeps no id for a withdrawn
            // window.
            if (bus.isConnected())
                bus.asyncCall(call);
            it = m_byId.erase(it);
        } else {
            ++it;
        }
    }
}

void AlarmNotifier::onActionInvoked(uint id, const QString& action)
{
    // An id that is not in the table gives a null pointer, and the action is ignored.
    const QPointer<QObject> window = m_byId.value(id);
    if (window)
        Q_EMIT notificationAction(window, action);
}

void AlarmNotifier::onClosed(uint id, uint)
{
    // The reason is not used. Whatever closed it, the id is forgotten, so a later notify() for the
    // window opens a new notification instead of replacing one.
    m_byId.remove(id);
}

} // namespace punctora
