/*
 * Qt Test suite for the calendar's storage of events, day colours, day icons and holidays. Each
 * test function gets a fresh CalendarFixture from init and drops it in cleanup. Tests write
 * through the store's functions (AddEvent, StoreDayIcon, StoreHoliday and the others) or raw with
 * WriteSetting, and read raw values back through Value. Several tests open a second SettingsStore
 * on the fixture's store path to act as another writer. ReplaceEvent, DeleteEvent and
 * DeleteHoliday return a ListedState that says whether the stored item still matched what was
 * listed, and a scripted prompter answers the question about removing a day's icon.
 */
#include "calendar_store.h"
#include "calendar_test_fixture.h"
#include "holiday_store.h"

#include <QTest>

using namespace punctora;

// Registering these types lets QTest::addColumn and QFETCH carry them in the data-driven rows
// below.
Q_DECLARE_METATYPE(FormatSettings)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Builds an entry as an editor would hand it over for a date. listedDayKey is the date's key under
// the frequency format: for 15 March 1999, the rows below expect "Mon" for weekly, "15" for
// monthly, "3/15" for yearly and "3/15/99" for one day. listedDateKey is always the one-day key of
// that date. Location, reminders and uid keep their defaults.
EventEntry Entry(const QDate& listedDate, const QString& time, const QString& format,
                 const QString& description, int icon = 0)
{
    EventEntry entry;
    entry.timeKey = time;
    entry.description = description;
    entry.listedDayKey = DayKey(listedDate, format);
    entry.iconNumber = icon;
    entry.frequencyFormat = format;
    entry.listedDateKey = DayKey(listedDate, kFormatThisDayOnly);
    return entry;
}

// Reads one raw value below kRootPath. The tests compare names that are absent against an empty
// string.
QString Value(const QString& relativeKey, const QString& name)
{
    return ReadSetting(kRootPath, relativeKey, name);
}

// Answers every question with answer after running whileAsked.
class PrompterDuring : public ScriptedPrompter
{
public:
    // Called on every ask before the answer is returned. It must be set first, because calling an
    // empty std::function throws std::bad_function_call.
    std::function<void()> whileAsked;
    int answer = IDNO;
    int ask(const QString&, unsigned) override
    {
        whileAsked();
        return answer;
    }
};

} // namespace

class TestCalendarStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, so no test sees another's
    // store. Resetting destroys the fixture before the next one is built.
    void init() { m_fixture = std::make_unique<CalendarFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void addEventFilesUnderKeyFormatKeys_data();
    void addEventFilesUnderKeyFormatKeys();
    void recurringEventsShowOnlyOnMatchingDates_data();
    void recurringEventsShowOnlyOnMatchingDates();
    void listsOneTimeBeforeRecurringWithAllFields();
    void listingMatchesKeysAndTimesWrittenInAnotherCase();
    void listingKeepsWriteOrderAndOnlyTheDaysKeys();
    void addEventReplacesTheWholeEvent();
    void editMovesTheEventAndKeepsTheOthers();
    void editsAndDeletionsKeepWhatAnotherWriterAdded();
    void changesMeetTheStoredEvent_data();
    void changesMeetTheStoredEvent();
    void dayIconsFollowTheirEvents();
    void deletingTheLastEventAsksAboutTheDayIcon_data();
    void deletingTheLastEventAsksAboutTheDayIcon();
    void questionHoldsNoLockAndKeepsAnotherWritersChanges();
    void eventsOfAnotherFormatAreFoundByTheirListedKeys();
    void moveKilledMidwayLeavesTheStoreAsItWas();
    void readersSkipMalformedNumbers_data();
    void readersSkipMalformedNumbers();
    void storeDayColourAndIconPruneEmptyKeys();
    void storeDayIconClearsSharedIcons();
    void holidaysListSortedAndDeleteKeepsForeignKeys();
    void deletingAHolidayMeetsTheStoredOne_data();
    void deletingAHolidayMeetsTheStoredOne();
    void holidayKeyKeepsTheKeyFormat();

private:
    // Owns the fixture for the running test. It is null between cleanup and the next init.
    std::unique_ptr<CalendarFixture> m_fixture;
};

// Each row pairs a frequency format with the key the event must be filed under. The German rows
// expect exactly the US keys.
void TestCalendarStore::addEventFilesUnderKeyFormatKeys_data()
{
    QTest::addColumn<FormatSettings>("settings");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("dayKey");
    QTest::addColumn<QString>("timeKey");
    const auto us = FormatSettings::unitedStates();
    const auto de = FormatSettings::germany();
    QTest::newRow("en-US one day") << us << kFormatThisDayOnly << "3/15/99"
                                   << "9:30 AM";
    QTest::newRow("en-US weekly") << us << kFormatWeekly << "Mon"
                                  << "9:30 AM";
    QTest::newRow("en-US monthly") << us << kFormatMonthly << "15"
                                   << "9:30 AM";
    QTest::newRow("en-US yearly") << us << kFormatYearly << "3/15"
                                  << "9:30 AM";
    // The user's formats change nothing: keys are in the key format.
    QTest::newRow("de-DE one day") << de << kFormatThisDayOnly << "3/15/99"
                                   << "9:30 AM";
    QTest::newRow("de-DE weekly") << de << kFormatWeekly << "Mon"
                                  << "9:30 AM";
    QTest::newRow("de-DE monthly") << de << kFormatMonthly << "15"
                                   << "9:30 AM";
    QTest::newRow("de-DE yearly") << de << kFormatYearly << "3/15"
                                  << "9:30 AM";
}

