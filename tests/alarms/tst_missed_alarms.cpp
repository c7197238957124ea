// Alarms that passed without ringing: which are gathered as missed, how the clock's steps
// between ticks are told apart, and what a tick rings and gathers after each kind of step.
#include "alarm_store.h"
#include "missed_alarms.h"
#include "preferences.h"
#include "test_home.h"

#include <QTest>
#include <QTimeZone>

using namespace punctora;
using punctora::test::TestHome;

namespace {

// Builds a wall-clock time on day d of the month the tests use, with no zone given, so QDateTime
// takes it as local time; rows reach other months through addDays.
QDateTime at(int d, int h, int min, int s = 0)
{
    return QDateTime(QDate(2024, 6, d), QTime(h, min, s));
}

// Keeps the order the gatherer returned, so each QCOMPARE against an expected list checks the
// order as well as the members.
QStringList listed(const QList<MissedAlarm>& alarms)
{
    QStringList out;
    for (const MissedAlarm& a : alarms)
        out << a.description;
    return out;
}

// Same as listed, but for what a scheduler tick rang, again in the order given.
QStringList rung(const QList<DueAlarm>& alarms)
{
    QStringList out;
    for (const DueAlarm& a : alarms)
        out << a.description;
    return out;
}

// Stores a one-time alarm under a date key; the value is the description, a '|' and a sound file
// name, the shape the gatherers accept.
void once(const QString& date, const QString& time, const QString& description)
{
    AddAlarm(date, time, description + QStringLiteral("|a.wav"));
}

// Stores the alarm under kDailyKey instead of a date, so GatherDailyAlarms lists it and
// GatherOneTimeAlarms does not.
void daily(const QString& time, const QString& description)
{
    AddAlarm(kDailyKey, time, description + QStringLiteral("|d.wav"));
}

// An alarm at every kind of place around the morning of 3 June 2024.
void morning()
{
    // Keys use the month/day/two-digit-year form and 12-hour times. These first two lie eight and
    // seven days before the morning, so a seven-day look-back gathers only the second.
    once("5/26/24", "7:00 AM", "Eight days ago");
    once("5/27/24", "7:00 AM", "Seven days ago");
    once("6/2/24", "11:30 PM", "Last night");
    once("6/3/24", "6:50 AM", "At sleep");
    once("6/3/24", "7:00 AM", "Seven");
    once("6/3/24", "8:30 AM", "Half past eight");
    // At a start at 9:00:05 this minute and 9:00 both ring instead of being gathered.
    once("6/3/24", "8:59 AM", "Minute before");
    once("6/3/24", "9:00 AM", "Nine");
    once("6/3/24", "9:30 AM", "Later");
    once("6/3/24", "7:15 AM", "");                       // no sound either: "|a.wav"
    // Neither this alarm nor the next is ever gathered, though 7:05 and 7:10 lie inside ranges
    // that gather 6:50, 7:00 and 7:15.
    AddAlarm("6/3/24", "7:10 AM", "No separator");       // shows nothing when it rings
    AddAlarm("June third", "7:05 AM", "Bad date|a.wav"); // a key no format reads
    // Shares the 7:00 minute with the one-time "Seven"; each gatherer lists only its own kind, so
    // both appear when the two lists are joined.
    daily("7:00 AM", "Daily seven");
    daily("8:00 PM", "Daily evening");
}

} // namespace

