// The scheduler's decisions at each tick: which alarms ring, what the store keeps, which
// reminders are due, also across midnight and the daylight-saving changes of a named zone.
#include "alarm_scheduler.h"
#include "alarm_store.h"
#include "calendar_store.h"
#include "test_home.h"

#include <QTest>

#include <ctime>

using namespace punctora;
using punctora::test::TestHome;

namespace {

// Builds a local-time QDateTime; seconds default to 0.
QDateTime at(int y, int m, int d, int h, int min, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// Keeps the alarms' order, so tests compare only which alarms rang and in what sequence.
QStringList descriptions(const QList<DueAlarm>& alarms)
{
    QStringList out;
    for (const DueAlarm& a : alarms)
        out << a.description;
    return out;
}

// Sets the process's local time zone for one test and puts the old one back.
class LocalZone
{
public:
    // Remembers whether TZ was set at all, because unset and empty are different states. tzset()
    // makes the C library's local time use the new zone.
    explicit LocalZone(const QByteArray& zone)
        : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    // Restores or removes TZ, then calls tzset() again so later tests see the machine's own zone.
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

} // namespace

class TestAlarmScheduler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneTimeAlarm_data()
    {
        QTest::addColumn<QDateTime>("tick");
        QTest::addColumn<bool>("rings");

        // An alarm for 2:30 PM is caught from 14:30:00 through the following minute. A tick at
        // 14:31:05 still rings it, 14:32:00 is too late, and 14:29:59 is too early.
        QTest::newRow("start of its minute") << at(2024, 6, 1, 14, 30, 0) << true;
        QTest::newRow("end of its minute") << at(2024, 6, 1, 14, 30, 59) << true;
        QTest::newRow("missed, next minute") << at(2024, 6, 1, 14, 31, 5) << true;
        QTest::newRow("two minutes late") << at(2024, 6, 1, 14, 32, 0) << false;
        QTest::newRow("a minute early") << at(2024, 6, 1, 14, 29, 59) << false;
        QTest::newRow("other date") << at(2024, 6, 2, 14, 30, 0) << false;
    }

    void oneTimeAlarm()
    {
        QFETCH(QDateTime, tick);
        QFETCH(bool, rings);
        TestHome home;
        AddAlarm(QStringLiteral("6/1/24"), QStringLiteral("2:30 PM"),
                 QStringLiteral("Tea|Bell.wav"));
        AlarmScheduler scheduler;
        // tick() returns both the alarms due now and whether reminders should be scanned.
        const QList<DueAlarm> due = scheduler.tick(tick).alarms;
        if (rings) {
            // DueAlarm fields: description, sound, date key, time key, and whether the alarm is
            // daily.
            QCOMPARE(due, (QList<DueAlarm>{{"Tea", "Bell.wav", "6/1/24", "2:30 PM", false}}));
            // It stays until its window is seen to, noted as ringing since this tick.
            QCOMPARE(LookUpAlarm(QStringLiteral("6/1/24"), QStringLiteral("2:30 PM")),
                     QStringLiteral("Tea|Bell.wav"));
            // The ringing record holds the tick that started it, so the ringing state is kept in
            // the store, not only in the scheduler.
            QCOMPARE(ReadRingingState(QStringLiteral("6/1/24"), QStringLiteral("2:30 PM")),
                     (RingingState{tick, {}}));
            // Ten seconds later in the same catch window, nothing rings again.
            QVERIFY(scheduler.tick(tick.addSecs(10)).alarms.isEmpty()); // rang once
            // Also for another copy, or the next start, that looks at the same minute.
            QVERIFY(AlarmScheduler().tick(tick.addSecs(20)).alarms.isEmpty());
        } else {
            QVERIFY(due.isEmpty());
            // An alarm that did not ring stays stored.
            QCOMPARE(ListAlarms().size(), 1);
        }
    }

    void lookBackCrossesMidnight()
    {
        TestHome home;
        AddAlarm(QStringLiteral("6/1/24"), QStringLiteral("11:59 PM"), QStringLiteral("Late|"));
        AddAlarm(QStringLiteral("6/2/24"), QStringLiteral("11:59 PM"), QStringLiteral("Next|"));
        AlarmScheduler scheduler;
        // At 00:00:40 on 6/2, the one-minute look-back reaches 11:59 PM of 6/1, so "Late" rings.
        // The 11:59 PM alarm of 6/2 stays untouched.
        QCOMPARE(descriptions(scheduler.tick(at(2024, 6, 2, 0, 0, 40)).alarms),
                 QStringList{"Late"});
        QCOMPARE(LookUpAlarm(QStringLiteral("6/2/24"), QStringLiteral("11:59 PM")),
                 QStringLiteral("Next|"));
    }

    void dailyAlarmRingsOncePerDayWhileRunning()
    {
        TestHome home;
        AddAlarm(kDailyKey, QStringLiteral("7:00 AM"), QStringLiteral("Up|Bell.wav"));
        AlarmScheduler scheduler;
        int rings = 0;
        // Three days of ticks every ten seconds around 7:00, the program never restarted.
        for (int day = 1; day <= 3; ++day) {
            // Ticks run from 6:59:03 to 7:01:53, eighteen per day. The running total equals the
            // day number only if the alarm rings exactly once each day.
            for (QDateTime t = at(2024, 6, day, 6, 59, 3); t < at(2024, 6, day, 7, 2);
                 t = t.addSecs(10))
                rings += int(scheduler.tick(t).alarms.size());
            QCOMPARE(rings, day);
        }
        // A daily alarm stays stored after ringing.
        QCOMPARE(LookUpAlarm(kDailyKey, QStringLiteral("7:00 AM")), QStringLiteral("Up|Bell.wav"));
    }

    void oneTimeAndDailyInTheSameTickBothRing()
    {
        TestHome home;
        AddAlarm(QStringLiteral("6/1/24"), QStringLiteral("8:00 AM"), QStringLiteral("Once|a.wav"));
        AddAlarm(kDailyKey, QStringLiteral("8:00 AM"), QStringLiteral("Every day|b.wav"));
        AlarmScheduler scheduler;
        // Both alarms fall on the same minute. The one-time alarm comes first, then the daily one,
        // whose date key is "Daily" and whose daily flag is true.
        const QList<DueAlarm> due = scheduler.tick(at(2024, 6, 1, 8, 0, 4)).alarms;
        QCOMPARE(due, (QList<DueAlarm>{{"Once", "a.wav", "6/1/24", "8:00 AM", false},
                                       {"Every day", "b.wav", "Daily", "8:00 AM", true}}));
        // Both are noted as ringing, each under its own date key.
        QCOMPARE(ListRingingAlarms().size(), 2);
    }

    void valueWithoutSeparatorShowsNothing()
    {
        TestHome home;
        // Raw values without the "|" separator are written straight into the store, bypassing
        // AddAlarm.
        home.store->writeValue(JoinKeyPath(kRootPath, QStringLiteral("Alarms\\6/1/24")),
                               QStringLiteral("8:00 AM"), QStringLiteral("broken"));
        home.store->writeValue(JoinKeyPath(kRootPath, QStringLiteral("Alarms\\Daily")),
                               QStringLiteral("8:00 AM"), QStringLiteral("broken"));
        AlarmScheduler scheduler;
        // Neither broken entry rings. The one-time entry is no longer found afterwards, and the
        // daily one counts as handled for the day in firedDaily.
        QVERIFY(scheduler.tick(at(2024, 6, 1, 8, 0)).alarms.isEmpty());
        QCOMPARE(LookUpAlarm(QStringLiteral("6/1/24"), QStringLiteral("8:00 AM")), QString());
        QCOMPARE(scheduler.firedDaily().size(), 1);
    }

    void reminderScanOnFirstTickAndEachNewDate()
    {
        TestHome home;
        AlarmScheduler scheduler;
        // The first tick always asks for a reminder scan. After that, a scan is requested only
        // when the date changes; here that happens across midnight, ten seconds apart.
        QVERIFY(scheduler.tick(at(2024, 6, 1, 23, 59, 50)).scanReminders);
        QVERIFY(!scheduler.tick(at(2024, 6, 1, 23, 59, 59)).scanReminders);
        QVERIFY(scheduler.tick(at(2024, 6, 2, 0, 0, 9)).scanReminders);
        QVERIFY(!scheduler.tick(at(2024, 6, 2, 0, 0, 19)).scanReminders);
    }

    void reminderTargets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QList<QDate>>("targets");

        // "Day Before" crosses the year boundary: 31 Dec gives 1 Jan.
        QTest::newRow("day") << "Day Before" << QDate(2024, 12, 31)
                             << QList<QDate>{QDate(2025, 1, 1)};
        // 2024 has 29 February, so seven days after 25 February is 3 March.
        QTest::newRow("week") << "Week Before" << QDate(2024, 2, 25)
                              << QList<QDate>{QDate(2024, 3, 3)};
        QTest::newRow("2 weeks") << "2 Weeks Before" << QDate(2024, 6, 1)
                                 << QList<QDate>{QDate(2024, 6, 15)};
        QTest::newRow("month, mid-month")
            << "Month Before" << QDate(2024, 7, 15) << QList<QDate>{QDate(2024, 8, 15)};
        QTest::newRow("month, 31 July")
            << "Month Before" << QDate(2024, 7, 31) << QList<QDate>{QDate(2024, 8, 31)};
        // When the next month is longer, the last day of this month also covers that month's extra
        // days. 30 September gives 30 and 31 October; 29 February 2024 gives 29 to 31 March.
        QTest::newRow("month, 30 September covers 31 October")
            << "Month Before" << QDate(2024, 9, 30)
            << QList<QDate>{QDate(2024, 10, 30), QDate(2024, 10, 31)};
        QTest::newRow("month, 29 February")
            << "Month Before" << QDate(2024, 2, 29)
            << QList<QDate>{QDate(2024, 3, 29), QDate(2024, 3, 30), QDate(2024, 3, 31)};
        // February 2023 has 28 days, so 30 January maps only to 28 February.
        QTest::newRow("month, 30 January clamps")
            << "Month Before" << QDate(2023, 1, 30) << QList<QDate>{QDate(2023, 2, 28)};
    }

