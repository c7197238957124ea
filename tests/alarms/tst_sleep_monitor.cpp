// The sleep monitor against a stand-in logind on a private bus: the test sends the sleep and
// wake signals itself and watches which delay locks the monitor holds open.
#include "fake_logind.h"
#include "sleep_monitor.h"

#include <QDBusPendingCallWatcher>
#include <QSignalSpy>
#include <QtTest>

using namespace punctora;
using punctora::test::FakeLogind;

// One FakeLogind serves the whole case; init and cleanup reset and check its record between tests.
class TestSleepMonitor : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeLogind> m_logind;

    // The fake's manager, which records each Inhibit call and counts the locks still open.
    test::FakeLogindManager& manager() { return *m_logind->manager(); }

    // A monitor that logind has answered.
    static std::unique_ptr<SleepMonitor> activeMonitor()
    {
        // Waits up to ten seconds for the monitor to become active; a null return lets callers
        // fail with QVERIFY.
        auto monitor = std::make_unique<SleepMonitor>();
        if (!QTest::qWaitFor([&] { return monitor->isActive(); }, 10000))
            return nullptr;
        return monitor;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_logind = std::make_unique<FakeLogind>();
        // An empty string means the fake started; any other text is the reason the whole case is
        // skipped.
        const QString whyNot = m_logind->start();
        if (!whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
    }
    void cleanupTestCase() { m_logind.reset(); }
    void init()
    {
        // Each test counts only its own Inhibit calls, and replies go out at once unless a test
        // holds them.
        manager().calls.clear();
        manager().setHoldReplies(false);
    }
    // Monitors belong to locals of the test functions and are gone by now; QTRY gives the closing
    // of their locks time to reach the fake.
    void cleanup()
    {
        // Whatever a test left, no lock may outlive its monitor.
        QTRY_COMPARE(manager().openLocks(), 0);
    }

    // One wish yields one Inhibit call for a delay lock on sleep, named for the program and with a
    // reason.
    void lockIsAskedForPolitely()
    {
        auto monitor = activeMonitor();
        QVERIFY(monitor);
        monitor->setDelayLockWanted(true);
        QTRY_VERIFY(monitor->holdsDelayLock());
        QCOMPARE(manager().openLocks(), 1);
        QCOMPARE(manager().calls.size(), 1);
        const auto& call = manager().calls.constFirst();
        QCOMPARE(call.what, QStringLiteral("sleep"));
        QCOMPARE(call.mode, QStringLiteral("delay"));
        QCOMPARE(call.who, QStringLiteral("Punctora"));
        QVERIFY(!call.why.isEmpty());

        // The monitor forgets the lock at once, while the fake sees it closed only later, hence
        // QTRY only for the count.
        monitor->setDelayLockWanted(false);
        QVERIFY(!monitor->holdsDelayLock());
        QTRY_COMPARE(manager().openLocks(), 0);
    }

    // aboutToSleep comes while the lock is still held, so slots run before the machine sleeps; the
    // lock is released after them and taken again on wake.
    void sleepDropsTheLockAfterTheSlotsAndWakeTakesItAgain()
    {
        auto monitor = activeMonitor();
        QVERIFY(monitor);
        monitor->setDelayLockWanted(true);
        QTRY_VERIFY(monitor->holdsDelayLock());

        bool heldInSlot = false;
        connect(monitor.get(), &SleepMonitor::aboutToSleep, this,
                [&] { heldInSlot = monitor->holdsDelayLock() && manager().openLocks() == 1; });
        QSignalSpy sleeping(monitor.get(), &SleepMonitor::aboutToSleep);
        QSignalSpy resumed(monitor.get(), &SleepMonitor::resumed);
        // true announces sleep; false, sent below, announces the wake.
        QVERIFY(m_logind->sendPrepareForSleep(true));
        QVERIFY(sleeping.wait(10000));
        QVERIFY(heldInSlot);
        QVERIFY(!monitor->holdsDelayLock());
        QTRY_COMPARE(manager().openLocks(), 0);
        QCOMPARE(resumed.size(), 0);

        QVERIFY(m_logind->sendPrepareForSleep(false));
        QVERIFY(resumed.wait(10000));
        QCOMPARE(sleeping.size(), 1);
        QTRY_VERIFY(monitor->holdsDelayLock());
        QCOMPARE(manager().openLocks(), 1);
        // Waking made a second Inhibit call instead of keeping the first lock.
        QCOMPARE(manager().calls.size(), 2);
    }

    // A slot that withdraws the wish during aboutToSleep stops the monitor taking a new lock on
    // wake.
    void wakeTakesNoLockWhenNoLongerWanted()
    {
        auto monitor = activeMonitor();
        QVERIFY(monitor);
        monitor->setDelayLockWanted(true);
        QTRY_VERIFY(monitor->holdsDelayLock());
        // The alarm is silenced while the machine sleeps.
        connect(monitor.get(), &SleepMonitor::aboutToSleep, this,
                [&] { monitor->setDelayLockWanted(false); });
        QSignalSpy resumed(monitor.get(), &SleepMonitor::resumed);
        QVERIFY(m_logind->sendPrepareForSleep(true));
        // Both signals go out before any wait, so the wake follows the sleep at once.
        QVERIFY(m_logind->sendPrepareForSleep(false));
        QVERIFY(resumed.wait(10000));
        QVERIFY(!monitor->holdsDelayLock());
        QCOMPARE(manager().calls.size(), 1);
    }

    // The wish changes while logind has not answered yet: what holds is the last wish.
    void lateReplyFollowsTheLastWish_data()
    {
        QTest::addColumn<QList<bool>>("wishes");
        QTest::addColumn<bool>("held");
        QTest::newRow("wanted, then not") << QList<bool>{true, false} << false;
        QTest::newRow("not, then wanted again") << QList<bool>{true, false, true} << true;
    }
    // With replies held, the first wish leaves one request pending; the later wishes arrive before
    // its answer, and only one call is ever made.
    void lateReplyFollowsTheLastWish()
    {
        QFETCH(QList<bool>, wishes);
        QFETCH(bool, held);
        auto monitor = activeMonitor();
        QVERIFY(monitor);
        manager().setHoldReplies(true);
        monitor->setDelayLockWanted(wishes.takeFirst());
        QTRY_COMPARE(manager().heldReplies(), 1);
        for (bool wish : std::as_const(wishes))
            monitor->setDelayLockWanted(wish);
        manager().releaseReplies();
        if (held) {
            QTRY_VERIFY(monitor->holdsDelayLock());
            QCOMPARE(manager().openLocks(), 1);
        } else {
            QTRY_COMPARE(manager().openLocks(), 0);
            QVERIFY(!monitor->holdsDelayLock());
        }
        QCOMPARE(manager().calls.size(), 1);
    }

    // A lock granted after sleep began is released, not kept; the wake asks for a new one.
    void replyDuringSleepIsNotKept()
    {
        auto monitor = activeMonitor();
        QVERIFY(monitor);
        manager().setHoldReplies(true);
        monitor->setDelayLockWanted(true);
        QTRY_COMPARE(manager().heldReplies(), 1);
        QSignalSpy sleeping(monitor.get(), &SleepMonitor::aboutToSleep);
        QVERIFY(m_logind->sendPrepareForSleep(true));
        QVERIFY(sleeping.wait(10000));
        manager().releaseReplies();
        QTRY_COMPARE(manager().openLocks(), 0);
        QVERIFY(!monitor->holdsDelayLock());

        manager().setHoldReplies(false);
        QVERIFY(m_logind->sendPrepareForSleep(false));
        QTRY_VERIFY(monitor->holdsDelayLock());
        QCOMPARE(manager().calls.size(), 2);
    }

    void withoutLogindNothingHappens()
    {
        // Takes the fake off the bus, so Inhibit calls to its name fail.
        QVERIFY(m_logind->setRegistered(false));
        auto monitor = std::make_unique<SleepMonitor>();
        monitor->setDelayLockWanted(true);
        // The bus answers in order: once this call has failed, so have the monitor's.
        QDBusMessage probe = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
        // Four strings, the argument types logind's Inhibit takes; the call only shows when
        // failures have come back.
        probe << QString() << QString() << QString() << QString();
        QDBusPendingCallWatcher watcher(QDBusConnection::systemBus().asyncCall(probe));
        QSignalSpy answered(&watcher, &QDBusPendingCallWatcher::finished);
        QVERIFY(answered.wait(10000));
        QVERIFY(watcher.isError());
        // Lets the monitor handle its failed replies before its state is checked.
        QCoreApplication::processEvents();
        QVERIFY(!monitor->isActive());
        QVERIFY(!monitor->holdsDelayLock());
        QVERIFY(manager().calls.isEmpty());
        // Puts the fake back for the tests that follow.
        QVERIFY(m_logind->setRegistered(true));
    }
};

QTEST_MAIN(TestSleepMonitor)
#include "tst_sleep_monitor.moc"
