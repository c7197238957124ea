#include "calendar_store.h"
#include "calendar_test_fixture.h"
#include "holiday_store.h"

#include <QTest>

using namespace punctora;

Q_DECLARE_METATYPE(FormatSettings)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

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

QString Value(const QString& relativeKey, const QString& name)
{
    return ReadSetting(kRootPath, relativeKey, name);
}

// Answers every question with answer after running whileAsked.
class PrompterDuring : public ScriptedPrompter
{
public:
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
    void rewriteDayMovesChangedEntriesAndKeepsOthers();
    void rewriteDayKeepsIconAndColour_data();
    void rewriteDayKeepsIconAndColour();
    void rewriteDayKeepsEntriesWhoseKeysDoNotParse();
    void rewriteDayReadsTwoDigitYearsAroundTheDay();
    void rewriteDayNeverLetsARereadKeyReplaceAnEvent_data();
    void rewriteDayNeverLetsARereadKeyReplaceAnEvent();
    void rewriteDayQuestionHoldsNoLockAndKeepsNewerDecoration();
    void rewriteDayKilledMidwayLeavesTheStoreAsItWas();
    void readersSkipMalformedNumbers_data();
    void readersSkipMalformedNumbers();
    void storeDayColourAndIconPruneEmptyKeys();
    void storeDayIconClearsSharedIcons();
    void holidaysListSortedAndRewriteKeepsForeignKeys();
    void holidayRewriteOfEmptyListRemovesYearKey();
    void holidayKeyKeepsTheKeyFormat();

private:
    std::unique_ptr<CalendarFixture> m_fixture;
};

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

void TestCalendarStore::addEventFilesUnderKeyFormatKeys()
{
    QFETCH(FormatSettings, settings);
    QFETCH(QString, format);
    QFETCH(QString, dayKey);
    QFETCH(QString, timeKey);
    FormatSettings::setCurrent(settings);
    const QDateTime when(QDate(1999, 3, 15), QTime(9, 30));

    AddEvent(when, format, "Dentist", "Main St", {true, false, false, true}, 7);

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
    QCOMPARE(ListDayEvents(when.date()).size(), 1);
    QVERIFY(EventExists(dayKey, timeKey));
}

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
    AddEvent(QDateTime(filed, QTime(8, 0)), format, "Pay rent", "", {}, 0);
    QCOMPARE(ListDayEvents(probe).size(), shown ? 1 : 0);
}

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

    EventEntry team;
    team.timeKey = "9:30 AM";
    team.description = "Team";
    team.location = "Room 4";
    team.listedDayKey = "Mon";
    team.iconNumber = 3;
    team.frequencyFormat = kFormatWeekly;
    team.listedDateKey = "3/15/99";
    QCOMPARE(entries[1], team);
    QCOMPARE(entries[0].reminders, (std::array<QString, 4>{"", "Yes", "", ""}));
}

// A calendar file may spell key and value names in another case; the store treats them as the
// same, and so must the listing that reads whole keys.
void TestCalendarStore::listingMatchesKeysAndTimesWrittenInAnotherCase()
{
    WriteSetting(kRootPath, "Events\\3/15/99\\Events", "9:30 AM", "Dentist");
    WriteSetting(kRootPath, "Events\\3/15/99\\LOCATIONS", "9:30 am", "Main St");
    WriteSetting(kRootPath, "Events\\3/15/99\\icons", "9:30 AM", "5");
    WriteSetting(kRootPath, "Events\\3/15/99\\reminders\\week before", "9:30 Am", "Yes");
    WriteSetting(kRootPath, "Events\\3/15/99\\Reminders\\Day Before", "10:30 AM", "Yes");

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
    const QDate day(2024, 1, 1);
    AddEvent(QDateTime(day, QTime(9, 30)), kFormatThisDayOnly, "Late", "", {}, 2);
    AddEvent(QDateTime(day, QTime(8, 0)), kFormatThisDayOnly, "Early", "Park",
             {true, false, false, false}, 0);
    AddEvent(QDateTime(day, QTime(10, 0)), kFormatThisDayOnly, "Later", "", {}, 0);
    WriteSetting(kRootPath, "Events\\1/1/24\\Locations", "9:30 AM", "Office");
    AddEvent(QDateTime(day, QTime(7, 0)), kFormatMonthly, "First", "", {}, 0);
    AddEvent(QDateTime(day, QTime(7, 0)), kFormatYearly, "New year", "", {}, 0);
    for (const QDate& neighbour : {QDate(2024, 1, 10), QDate(2024, 1, 11)}) {
        for (const QString& format : {kFormatThisDayOnly, kFormatMonthly, kFormatYearly})
            AddEvent(QDateTime(neighbour, QTime(9, 30)), format, "Neighbour", "Elsewhere",
                     {true, true, true, true}, 7);
    }
    WriteSetting(kRootPath, "Events\\1\\Extra\\Events", "7:00 AM", "Foreign");
    WriteSetting(kRootPath, "Events\\1\\Events\\Sub", "7:00 AM", "Foreign");
    WriteSetting(kRootPath, "Events\\1\\Reminders", "7:00 AM", "Yes");

    const QList<EventEntry> entries = ListDayEvents(day);
    QStringList listed;
    for (const EventEntry& entry : entries)
        listed.append(entry.timeKey + u' ' + entry.description + u' ' + entry.location + u' ' +
                      QString::number(entry.iconNumber) + u' ' +
                      QStringList(entry.reminders.begin(), entry.reminders.end()).join(u','));
    QCOMPARE(listed, (QStringList{"9:30 AM Late Office 2 ,,,", "8:00 AM Early Park 0 Yes,,,",
                                  "10:00 AM Later  0 ,,,", "7:00 AM First  0 ,,,",
                                  "7:00 AM New year  0 ,,,"}));
}