// Adds a Dentist event at 9:30 AM on 15 March 1999 with the row's format, then checks each raw
// value below its day key and that the event is still listed once the formats change.
void TestCalendarStore::addEventFilesUnderKeyFormatKeys()
{
    QFETCH(FormatSettings, settings);
    QFETCH(QString, format);
    QFETCH(QString, dayKey);
    QFETCH(QString, timeKey);
    FormatSettings::setCurrent(settings);
    const QDateTime when(QDate(1999, 3, 15), QTime(9, 30));

    // Reminder flags map by position: the first writes "Day Before" and the fourth "Month Before".
    // The second flag maps to "Week Before", as listsOneTimeBeforeRecurringWithAllFields shows.
    // Icon 7 is written per time under Icons and also as the day key's CalIndex.
    AddEvent(when, format, "Dentist", "Main St", {true, false, false, true}, 7);

    // Store paths use backslashes. For the weekly row, base is "Events\\Mon".
    const QString base = "Events\\" + dayKey;
    QCOMPARE(Value(base + "\\Events", timeKey), "Dentist");
    QCOMPARE(Value(base + "\\Locations", timeKey), "Main St");
    QCOMPARE(Value(base + "\\Icons", timeKey), "7");
    QCOMPARE(Value(base, "CalIndex"), "7");
    QCOMPARE(Value(base + "\\Reminders\\Day Before", timeKey), "Yes");
    QCOMPARE(Value(base + "\\Reminders\\Week Before", timeKey), "");
    QCOMPARE(Value(base + "\\Reminders\\Month Before", timeKey), "Yes");
    QVERIFY(EventExists(dayKey, timeKey));
    QCOMPARE(ListDayEvents(when.date()).size(), 1);

    // A change of regional settings shows the same event.
    FormatSettings::setCurrent(settings.dateSeparator == u'/' ? FormatSettings::germany()
                                                              : FormatSettings::unitedStates());
    // The line above switches to the other format set, choosing it by date separator: US rows
    // (with '/') switch to German, and German rows switch to US. Listing and lookup must still
    // find the event under the same keys.
    QCOMPARE(ListDayEvents(when.date()).size(), 1);
    QVERIFY(EventExists(dayKey, timeKey));
}

// Recurrence edge cases. A monthly event on the 31st shows on 31 March but not on 30 April. A
// yearly event on 29 February 2024 shows on 29 February 2028 but not on 28 February 2025. A weekly
// event on Monday 3 June 2024 shows on Monday 1 July but not on Tuesday 4 June.
void TestCalendarStore::recurringEventsShowOnlyOnMatchingDates_data()
{
    QTest::addColumn<QDate>("filed");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("probe");
    QTest::addColumn<bool>("shown");
    QTest::newRow("monthly 31st in a long month")
        << QDate(2024, 1, 31) << kFormatMonthly << QDate(2024, 3, 31) << true;
    QTest::newRow("monthly 31st never on the 30th")
        << QDate(2024, 1, 31) << kFormatMonthly << QDate(2024, 4, 30) << false;
    QTest::newRow("yearly 29 Feb in a leap year")
        << QDate(2024, 2, 29) << kFormatYearly << QDate(2028, 2, 29) << true;
    QTest::newRow("yearly 29 Feb not on 28 Feb")
        << QDate(2024, 2, 29) << kFormatYearly << QDate(2025, 2, 28) << false;
    QTest::newRow("weekly on the same weekday")
        << QDate(2024, 6, 3) << kFormatWeekly << QDate(2024, 7, 1) << true;
    QTest::newRow("weekly not on the next day")
        << QDate(2024, 6, 3) << kFormatWeekly << QDate(2024, 6, 4) << false;
    QTest::newRow("one day only elsewhere")
        << QDate(2024, 6, 3) << kFormatThisDayOnly << QDate(2025, 6, 3) << false;
}

void TestCalendarStore::recurringEventsShowOnlyOnMatchingDates()
{
    QFETCH(QDate, filed);
    QFETCH(QString, format);
    QFETCH(QDate, probe);
    QFETCH(bool, shown);
    // Empty reminders and icon 0, so only the description is stored.
    AddEvent(QDateTime(filed, QTime(8, 0)), format, "Pay rent", "", {}, 0);
    QCOMPARE(ListDayEvents(probe).size(), shown ? 1 : 0);
}

// Four events at the same time on Monday 15 March 1999, one per format. They must be listed
// one-day first, then weekly, monthly and yearly.
void TestCalendarStore::listsOneTimeBeforeRecurringWithAllFields()
{
    const QDate monday(1999, 3, 15);
    // Added in the opposite order of listing.
    AddEvent(QDateTime(monday, QTime(9, 30)), kFormatYearly, "Birthday", "", {}, 0);
    AddEvent(QDateTime(monday, QTime(9, 30)), kFormatMonthly, "Rent", "", {}, 0);
    AddEvent(QDateTime(monday, QTime(9, 30)), kFormatWeekly, "Team", "Room 4", {}, 3);
    AddEvent(QDateTime(monday, QTime(9, 30)), kFormatThisDayOnly, "Dentist", "",
             {false, true, false, false}, 0);

    const QList<EventEntry> entries = ListDayEvents(monday);
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries[0].description, "Dentist");
    QCOMPARE(entries[1].description, "Team");
    QCOMPARE(entries[2].description, "Rent");
    QCOMPARE(entries[3].description, "Birthday");

    // Expected weekly entry. listedDayKey is its weekly key, and listedDateKey is the one-day key
    // of the listed date. The uid is assigned by the store, so it is taken from the listing after
    // checking it is non-empty, and the whole entry is then compared with operator==.
    EventEntry team;
    team.timeKey = "9:30 AM";
    team.description = "Team";
    team.location = "Room 4";
    team.listedDayKey = "Mon";
    team.iconNumber = 3;
    team.frequencyFormat = kFormatWeekly;
    team.listedDateKey = "3/15/99";
    QVERIFY(!entries[1].uid.isEmpty());
    team.uid = entries[1].uid;
    QCOMPARE(entries[1], team);
    // Only the Dentist's second flag was set, so only reminders[1] holds "Yes".
    QCOMPARE(entries[0].reminders, (std::array<QString, 4>{"", "Yes", "", ""}));
}

