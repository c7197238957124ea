#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

namespace punctora {

// Desktop notifications of ringing alarms through the freedesktop Notifications service on
// the session bus, with "Snooze" and "Silence" actions. Every call is asynchronous: where
// the service (or the bus) is missing nothing happens and nothing waits.
class AlarmNotifier : public QObject
{
    Q_OBJECT
public:
    static AlarmNotifier* instance();

    // Notifies that the alarm of window rang; a later notify() for the same window replaces
    // the notification. Its actions reach the window as notificationAction(window, action).
    // withSound: the desktop is asked to play its alarm sound with it, where the program's
    // own cannot be heard.
    void notify(QObject* window, const QString& summary, const QString& body,
                bool withSound = false);
    // Withdraws the window's notification (silenced, snoozed or closed).
    void withdraw(QObject* window);

    // Tests and a desktop without notifications turn it off.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

Q_SIGNALS:
    // action: "snooze" or "silence".
    void notificationAction(QObject* window, const QString& action);
    // The service showed the window's notification under id.
    void notificationShown(QObject* window, uint id);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    explicit AlarmNotifier(QObject* parent = nullptr);
    void connectSignals();

    bool m_enabled = true;
    bool m_connected = false;
    QHash<uint, QPointer<QObject>> m_byId;
};

} // namespace punctora