void TestCalendarStore::addEventReplacesTheWholeEvent()
{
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

void TestCalendarStore::rewriteDayMovesChangedEntriesAndKeepsOthers()
{
    const QDate day(2024, 6, 3);
    AddEvent(QDateTime(day, QTime(9, 0)), kFormatThisDayOnly, "Stays", "Office", {}, 0);
    AddEvent(QDateTime(day, QTime(10, 0)), kFormatThisDayOnly, "Moves", "", {}, 0);
    AddEvent(QDateTime(day, QTime(11, 0)), kFormatWeekly, "Deleted", "", {}, 0);
    QList<EventEntry> entries = ListDayEvents(day);
    QCOMPARE(entries.size(), 3);

    // The editor changed the second entry's date and frequency; the third was deleted.
    entries[1].listedDateKey = "6/5/24";
    entries[1].frequencyFormat = kFormatYearly;
    entries.removeLast();
    RewriteDay(day, entries);

    QCOMPARE(Value("Events\\6/3/24\\Events", "9:00 AM"), "Stays");
    QCOMPARE(Value("Events\\6/3/24\\Locations", "9:00 AM"), "Office");
    QCOMPARE(Value("Events\\6/5\\Events", "10:00 AM"), "Moves");
    QCOMPARE(Value("Events\\6/3/24\\Events", "10:00 AM"), "");
    QCOMPARE(Value("Events\\Mon\\Events", "11:00 AM"), "");
    QVERIFY(m_fixture->prompter.asked.isEmpty());
}

void TestCalendarStore::rewriteDayKeepsIconAndColour_data()
{
    QTest::addColumn<int>("storedIcon");
    QTest::addColumn<int>("storedColour");
    QTest::addColumn<bool>("keepEntry");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("iconAfter");
    QTest::addColumn<QString>("colourAfter");
    QTest::newRow("entry left: icon and colour stay") << 4 << 255 << true << 0 << false << "4"
                                                      << "255";
    QTest::newRow("last entry gone, No") << 4 << 255 << false << int(IDNO) << true << "4"
                                         << "255";
    QTest::newRow("last entry gone, Yes") << 4 << 255 << false << int(IDYES) << true << ""
                                          << "";
    QTest::newRow("no icon: nothing asked") << 0 << 255 << false << 0 << false << ""
                                            << "255";
    QTest::newRow("black colour dropped") << 4 << 0 << true << 0 << false << "4"
                                          << "";
}

void TestCalendarStore::rewriteDayKeepsIconAndColour()
{
    QFETCH(int, storedIcon);
    QFETCH(int, storedColour);
    QFETCH(bool, keepEntry);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, iconAfter);
    QFETCH(QString, colourAfter);
    const QDate day(1999, 3, 15);
    AddEvent(QDateTime(day, QTime(9, 30)), kFormatThisDayOnly, "Dentist", "", {}, 0);
    if (storedIcon)
        StoreDayIcon(day, storedIcon);
    StoreDayColor(day, storedColour);
    m_fixture->prompter.answers = {answer};

    RewriteDay(day, keepEntry ? ListDayEvents(day) : QList<EventEntry>());

    QCOMPARE(m_fixture->prompter.asked.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(m_fixture->prompter.asked[0],
                 "Monday, March 15, 1999 does not contain any events. Do you want to remove the "
                 "day's icon also?");
        QCOMPARE(m_fixture->prompter.flags[0],
                 unsigned(MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2));
    }
    QCOMPARE(Value("Events\\3/15/99", "CalIndex"), iconAfter);
    QCOMPARE(Value("Events\\3/15/99", "CalColor"), colourAfter);
}