// A calendar file may spell key and value names in another case; the store treats them as the
// same, and so must the listing that reads whole keys.
void TestCalendarStore::listingMatchesKeysAndTimesWrittenInAnotherCase()
{
    // Names are written raw in several spellings. The Day Before reminder at 10:30 AM has no
    // Events value, so it must not become an event of its own.
    WriteSetting(kRootPath, "Events\\3/15/99\\Events", "9:30 AM", "Dentist");
    WriteSetting(kRootPath, "Events\\3/15/99\\LOCATIONS", "9:30 am", "Main St");
    WriteSetting(kRootPath, "Events\\3/15/99\\icons", "9:30 AM", "5");
    WriteSetting(kRootPath, "Events\\3/15/99\\reminders\\week before", "9:30 Am", "Yes");
    WriteSetting(kRootPath, "Events\\3/15/99\\Reminders\\Day Before", "10:30 AM", "Yes");

    // One entry, keeping the time spelling of its Events value and collecting location, icon and
    // Week Before reminder from the other spellings.
    const QList<EventEntry> entries = ListDayEvents(QDate(1999, 3, 15));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].timeKey, "9:30 AM");
    QCOMPARE(entries[0].location, "Main St");
    QCOMPARE(entries[0].iconNumber, 5);
    QCOMPARE(entries[0].reminders, (std::array<QString, 4>{"", "Yes", "", ""}));
}

// Events of a day key come in the order they were first written, each with its own location
// and reminders however those keys are ordered; keys that only sort next to a day key, and
// subkeys the listing does not know, add nothing.
void TestCalendarStore::listingKeepsWriteOrderAndOnlyTheDaysKeys()
{
    // Late is written first, Early and Later after it, so write order differs from time order.
    // Late's location is written raw afterwards to show that it is read per time.
    const QDate day(2024, 1, 1);
    AddEvent(QDateTime(day, QTime(9, 30)), kFormatThisDayOnly, "Late", "", {}, 2);
    AddEvent(QDateTime(day, QTime(8, 0)), kFormatThisDayOnly, "Early", "Park",
             {true, false, false, false}, 0);
    AddEvent(QDateTime(day, QTime(10, 0)), kFormatThisDayOnly, "Later", "", {}, 0);
    WriteSetting(kRootPath, "Events\\1/1/24\\Locations", "9:30 AM", "Office");
    AddEvent(QDateTime(day, QTime(7, 0)), kFormatMonthly, "First", "", {}, 0);
    AddEvent(QDateTime(day, QTime(7, 0)), kFormatYearly, "New year", "", {}, 0);
    // The neighbours' keys (1/10/24, 1/11/24, 10, 11, 1/10, 1/11) begin with the day's own keys
    // 1/1/24, 1 and 1/1, yet none of their events may be listed.
    for (const QDate& neighbour : {QDate(2024, 1, 10), QDate(2024, 1, 11)}) {
        for (const QString& format : {kFormatThisDayOnly, kFormatMonthly, kFormatYearly})
            AddEvent(QDateTime(neighbour, QTime(9, 30)), format, "Neighbour", "Elsewhere",
                     {true, true, true, true}, 7);
    }
    // Under the monthly key "1", an unknown subkey, a subkey below Events and a value directly in
    // Reminders must all be ignored.
    WriteSetting(kRootPath, "Events\\1\\Extra\\Events", "7:00 AM", "Foreign");
    WriteSetting(kRootPath, "Events\\1\\Events\\Sub", "7:00 AM", "Foreign");
    WriteSetting(kRootPath, "Events\\1\\Reminders", "7:00 AM", "Yes");

    const QList<EventEntry> entries = ListDayEvents(day);
    QStringList listed;
    for (const EventEntry& entry : entries)
        listed.append(entry.timeKey + u' ' + entry.description + u' ' + entry.location + u' ' +
                      QString::number(entry.iconNumber) + u' ' +
                      QStringList(entry.reminders.begin(), entry.reminders.end()).join(u','));
    // Each line is "time description location icon reminders", so an empty location gives two
    // spaces. The one-day events keep their write order, and the monthly and yearly events follow.
    QCOMPARE(listed, (QStringList{"9:30 AM Late Office 2 ,,,", "8:00 AM Early Park 0 Yes,,,",
                                  "10:00 AM Later  0 ,,,", "7:00 AM First  0 ,,,",
                                  "7:00 AM New year  0 ,,,"}));
}