// Most tests build a TestHome and store the morning() alarms; missedAlarmDays only writes a
// preference, and clockSteps uses no store at all.
class TestMissedAlarms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gathers the one-time alarms from "from" up to but not including "to", and expects
    // them in the order they passed.
    void gatherOneTime_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QStringList>("expected");
        // Ends at 8:59, so "Minute before" is out; 6:50, 7:00, 7:15 and 8:30 come in time order,
        // the unnamed 7:15 as an empty string.
        QTest::newRow("morning, end excluded")
            << at(3, 0, 0) << at(3, 8, 59)
            << QStringList{"At sleep", "Seven", "", "Half past eight"};
        // From 6:50:40 still takes the 6:50 alarm, and to 7:00:59 still leaves out 7:00: seconds
        // are dropped at both ends before comparing.
        QTest::newRow("start included, seconds ignored")
            << at(3, 6, 50, 40) << at(3, 7, 0, 59) << QStringList{"At sleep"};
        // Opens at 23:00 on day 2, so the 11:30 PM alarm comes first although its time of day is
        // later than 6:50.
        QTest::newRow("across midnight")
            << at(2, 23, 0) << at(3, 6, 51) << QStringList{"Last night", "At sleep"};
        // Starts eight days before day 1 and ends at the start of day 2, so both alarms of the
        // previous month fall inside, the earlier date first.
        QTest::newRow("days back, by date order")
            << at(1, 0, 0).addDays(-8) << at(2, 0, 0)
            << QStringList{"Eight days ago", "Seven days ago"};
        // Equal ends make an empty range, even with an alarm at exactly that minute.
        QTest::newRow("empty range") << at(3, 7, 0) << at(3, 7, 0) << QStringList{};
    }
    void gatherOneTime()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(QStringList, expected);
        TestHome home;
        morning();
        // The daily 7:00 lies inside the first row's range but is absent from its expected list:
        // daily alarms are left out here.
        QCOMPARE(listed(GatherOneTimeAlarms(from, to)), expected);
    }

    // firstDate is the date the first listed daily alarm passed on; rows that expect nothing leave
    // it invalid, and the test then skips the check.
    void gatherDaily_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QDate>("firstDate");
        QTest::newRow("inside") << at(3, 6, 50) << at(3, 7, 20) << QStringList{"Daily seven"}
                                << QDate(2024, 6, 3);
        // A range ending exactly at 7:00 leaves the 7:00 alarm out, as the one-time gatherer does.
        QTest::newRow("end excluded") << at(3, 6, 50) << at(3, 7, 0) << QStringList{} << QDate();
        // From 19:00 on day 2 to 7:01 on day 3: 8 PM passed first, on day 2, then 7:00 on day 3,
        // and the list follows that order.
        QTest::newRow("over night, in the order they passed")
            << at(2, 19, 0) << at(3, 7, 1) << QStringList{"Daily evening", "Daily seven"}
            << QDate(2024, 6, 2);
        // Three days hold three passings of each daily alarm, yet each is listed once; order and
        // first date come from the first passings, 7:00 and then 8 PM on day 1.
        QTest::newRow("three days: each once")
            << at(1, 6, 0) << at(4, 6, 0) << QStringList{"Daily seven", "Daily evening"}
            << QDate(2024, 6, 1);
    }
    void gatherDaily()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(QStringList, expected);
        QFETCH(QDate, firstDate);
        TestHome home;
        morning();
        const QList<MissedAlarm> missed = GatherDailyAlarms(from, to);
        QCOMPARE(listed(missed), expected);
        if (!missed.isEmpty()) {
            QCOMPARE(missed.first().date, firstDate);
            QVERIFY(missed.first().isDaily());
        }
    }

    // Dismissing a gathered alarm deletes a one-time alarm from the store but leaves a daily one
    // stored.
    void dismissRemovesOneTimeOnly()
    {
        TestHome home;
        morning();
        const QList<MissedAlarm> missed = GatherOneTimeAlarms(at(3, 6, 0), at(3, 8, 0)) +
                                          GatherDailyAlarms(at(3, 6, 0), at(3, 8, 0));
        // 6:00 to 8:00 holds the one-time alarms at 6:50, 7:00 and 7:15 and the daily 7:00: four
        // in all.
        QCOMPARE(missed.size(), 4);
        for (const MissedAlarm& alarm : missed)
            DismissMissedAlarm(alarm);
        QCOMPARE(LookUpAlarm("6/3/24", "7:00 AM"), QString());
        QCOMPARE(LookUpAlarm("6/3/24", "6:50 AM"), QString());
        QCOMPARE(LookUpAlarm(kDailyKey, "7:00 AM"), QStringLiteral("Daily seven|d.wav"));
        // Gathering the same range again finds nothing, so the unnamed 7:15 alarm went too.
        QVERIFY(GatherOneTimeAlarms(at(3, 6, 0), at(3, 8, 0)).isEmpty());
        // The ones that showed nothing or did not parse are left for the Alarm Manager.
        QCOMPARE(LookUpAlarm("6/3/24", "7:10 AM"), QStringLiteral("No separator"));
        QCOMPARE(LookUpAlarm("June third", "7:05 AM"), QStringLiteral("Bad date|a.wav"));
    }

    // The program ends while alarms ring or snooze; the next start shows them first, also
    // when missed alarms are not gathered otherwise.
    void interruptedAtTheNextStart_data()
    {
        // days is written as the missed-alarm preference; "" behaves as seven days in these rows
        // and "0" turns the gathering off.
        QTest::addColumn<QString>("days");
        QTest::addColumn<QStringList>("missed");
        // In the order they rang.
        const QStringList cut{"Nine", "Minute before", "Daily quarter past nine"};
        // With gathering on, the interrupted alarms come first, then the usual look-back; "Nine"
        // and "Minute before" appear only once, and "Eight days ago" is beyond seven days.
        QTest::newRow("gathering")
            << "" << cut + QStringList{"Seven days ago", "Last night", "At sleep",
                                       "Seven",          "",           "Half past eight"};
        QTest::newRow("off") << "0" << cut;
    }
    void interruptedAtTheNextStart()
    {
        QFETCH(QString, days);
        QFETCH(QStringList, missed);
        TestHome home;
        morning();
        daily("9:15 AM", "Daily quarter past nine");
        WritePreference(kMissedAlarmDays, days);
        {
            // This scheduler stands for a run that ends: two alarms ring, one is snoozed, a third
            // rings, and the block closes with none dismissed.
            AlarmScheduler scheduler;
            // The tick at 9:00:05 rings the current minute's alarm first, then the one from 8:59.
            QCOMPARE(rung(scheduler.tick(at(3, 9, 0, 5)).alarms),
                     (QStringList{"Nine", "Minute before"}));
            // Records the 9:00 alarm as snoozed at 9:00:30 until 9:10:30, the state read back as
            // interrupted below.
            MarkAlarmSnoozed("6/3/24", "9:00 AM", at(3, 9, 0, 30), at(3, 9, 10, 30));
            QCOMPARE(rung(scheduler.tick(at(3, 9, 15, 2)).alarms),
                     QStringList{"Daily quarter past nine"});
        }
        // A new scheduler and a new ClockWatch stand for the next start; the watch's first sample
        // is a start step.
        AlarmScheduler scheduler;
        ClockWatch watch;
        const QDateTime now = at(3, 9, 17, 40);
        const MissedTick tick =
            TickWithMissed(scheduler, watch.advance({now, 0, "UTC"}), now, MissedAlarmDays());
        // At 9:17:40 nothing is due: the 9:00 and 9:15 alarms already rang in the earlier run and
        // return only as missed.
        QVERIFY(tick.due.alarms.isEmpty());
        QCOMPARE(listed(tick.missed), missed);
        // The first entry carries when it rang, 9:00:05, and the end of its snooze, 9:10:30.
        QCOMPARE(tick.missed.at(0).interrupted, (RingingState{at(3, 9, 0, 5), at(3, 9, 10, 30)}));
        QVERIFY(tick.missed.at(2).isDaily());
        // Dismissed, each is done with: the one-time alarm goes, the daily one stays.
        for (const MissedAlarm& alarm : tick.missed)
            DismissMissedAlarm(alarm);
        // Dismissing every entry also clears the record of alarms left ringing.
        QVERIFY(ListRingingAlarms().isEmpty());
        QCOMPARE(LookUpAlarm(kDailyKey, "9:15 AM"),
                 QStringLiteral("Daily quarter past nine|d.wav"));
        QCOMPARE(LookUpAlarm("6/3/24", "9:00 AM"), QString());
    }

    // A missing or unreadable stored text falls back to seven days, and a negative one counts as
    // off.
    void missedAlarmDays_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("days");
        QTest::newRow("absent") << QString() << 7;
        QTest::newRow("off") << "0" << 0;
        QTest::newRow("set") << "3" << 3;
        QTest::newRow("not a number") << "many" << 7;
        QTest::newRow("negative") << "-2" << 0;
    }
    void missedAlarmDays()
    {
        QFETCH(QString, stored);
        QFETCH(int, days);
        TestHome home;
        WritePreference(kMissedAlarmDays, stored);
        QCOMPARE(MissedAlarmDays(), days);
    }

    void clockSteps_data()
    {
        QTest::addColumn<QDateTime>("wallBefore");
        QTest::addColumn<QDateTime>("wallAfter");
        QTest::addColumn<qint64>("bootSeconds");
        QTest::addColumn<QByteArray>("zoneAfter");
        QTest::addColumn<ClockStep>("expected");
        const QTimeZone berlin("Europe/Berlin");
        const QByteArray b = "Europe/Berlin";
        const auto in = [&berlin](int month, int day, int h, int m, int s = 0) {
            return QDateTime(QDate(2024, month, day), QTime(h, m, s), berlin);
        };
        QTest::newRow("ten seconds")
            << in(6, 3, 7, 0) << in(6, 3, 7, 0, 10) << qint64(10) << b << ClockStep::Normal;
        QTest::newRow("a late tick")
            << in(6, 3, 7, 0) << in(6, 3, 7, 1, 30) << qint64(90) << b << ClockStep::Normal;
        // The wall clock moved 50 seconds against the boot clock's 10; a 40-second difference
        // still counts as normal.
        QTest::newRow("small correction")
            << in(6, 3, 7, 0) << in(6, 3, 7, 0, 50) << qint64(10) << b << ClockStep::Normal;
        // Berlin skips the hour from 2:00 to 3:00 that day, so 1:59:55 to 3:00:05 is ten real
        // seconds, matching the boot clock.
        QTest::newRow("spring forward")
            << in(3, 31, 1, 59, 55) << in(3, 31, 3, 0, 5) << qint64(10) << b << ClockStep::Normal;
        // addSecs adds real seconds, so the second sample is ten seconds later though the local
        // clock repeats the hour after 2:00.
        QTest::newRow("fall back") << in(10, 27, 2, 59, 55) << in(10, 27, 2, 59, 55).addSecs(10)
                                   << qint64(10) << b << ClockStep::Normal;
        // Both clocks moved 30 minutes; a gap this long with the clocks agreeing reads as sleep,
        // unlike the 90-second late tick.
        QTest::newRow("slept") << in(6, 3, 6, 50) << in(6, 3, 7, 20) << qint64(1800) << b
                               << ClockStep::Slept;
        // The wall clock gained 35 minutes against the boot clock's 30; five minutes of difference
        // do not make this a clock change.
        QTest::newRow("slept, clock corrected on wake")
            << in(6, 3, 6, 50) << in(6, 3, 7, 25) << qint64(1800) << b << ClockStep::Slept;
        // An hour and ten seconds on the wall clock against ten on the boot clock: set forward.
        QTest::newRow("set forward")
            << in(6, 3, 7, 0) << in(6, 3, 8, 0, 10) << qint64(10) << b << ClockStep::SetForward;
        QTest::newRow("set back") << in(6, 3, 8, 0) << in(6, 3, 7, 0, 10) << qint64(10) << b
                                  << ClockStep::SetBack;
        QTest::newRow("zone id changed")
            << in(6, 3, 7, 0) << in(6, 3, 7, 0, 10).toTimeZone(QTimeZone("Asia/Tokyo"))
            << qint64(10) << QByteArray("Asia/Tokyo") << ClockStep::ZoneChanged;
        // The same id whose rules changed (/etc/localtime replaced): the offset moved where
        // the zone now read has no transition.
        QTest::newRow("zone rules changed")
            << in(6, 3, 7, 0).toTimeZone(QTimeZone(-5 * 3600)) << in(6, 3, 7, 0, 10) << qint64(10)
            << b << ClockStep::ZoneChanged;
    }
    void clockSteps()
    {
        QFETCH(QDateTime, wallBefore);
        QFETCH(QDateTime, wallAfter);
        QFETCH(qint64, bootSeconds);
        QFETCH(QByteArray, zoneAfter);
        QFETCH(ClockStep, expected);
        ClockWatch watch;
        // Boot clock values are milliseconds: the second sample adds bootSeconds times 1000.
        const qint64 boot = 5'000'000;
        // A fresh watch reports Start for its first sample; the step under test is the second.
        QCOMPARE(watch.advance({wallBefore, boot, "Europe/Berlin"}).kind, ClockStep::Start);
        const ClockWatch::Step step =
            watch.advance({wallAfter, boot + bootSeconds * 1000, zoneAfter});
        QCOMPARE(step.kind, expected);
        // Only the time of day of previous is compared, so the zone it is expressed in does not
        // matter.
        QCOMPARE(step.previous.time(), wallBefore.time());
    }

    // Ticks every ten seconds from first to last with the boot clock following; returns what
    // rang.
    void ticks_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QStringList>("rings");
        QTest::addColumn<QStringList>("missed");
        // The program starts at 9:00:05: this minute and the one before ring as ever.
        QTest::newRow("start") << "start"
                               << "" << QStringList{"Nine", "Minute before"}
                               << QStringList{"Seven days ago", "Last night", "At sleep",
                                              "Seven",          "",           "Half past eight"};
        // One day back reaches the evening before but not the alarm seven days old.
        QTest::newRow("start, one day")
            << "start"
            << "1" << QStringList{"Nine", "Minute before"}
            << QStringList{"Last night", "At sleep", "Seven", "", "Half past eight"};
        // Turned off, a start gathers nothing, yet the scheduler still rings 9:00 and 8:59.
        QTest::newRow("start, off") << "start"
                                    << "0" << QStringList{"Nine", "Minute before"} << QStringList{};
        // Running from 6:49:55, asleep from 6:50:05 to 7:20:05.
        QTest::newRow("sleep") << "sleep"
                               << "" << QStringList{"At sleep"}
                               << QStringList{"Seven", "", "Daily seven"};
        // Off: the scheduler's rules alone, so the minute before rings and the rest is passed.
        QTest::newRow("sleep, off") << "sleep"
                                    << "0" << QStringList{"At sleep"} << QStringList{};
        // Running at 6:59:55, the clock set to 8:00:05, then on to 9:00:05.
        QTest::newRow("set forward")
            << "forward"
            << "" << QStringList{"Half past eight", "Minute before", "Nine"}
            << QStringList{"Seven", "", "Daily seven"};
        // Running from 8:00:35 to 9:00:35, set back to 8:00:35 and on to 9:01:35.
        QTest::newRow("set back") << "back"
                                  << ""
                                  << QStringList{"Half past eight", "Daily quarter to nine",
                                                 "Minute before", "Nine"}
                                  << QStringList{};
        // Running from 11:40:05 PM to 0:10:05 AM, set back to 11:40:05 PM and on to midnight.
        QTest::newRow("set back over midnight")
            << "back over midnight"
            << "" << QStringList{"Daily quarter to midnight"} << QStringList{};
    }
    void ticks()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, days);
        QFETCH(QStringList, rings);
        QFETCH(QStringList, missed);
        TestHome home;
        morning();
        WritePreference(kMissedAlarmDays, days);
        AlarmScheduler scheduler;
        ClockWatch watch;
        qint64 boot = 1'000'000;
        QStringList rang;
        QStringList gathered;
        // Moves the boot clock by bootStep seconds, samples the watch with the zone id "UTC",
        // reads the preference anew, and appends what rang and what was gathered.
        const auto tick = [&](const QDateTime& now, qint64 bootStep) {
            boot += bootStep * 1000;
            const ClockWatch::Step step = watch.advance({now, boot, "UTC"});
            const MissedTick result = TickWithMissed(scheduler, step, now, MissedAlarmDays());
            rang << rung(result.due.alarms);
            gathered << listed(result.missed);
        };
        // Steps both clocks ten seconds at a time, "to" included, so the watch sees only normal
        // steps.
        const auto run = [&](QDateTime from, const QDateTime& to) {
            for (; from <= to; from = from.addSecs(10))
                tick(from, 10);
        };
        if (scenario == "start") {
            // One tick with no boot step: the watch's first sample, so a start.
            tick(at(3, 9, 0, 5), 0);
        } else if (scenario == "sleep") {
            run(at(3, 6, 49, 55), at(3, 6, 50, 5));
            // Thirty minutes pass on both clocks: the watch reports sleep, and 7:00, 7:15 and the
            // daily 7:00 are gathered instead of rung.
            tick(at(3, 7, 20, 5), 1800);
            run(at(3, 7, 20, 15), at(3, 7, 21, 5));
            // The gathering at the start is the only one that looks back.
            gathered.removeAll("Seven days ago");
            gathered.removeAll("Last night");
        } else if (scenario == "forward") {
            run(at(3, 6, 59, 55), at(3, 6, 59, 55));
            // Drops what the start gathered, so only what the clock steps gather is compared.
            gathered.clear();
            // Wall time jumps an hour while the boot clock moves ten seconds: set forward, and
            // 7:00 to 8:00 is gathered, not rung.
            tick(at(3, 8, 0, 5), 10);
            run(at(3, 8, 0, 15), at(3, 9, 0, 5));
        } else if (scenario == "back over midnight") {
            daily("11:45 PM", "Daily quarter to midnight");
            run(at(3, 23, 40, 5), at(4, 0, 10, 5));
            gathered.clear();
            tick(at(3, 23, 40, 5), 10);
            // Passes 11:45 PM a second time, yet the expected rings hold it once: an alarm already
            // rung does not ring again after a set back.
            run(at(3, 23, 40, 15), at(4, 0, 0, 5));
        } else {
            // The "back" scenario: one morning run twice, with a daily 8:45 that rings in the
            // first pass.
            daily("8:45 AM", "Daily quarter to nine");
            run(at(3, 8, 0, 35), at(3, 9, 0, 35));
            gathered.clear();
            // Set back an hour; the second pass over 8:30 to 9:01:35 rings nothing and gathers
            // nothing.
            tick(at(3, 8, 0, 35), 10);
            run(at(3, 8, 0, 45), at(3, 9, 1, 35));
        }
        QCOMPARE(rang, rings);
        QCOMPARE(gathered, missed);
    }
};

QTEST_GUILESS_MAIN(TestMissedAlarms)
#include "tst_missed_alarms.moc"
