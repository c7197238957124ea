// The alarm store: adding, looking up, listing, deleting and replacing alarms, the ringing
// state kept beside them, and the command line that stores one.
#include "alarm_command.h"
#include "alarm_store.h"
#include "date_format.h"
#include "test_home.h"

#include <QTest>

using namespace punctora;
using punctora::test::TestHome;

namespace {

// Builds the full key path under kRootPath that the alarm functions use, so a test can read or
// write the settings store directly and check what they left there.
QString full(const QString& keyPath)
{
    return JoinKeyPath(kRootPath, keyPath);
}

// Sets only the four fields that shown() compares; any other AlarmRow member keeps its default
// value, as for a row made by hand rather than read by ListAlarms.
AlarmRow row(const QString& time, const QString& date, const QString& description,
             const QString& sound)
{
    AlarmRow r;
    r.timeText = time;
    r.dateText = date;
    r.description = description;
    r.sound = sound;
    return r;
}

// Rows as the Alarm Manager shows them, without where they were read from.
QList<QStringList> shown(const QList<AlarmRow>& rows)
{
    // Keeps the fields in the order time, date, description, sound, so a result can be compared
    // with a literal list of rows.
    QList<QStringList> out;
    for (const AlarmRow& r : rows)
        out << QStringList{r.timeText, r.dateText, r.description, r.sound};
    return out;
}

} // namespace