    void reminderTargets()
    {
        QFETCH(QString, kind);
        QFETCH(QDate, today);
        QFETCH(QList<QDate>, targets);
        // ReminderTargets gives the event dates whose reminder of this kind is due on today.
        QCOMPARE(ReminderTargets(kind, today), targets);
    }

    void scanFindsRemindersByDateMonthDayAndYearDayKeys()
    {
        TestHome home;
        // A monthly event on the 16th, a weekly one, a one-time one and a yearly one.
        AddEvent(at(2024, 6, 16, 9, 0), kFormatMonthly, QStringLiteral("Rent"), {},
                 {true, false, false, false}, 0);
        AddEvent(at(2024, 6, 16, 10, 0), kFormatWeekly, QStringLiteral("Gym"), {},
                 {true, true, true, true}, 0);
        AddEvent(at(2024, 6, 16, 11, 0), kFormatThisDayOnly, QStringLiteral("Dentist"), {},
                 {true, true, false, false}, 0);
        AddEvent(at(2024, 6, 22, 12, 0), kFormatYearly, QStringLiteral("Birthday"), {},
                 {false, true, false, false}, 0);
        AddEvent(at(2024, 10, 31, 18, 0), kFormatThisDayOnly, QStringLiteral("Party"), {},
                 {false, false, false, true}, 0);

        // For 15 June, the events on the 16th give day-before reminders, and the yearly event on
        // the 22nd gives a week-before one. Gym, weekly on the 16th, is not among them.
        const QList<DueReminder> due = ScanReminders(QDate(2024, 6, 15));
        QCOMPARE(due, (QList<DueReminder>{
                          {"Day Before", QDate(2024, 6, 16), "11:00 AM", "Dentist"},
                          {"Day Before", QDate(2024, 6, 16), "9:00 AM", "Rent"},
                          {"Week Before", QDate(2024, 6, 22), "12:00 PM", "Birthday"},
                      }));
        QVERIFY(ScanReminders(QDate(2024, 6, 16)).isEmpty());
        // 30 September covers 30 and 31 October, so the Party on the 31st is found.
        QCOMPARE(ScanReminders(QDate(2024, 9, 30)),
                 (QList<DueReminder>{{"Month Before", QDate(2024, 10, 31), "6:00 PM", "Party"}}));
    }