void TestCalendarStore::addEventReplacesTheWholeEvent()
{
    // The second AddEvent at the same time and format overwrites every field. It clears the
    // location and reminders that the first one set.
    const QDateTime when(QDate(2024, 6, 3), QTime(14, 0));
    AddEvent(when, kFormatThisDayOnly, "Old", "Somewhere", {true, true, true, true}, 5);
    AddEvent(when, kFormatThisDayOnly, "New", "", {false, false, false, false}, 0);

    const QList<EventEntry> entries = ListDayEvents(when.date());
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].description, "New");
    QCOMPARE(entries[0].location, "");
    QCOMPARE(entries[0].iconNumber, 0);
    QCOMPARE(entries[0].reminders, (std::array<QString, 4>{}));
    // Icon 0 leaves the day icon alone.
    QCOMPARE(ReadDayIcon(when.date(), false), std::optional<int>(5));
}

// The day gets two one-day events and a weekly one. The edit moves one to another date and format,
// and the weekly one is deleted.
void TestCalendarStore::editMovesTheEventAndKeepsTheOthers()
{
    const QDate day(2024, 6, 3);
    AddEvent(QDateTime(day, QTime(9, 0)), kFormatThisDayOnly, "Stays", "Office", {}, 0);
    AddEvent(QDateTime(day, QTime(10, 0)), kFormatThisDayOnly, "Moves", "Desk",
             {true, false, false, false}, 0);
    AddEvent(QDateTime(day, QTime(11, 0)), kFormatWeekly, "Deleted", "", {}, 0);
    const QList<EventEntry> listed = ListDayEvents(day);
    QCOMPARE(listed.size(), 3);

    // The editor gave the second event another date, time, frequency and fields.
    EventEntry moved = Entry(QDate(2024, 6, 5), "10:30 AM", kFormatYearly, "Moved", 2);
    // The yearly key of 5 June is "6/5", so the moved event is expected under "Events\\6/5".
    moved.reminders = {"", "Yes", "", ""};
    // One-day events list first, so listed[1] is "Moves" at 10:00 AM and listed[2] is the weekly
    // "Deleted".
    QCOMPARE(ReplaceEvent(day, listed[1], moved), ListedState::AsListed);
    QCOMPARE(DeleteEvent(day, listed[2]), ListedState::AsListed);

    QCOMPARE(Value("Events\\6/3/24\\Events", "9:00 AM"), "Stays");
    QCOMPARE(Value("Events\\6/3/24\\Locations", "9:00 AM"), "Office");
    QCOMPARE(Value("Events\\6/5\\Events", "10:30 AM"), "Moved");
    QCOMPARE(Value("Events\\6/5\\Icons", "10:30 AM"), "2");
    QCOMPARE(Value("Events\\6/5\\Reminders\\Week Before", "10:30 AM"), "Yes");
    QCOMPARE(Value("Events\\6/5", "CalIndex"), "2");
    // Nothing of the old ones is left, not even their emptied keys.
    QCOMPARE(Value("Events\\6/3/24\\Events", "10:00 AM"), "");
    QCOMPARE(Value("Events\\6/3/24\\Locations", "10:00 AM"), "");
    QCOMPARE(Value("Events\\6/3/24\\Reminders\\Day Before", "10:00 AM"), "");
    // The moved event held the day's only reminder and the weekly event was the only one under
    // "Mon", so both keys must be gone, not merely left empty.
    QVERIFY(!m_fixture->store->keyExists(EventsPath("6/3/24\\Reminders")));
    QVERIFY(!m_fixture->store->keyExists(EventsPath("Mon")));
    QCOMPARE(ListDayEvents(day).size(), 1);
    // No question is asked, because the day still holds "Stays".
    QVERIFY(m_fixture->prompter.asked.isEmpty());
}

// The window listed the day before another process added to it: its Delete and its Edit act
// on the one event the user chose, never on the list as the window last showed it.
void TestCalendarStore::editsAndDeletionsKeepWhatAnotherWriterAdded()
{
    const QDate day(2024, 6, 3);
    AddEvent(QDateTime(day, QTime(9, 0)), kFormatThisDayOnly, "First", "", {}, 0);
    AddEvent(QDateTime(day, QTime(10, 0)), kFormatThisDayOnly, "Second", "", {}, 0);
    const QList<EventEntry> listed = ListDayEvents(day);
    // This store writes after the listing was taken: a one-day event at 11:00 AM, and a weekly one
    // under "Mon" that also shows on this Monday.
    SettingsStore other(m_fixture->storePath());
    other.writeValue(EventsPath("6/3/24\\Events"), "11:00 AM", "Imported");
    other.writeValue(EventsPath("Mon\\Events"), "8:00 AM", "Weekly import");

    EventEntry edited = listed[1];
    edited.description = "Second, edited";
    QCOMPARE(ReplaceEvent(day, listed[1], edited), ListedState::AsListed);
    QCOMPARE(DeleteEvent(day, listed[0]), ListedState::AsListed);

    QStringList now;
    for (const EventEntry& entry : ListDayEvents(day))
        now.append(entry.timeKey + u' ' + entry.description);
    // The edited and imported one-day events come in write order, followed by the weekly import.
    QCOMPARE(now, (QStringList{"10:00 AM Second, edited", "11:00 AM Imported",
                               "8:00 AM Weekly import"}));
}