// Each test builds its own TestHome before touching the store, so no alarm, ringing state or file
// carries over from one test to the next.
class TestAlarmStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each alarm is one line of four tab-separated fields, whatever its description holds,
    // and no control character reaches the terminal.
    void listingEscapesWhatWouldBreakALine_data()
    {
        // The description as stored, and the text expected in the third tab-separated field of the
        // listing.
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("listed");
        QTest::newRow("plain") << "Dentist"
                               << "Dentist";
        QTest::newRow("line breaks and a tab") << "a\nb\r\nc\td"
                                               << "a\\nb\\r\\nc\\td";
        // The backslashes are doubled first. A stored backslash followed by "n" then lists as a
        // doubled backslash and "n", which cannot be mistaken for an escaped line break.
        QTest::newRow("backslash first, so escapes read back") << "C:\\new\\n"
                                                               << "C:\\\\new\\\\n";
        // ESC and BEL are written as a backslash, "x" and two hex digits; the printable characters
        // between them pass through unchanged.
        QTest::newRow("terminal escape") << "\x1b]0;owned\x07\x1b[2J"
                                         << "\\x1b]0;owned\\x07\\x1b[2J";
        // The escaping also covers the C1 range and DEL, not only the ASCII controls below space.
        QTest::newRow("C1 control and DEL") << QString(QChar(0x9b)) + "31m\x7f"
                                            << "\\x9b31m\\x7f";
        // Printable letters outside ASCII are not escaped, so only control characters are
        // rewritten.
        QTest::newRow("accents stay") << QStringLiteral("Caf\u00e9") << QStringLiteral("Caf\u00e9");
    }
    void listingEscapesWhatWouldBreakALine()
    {
        QFETCH(QString, description);
        QFETCH(QString, listed);
        TestHome home;
        // JoinAlarmValue stores the value in the "description|sound" form that the listing splits
        // again.
        AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"),
                 JoinAlarmValue(description, QStringLiteral("Bell.wav")));
        // The fields come out in the order time, date, description, sound, separated by tabs.
        QCOMPARE(AlarmListLines(), QStringList{"8:00 AM\t6/3/24\t" + listed + "\tBell.wav"});
    }

    void addLookUpAndList()
    {
        TestHome home;
        AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"),
                 JoinAlarmValue(QStringLiteral("Dentist"), QStringLiteral("Bell.wav")));
        AddAlarm(kDailyKey, QStringLiteral("8:00 AM"),
                 JoinAlarmValue(QStringLiteral("Wake up"), QString()));
        // Written by hand: a value without "|", and one whose description held a "|".
        home.store->writeValue(full(QStringLiteral("Alarms\\6/4/24")), QStringLiteral("9:15 AM"),
                               QStringLiteral("no bar here"));
        home.store->writeValue(full(QStringLiteral("Alarms\\6/4/24")), QStringLiteral("10:00 AM"),
                               QStringLiteral("A|B|C.wav"));

        QCOMPARE(LookUpAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM")),
                 QStringLiteral("Dentist|Bell.wav"));
        // Another minute of the same date finds nothing and returns an empty QString, not an
        // error.
        QCOMPARE(LookUpAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:01 AM")), QString());
        // The time matches without regard to the case of am/pm: "8:00 am" finds the alarm stored
        // as "8:00 AM".
        QCOMPARE(LookUpAlarm(kDailyKey, QStringLiteral("8:00 am")), QStringLiteral("Wake up|"));

        // A value with no "|" lists with an empty description and sound. "A|B|C.wav" splits at its
        // first bar into "A" and "B|C.wav". 9:15 AM comes before 10:00 AM, the reverse of plain
        // text order, and the Daily key comes after the dated ones.
        const QList<QStringList> expected{
            {"8:00 AM", "6/3/24", "Dentist", "Bell.wav"},
            {"9:15 AM", "6/4/24", "", ""},
            {"10:00 AM", "6/4/24", "A", "B|C.wav"},
            {"8:00 AM", "Daily", "Wake up", ""},
        };
        QCOMPARE(shown(ListAlarms()), expected);
    }

    // The Alarm Manager's Delete and Create change what is stored now, whatever it listed.
    void deleteAndAddChangeOneAlarm()
    {
        TestHome home;
        AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"), QStringLiteral("One|"));
        // Marking it ringing lets the test check that DeleteAlarm also removes the ringing state.
        MarkAlarmRinging(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"), home.now);
        // Another copy adds one meanwhile, on a connection of its own.
        {
            // A second SettingsStore on the same file. It is closed at the end of the block,
            // before DeleteAlarm runs on home.store.
            SettingsStore other(home.storePath());
            other.writeValue(full(QStringLiteral("Alarms\\6/4/24")), QStringLiteral("9:00 AM"),
                             QStringLiteral("Other|"));
        }
        DeleteAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"));
        // The date went with its last alarm, and the ringing state with the alarm.
        QCOMPARE(home.store->subkeyNames(full(kAlarmsKey)), QStringList{"6/4/24"});
        // Once its last entry has gone, the ringing key itself is removed.
        QVERIFY(!home.store->keyExists(full(kRingingAlarmsKey)));
        DeleteAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM")); // gone: nothing
        // The alarm written through the other connection is still there, so the delete touched
        // only the one date and time it was given.
        QCOMPARE(LookUpAlarm(QStringLiteral("6/4/24"), QStringLiteral("9:00 AM")),
                 QStringLiteral("Other|"));

        // AddNewAlarm refuses a date and time that is already taken, matching "9:00 am" to the
        // stored "9:00 AM", and leaves "Other|" as it was.
        QVERIFY(!AddNewAlarm(QStringLiteral("6/4/24"), QStringLiteral("9:00 am"),
                             QStringLiteral("Mine|")));
        // The same time under the Daily key is a separate slot, so this one is added.
        QVERIFY(AddNewAlarm(kDailyKey, QStringLiteral("9:00 AM"), QStringLiteral("Mine|")));
        QCOMPARE(shown(ListAlarms()), (QList<QStringList>{{"9:00 AM", "6/4/24", "Other", ""},
                                                          {"9:00 AM", "Daily", "Mine", ""}}));
    }

    // A rung alarm stays as it was until the user has seen to it; what its window does is
    // kept beside it, where copies that do not know it never look.
    void ringingStateBesideTheAlarm()
    {
        TestHome home;
        const QString date = QStringLiteral("6/1/24");
        const QString time = QStringLiteral("11:50 AM");
        AddAlarm(date, time, QStringLiteral("Tea|Bell.wav"));
        AddAlarm(kDailyKey, time, QStringLiteral("Pills|"));
        // The alarm rang 600 seconds before the current time.
        const QDateTime rang = home.now.addSecs(-600);
        MarkAlarmRinging(date, time, rang);
        // A fresh ring records its time and leaves the snooze end empty.
        QCOMPARE(ReadRingingState(date, time), (RingingState{rang, {}}));
        // Snoozing keeps the first ring time and sets the snooze end, here 300 seconds after now.
        MarkAlarmSnoozed(date, time, home.now, home.now.addSecs(300));
        QCOMPARE(ReadRingingState(date, time), (RingingState{rang, home.now.addSecs(300)}));
        // A daily alarm can be marked snoozed without having been marked ringing first; it counts
        // as one of the two ringing alarms below.
        MarkAlarmSnoozed(kDailyKey, time, home.now, home.now.addSecs(60));
        // Only stored alarms get a ringing state, so this call adds nothing and the count stays 2.
        MarkAlarmRinging(QStringLiteral("6/2/24"), time, home.now); // no such alarm
        QCOMPARE(ListRingingAlarms().size(), 2);
        // The dated alarm is listed before the daily one.
        QCOMPARE(ListRingingAlarms().constFirst().dateKey, date);
        // What an older copy reads is untouched.
        QCOMPARE(ListAlarms().size(), 2);
        QCOMPARE(LookUpAlarm(date, time), QStringLiteral("Tea|Bell.wav"));

        // Seen to: the one-time alarm goes, the daily one stays for tomorrow.
        SettleRungAlarm(date, time);
        SettleRungAlarm(kDailyKey, time);
        QCOMPARE(shown(ListAlarms()), (QList<QStringList>{{"11:50 AM", "Daily", "Pills", ""}}));
        // With both entries settled, the whole ringing key is gone.
        QVERIFY(!home.store->keyExists(full(kRingingAlarmsKey)));
        // Once seen to, a window that rings on does not bring the one-time alarm back.
        MarkAlarmRinging(date, time, home.now);
        // As with the missing alarm above, marking an alarm that is no longer stored records
        // nothing.
        QVERIFY(ListRingingAlarms().isEmpty());
    }

    void descriptionNeverCarriesTheSeparator()
    {
        // A "|" in the description becomes U+00A6, so splitting the value at its first bar gives
        // back the whole description.
        QCOMPARE(JoinAlarmValue(QStringLiteral("Call A|B"), QStringLiteral("Bell.wav")),
                 QStringLiteral("Call A\u00A6B|Bell.wav"));
    }

    void replaceWritesEveryRowBackUnderItsKey()
    {
        TestHome home;
        AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"), QStringLiteral("One|a.wav"));
        AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("9:00 PM"), QStringLiteral("Two|"));
        AddAlarm(kDailyKey, QStringLiteral("7:15 AM"), QStringLiteral("Daily|b.wav"));
        // A raw value with no "|", to check it is written back unchanged rather than rebuilt.
        home.store->writeValue(full(QStringLiteral("Alarms\\6/5/24")), QStringLiteral("1:00 PM"),
                               QStringLiteral("raw value"));
        // A key whose texts no longer read as a date and time (written under other formats).
        home.store->writeValue(full(QStringLiteral("Alarms\\2024-06-09")), QStringLiteral("13h00"),
                               QStringLiteral("Foreign|c.wav"));

        QList<AlarmRow> rows = ListAlarms();
        // All five rows are read, including the one whose key does not parse.
        QCOMPARE(rows.size(), 5);
        // Every row but one written back.
        rows.removeIf([](const AlarmRow& r) { return r.description == QLatin1String("One"); });
        // Rows read from the store are written back under the keys they were read from. The
        // "2024-06-09"/"13h00" entry and the raw value therefore come back exactly as they were.
        ReplaceAlarms(rows);

        // Sorted here so the check does not depend on the order subkeyNames returns.
        QStringList dates = home.store->subkeyNames(full(kAlarmsKey));
        dates.sort();
        // "6/3/24" stays because "Two" is still under it.
        QCOMPARE(dates, (QStringList{"2024-06-09", "6/3/24", "6/5/24", "Daily"}));
        // Only the row left out of the list is gone.
        QCOMPARE(LookUpAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM")), QString());
        QCOMPARE(LookUpAlarm(QStringLiteral("6/3/24"), QStringLiteral("9:00 PM")),
                 QStringLiteral("Two|"));
        QCOMPARE(LookUpAlarm(kDailyKey, QStringLiteral("7:15 AM")), QStringLiteral("Daily|b.wav"));
        QCOMPARE(LookUpAlarm(QStringLiteral("6/5/24"), QStringLiteral("1:00 PM")),
                 QStringLiteral("raw value"));
        QCOMPARE(LookUpAlarm(QStringLiteral("2024-06-09"), QStringLiteral("13h00")),
                 QStringLiteral("Foreign|c.wav"));
    }

    void replaceWithNewRowsAndWithNothing()
    {
        TestHome home;
        AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"), QStringLiteral("One|"));
        // A row made by hand is written under its dateText and timeText, with its description and
        // sound joined as "Up|Bell.wav".
        ReplaceAlarms({row(QStringLiteral("7:15 AM"), kDailyKey, QStringLiteral("Up"),
                           QStringLiteral("Bell.wav"))});
        // The old date key, whose only alarm was not in the new list, is removed.
        QCOMPARE(home.store->subkeyNames(full(kAlarmsKey)), QStringList{kDailyKey});
        QCOMPARE(LookUpAlarm(kDailyKey, QStringLiteral("7:15 AM")), QStringLiteral("Up|Bell.wav"));

        // An empty list removes the Alarms key itself.
        ReplaceAlarms({});
        QVERIFY(!home.store->keyExists(full(kAlarmsKey)));
    }

    // time, date, daily and sound fill the request. The last three columns are the date key, time
    // name and value expected in the store; they are empty where the command is refused with exit
    // code 1.
    void commandLine_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("daily");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");

        // The clock reads 6/1/24 12:00 PM; Bell.wav and Chimes.wav are in the data folder.
        QTest::newRow("24-hour, later today") << "14:30"
                                              << "" << false << "" << 0 << "6/1/24"
                                              << "2:30 PM"
                                              << "Alarm set for 6/1/24 2:30 PM|Bell.wav";
        // 9:05 AM has already passed at 12:00 PM and no date was given, so the alarm moves to the
        // next day.
        QTest::newRow("user's format, gone today: tomorrow")
            << "9:05 AM"
            << "" << false << "Chimes.wav" << 0 << "6/2/24"
            << "9:05 AM"
            << "Alarm set for 6/2/24 9:05 AM|Chimes.wav";
        // Without a date, the current minute counts as passed and goes to the next day. Compare
        // "date given, this minute", which is accepted for today.
        QTest::newRow("this very minute: tomorrow") << "12:00"
                                                    << "" << false << "" << 0 << "6/2/24"
                                                    << "12:00 PM"
                                                    << "Alarm set for 6/2/24 12:00 PM|Bell.wav";
        // The ISO date is stored under the M/D/YY key, and "07:00" is stored as "7:00 AM".
        QTest::newRow("ISO date") << "07:00"
                                  << "2024-12-24" << false << "" << 0 << "12/24/24"
                                  << "7:00 AM"
                                  << "Alarm set for 12/24/24 7:00 AM|Bell.wav";
        // With an explicit date, a passed minute is refused instead of being moved to the next
        // day.
        QTest::newRow("date given, minute passed") << "11:59"
                                                   << "2024-06-01" << false << "" << 1 << ""
                                                   << ""
                                                   << "";
        QTest::newRow("date given, this minute") << "12:00"
                                                 << "6/1/24" << false << "" << 0 << "6/1/24"
                                                 << "12:00 PM"
                                                 << "Alarm set for 6/1/24 12:00 PM|Bell.wav";
        // The user's own short date format is accepted as given.
        QTest::newRow("user's date") << "7:00"
                                     << "12/24/24" << false << "" << 0 << "12/24/24"
                                     << "7:00 AM"
                                     << "Alarm set for 12/24/24 7:00 AM|Bell.wav";
        // A daily alarm goes under the Daily key, and its default description starts with "Daily
        // Alarm set for".
        QTest::newRow("daily") << "6:45"
                               << "" << true << "" << 0 << "Daily"
                               << "6:45 AM"
                               << "Daily Alarm set for 6:45 AM|Bell.wav";
        // Hour 25 is out of range, so nothing is stored.
        QTest::newRow("bad time") << "25:00"
                                  << "" << false << "" << 1 << ""
                                  << ""
                                  << "";
        // An impossible calendar day is refused.
        QTest::newRow("bad date") << "7:00"
                                  << "2024-02-30" << false << "" << 1 << ""
                                  << ""
                                  << "";
        // A date key holds the hundred years from 1974 while the clock reads 2024.
        QTest::newRow("last date a key holds") << "7:00"
                                               << "2073-12-31" << false << "" << 0 << "12/31/73"
                                               << "7:00 AM"
                                               << "Alarm set for 12/31/73 7:00 AM|Bell.wav";
        // One day past the last storable date is refused.
        QTest::newRow("a day past what a key holds") << "7:00"
                                                     << "2074-01-01" << false << "" << 1 << ""
                                                     << ""
                                                     << "";
        QTest::newRow("a century on") << "7:00"
                                      << "2125-06-01" << false << "" << 1 << ""
                                      << ""
                                      << "";
        // A sound path that leads out of the data folder is refused even though Bell.wav exists
        // one level up.
        QTest::newRow("sound outside the folder") << "7:00"
                                                  << "" << false << "../Bell.wav" << 1 << ""
                                                  << ""
                                                  << "";
        // A sound that is not in the data folder is refused.
        QTest::newRow("missing sound") << "7:00"
                                       << "" << false << "Gong.wav" << 1 << ""
                                       << ""
                                       << "";
    }

    void commandLine()
    {
        QFETCH(QString, time);
        QFETCH(QString, date);
        QFETCH(bool, daily);
        QFETCH(QString, sound);
        QFETCH(int, exitCode);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, value);

        TestHome home;
        // The sound files must exist for the request to pass its sound check; the default,
        // Bell.wav, is checked as well.
        punctora::test::writeFile(home.filePath(QStringLiteral("Chimes.wav")), "RIFF");
        punctora::test::writeFile(home.filePath(QStringLiteral("Bell.wav")), "RIFF");
        // With no sound given, the stored value ends in Bell.wav, as the data rows show.
        const AlarmRequest request{time, date, daily, sound, QString()};
        const AlarmCommandResult result = AddAlarmFromCommand(request, home.now);
        QCOMPARE(result.exitCode, exitCode);
        // Every result carries a message, whether the alarm was stored or refused.
        QVERIFY(!result.message.isEmpty());
        // Refused for its date, the message says which dates an alarm can have.
        if (const auto day = ParseCommandDate(date); day && !StorableDates().contains(*day))
            QVERIFY2(result.message.contains(StorableDatesText()), qPrintable(result.message));
        if (exitCode != 0) {
            // A refused request writes nothing, not even an empty Alarms key.
            QVERIFY(!home.store->keyExists(full(kAlarmsKey)));
            return;
        }
        QCOMPARE(LookUpAlarm(key, name), value);

        // The same again is a duplicate and changes nothing.
        const AlarmCommandResult again =
            AddAlarmFromCommand({time, date, daily, sound, QStringLiteral("Other")}, home.now);
        // The repeat differs only in its last request member, and it is still refused with exit
        // code 1 and this fixed message.
        QCOMPARE(again.exitCode, 1);
        QCOMPARE(again.message,
                 QStringLiteral("You already have an alarm set for the selected date and time."));
        QCOMPARE(LookUpAlarm(key, name), value);
        QCOMPARE(AlarmListLines().size(), 1);
        // The second tab-separated field of the single listed line is the date key.
        QCOMPARE(AlarmListLines().constFirst().split(u'\t').value(1), key);
    }
};

// Runs the test class without creating a GUI application.
QTEST_GUILESS_MAIN(TestAlarmStore)
#include "tst_alarm_store.moc"