void TestCalendarStore::rewriteDayKeepsEntriesWhoseKeysDoNotParse()
{
    const QDate day(2024, 6, 3);
    // Listed under German keys, rewritten while the US formats are current.
    EventEntry foreign;
    foreign.timeKey = "09:30";
    foreign.description = "Zahnarzt";
    foreign.listedDayKey = "03.06.24";
    foreign.frequencyFormat = kFormatThisDayOnly;
    foreign.listedDateKey = "03.06.24";
    foreign.iconNumber = 2;
    const EventEntry after = Entry(day, "10:00 AM", kFormatThisDayOnly, "After it");

    RewriteDay(day, {foreign, after});

    QCOMPARE(Value("Events\\03.06.24\\Events", "09:30"), "Zahnarzt");
    QCOMPARE(Value("Events\\03.06.24\\Icons", "09:30"), "2");
    QCOMPARE(Value("Events\\6/3/24\\Events", "10:00 AM"), "After it");
}

void TestCalendarStore::rewriteDayReadsTwoDigitYearsAroundTheDay()
{
    // 2 January 1960 is a Saturday; in 2060 it is a Friday.
    const QDate day(1960, 1, 1);
    const EventEntry moved = Entry(QDate(1960, 1, 2), "8:00 AM", kFormatWeekly, "Club");
    RewriteDay(day, {moved});
    QCOMPARE(Value("Events\\Sat\\Events", "8:00 AM"), "Club");
    QCOMPARE(Value("Events\\Fri\\Events", "8:00 AM"), "");
}

void TestCalendarStore::rewriteDayNeverLetsARereadKeyReplaceAnEvent_data()
{
    QTest::addColumn<bool>("olderFirst");
    QTest::newRow("older entry first") << true;
    QTest::newRow("older entry last") << false;
}

// An event stored under 24-hour time keys (by an older copy under another format) is no
// key of the key format: it stays where it was listed, and never replaces the event of the
// same minute stored under the key format.
void TestCalendarStore::rewriteDayNeverLetsARereadKeyReplaceAnEvent()
{
    QFETCH(bool, olderFirst);
    const QDate day(2024, 6, 3);
    const EventEntry older = Entry(day, "14:30", kFormatThisDayOnly, "Stored in 24 hours");
    const EventEntry newer = Entry(day, "2:30 PM", kFormatThisDayOnly, "Stored in 12 hours");
    const EventEntry moved = Entry(day, "14:45", kFormatThisDayOnly, "Free slot");

    RewriteDay(day, olderFirst ? QList{older, moved, newer} : QList{newer, moved, older});

    QCOMPARE(Value("Events\\6/3/24\\Events", "14:30"), "Stored in 24 hours");
    QCOMPARE(Value("Events\\6/3/24\\Events", "2:30 PM"), "Stored in 12 hours");
    QCOMPARE(Value("Events\\6/3/24\\Events", "14:45"), "Free slot");
    QCOMPARE(ListDayEvents(day).size(), 3);
}

// The question waits for the user: another copy can write meanwhile, and its newer day
// colour is not overwritten by the one read before the question.
void TestCalendarStore::rewriteDayQuestionHoldsNoLockAndKeepsNewerDecoration()
{
    const QDate day(1999, 3, 15);
    AddEvent(QDateTime(day, QTime(9, 30)), kFormatThisDayOnly, "Dentist", "", {}, 4);
    StoreDayColor(day, 255);
    SettingsStore other(m_fixture->storePath());
    other.setBusyTimeout(0);
    PrompterDuring prompter;
    prompter.whileAsked = [&] {
        other.writeValue(EventsPath("3/15/99"), "CalColor", "65280");
    };
    Prompter::setCurrent(&prompter);

    RewriteDay(day, {});
    Prompter::setCurrent(&m_fixture->prompter);

    QVERIFY(ListDayEvents(day).isEmpty());
    QCOMPARE(Value("Events\\3/15/99", "CalIndex"), "4");
    QCOMPARE(Value("Events\\3/15/99", "CalColor"), "65280");
}