    void millisecondsToNextMinute()
    {
        // 8:00:59.900 leaves 100 ms. Exactly on a minute boundary the result is a full 60000,
        // never 0.
        QCOMPARE(MillisecondsToNextMinute(QDateTime(QDate(2024, 6, 1), QTime(8, 0, 59, 900))), 100);
        QCOMPARE(MillisecondsToNextMinute(at(2024, 6, 1, 8, 0, 0)), 60000);
    }

    // 10 March 2024 in New York: 1:59:59 EST is followed by 3:00:00 EDT, so 2:30 AM never
    // shows on the clock. The one-time alarm rings at the first tick after the jump.
    void clocksGoForward()
    {
        // The zone must be in place before the times below are built, since at() yields local
        // times.
        LocalZone zone("America/New_York");
        TestHome home;
        AddAlarm(QStringLiteral("3/10/24"), QStringLiteral("2:30 AM"), QStringLiteral("Gap|"));
        AddAlarm(kDailyKey, QStringLiteral("2:30 AM"), QStringLiteral("Daily gap|"));
        AlarmScheduler scheduler;
        const QDateTime before = at(2024, 3, 10, 1, 59, 55);
        QVERIFY(scheduler.tick(before).alarms.isEmpty());
        // addSecs counts real seconds, so ten seconds after 1:59:55 EST lands on 3:00:05 EDT.
        const QDateTime after = before.addSecs(10);
        QCOMPARE(after.time(), QTime(3, 0, 5));
        // The alarm rings one real tick after the jump, although its clock minute never existed.
        QCOMPARE(descriptions(scheduler.tick(after).alarms), QStringList{"Gap"});
        // The daily alarm keeps to the clock: that day it has no 2:30 AM, the next day it rings.
        int rings = 0;
        // Ticks every ten minutes until 2:00 AM the next day give no ring. The daily alarm skips
        // 10 March and rings at 2:30 on 11 March.
        for (QDateTime t = after.addSecs(10); t < at(2024, 3, 11, 2, 0); t = t.addSecs(10 * 60))
            rings += int(scheduler.tick(t).alarms.size());
        QCOMPARE(rings, 0);
        QCOMPARE(descriptions(scheduler.tick(at(2024, 3, 11, 2, 30, 1)).alarms),
                 QStringList{"Daily gap"});
    }