void TestCalendarStore::changesMeetTheStoredEvent_data()
{
    // An empty otherKey means no other write. An empty description written under Events is
    // expected to count as Gone.
    QTest::addColumn<QString>("otherKey"); // what the other writer changed, below 6/3/24
    QTest::addColumn<QString>("otherValue");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("descriptionAfterDelete");
    QTest::newRow("as listed") << ""
                               << "" << int(ListedState::AsListed) << "";
    QTest::newRow("removed") << "Events"
                             << "" << int(ListedState::Gone) << "";
    QTest::newRow("description changed") << "Events"
                                         << "Renamed" << int(ListedState::Changed) << "Renamed";
    QTest::newRow("location changed") << "Locations"
                                      << "Moved room" << int(ListedState::Changed) << "Dentist";
    QTest::newRow("reminder added") << "Reminders\\Month Before"
                                    << "Yes" << int(ListedState::Changed) << "Dentist";
    QTest::newRow("icon changed") << "Icons"
                                  << "4" << int(ListedState::Changed) << "Dentist";
}

// What the window listed is compared with what is stored now: an event another writer removed
// or changed is never deleted, and an edit still stores what the user typed.
void TestCalendarStore::changesMeetTheStoredEvent()
{
    QFETCH(QString, otherKey);
    QFETCH(QString, otherValue);
    QFETCH(int, expected);
    QFETCH(QString, descriptionAfterDelete);
    const QDate day(2024, 6, 3);
    AddEvent(QDateTime(day, QTime(9, 0)), kFormatThisDayOnly, "Dentist", "Main St", {}, 3);
    const EventEntry listed = ListDayEvents(day).at(0);
    // Kept as a lambda so the same foreign write can be repeated once the event has been re-added
    // for the edit.
    const auto otherWrites = [&] {
        if (!otherKey.isEmpty()) {
            SettingsStore other(m_fixture->storePath());
            other.writeValue(EventsPath("6/3/24\\" + otherKey), "9:00 AM", otherValue);
        }
    };
    otherWrites();
    // Snapshot of the whole store. A delete that finds the event removed or changed must leave it
    // byte for byte as it was.
    const auto before = m_fixture->dump();
    QCOMPARE(int(DeleteEvent(day, listed)), expected);
    QCOMPARE(Value("Events\\6/3/24\\Events", "9:00 AM"), descriptionAfterDelete);
    if (expected != int(ListedState::AsListed))
        QCOMPARE(m_fixture->dump(), before);

    // An edit that moves the event: the other writer's version stays where it was; the user's
    // own is stored in any case.
    if (expected == int(ListedState::AsListed)) {
        AddEvent(QDateTime(day, QTime(9, 0)), kFormatThisDayOnly, "Dentist", "Main St", {}, 3);
        otherWrites();
    }
    EventEntry moved = listed;
    moved.timeKey = "2:00 PM";
    moved.description = "Dentist, later";
    // The edit reports the same state as the delete did, and the user's version at 2:00 PM is
    // stored in every row. The 9:00 AM entry stays as the other writer left it, or is gone for
    // AsListed.
    QCOMPARE(int(ReplaceEvent(day, listed, moved)), expected);
    QCOMPARE(Value("Events\\6/3/24\\Events", "2:00 PM"), "Dentist, later");
    QCOMPARE(Value("Events\\6/3/24\\Events", "9:00 AM"), descriptionAfterDelete);
}

void TestCalendarStore::dayIconsFollowTheirEvents()
{
    const QDate day(2024, 6, 15);
    // A monthly event gave every 15th its icon; another date has one of its own.
    AddEvent(QDateTime(day, QTime(8, 0)), kFormatMonthly, "Rent", "", {}, 5);
    AddEvent(QDateTime(day, QTime(9, 0)), kFormatThisDayOnly, "Dentist", "", {}, 2);
    // A one-day icon on 15 July is written raw. It must outlive the monthly icon that every 15th
    // shares.
    WriteSetting(kRootPath, "Events\\7/15/24", "CalIndex", "4");
    // The monthly event's icon is stored on the monthly key "15", and the one-day event's icon on
    // "6/15/24".
    QCOMPARE(Value("Events\\15", "CalIndex"), "5");
    QCOMPARE(Value("Events\\6/15/24", "CalIndex"), "2");

    // An edit that keeps the icon leaves the day's icon as it is; a new icon becomes the day's.
    QList<EventEntry> listed = ListDayEvents(day);
    // The icon is set by hand after listing. An edit with an unchanged iconNumber must keep it,
    // while the following edit with icon 3 replaces it.
    WriteSetting(kRootPath, "Events\\6/15/24", "CalIndex", "1"); // chosen in the Custom panel
    EventEntry edited = listed[0];
    edited.description = "Dentist at ten";
    ReplaceEvent(day, listed[0], edited);
    QCOMPARE(Value("Events\\6/15/24", "CalIndex"), "1");
    listed = ListDayEvents(day);
    edited = listed[0];
    edited.iconNumber = 3;
    ReplaceEvent(day, listed[0], edited);
    QCOMPARE(Value("Events\\6/15/24", "CalIndex"), "3");

    // The monthly icon leaves every 15th with the last monthly event.
    const EventEntry rent = ListDayEvents(day).at(1);
    QCOMPARE(rent.description, "Rent");
    QCOMPARE(DeleteEvent(day, rent), ListedState::AsListed);
    // Rent was the only monthly event, so its key "15" goes entirely. 15 August then has no icon,
    // while 15 July keeps its own 4.
    QVERIFY(!m_fixture->store->keyExists(EventsPath("15")));
    QCOMPARE(ReadDayIcon(QDate(2024, 8, 15), false), std::nullopt);
    QCOMPARE(ReadDayIcon(QDate(2024, 7, 15), false), std::optional<int>(4));
    QVERIFY(m_fixture->prompter.asked.isEmpty());
}

