// One store under every regional format: what one process writes under its locale, another
// finds under its own (calendar, holidays, decorations, exports, alarms ringing and missed),
// and a store an older copy wrote in several formats is repaired once, losing nothing.
#include "alarm_command.h"
#include "alarm_scheduler.h"
#include "alarm_store.h"
#include "calendar_file.h"
#include "calendar_store.h"
#include "holiday_store.h"
#include "ical_file.h"
#include "missed_alarms.h"
#include "preferences.h"
#include "store_key_repair.h"
#include "test_home.h"

#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace punctora;
using punctora::test::TestHome;

namespace {

// The C locale is built with QLocale::c(); other names go through the QLocale constructor.
FormatSettings Formats(const QString& locale)
{
    return locale == QLatin1String("C") ? FormatSettings::fromLocale(QLocale::c())
                                        : FormatSettings::fromLocale(QLocale(locale));
}

const QDate kMonday(2024, 6, 3);

// Sorted, so the comparison ignores the order the store lists events in.
QStringList Descriptions(const QList<EventEntry>& entries)
{
    QStringList out;
    for (const EventEntry& entry : entries)
        out << entry.description;
    out.sort();
    return out;
}

// Not sorted: the order a tick rang in is part of what is checked.
QStringList AlarmDescriptions(const QList<DueAlarm>& alarms)
{
    QStringList out;
    for (const DueAlarm& alarm : alarms)
        out << alarm.description;
    return out;
}

// Events in a calendar file: the value lines of its "\Events" keys.
int FileEvents(const QString& path)
{
    // -1 marks a file that could not be opened, a value no count can equal.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    int events = 0;
    bool inEvents = false;
    // A bracketed line starts a group; in groups whose name ends in "\Events]", each line starting
    // with a quote counts as one event.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith('['))
            inEvents = line.trimmed().endsWith("\\Events]");
        else if (inEvents && line.startsWith('"'))
            ++events;
    }
    return events;
}

QString Path(const QString& relative)
{
    return kRootPath + relative;
}

} // namespace

class TestStoreKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameStoreUnderEveryFormat_data();
    void sameStoreUnderEveryFormat();
    void repairMovesEveryKeyOfAnOlderCopy_data();
    void repairMovesEveryKeyOfAnOlderCopy();
    void repairRunsOnce();
    void twoProcessesRepairOnce();
};

// Every ordered pair of distinct locales, six rows, so each format writes for each other one to
// read.
void TestStoreKeys::sameStoreUnderEveryFormat_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("reader");
    const QStringList locales{QStringLiteral("en_US"), QStringLiteral("de_DE"),
                              QStringLiteral("C")};
    for (const QString& writer : locales) {
        for (const QString& reader : locales) {
            if (writer != reader)
                QTest::addRow("%s to %s", qPrintable(writer), qPrintable(reader))
                    << writer << reader;
        }
    }
}