    // 3 November 2024 in New York: 1:00-1:59 AM comes twice (EDT, then EST). A one-time
    // alarm rings the first time; a daily one once that day, not twice.
    void clocksGoBack()
    {
        LocalZone zone("America/New_York");
        TestHome home;
        AddAlarm(QStringLiteral("11/3/24"), QStringLiteral("1:30 AM"), QStringLiteral("Once|"));
        AddAlarm(kDailyKey, QStringLiteral("1:30 AM"), QStringLiteral("Daily|"));
        AlarmScheduler scheduler;
        const QDateTime firstPass = at(2024, 11, 3, 1, 30, 2);
        // An offset of -4 h shows that at() picked the first 1:30, which is in EDT.
        QCOMPARE(firstPass.offsetFromUtc(), -4 * 3600);
        QCOMPARE(descriptions(scheduler.tick(firstPass).alarms), (QStringList{"Once", "Daily"}));
        int later = 0;
        // Two real hours from 1:30 EDT reach 2:30 EST, covering the repeated 1:30 EST. Neither
        // alarm rings a second time.
        for (QDateTime t = firstPass.addSecs(10); t < firstPass.addSecs(2 * 3600);
             t = t.addSecs(10))
            later += int(scheduler.tick(t).alarms.size());
        QCOMPARE(later, 0);
    }
};

QTEST_GUILESS_MAIN(TestAlarmScheduler)
#include "tst_alarm_scheduler.moc"