// iconAfter and colourAfter are the raw CalIndex and CalColor strings after the deletions. answer
// is only used in rows where a question is expected.
void TestCalendarStore::deletingTheLastEventAsksAboutTheDayIcon_data()
{
    QTest::addColumn<int>("storedIcon");
    QTest::addColumn<bool>("keepEntry");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("iconAfter");
    QTest::addColumn<QString>("colourAfter");
    QTest::newRow("entry left: icon and colour stay") << 4 << true << 0 << false << "4"
                                                      << "255";
    QTest::newRow("last entry gone, No") << 4 << false << int(IDNO) << true << "4"
                                         << "255";
    QTest::newRow("last entry gone, Yes") << 4 << false << int(IDYES) << true << ""
                                          << "";
    QTest::newRow("no icon: nothing asked") << 0 << false << 0 << false << ""
                                            << "255";
}

void TestCalendarStore::deletingTheLastEventAsksAboutTheDayIcon()
{
    QFETCH(int, storedIcon);
    QFETCH(bool, keepEntry);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, iconAfter);
    QFETCH(QString, colourAfter);
    const QDate day(1999, 3, 15);
    // The one-day Dentist and the weekly Team both show on Monday 15 March 1999. storedIcon 0
    // stores no day icon at all.
    AddEvent(QDateTime(day, QTime(9, 30)), kFormatThisDayOnly, "Dentist", "", {}, 0);
    AddEvent(QDateTime(day, QTime(11, 0)), kFormatWeekly, "Team", "", {}, 0);
    if (storedIcon)
        StoreDayIcon(day, storedIcon);
    StoreDayColor(day, 255);
    // Queues the single answer the scripted prompter gives.
    m_fixture->prompter.answers = {answer};

    const QList<EventEntry> listed = ListDayEvents(day);
    // Deleting Dentist leaves Team on the day, so this step alone asks nothing.
    DeleteEvent(day, listed[0]);
    if (!keepEntry) {
        // Moved away by an edit: the day is left as empty as by a deletion.
        EventEntry moved = listed[1];
        // Only listedDayKey changes, so Team is filed under "Tue" and leaves the Monday empty.
        moved.listedDayKey = "Tue";
        ReplaceEvent(day, listed[1], moved);
    }

    QCOMPARE(m_fixture->prompter.asked.size(), asked ? 1 : 0);
    if (asked) {
        // The question names the day in long date form. The flags are the Windows question icon
        // and Yes/No buttons, with the second button (No) as the default.
        QCOMPARE(m_fixture->prompter.asked[0],
                 "Monday, March 15, 1999 does not contain any events. Do you want to remove the "
                 "day's icon also?");
        QCOMPARE(m_fixture->prompter.flags[0],
                 unsigned(MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2));
    }
    // Yes removes both the icon and the colour. With no icon stored, nothing is asked and the
    // colour stays.
    QCOMPARE(Value("Events\\3/15/99", "CalIndex"), iconAfter);
    QCOMPARE(Value("Events\\3/15/99", "CalColor"), colourAfter);
}

// The question waits for the user after the deletion is stored: another copy can write
// meanwhile, and what it wrote stays, whatever the answer.
void TestCalendarStore::questionHoldsNoLockAndKeepsAnotherWritersChanges()
{
    // Runs No and then Yes against the same day. Each pass adds and deletes a Dentist event
    // carrying icon 4.
    const QDate day(1999, 3, 15);
    for (const int answer : {IDNO, IDYES}) {
        AddEvent(QDateTime(day, QTime(9, 30)), kFormatThisDayOnly, "Dentist", "", {}, 4);
        StoreDayColor(day, 255);
        SettingsStore other(m_fixture->storePath());
        // With no busy time allowed, the other store's writes during the question only succeed if
        // the deletion holds nothing at that point.
        other.setBusyTimeout(0);
        PrompterDuring prompter;
        prompter.answer = answer;
        prompter.whileAsked = [&] {
            // Runs while the question is open. On Yes, it also adds an event, so the day is no
            // longer empty when the answer arrives.
            other.writeValue(EventsPath("3/15/99"), "CalColor", "65280");
            if (answer == IDYES)
                other.writeValue(EventsPath("3/15/99\\Events"), "1:00 PM", "Arrived meanwhile");
        };
        // Restored right after the deletion, so the current prompter never points at the local one
        // that ends with this pass.
        Prompter::setCurrent(&prompter);
        DeleteEvent(day, ListDayEvents(day).at(0));
        Prompter::setCurrent(&m_fixture->prompter);

        QCOMPARE(Value("Events\\3/15/99\\Events", "9:30 AM"), "");
        QCOMPARE(Value("Events\\3/15/99", "CalIndex"), "4");
        QCOMPARE(Value("Events\\3/15/99", "CalColor"), "65280");
    }
    // Both Dentists are gone, and only the event that arrived during the Yes pass remains.
    QCOMPARE(ListDayEvents(day).size(), 1);
}

// Listed under German keys while the US formats are current: the keys as listed find them.
void TestCalendarStore::eventsOfAnotherFormatAreFoundByTheirListedKeys()
{
    // The keys use German date and time forms. The store's one-day key for 3 June 2024 is
    // "6/3/24", so only the listed keys can reach these values.
    const QDate day(2024, 6, 3);
    WriteSetting(kRootPath, "Events\\03.06.24\\Events", "09:30", "Zahnarzt");
    WriteSetting(kRootPath, "Events\\03.06.24\\Icons", "09:30", "2");
    EventEntry foreign;
    foreign.timeKey = "09:30";
    foreign.description = "Zahnarzt";
    foreign.listedDayKey = "03.06.24";
    foreign.frequencyFormat = kFormatThisDayOnly;
    foreign.listedDateKey = "03.06.24";
    foreign.iconNumber = 2;

    EventEntry edited = foreign;
    edited.location = "Praxis";
    QCOMPARE(ReplaceEvent(day, foreign, edited), ListedState::AsListed);
    QCOMPARE(Value("Events\\03.06.24\\Locations", "09:30"), "Praxis");
    QCOMPARE(DeleteEvent(day, edited), ListedState::AsListed);
    // Deleting the only event removes the whole foreign day key.
    QVERIFY(!m_fixture->store->keyExists(EventsPath("03.06.24")));
}