void TestStoreKeys::sameStoreUnderEveryFormat()
{
    QFETCH(QString, writer);
    QFETCH(QString, reader);
    TestHome home;
    // The test clock stands at noon the day before Monday and is handed to AddAlarmFromCommand.
    home.now = QDateTime(kMonday.addDays(-1), QTime(12, 0));
    test::writeFile(home.filePath(QStringLiteral("Bell.wav")), "RIFF");

    FormatSettings::setCurrent(Formats(writer));
    // Only the first of the four reminder flags is set; ScanReminders on the day before finds this
    // event alone.
    const std::array<bool, 4> dayBefore{true, false, false, false};
    AddEvent(QDateTime(kMonday, QTime(9, 30)), kFormatThisDayOnly, QStringLiteral("Dentist"), {},
             dayBefore, 0);
    // Weekly, so it also appears on the Monday a week later, as checked after the switch.
    AddEvent(QDateTime(kMonday, QTime(10, 0)), kFormatWeekly, QStringLiteral("Swim"), {}, {}, 3);
    AddEvent(QDateTime(kMonday, QTime(11, 0)), kFormatMonthly, QStringLiteral("Rent"), {}, {}, 0);
    AddEvent(QDateTime(kMonday, QTime(18, 0)), kFormatYearly, QStringLiteral("Birthday"), {}, {},
             0);
    StoreDayColor(kMonday, 255);
    StoreDayIcon(kMonday.addDays(1), 7);
    StoreHoliday(kMonday, QStringLiteral("Whit Monday"));
    // A dated 24-hour alarm with false in the third field; the daily one below passes true and no
    // date. Exit code 0 means each was stored.
    QCOMPARE(AddAlarmFromCommand({QStringLiteral("14:30"),
                                  QStringLiteral("2024-06-03"),
                                  false,
                                  {},
                                  QStringLiteral("Pick up Sam")},
                                 home.now)
                 .exitCode,
             0);
    QCOMPARE(AddAlarmFromCommand({QStringLiteral("7:00"), {}, true, {}, QStringLiteral("Wake")},
                                 home.now)
                 .exitCode,
             0);

    // Every read from here on runs under the other format, so each check passes only if keys do
    // not depend on the writer's locale.
    FormatSettings::setCurrent(Formats(reader));
    QCOMPARE(Descriptions(ListDayEvents(kMonday)),
             (QStringList{"Birthday", "Dentist", "Rent", "Swim"}));
    QCOMPARE(Descriptions(ListDayEvents(kMonday.addDays(7))), (QStringList{"Swim"}));
    QCOMPARE(ReadDayColor(kMonday), std::optional<int>(255));
    QCOMPARE(ReadDayIcon(kMonday.addDays(1), false), std::optional<int>(7));
    QCOMPARE(ReadHoliday(kMonday), QStringLiteral("Whit Monday"));
    QCOMPARE(ListHolidays(2024), (QList<Holiday>{{kMonday, QStringLiteral("Whit Monday")}}));
    const QList<DueReminder> reminders = ScanReminders(kMonday.addDays(-1));
    QCOMPARE(reminders.size(), 1);
    QCOMPARE(reminders.first().description, QStringLiteral("Dentist"));

    IcalExportResult ics;
    // The export counts the four events and the holiday, and IcalLeftOutText is empty because
    // nothing was left out.
    QVERIFY(!BuildIcalText({true, QStringLiteral("UTC")}, &ics).isEmpty());
    QCOMPARE(ics.events, 4);
    QCOMPARE(ics.holidays, 1);
    QCOMPARE(IcalLeftOutText(ics), QString());
    const QString qcl = home.filePath(QStringLiteral("backup.qcl"));
    // FileEvents finds the same four events in the exported calendar file.
    QVERIFY(ExportKeyFile(kEventsKeyPath, qcl));
    QCOMPARE(FileEvents(qcl), 4);

    // The alarms ring at their minute, and are missed when it passed unseen.
    const QList<MissedAlarm> missed =
        GatherOneTimeAlarms(QDateTime(kMonday, QTime(0, 0)), QDateTime(kMonday, QTime(23, 0)));
    // Only the 14:30 alarm is one-time, and it falls inside the day's range.
    QCOMPARE(missed.size(), 1);
    QCOMPARE(missed.first().time, QTime(14, 30));
    QCOMPARE(
        GatherDailyAlarms(QDateTime(kMonday, QTime(6, 0)), QDateTime(kMonday, QTime(8, 0))).size(),
        1);
    // 7:00:05 rings the daily alarm and 14:30:05 the dated one, under the reader's format.
    AlarmScheduler scheduler;
    QCOMPARE(AlarmDescriptions(scheduler.tick(QDateTime(kMonday, QTime(7, 0, 5))).alarms),
             QStringList{"Wake"});
    QCOMPARE(AlarmDescriptions(scheduler.tick(QDateTime(kMonday, QTime(14, 30, 5))).alarms),
             QStringList{"Pick up Sam"});

    // What the user reads follows the reader's format. A rung one-time alarm stays listed
    // until the user sees to it.
    const QList<AlarmRow> rows = ListAlarms();
    QCOMPARE(rows.size(), 2);
    const auto daily =
        std::find_if(rows.begin(), rows.end(), [](const AlarmRow& row) { return row.isDaily(); });
    QVERIFY(daily != rows.end());
    // The daily row shows 7:00 in the reader's short time format.
    QCOMPARE(daily->shownTime(), ShortTimeText(QTime(7, 0)));
}

void TestStoreKeys::repairMovesEveryKeyOfAnOlderCopy_data()
{
    QTest::addColumn<QString>("current");
    // The older copy wrote under de_DE; the repair runs under de_DE itself, or in a process of
    // another format that must find German among the formats it knows.
    QTest::newRow("de_DE") << QStringLiteral("de_DE");
    QTest::newRow("en_US") << QStringLiteral("en_US");
    QTest::newRow("C") << QStringLiteral("C");
}

