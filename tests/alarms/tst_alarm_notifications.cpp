// Desktop notifications of ringing alarms on a private session bus that the test starts
// itself, with a stand-in notification service; and an Alarm window that rings where no
// such service exists.
#include "alarm_notifier.h"
#include "alarm_window.h"
#include "private_bus.h"
#include "test_home.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace punctora;

// What the desktop's notification service offers, recording each call.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // One entry is appended per call, so index i of summaries, bodies, actions and hints all
    // belong to the i-th Notify.
    QStringList summaries;
    QStringList bodies;
    QList<QStringList> actions;
    QList<QVariantMap> hints;
    QList<uint> closed;

public Q_SLOTS:
    // Parameters follow the freedesktop Notify method: app name, replaces id, icon, summary, body,
    // actions, hints, timeout. A nonzero replacesId is returned unchanged. Otherwise the id is the
    // call count: the first new notification gets 1, the second 2.
    uint Notify(const QString&, uint replacesId, const QString&, const QString& summary,
                const QString& body, const QStringList& actionList, const QVariantMap& hintMap, int)
    {
        summaries << summary;
        bodies << body;
        actions << actionList;
        hints << hintMap;
        return replacesId != 0 ? replacesId : uint(summaries.size());
    }
    // Records each closed id, so a test can check which notification the window withdrew.
    void CloseNotification(uint id) { closed << id; }
};

class TestAlarmNotifications : public QObject
{
    Q_OBJECT

    test::PrivateBus m_bus;
    // Replaced by each startService call, which destroys the previous service object.
    std::unique_ptr<FakeNotifications> m_service;

private Q_SLOTS:
    void initTestCase()
    {
        const QString failure = m_bus.start();
        if (!failure.isEmpty())
            QSKIP(qPrintable(failure));
        // Qt's session-bus connection reads this variable when it first connects. Setting it later
        // would leave the tests talking to the machine's own session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address()); // before the first use of the bus
    }
    void cleanupTestCase() { m_bus.stop(); }

    // A notification daemon installed on the machine must not answer on the test's bus.
    void privateBusStartsNoServiceOfTheMachine()
    {
        // Asks the private bus which services it could start on demand. The notification name must
        // not be among them, or the machine's daemon could answer the tests.
        const auto reply = QDBusConnection::sessionBus().interface()->activatableServiceNames();
        QVERIFY(reply.isValid());
        QVERIFY2(!reply.value().contains(QStringLiteral("org.freedesktop.Notifications")),
                 qPrintable(reply.value().join(u' ')));
    }

    void withoutServiceTheWindowStillRings()
    {
        // No service has been registered yet, so the window must ring on its own. The single
        // player call checked below is its sound.
        test::TestHome home;
        auto* window = new AlarmWindow;
        window->setAlarm(QStringLiteral("Tea"), QStringLiteral("Bell.wav"));
        window->show();
        QCOMPARE(home.player.calls.size(), 1);
        QTest::mouseClick(window->silenceButton, Qt::LeftButton);
        delete window;
    }

    // The service on a connection of its own, as the desktop's would be.
    QDBusConnection startService()
    {
        m_service = std::make_unique<FakeNotifications>();
        // A separately named connection, so the application's calls travel over the bus to this
        // object instead of staying inside sessionBus().
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                            QStringLiteral("fake-notifications"));
        bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), m_service.get(),
                           QDBusConnection::ExportAllSlots);
        bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
        return bus;
    }
    void stopService(QDBusConnection& bus)
    {
        bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        // Closing the named connection lets the next startService create a fresh one under the
        // same name.
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
    }

    void ringNotifiesAndActionsReachTheWindow()
    {
        test::TestHome home;
        QDBusConnection bus = startService();
        QVERIFY(bus.isConnected());

        // The spy exists before show(), so the notificationShown emission cannot be missed.
        QSignalSpy shown(AlarmNotifier::instance(), &AlarmNotifier::notificationShown);
        auto* window = new AlarmWindow;
        window->setAlarm(QStringLiteral("Tea is ready"), QStringLiteral("Bell.wav"));
        window->show();
        QVERIFY(shown.wait(10000));
        // The second signal argument is the notification id. It is 1 because this is the first
        // Notify on a freshly made service.
        QCOMPARE(shown.constFirst().at(1).toUInt(), 1u);
        QCOMPARE(m_service->bodies, QStringList{"Tea is ready"});
        // The actions list pairs each key with its label: key "snooze" with label "Snooze", and so
        // on.
        QCOMPARE(m_service->actions.constFirst(),
                 (QStringList{"snooze", "Snooze", "silence", "Silence"}));

        // The user picks "Snooze" in the notification.
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
        // ActionInvoked carries the notification id and the action key, here id 1 from Notify and
        // the "snooze" key.
        signal << uint(1) << QStringLiteral("snooze");
        QVERIFY(bus.send(signal));
        QTRY_VERIFY(window->isSnoozing());
        QCOMPARE(window->statusLabel->text(), QStringLiteral("Snoozing for 10 minutes."));
        // Snoozing withdraws the notification by the id it was given.
        QTRY_COMPARE(m_service->closed, QList<uint>{1});
        // When the sound can be heard, no desktop sound is requested.
        QVERIFY(!m_service->hints.constFirst().contains(QStringLiteral("sound-name")));

        delete window;
        stopService(bus);
    }

    // Where the alarm's sound cannot be heard, the notification says so and asks the
    // desktop for its own alarm sound.
    void silentAlarmAsksForTheDesktopsSound()
    {
        test::TestHome home;
        // A non-empty silence text makes the player report that nothing can be heard; that text is
        // appended to the notification body.
        home.player.silence = QStringLiteral("No sound output was found.");
        QDBusConnection bus = startService();
        QSignalSpy shown(AlarmNotifier::instance(), &AlarmNotifier::notificationShown);
        auto* window = new AlarmWindow;
        window->setAlarm(QStringLiteral("Tea is ready"), QStringLiteral("Bell.wav"));
        window->show();
        QVERIFY(shown.wait(10000));
        QCOMPARE(
            m_service->bodies,
            QStringList{"Tea is ready\nThis alarm cannot be heard. No sound output was found."});
        // "alarm-clock-elapsed" is the freedesktop sound-theme name for an expired alarm clock.
        QCOMPARE(m_service->hints.constFirst().value(QStringLiteral("sound-name")),
                 QVariant(QStringLiteral("alarm-clock-elapsed")));
        delete window;
        // Each test unregisters the name and object, so the next startService can register them
        // again.
        stopService(bus);
    }
};

QTEST_MAIN(TestAlarmNotifications)
#include "tst_alarm_notifications.moc"