// Four events from 8:00 to 11:00, each with location, reminder and its hour as icon, plus a day
// colour.
void TestCalendarStore::moveKilledMidwayLeavesTheStoreAsItWas()
{
    const QDate day(2024, 6, 3);
    for (int hour = 8; hour < 12; ++hour)
        AddEvent(QDateTime(day, QTime(hour, 0)), kFormatThisDayOnly, QString("Event %1").arg(hour),
                 "Place", {true, false, false, false}, hour);
    StoreDayColor(day, 255);
    const auto before = m_fixture->dump();
    const EventEntry listed = ListDayEvents(day).at(1);
    EventEntry moved = Entry(QDate(2024, 6, 4), "7:00 PM", kFormatWeekly, "Moved", 6);
    moved.location = "Elsewhere";

    // Half of the move: the event is gone from the old day, not yet on the new one.
    QVERIFY(m_fixture->killedInTheMiddle([&] { ReplaceEvent(day, listed, moved); }, 9));
    // The full dump, colour and the three other events included, must match the one taken before.
    // An interrupted move may leave nothing of either half.
    QCOMPARE(m_fixture->dump(), before);
}

// The keys for Monday 3 June 2024 are the date key "6/3/24", the monthly key "3" and the weekly
// key "Mon". Each reader takes the first key that holds a number.
void TestCalendarStore::readersSkipMalformedNumbers_data()
{
    QTest::addColumn<QString>("onDateKey");
    QTest::addColumn<QString>("onMonthDayKey");
    QTest::addColumn<QString>("onWeekdayKey");
    QTest::addColumn<std::optional<int>>("colour");
    QTest::addColumn<std::optional<int>>("icon");
    QTest::addColumn<std::optional<int>>("iconWithWeekday");
    QTest::newRow("date key wins")
        << "12"
        << "13"
        << "14" << std::optional<int>(12) << std::optional<int>(12) << std::optional<int>(12);
    // With "12x" unreadable, colour falls to the weekday key (14), passing over the monthly 13.
    // The icon without weekday falls to the monthly 13. With weekday it takes 14, so the weekday
    // key comes before the monthly one there.
    QTest::newRow("malformed falls through")
        << "12x"
        << "13"
        << "14" << std::optional<int>(14) << std::optional<int>(13) << std::optional<int>(14);
    QTest::newRow("weekday only") << ""
                                  << ""
                                  << "7" << std::optional<int>(7) << std::optional<int>()
                                  << std::optional<int>(7);
    QTest::newRow("nothing usable")
        << "red"
        << ""
        << "" << std::optional<int>() << std::optional<int>() << std::optional<int>();
}

void TestCalendarStore::readersSkipMalformedNumbers()
{
    QFETCH(QString, onDateKey);
    QFETCH(QString, onMonthDayKey);
    QFETCH(QString, onWeekdayKey);
    QFETCH(std::optional<int>, colour);
    QFETCH(std::optional<int>, icon);
    QFETCH(std::optional<int>, iconWithWeekday);
    const QDate day(2024, 6, 3); // a Monday
    // The same strings go to both CalColor and CalIndex under all three keys, including empty
    // ones.
    for (const QString& name : {QStringLiteral("CalColor"), QStringLiteral("CalIndex")}) {
        WriteSetting(kRootPath, "Events\\6/3/24", name, onDateKey);
        WriteSetting(kRootPath, "Events\\3", name, onMonthDayKey);
        WriteSetting(kRootPath, "Events\\Mon", name, onWeekdayKey);
    }
    QCOMPARE(ReadDayColor(day), colour);
    QCOMPARE(ReadDayIcon(day, false), icon);
    QCOMPARE(ReadDayIcon(day, true), iconWithWeekday);
}

// Storing 16777215 removes the colour, and icon 0 removes the icon. A day key is pruned only once
// it holds neither.
void TestCalendarStore::storeDayColourAndIconPruneEmptyKeys()
{
    const QDate day(2024, 6, 3);
    StoreDayColor(day, 255);
    StoreDayIcon(day, 9);
    QCOMPARE(ReadDayColor(day), std::optional<int>(255));
    StoreDayColor(day, 16777215);
    QVERIFY(!ReadDayColor(day));
    QVERIFY(m_fixture->store->keyExists(EventsPath("6/3/24"))); // the icon is still there
    StoreDayIcon(day, 0);
    QVERIFY(!m_fixture->store->keyExists(EventsPath("6/3/24")));

    // A key that still holds an event stays.
    AddEvent(QDateTime(day, QTime(9, 0)), kFormatThisDayOnly, "Kept", "", {}, 0);
    StoreDayColor(day, 16777215);
    QCOMPARE(ListDayEvents(day).size(), 1);
}