void TestStoreKeys::repairMovesEveryKeyOfAnOlderCopy()
{
    QFETCH(QString, current);
    TestHome home;
    FormatSettings::setCurrent(Formats(current));
    // The raw writes below place keys as an older copy wrote them, in several formats at once.
    SettingsStore& store = *home.store;
    // June 15 2024 in the German key "15.06.24" and in the key format; 9:30 in both.
    store.writeValue(Path(QStringLiteral("Events\\15.06.24\\Events")), QStringLiteral("09:30"),
                     QStringLiteral("Arzt"));
    // The location travels with the German event when it moves.
    store.writeValue(Path(QStringLiteral("Events\\15.06.24\\Locations")), QStringLiteral("09:30"),
                     QStringLiteral("Praxis"));
    store.writeValue(Path(QStringLiteral("Events\\15.06.24")), QStringLiteral("CalColor"),
                     QStringLiteral("255"));
    // Same day and minute as the German event, under the key format, so one of them must give way.
    store.writeValue(Path(QStringLiteral("Events\\6/15/24\\Events")), QStringLiteral("9:30 AM"),
                     QStringLiteral("Dentist"));
    store.writeValue(Path(QStringLiteral("Events\\6/15/24\\Events")), QStringLiteral("14:00"),
                     QStringLiteral("Kaffee"));
    // A weekday key, read back as a weekly event on the Saturday.
    store.writeValue(Path(QStringLiteral("Events\\Sa.\\Events")), QStringLiteral("10:00"),
                     QStringLiteral("Schwimmen"));
    // A key with no year, read back as a yearly event.
    store.writeValue(Path(QStringLiteral("Events\\12.25\\Events")), QStringLiteral("18:00"),
                     QStringLiteral("Bescherung"));
    // A key no format reads: counted as unreadable and left where it is.
    store.writeValue(Path(QStringLiteral("Events\\nowhen\\Events")), QStringLiteral("09:00"),
                     QStringLiteral("Unreadable"));
    store.writeValue(Path(QStringLiteral("Holidays\\2024\\12.25")), QString(),
                     QStringLiteral("Weihnachten"));
    // Both holiday keys name the same day, so their names are merged.
    store.writeValue(Path(QStringLiteral("Holidays\\2024\\12/25")), QString(),
                     QStringLiteral("Christmas"));
    store.writeValue(Path(QStringLiteral("Alarms\\15.06.24")), QStringLiteral("07:00"),
                     QStringLiteral("Aufstehen|Bell.wav"));
    store.writeValue(Path(QStringLiteral("Alarms\\6/15/24")), QStringLiteral("7:00 AM"),
                     QStringLiteral("Get up|Bell.wav"));
    // A daily alarm with a 24-hour time, expected back as 6:30 AM.
    store.writeValue(Path(QStringLiteral("Alarms\\Daily")), QStringLiteral("06:30"),
                     QStringLiteral("Daily|"));

    const StoreKeyRepair repair = RepairStoreKeys();
    QVERIFY(repair.ran);
    QVERIFY2(repair.error.isEmpty(), qPrintable(repair.error));
    QCOMPARE(repair.unreadable, 1);
    // notice() reports the unreadable count as "(1 in all)".
    QVERIFY(repair.notice().contains(QStringLiteral("(1 in all)")));

    // Reads run in the US format so the expected keys and times have one fixed form.
    FormatSettings::setCurrent(FormatSettings::unitedStates());
    const QDate saturday(2024, 6, 15);
    QList<EventEntry> entries = ListDayEvents(saturday);
    QStringList found;
    for (const EventEntry& entry : entries)
        found << entry.timeKey + u' ' + entry.description + u' ' + entry.location;
    found.sort();
    // The German event met the Dentist at 9:30 and went to the next free minute.
    QCOMPARE(found, (QStringList{"10:00 AM Schwimmen ", "2:00 PM Kaffee ", "9:30 AM Dentist ",
                                 "9:31 AM Arzt Praxis"}));
    QCOMPARE(ReadDayColor(saturday), std::optional<int>(255));
    // The yearly key recurs, so it appears in the following year too.
    QCOMPARE(Descriptions(ListDayEvents(QDate(2025, 12, 25))), QStringList{"Bescherung"});
    // The two holiday names are joined with " / ", the key-format one first.
    QCOMPARE(ReadHoliday(QDate(2024, 12, 25)), QStringLiteral("Christmas / Weihnachten"));
    // Kept as it was, where it was.
    QCOMPARE(
        store.readValue(Path(QStringLiteral("Events\\nowhen\\Events")), QStringLiteral("09:00")),
        QStringLiteral("Unreadable"));
    // The German keys that were moved no longer exist.
    QVERIFY(!store.keyExists(Path(QStringLiteral("Events\\15.06.24"))));
    QVERIFY(!store.keyExists(Path(QStringLiteral("Holidays\\2024\\12.25"))));

    QCOMPARE(LookUpAlarm(QStringLiteral("6/15/24"), QStringLiteral("7:00 AM")),
             QStringLiteral("Get up|Bell.wav"));
    // The German alarm met "Get up" at 7:00 and moved to 7:01, as the event did.
    QCOMPARE(LookUpAlarm(QStringLiteral("6/15/24"), QStringLiteral("7:01 AM")),
             QStringLiteral("Aufstehen|Bell.wav"));
    QCOMPARE(LookUpAlarm(kDailyKey, QStringLiteral("6:30 AM")), QStringLiteral("Daily|"));
    QCOMPARE(ListAlarms().size(), 3);
    // The repair records the key format version, the mark that stops a second run.
    QCOMPARE(ReadStoredPreference(kKeyFormat), kKeyFormatVersion);
}