void TestCalendarStore::rewriteDayKilledMidwayLeavesTheStoreAsItWas()
{
    const QDate day(2024, 6, 3);
    for (int hour = 8; hour < 12; ++hour)
        AddEvent(QDateTime(day, QTime(hour, 0)), kFormatThisDayOnly, QString("Event %1").arg(hour),
                 "Place", {true, false, false, false}, hour);
    StoreDayColor(day, 255);
    const auto before = m_fixture->dump();
    QList<EventEntry> entries = ListDayEvents(day);
    for (EventEntry& entry : entries)
        entry.description += " edited";

    QVERIFY(m_fixture->killedInTheMiddle([&] { RewriteDay(day, entries); }, 12));
    QCOMPARE(m_fixture->dump(), before);
}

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
    for (const QString& name : {QStringLiteral("CalColor"), QStringLiteral("CalIndex")}) {
        WriteSetting(kRootPath, "Events\\6/3/24", name, onDateKey);
        WriteSetting(kRootPath, "Events\\3", name, onMonthDayKey);
        WriteSetting(kRootPath, "Events\\Mon", name, onWeekdayKey);
    }
    QCOMPARE(ReadDayColor(day), colour);
    QCOMPARE(ReadDayIcon(day, false), icon);
    QCOMPARE(ReadDayIcon(day, true), iconWithWeekday);
}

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
    AddEvent(QDateTime(monday, QTime(9, 0)), kFormatWeekly, "Team", "", {}, 4);
    QCOMPARE(ReadDayIcon(QDate(2024, 6, 10), true), std::optional<int>(4));

    StoreDayIcon(monday, 6);
    QCOMPARE(ReadDayIcon(monday, true), std::optional<int>(6));
    // Every other Monday loses the weekly icon; the event stays.
    QVERIFY(!ReadDayIcon(QDate(2024, 6, 10), true));
    QCOMPARE(ListDayEvents(QDate(2024, 6, 10)).size(), 1);

    RemoveDayIcon(monday);
    QVERIFY(!ReadDayIcon(monday, true));
}

void TestCalendarStore::holidaysListSortedAndRewriteKeepsForeignKeys()
{
    StoreHoliday(QDate(1999, 12, 25), "Christmas");
    StoreHoliday(QDate(1999, 1, 1), "New Year");
    StoreHoliday(QDate(1999, 7, 4), "Independence Day");
    // Made by another tool or under another date separator.
    WriteSetting(kRootPath, "Holidays\\1999\\25.12", "", "Weihnachten");
    WriteSetting(kRootPath, "Holidays\\1999\\2/30", "", "No such day");
    WriteSetting(kRootPath, "Holidays\\1999\\012/25", "", "Padded");

    const QList<Holiday> listed = ListHolidays(1999);
    QCOMPARE(listed, (QList<Holiday>{{QDate(1999, 1, 1), "New Year"},
                                     {QDate(1999, 7, 4), "Independence Day"},
                                     {QDate(1999, 12, 25), "Christmas"}}));
    QCOMPARE(ReadHoliday(QDate(1999, 7, 4)), "Independence Day");

    RewriteHolidayYear(1999, {listed[0], listed[2]});

    QCOMPARE(ListHolidays(1999), (QList<Holiday>{listed[0], listed[2]}));
    QCOMPARE(Value("Holidays\\1999\\25.12", ""), "Weihnachten");
    QCOMPARE(Value("Holidays\\1999\\2/30", ""), "No such day");
    QCOMPARE(Value("Holidays\\1999\\012/25", ""), "Padded");
}

void TestCalendarStore::holidayRewriteOfEmptyListRemovesYearKey()
{
    StoreHoliday(QDate(2000, 12, 25), "Christmas");
    StoreHoliday(QDate(2001, 1, 1), "New Year");
    RewriteHolidayYear(2000, {});
    QVERIFY(!m_fixture->store->keyExists(kRootPath + "Holidays\\2000"));
    QVERIFY(ListHolidays(2000).isEmpty());
    QCOMPARE(ReadHoliday(QDate(2001, 1, 1)), "New Year");
}

void TestCalendarStore::holidayKeyKeepsTheKeyFormat()
{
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

QTEST_GUILESS_MAIN(TestCalendarStore)
#include "tst_calendar_store.moc"