void TestCalendarStore::storeDayIconClearsSharedIcons()
{
    const QDate monday(2024, 6, 3);
    // The weekly event with icon 4 gives every Monday that icon when the weekday is read.
    AddEvent(QDateTime(monday, QTime(9, 0)), kFormatWeekly, "Team", "", {}, 4);
    QCOMPARE(ReadDayIcon(QDate(2024, 6, 10), true), std::optional<int>(4));

    // A one-date icon on Monday 3 June replaces the weekly icon on every other Monday as well, but
    // leaves the weekly event itself.
    StoreDayIcon(monday, 6);
    QCOMPARE(ReadDayIcon(monday, true), std::optional<int>(6));
    // Every other Monday loses the weekly icon; the event stays.
    QVERIFY(!ReadDayIcon(QDate(2024, 6, 10), true));
    QCOMPARE(ListDayEvents(QDate(2024, 6, 10)).size(), 1);

    // After this no Monday has an icon, since the weekly one was already cleared.
    RemoveDayIcon(monday);
    QVERIFY(!ReadDayIcon(monday, true));
}

// Holidays are stored under "Holidays\\<year>\\<M/D>" as the key's unnamed value.
void TestCalendarStore::holidaysListSortedAndDeleteKeepsForeignKeys()
{
    StoreHoliday(QDate(1999, 12, 25), "Christmas");
    StoreHoliday(QDate(1999, 1, 1), "New Year");
    StoreHoliday(QDate(1999, 7, 4), "Independence Day");
    // Made by another tool or under another date separator.
    WriteSetting(kRootPath, "Holidays\\1999\\25.12", "", "Weihnachten");
    WriteSetting(kRootPath, "Holidays\\1999\\2/30", "", "No such day");
    WriteSetting(kRootPath, "Holidays\\1999\\012/25", "", "Padded");

    // Sorted by date, not by the order they were stored.
    const QList<Holiday> listed = ListHolidays(1999);
    QCOMPARE(listed, (QList<Holiday>{{QDate(1999, 1, 1), "New Year"},
                                     {QDate(1999, 7, 4), "Independence Day"},
                                     {QDate(1999, 12, 25), "Christmas"}}));
    QCOMPARE(ReadHoliday(QDate(1999, 7, 4)), "Independence Day");

    QCOMPARE(DeleteHoliday(listed[1]), ListedState::AsListed);

    QCOMPARE(ListHolidays(1999), (QList<Holiday>{listed[0], listed[2]}));
    QCOMPARE(Value("Holidays\\1999\\25.12", ""), "Weihnachten");
    QCOMPARE(Value("Holidays\\1999\\2/30", ""), "No such day");
    QCOMPARE(Value("Holidays\\1999\\012/25", ""), "Padded");
}

void TestCalendarStore::deletingAHolidayMeetsTheStoredOne_data()
{
    QTest::addColumn<QString>("storedNow"); // after the list was read
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("yearKeyLeft");
    QTest::newRow("as listed: the year goes with its last holiday")
        << "Christmas" << int(ListedState::AsListed) << false;
    QTest::newRow("removed meanwhile") << "" << int(ListedState::Gone) << false;
    QTest::newRow("renamed meanwhile") << "Family day" << int(ListedState::Changed) << true;
}

void TestCalendarStore::deletingAHolidayMeetsTheStoredOne()
{
    QFETCH(QString, storedNow);
    QFETCH(int, expected);
    QFETCH(bool, yearKeyLeft);
    // A holiday in the next year shows that removing 2000's key leaves 2001 untouched.
    StoreHoliday(QDate(2000, 12, 25), "Christmas");
    StoreHoliday(QDate(2001, 1, 1), "New Year");
    const Holiday listed = ListHolidays(2000).at(0);
    // "Christmas" means nothing changed. An empty value removes the whole year key, and any other
    // value renames the holiday.
    if (storedNow != "Christmas") {
        SettingsStore other(m_fixture->storePath());
        if (storedNow.isEmpty())
            other.deleteKey(kRootPath + "Holidays\\2000");
        else
            other.writeValue(kRootPath + "Holidays\\2000\\12/25", "", storedNow);
    }

    QCOMPARE(int(DeleteHoliday(listed)), expected);

    // Only a renamed holiday survives the delete. A delete that finds it renamed also leaves the
    // year key in place.
    QCOMPARE(ReadHoliday(QDate(2000, 12, 25)),
             expected == int(ListedState::Changed) ? storedNow : QString());
    QCOMPARE(m_fixture->store->keyExists(kRootPath + "Holidays\\2000"), yearKeyLeft);
    QCOMPARE(ReadHoliday(QDate(2001, 1, 1)), "New Year");
}

void TestCalendarStore::holidayKeyKeepsTheKeyFormat()
{
    // The key keeps the "3/15" form under US formats and again after switching to German formats
    // below.
    StoreHoliday(QDate(1999, 3, 15), "Ides");
    QCOMPARE(Value("Holidays\\1999\\3/15", ""), "Ides");
    FormatSettings::setCurrent(FormatSettings::germany());
    StoreHoliday(QDate(1999, 3, 16), "Tag danach");
    QCOMPARE(Value("Holidays\\1999\\3/16", ""), "Tag danach");
    // Both read under the German date separator as under any other.
    QCOMPARE(ListHolidays(1999),
             (QList<Holiday>{{QDate(1999, 3, 15), "Ides"}, {QDate(1999, 3, 16), "Tag danach"}}));
    QCOMPARE(ReadHoliday(QDate(1999, 3, 15)), "Ides");
}

// QTEST_GUILESS_MAIN builds main around a QCoreApplication. The moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_GUILESS_MAIN(TestCalendarStore)
#include "tst_calendar_store.moc"