void TestStoreKeys::repairRunsOnce()
{
    TestHome home;
    FormatSettings::setCurrent(Formats(QStringLiteral("de_DE")));
    home.store->writeValue(Path(QStringLiteral("Alarms\\15.06.24")), QStringLiteral("07:00"),
                           QStringLiteral("Aufstehen|"));
    QVERIFY(RepairStoreKeys().ran);
    // Written after the repair (by hand, or by an older copy): the mark says it is done.
    home.store->writeValue(Path(QStringLiteral("Alarms\\16.06.24")), QStringLiteral("07:00"),
                           QStringLiteral("Later|"));
    // The mark is set, so the second call neither runs nor moves anything, though a new German key
    // is present.
    const StoreKeyRepair again = RepairStoreKeys();
    QVERIFY(!again.ran);
    QCOMPARE(again.moved, 0);
    QCOMPARE(LookUpAlarm(QStringLiteral("16.06.24"), QStringLiteral("07:00")),
             QStringLiteral("Later|"));
    QCOMPARE(LookUpAlarm(QStringLiteral("6/15/24"), QStringLiteral("7:00 AM")),
             QStringLiteral("Aufstehen|"));
}

// A second process that starts while the first repairs waits for its transaction and finds
// the work done: every alarm is there once.
void TestStoreKeys::twoProcessesRepairOnce()
{
    TestHome home;
    FormatSettings::setCurrent(Formats(QStringLiteral("de_DE")));
    // Twenty-four German alarms, 00:00 through 23:00, all on one day.
    for (int hour = 0; hour < 24; ++hour)
        home.store->writeValue(Path(QStringLiteral("Alarms\\15.06.24")),
                               QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')),
                               QStringLiteral("Alarm %1|").arg(hour));
    // Closed here so each process opens the store file on its own.
    home.closeStore();
    // Each process repairs through its own SettingsStore on the same file, current only for the
    // call; it reports whether it ran and whether it failed.
    const auto repairIn = [&home](bool* ran) {
        SettingsStore own(home.storePath());
        SettingsStore::setCurrent(&own);
        const StoreKeyRepair repair = RepairStoreKeys();
        SettingsStore::setCurrent(nullptr);
        *ran = repair.ran;
        return repair.error.isEmpty();
    };
    // Child and parent run the repair at the same time.
    const pid_t child = fork();
    if (child == 0) {
        bool ran = false;
        const bool ok = repairIn(&ran);
        // _exit skips the test framework's teardown in the child; 10 means it ran, 20 that it
        // found the work done, 3 an error.
        _exit(ok ? (ran ? 10 : 20) : 3);
    }
    bool ran = false;
    QVERIFY(repairIn(&ran));
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    // Exactly one of the two did it.
    QCOMPARE(WEXITSTATUS(status), ran ? 20 : 10);
    home.openStore();
    const QList<AlarmRow> rows = ListAlarms();
    // All 24 alarms, each once, under the key-format date.
    QCOMPARE(rows.size(), 24);
    for (const AlarmRow& row : rows)
        QCOMPARE(row.dateText, QStringLiteral("6/15/24"));
}

QTEST_GUILESS_MAIN(TestStoreKeys)
#include "tst_store_keys.moc"
