/*
 * Checks the calendar's iCalendar import and export from start to finish. Literal file texts are
 * read with ReadIcalText or ReadIcalFile into an IcalDocument. PlanIcalImport turns that document
 * into an IcalImportPlan under IcalImportOptions, and ApplyIcalImport writes the plan to the
 * store, where ListDayEvents, ReadHoliday and the fixture's dump show the result. Export runs the
 * other way through BuildIcalText and ExportIcalFile, and its output is read back by this code, by
 * libical and, when they are installed, by Python's icalendar package and by calcurse. Helpers pin
 * the user's zone to Berlin and today to 1 June 2024, so converted times and next dates are the
 * same on every run.
 */
#include "calendar_cli.h"
#include "calendar_file.h"
#include "calendar_store.h"
#include "calendar_test_fixture.h"
#include "file_write.h"
#include "holiday_store.h"
#include "ical_file.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

#include <libical/ical.h>

using namespace punctora;

namespace {

// The user's zone in these tests; the machine's (UTC under CTest) differs on purpose.
const QString kBerlin = QStringLiteral("Europe/Berlin");

// Ends every line with CR LF, the last one included, so blocks built here can be joined one after
// another and each entry still stays one line; an empty list gives an empty array.
QByteArray Lines(const QList<QByteArray>& lines)
{
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text;
}

// A New York zone at UTC-5 in winter and UTC-4 from the second Sunday of March to the first Sunday
// of November; its 18 lines count toward the line numbers that some expected notes below cite.
const QByteArray kNewYorkZone = Lines({
    "BEGIN:VTIMEZONE",
    "TZID:America/New_York",
    "X-LIC-LOCATION:America/New_York",
    "BEGIN:DAYLIGHT",
    "TZOFFSETFROM:-0500",
    "TZOFFSETTO:-0400",
    "TZNAME:EDT",
    "DTSTART:19700308T020000",
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU",
    "END:DAYLIGHT",
    "BEGIN:STANDARD",
    "TZOFFSETFROM:-0400",
    "TZOFFSETTO:-0500",
    "TZNAME:EST",
    "DTSTART:19701101T020000",
    "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU",
    "END:STANDARD",
    "END:VTIMEZONE",
});

// Berlin's rules: UTC+2 from the last Sunday of March, UTC+1 from the last Sunday of October.
const QByteArray kBerlinZone = Lines({
    "BEGIN:VTIMEZONE",
    "TZID:Europe/Berlin",
    "X-LIC-LOCATION:Europe/Berlin",
    "BEGIN:DAYLIGHT",
    "TZOFFSETFROM:+0100",
    "TZOFFSETTO:+0200",
    "TZNAME:CEST",
    "DTSTART:19700329T020000",
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU",
    "END:DAYLIGHT",
    "BEGIN:STANDARD",
    "TZOFFSETFROM:+0200",
    "TZOFFSETTO:+0100",
    "TZNAME:CET",
    "DTSTART:19701025T030000",
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU",
    "END:STANDARD",
    "END:VTIMEZONE",
});

// A web calendar's export, its events in New York time.
QByteArray WebCalendarFile()
{
    // Four events: a weekly one in New York time, a one-time one in UTC with a one-day alarm, a
    // monthly one on the 15th, and one every second Friday, a repeat the store cannot hold, so the
    // import converts it.
    return Lines({"BEGIN:VCALENDAR", "PRODID:-//Google Inc//Google Calendar 70.9054//EN",
                  "VERSION:2.0", "CALSCALE:GREGORIAN", "METHOD:PUBLISH", "X-WR-CALNAME:Work",
                  "X-WR-TIMEZONE:America/New_York"}) +
           kNewYorkZone +
           Lines({
               "BEGIN:VEVENT",
               "DTSTART;TZID=America/New_York:20240604T090000",
               "DTEND;TZID=America/New_York:20240604T093000",
               "RRULE:FREQ=WEEKLY;BYDAY=TU",
               "DTSTAMP:20240601T120000Z",
               "UID:1a2b3c4d5e@google.com",
               "CREATED:20240501T100000Z",
               "DESCRIPTION:",
               "LAST-MODIFIED:20240501T100000Z",
               "LOCATION:",
               "SEQUENCE:0",
               "STATUS:CONFIRMED",
               "SUMMARY:Standup",
               "TRANSP:OPAQUE",
               "END:VEVENT",
               "BEGIN:VEVENT",
               "DTSTART:20240710T170000Z",
               "DTEND:20240710T180000Z",
               "DTSTAMP:20240601T120000Z",
               "UID:2b3c4d5e6f@google.com",
               "SUMMARY:Launch review",
               "LOCATION:Room 4",
               "BEGIN:VALARM",
               "ACTION:DISPLAY",
               "DESCRIPTION:This is an event reminder",
               "TRIGGER:-P1D",
               "END:VALARM",
               "END:VEVENT",
               "BEGIN:VEVENT",
               "DTSTART;TZID=America/New_York:20240115T200000",
               "DTEND;TZID=America/New_York:20240115T210000",
               "RRULE:FREQ=MONTHLY;BYMONTHDAY=15",
               "DTSTAMP:20240601T120000Z",
               "UID:3c4d5e6f7a@google.com",
               "SUMMARY:Book club",
               "END:VEVENT",
               "BEGIN:VEVENT",
               "DTSTART;TZID=America/New_York:20240503T100000",
               "DTEND;TZID=America/New_York:20240503T110000",
               "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=FR",
               "DTSTAMP:20240601T120000Z",
               "UID:4d5e6f7a8b@google.com",
               "SUMMARY:Payroll",
               "END:VEVENT",
               "END:VCALENDAR",
           });
}

// A desktop mail program's export, in the user's own zone.
QByteArray MailProgramFile()
{
    // Berlin-time events chosen for cases the import must map or skip: a one-time event with week
    // and two-week alarms, a yearly all-day event on 29 February with a 30-day alarm, a cancelled
    // event, and a RECURRENCE-ID override sharing the first event's UID.
    return Lines({"BEGIN:VCALENDAR", "PRODID:-//Mozilla.org/NONSGML Mozilla Calendar V1.1//EN",
                  "VERSION:2.0"}) +
           kBerlinZone +
           Lines({
               "BEGIN:VEVENT",
               "CREATED:20240520T081500Z",
               "LAST-MODIFIED:20240520T081600Z",
               "DTSTAMP:20240520T081600Z",
               "UID:0b4e6a2c-7f1d-4f3e-9a55-1c2d3e4f5a6b",
               "SUMMARY:Dentist",
               "DTSTART;TZID=Europe/Berlin:20240620T083000",
               "DTEND;TZID=Europe/Berlin:20240620T093000",
               "LOCATION:Praxis Dr. M\xc3\xbcller",
               "BEGIN:VALARM",
               "ACTION:DISPLAY",
               "TRIGGER;VALUE=DURATION:-P7D",
               "DESCRIPTION:Default Mozilla Description",
               "END:VALARM",
               "BEGIN:VALARM",
               "ACTION:DISPLAY",
               "TRIGGER;VALUE=DURATION:-P2W",
               "DESCRIPTION:Default Mozilla Description",
               "END:VALARM",
               "END:VEVENT",
               "BEGIN:VEVENT",
               "UID:5e6f7a8b-birthday",
               "SUMMARY:Lena's birthday",
               "RRULE:FREQ=YEARLY",
               "DTSTART;VALUE=DATE:19800229",
               "DTEND;VALUE=DATE:19800301",
               "BEGIN:VALARM",
               "ACTION:DISPLAY",
               "TRIGGER;VALUE=DURATION:-P30D",
               "END:VALARM",
               "END:VEVENT",
               "BEGIN:VEVENT",
               "UID:6f7a8b9c-cancelled",
               "SUMMARY:Called off",
               "STATUS:CANCELLED",
               "DTSTART;TZID=Europe/Berlin:20240621T100000",
               "END:VEVENT",
               "BEGIN:VEVENT",
               "UID:0b4e6a2c-7f1d-4f3e-9a55-1c2d3e4f5a6b",
               "RECURRENCE-ID;TZID=Europe/Berlin:20240620T083000",
               "SUMMARY:Dentist (moved)",
               "DTSTART;TZID=Europe/Berlin:20240620T110000",
               "END:VEVENT",
               "END:VCALENDAR",
           });
}

QByteArray HolidayFile()
{
    // Two all-day events, one with a DTEND on the next day and one with only its DTSTART, so both
    // shapes are covered.
    return Lines({
        "BEGIN:VCALENDAR",
        "VERSION:2.0",
        "PRODID:-//Holidays//EN",
        "BEGIN:VEVENT",
        "UID:20241225_christmas@holidays",
        "DTSTART;VALUE=DATE:20241225",
        "DTEND;VALUE=DATE:20241226",
        "SUMMARY:Christmas Day",
        "TRANSP:TRANSPARENT",
        "END:VEVENT",
        "BEGIN:VEVENT",
        "UID:20241003_unity@holidays",
        "DTSTART;VALUE=DATE:20241003",
        "SUMMARY:Day of German Unity",
        "END:VEVENT",
        "END:VCALENDAR",
    });
}

// One VEVENT in a calendar, with the given extra lines.
QByteArray OneEvent(const QList<QByteArray>& eventLines)
{
    QList<QByteArray> lines = {"BEGIN:VCALENDAR", "VERSION:2.0",  "PRODID:-//Test//EN",
                               "BEGIN:VEVENT",    "UID:one@test", "SUMMARY:Thing"};
    lines += eventLines;
    lines += {"END:VEVENT", "END:VCALENDAR"};
    return Lines(lines);
}

// Scans the day's listed events and returns the first whose formatted time key, such as "3:00 PM",
// equals the given text; nullopt when none does.
std::optional<EventEntry> Find(const QDate& date, const QString& timeKey)
{
    for (const EventEntry& entry : ListDayEvents(date)) {
        if (entry.timeKey == timeKey)
            return entry;
    }
    return std::nullopt;
}

IcalDocument Read(const QByteArray& text)
{
    // Every read runs as a user in Berlin on 1 June 2024, so times are converted to Berlin wall
    // clock and next dates are counted from that day.
    return ReadIcalText(text, {kBerlin, QDate(2024, 6, 1)});
}

IcalImportPlan Import(const QByteArray& text, IcalImportOptions options = {})
{
    const IcalDocument document = Read(text);
    // A read error is only logged; the plan is still built from whatever the document holds, and
    // the test's own checks show the outcome.
    if (!document.error.isEmpty())
        qWarning("%s", qPrintable(document.error));
    // Set after the caller's options are copied in, so any today a caller passes is overwritten
    // with 1 June 2024.
    options.today = QDate(2024, 6, 1);
    IcalImportPlan plan = PlanIcalImport(document, options);
    // The plan is applied at once; tests that want only the plan call PlanIcalImport themselves
    // and never reach the store.
    ApplyIcalImport(plan);
    return plan;
}

// Every X-LIC-ERROR libical's parser adds anywhere in text.
QStringList ParserErrors(const QByteArray& text)
{
    QStringList errors;
    // libical gives null when the text holds no component; that case is returned as one error, so
    // an empty list means the parser found nothing to mark.
    icalcomponent* root = icalparser_parse_string(text.constData());
    if (!root)
        return {QStringLiteral("no calendar")};
    // A std::function rather than a bare lambda, because the walk calls itself for every child
    // component, nested ones included.
    std::function<void(icalcomponent*)> walk = [&](icalcomponent* c) {
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY))
            errors << QString::fromUtf8(icalproperty_get_xlicerror(p));
        for (icalcomponent* child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); child;
             child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
            walk(child);
    };
    walk(root);
    // The tree is freed only after every error text has been copied into a QString.
    icalcomponent_free(root);
    return errors;
}

// The calendar the round trips start from: every frequency, field and decoration.
void FillCalendar()
{
    // After the location come the four reminder flags, in the order day, week, two weeks, month
    // that the alarm tests map, and then an icon number; the dentist gets an icon and two
    // reminders.
    AddEvent(QDateTime(QDate(2024, 6, 20), QTime(8, 30)), kFormatThisDayOnly, "Dentist",
             "Praxis, 2nd floor", {false, true, true, false}, 5);
    // Weekly with no reminders and icon 0: the case whose "none" values the round trip must not
    // turn into stored fields.
    AddEvent(QDateTime(QDate(2024, 6, 4), QTime(15, 0)), kFormatWeekly, "Standup", "", {}, 0);
    // Quotes in the summary and a semicolon in the location try the escaping; the 31st tries a
    // monthly day that some months lack.
    AddEvent(QDateTime(QDate(2024, 1, 31), QTime(20, 0)), kFormatMonthly, "Rent \"due\"",
             "Bank; online", {true, false, false, true}, 0);
    // Yearly on 29 February at midnight, the day that exists only in leap years.
    AddEvent(QDateTime(QDate(2024, 2, 29), QTime(0, 0)), kFormatYearly, "Lena's birthday", "",
             {false, false, false, true}, 12);
    // A one-time event years back, with non-ASCII text long enough to need folding, a newline in
    // the location and all four reminders set.
    AddEvent(QDateTime(QDate(1999, 12, 31), QTime(23, 59)), kFormatThisDayOnly,
             QString::fromUtf8("Caf\xc3\xa9 \xe2\x80\x94 a description long enough to be folded "
                               "over several lines by any writer that folds at 75 octets"),
             "Line one\nLine two", {true, true, true, true}, 0);
    // A day colour, so the round trip also covers what is kept apart from the events.
    StoreDayColor(QDate(2024, 6, 20), 255);
}

} // namespace

// QtTest runs each private slot as a test between init and cleanup; each slot ending in _data
// supplies the rows its test of the same name is run with.
class TestIcalFile : public QObject
{
    Q_OBJECT

private slots:
    // Each slot gets a new fixture, which cleanup drops, so events, holidays, files and the clock
    // of one slot do not reach the next.
    void init() { m_fixture = std::make_unique<CalendarFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void importsWebCalendarExportInAnotherZone();
    void importsMailProgramExport();
    void importsAllDayEvents_data();
    void importsAllDayEvents();
    void readsFoldedLinesAndEscapes();
    void unsupportedRules_data();
    void unsupportedRules();
    void remindersFromAlarms_data();
    void remindersFromAlarms();
    void takenDateAndTime_data();
    void takenDateAndTime();
    void laterEventOfTheFileReplacesWholly();
    void importingTwiceDoesNotDouble();
    void roundTripKeepsEveryField_data();
    void roundTripKeepsEveryField();
    void exportHasStableUidsAndPassesLibical();
    void exportIsReadBySecondParser();
    void badInputIsRefusedByLine_data();
    void badInputIsRefusedByLine();
    void oddFilesAreRead_data();
    void oddFilesAreRead();
    void hostileFilesAreRefusedInBoundedTime_data();
    void hostileFilesAreRefusedInBoundedTime();
    void keptBothOrReplacedIsWhatIsStored_data();
    void keptBothOrReplacedIsWhatIsStored();
    void roundTripKeepsTextsByteForByte_data();
    void roundTripKeepsTextsByteForByte();
    void timeTheClocksSkipIsImportedAfterTheGap_data();
    void timeTheClocksSkipIsImportedAfterTheGap();
    void exportIsReadByCalcurse();
    void fileOverTheLimitIsRefused();
    void importKilledMidwayLeavesTheStoreAsItWas();
    void exportFailureKeepsTheOldFile();
    void commandsImportAndExport();

private:
    // Files the slots write or export live under the fixture's home directory.
    QString path(const QString& name) const { return m_fixture->home.filePath(name); }
    std::unique_ptr<CalendarFixture> m_fixture;
};

void TestIcalFile::importsWebCalendarExportInAnotherZone()
{
    // total counts the file's VEVENTs, recurring those stored with a repeat, converted those
    // turned into one-time events.
    const IcalImportPlan plan = Import(WebCalendarFile());
    QCOMPARE(plan.total, 4);
    QCOMPARE(plan.recurring, 2);
    QCOMPARE(plan.converted, 1);
    QCOMPARE(plan.skippedCount(), 0);
    // Tuesday 9:00 in New York is Tuesday 3:00 PM in Berlin.
    const auto standup = Find(QDate(2024, 9, 17), "3:00 PM");
    QVERIFY(standup);
    QCOMPARE(standup->description, "Standup");
    QCOMPARE(standup->frequencyFormat, kFormatWeekly);
    // 17:00 UTC in July is 7:00 PM in Berlin.
    const auto launch = Find(QDate(2024, 7, 10), "7:00 PM");
    QVERIFY(launch);
    QCOMPARE(launch->location, "Room 4");
    QCOMPARE(launch->reminders[0], "Yes");
    QCOMPARE(launch->frequencyFormat, kFormatThisDayOnly);
    // The 15th at 8:00 PM in New York winter time is the 16th at 2:00 AM in Berlin.
    const auto club = Find(QDate(2024, 3, 16), "2:00 AM");
    QVERIFY(club);
    QCOMPARE(club->frequencyFormat, kFormatMonthly);
    // Every second Friday since 3 May: next on 14 June, 10:00 EDT = 4:00 PM in Berlin.
    const auto payroll = Find(QDate(2024, 6, 14), "4:00 PM");
    QVERIFY(payroll);
    QCOMPARE(payroll->frequencyFormat, kFormatThisDayOnly);
    QVERIFY(!Find(QDate(2024, 6, 28), "4:00 PM"));
}

void TestIcalFile::importsMailProgramExport()
{
    const IcalImportPlan plan = Import(MailProgramFile());
    // Four VEVENTs in the file and two stored; the summary text names the cancelled one among the
    // skipped.
    QCOMPARE(plan.total, 4);
    QCOMPARE(plan.entries.size(), 2);
    QCOMPARE(plan.skippedCount(), 2); // the cancelled one and the changed occurrence
    QVERIFY(plan.summaryText().contains("cancelled"));
    const auto dentist = Find(QDate(2024, 6, 20), "8:30 AM");
    QVERIFY(dentist);
    QCOMPARE(dentist->description, "Dentist");
    QCOMPARE(dentist->location, QString::fromUtf8("Praxis Dr. M\xc3\xbcller"));
    // -P7D and -P2W set the week and two-week reminders; the day and month reminders stay empty.
    QCOMPARE(dentist->reminders, (std::array<QString, 4>{"", "Yes", "Yes", ""}));
    // An all-day yearly event on 29 February: Yearly at the default 9:00 AM.
    const auto birthday = Find(QDate(2028, 2, 29), "9:00 AM");
    QVERIFY(birthday);
    QCOMPARE(birthday->frequencyFormat, kFormatYearly);
    QCOMPARE(birthday->reminders[3], "Yes");
    // Neither the cancelled event at 10:00 on the 21st nor the moved occurrence at 11:00 on the
    // 20th is stored.
    QVERIFY(!Find(QDate(2024, 6, 21), "10:00 AM"));
    QVERIFY(!Find(QDate(2024, 6, 20), "11:00 AM"));
}

void TestIcalFile::importsAllDayEvents_data()
{
    QTest::addColumn<bool>("asHolidays");
    QTest::newRow("as events at the chosen time") << false;
    QTest::newRow("as holidays") << true;
}

void TestIcalFile::importsAllDayEvents()
{
    QFETCH(bool, asHolidays);
    IcalImportOptions options;
    // allDayAsHolidays sends all-day events to the holiday store instead of the events; allDayTime
    // is the time they get when they stay events.
    options.allDayAsHolidays = asHolidays;
    options.allDayTime = QTime(7, 30);
    const IcalImportPlan plan = Import(HolidayFile(), options);
    // Both all-day events take the same path: two holidays and no entries, or the other way round.
    QCOMPARE(plan.holidays.size(), asHolidays ? 2 : 0);
    QCOMPARE(plan.entries.size(), asHolidays ? 0 : 2);
    QCOMPARE(ReadHoliday(QDate(2024, 12, 25)), asHolidays ? "Christmas Day" : "");
    QCOMPARE(ReadHoliday(QDate(2024, 10, 3)), asHolidays ? "Day of German Unity" : "");
    // An event at the chosen 7:30 AM exists only when the day did not become a holiday.
    QCOMPARE(bool(Find(QDate(2024, 12, 25), "7:30 AM")), !asHolidays);
}

void TestIcalFile::readsFoldedLinesAndEscapes()
{
    // The SUMMARY continues after CR LF and two blanks, of which unfolding drops only the first;
    // the LOCATION continues after a tab. The backslash-escaped comma and semicolon must come back
    // as plain characters.
    const QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\n"
                            "SUMMARY:Team lunch\\, drinks\\; and a very long description that "
                            "goes on past the\r\n  seventy-five octet limit\r\n"
                            "LOCATION:Room 4\\,\r\n\tBuilding B\r\n"
                            "DTSTART:20240612T123000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    Import(text);
    // A time without a zone is taken as the user's wall clock.
    const auto lunch = Find(QDate(2024, 6, 12), "12:30 PM");
    QVERIFY(lunch);
    QCOMPARE(lunch->description, "Team lunch, drinks; and a very long description that goes on "
                                 "past the seventy-five octet limit");
    // Worked: "Room 4\," unfolds with the tab removed and nothing put in its place, giving "Room
    // 4,Building B" with no blank.
    QCOMPARE(lunch->location, "Room 4,Building B");
}

void TestIcalFile::unsupportedRules_data()
{
    // Each row is a rule the store cannot hold as a repeat: skipped when skipUnsupported is set,
    // otherwise imported once on its next date.
    QTest::addColumn<QByteArray>("rule");
    QTest::addColumn<QDate>("next"); // imported as one-time; invalid: none
    QTest::addColumn<QString>("reason");
    // Worked for the first row: every second week from Monday 6 May gives 20 May and then 3 June,
    // the first on or after today.
    QTest::addColumn<QString>("time");
    // All start on Monday 6 May 2024, 10:00 in Berlin; today is Saturday 1 June.
    QTest::newRow("every two weeks")
        << QByteArray("RRULE:FREQ=WEEKLY;INTERVAL=2") << QDate(2024, 6, 3) << "every 2 weeks"
        << "10:00 AM";
    // Ten weekly occurrences from 6 May run to 8 July, so 3 June is still one of them.
    QTest::newRow("a count") << QByteArray("RRULE:FREQ=WEEKLY;COUNT=10") << QDate(2024, 6, 3)
                             << "limited number"
                             << "10:00 AM";
    // The last occurrence is 20 May at 10:00 Berlin, 08:00 UTC, before today, so nothing is
    // imported.
    QTest::newRow("ended") << QByteArray("RRULE:FREQ=WEEKLY;UNTIL=20240520T080000Z") << QDate()
                           << "limited number"
                           << "10:00 AM";
    QTest::newRow("several weekdays")
        << QByteArray("RRULE:FREQ=WEEKLY;BYDAY=MO,WE") << QDate(2024, 6, 3) << "several weekdays"
        << "10:00 AM";
    // Today itself counts: a daily rule yields 1 June.
    QTest::newRow("daily") << QByteArray("RRULE:FREQ=DAILY") << QDate(2024, 6, 1) << "daily"
                           << "10:00 AM";
    // Hourly, the first occurrence on 1 June is at midnight.
    QTest::newRow("hourly") << QByteArray("RRULE:FREQ=HOURLY") << QDate(2024, 6, 1) << "hourly"
                            << "12:00 AM";
    // 1MO is the first Monday of the month; in June 2024 that is the 3rd.
    QTest::newRow("weekday of the month")
        << QByteArray("RRULE:FREQ=MONTHLY;BYDAY=1MO") << QDate(2024, 6, 3) << "weekday of the month"
        << "10:00 AM";
    // Rules other programs write, walked to their next date.
    QTest::newRow("last weekday of the month")
        << QByteArray("RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1") << QDate(2024, 6, 28)
        << "cannot hold"
        << "10:00 AM";
    // 4TH is the fourth Thursday; in November 2024 that is the 28th.
    QTest::newRow("fourth Thursday of November")
        << QByteArray("RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH") << QDate(2024, 11, 28)
        << "weekday of the year"
        << "10:00 AM";
    // -1 counts from the end of the month; June's last day is the 30th.
    QTest::newRow("last day of the month")
        << QByteArray("RRULE:FREQ=MONTHLY;BYMONTHDAY=-1") << QDate(2024, 6, 30) << "another day"
        << "10:00 AM";
    // The next Monday of the rule after Saturday 1 June is 3 June, and that date is imported.
    QTest::newRow("every other week, weeks from Sunday")
        << QByteArray("RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,FR;WKST=SU") << QDate(2024, 6, 3)
        << "every 2 weeks"
        << "10:00 AM";
    // 2 June is 6 May plus 27 days, nine steps of three, well inside a count of 100; 1 June, 26
    // days on, is not on the rule.
    QTest::newRow("every third day, counted")
        << QByteArray("RRULE:FREQ=DAILY;INTERVAL=3;COUNT=100") << QDate(2024, 6, 2) << "daily"
        << "10:00 AM";
    // Nine occurrences three days apart run from 6 May to 30 May, all before today.
    QTest::newRow("counted out before today")
        << QByteArray("RRULE:FREQ=DAILY;INTERVAL=3;COUNT=9") << QDate() << "daily"
        << "10:00 AM";
    // 2024 is a leap year: 31 + 29 + 31 + 30 + 31 + 30 = 182 days to the end of June, so day 200
    // is 18 July.
    QTest::newRow("day 200 of the year")
        << QByteArray("RRULE:FREQ=YEARLY;BYYEARDAY=200") << QDate(2024, 7, 18) << "cannot hold"
        << "10:00 AM";
    // The first Friday that falls on a 13th after 1 June 2024 is 13 September.
    QTest::newRow("Friday the 13th") << QByteArray("RRULE:FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13")
                                     << QDate(2024, 9, 13) << "weekday of the month"
                                     << "10:00 AM";
    // BYHOUR takes the place of the start's 10:00; the first occurrence on 1 June is at 8:00.
    QTest::newRow("twice a day") << QByteArray("RRULE:FREQ=DAILY;BYHOUR=8,20") << QDate(2024, 6, 1)
                                 << "daily"
                                 << "8:00 AM";
    // Worked: 6 May 10:00 to 1 June 00:00 is 614 hours; 409 steps of 90 minutes reach 613.5 hours,
    // so the next step, at 615 hours, is 1:00 AM on 1 June.
    QTest::newRow("every 90 minutes")
        << QByteArray("RRULE:FREQ=MINUTELY;INTERVAL=90") << QDate(2024, 6, 1) << "every minute"
        << "1:00 AM";
    // The rule and EXDATE are joined by CR LF in one QByteArray and become two lines of the event;
    // leaving out 3 June moves the next date to 10 June.
    QTest::newRow("left-out date") << QByteArray("RRULE:FREQ=WEEKLY\r\n"
                                                 "EXDATE;TZID=Europe/Berlin:20240603T100000")
                                   << QDate(2024, 6, 10) << "left-out or extra"
                                   << "10:00 AM";
}

void TestIcalFile::unsupportedRules()
{
    QFETCH(QByteArray, rule);
    QFETCH(QDate, next);
    QFETCH(QString, reason);
    QFETCH(QString, time);
    const QByteArray text = OneEvent({"DTSTART;TZID=Europe/Berlin:20240506T100000", rule});
    {
        IcalImportOptions options;
        options.skipUnsupported = true;
        // Planned only, not applied, so the store stays empty for the import below; the skipped
        // map is keyed by reason text, and its one key must hold the row's reason.
        const IcalImportPlan skipped = PlanIcalImport(Read(text), options);
        QCOMPARE(skipped.entries.size(), 0);
        QCOMPARE(skipped.skippedCount(), 1);
        QVERIFY2(skipped.skipped.firstKey().contains(reason), qPrintable(skipped.summaryText()));
    }
    // With default options the same event is converted to a one-time event on its next date, or
    // dropped when there is none.
    const IcalImportPlan plan = Import(text);
    QCOMPARE(plan.converted, next.isValid() ? 1 : 0);
    QCOMPARE(plan.entries.size(), next.isValid() ? 1 : 0);
    if (next.isValid()) {
        const auto event = Find(next, time);
        QVERIFY(event);
        QCOMPARE(event->frequencyFormat, kFormatThisDayOnly);
    }
}

void TestIcalFile::remindersFromAlarms_data()
{
    QTest::addColumn<QByteArray>("trigger");
    // The reminder index the trigger should set: 0 a day, 1 a week, 2 two weeks, 3 a month.
    QTest::addColumn<int>("kind"); // -1: none
    // 24 hours is read as a day.
    QTest::newRow("a day") << QByteArray("TRIGGER:-PT24H") << 0;
    QTest::newRow("a week") << QByteArray("TRIGGER:-P1W") << 1;
    QTest::newRow("two weeks") << QByteArray("TRIGGER;RELATED=START:-P14D") << 2;
    // Four weeks is read as the month reminder.
    QTest::newRow("a month as four weeks") << QByteArray("TRIGGER:-P4W") << 3;
    // An absolute trigger: 08:00 UTC on 11 June is 10:00 in Berlin, exactly one day before the 12
    // June 10:00 start.
    QTest::newRow("absolute, a day before")
        << QByteArray("TRIGGER;VALUE=DATE-TIME:20240611T080000Z") << 0;
    // Durations that match no reminder set none.
    QTest::newRow("fifteen minutes") << QByteArray("TRIGGER:-PT15M") << -1;
    QTest::newRow("three days") << QByteArray("TRIGGER:-P3D") << -1;
}

void TestIcalFile::remindersFromAlarms()
{
    QFETCH(QByteArray, trigger);
    QFETCH(int, kind);
    Import(OneEvent({"DTSTART;TZID=Europe/Berlin:20240612T100000", "BEGIN:VALARM", "ACTION:DISPLAY",
                     "DESCRIPTION:Reminder", trigger, "END:VALARM"}));
    const auto event = Find(QDate(2024, 6, 12), "10:00 AM");
    QVERIFY(event);
    // Exactly the expected index reads "Yes", or no index at all when kind is -1.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(event->reminders[k], k == kind ? "Yes" : "");
}

void TestIcalFile::takenDateAndTime_data()
{
    QTest::addColumn<IcalConflict>("choice");
    // at900 and at901 are the descriptions found at 9:00 and 9:01 afterwards; empty means no event
    // there.
    QTest::addColumn<QString>("at900");
    QTest::addColumn<QString>("at901");
    // Replace puts the file's "Thing" where "Mine" was, and nothing moves to 9:01.
    QTest::newRow("replace") << IcalConflict::Replace << "Thing"
                             << "";
    // KeepBoth keeps "Mine" and moves the file's event one minute on, to 9:01.
    QTest::newRow("keep both") << IcalConflict::KeepBoth << "Mine"
                               << "Thing";
    // Skip keeps "Mine" and drops the file's event.
    QTest::newRow("skip") << IcalConflict::Skip << "Mine"
                          << "";
}

void TestIcalFile::takenDateAndTime()
{
    QFETCH(IcalConflict, choice);
    QFETCH(QString, at900);
    QFETCH(QString, at901);
    // A stored event at the exact date and time the file's event takes.
    AddEvent(QDateTime(QDate(2024, 6, 12), QTime(9, 0)), kFormatThisDayOnly, "Mine", "", {}, 0);
    IcalImportOptions options;
    options.conflict = choice;
    const IcalImportPlan plan =
        Import(OneEvent({"DTSTART;TZID=Europe/Berlin:20240612T090000"}), options);
    // The taken time counts as one conflict whatever the choice.
    QCOMPARE(plan.conflicts, 1);
    // A missing event becomes a default EventEntry, whose description compares equal to the empty
    // expectation.
    QCOMPARE(Find(QDate(2024, 6, 12), "9:00 AM").value_or(EventEntry{}).description, at900);
    QCOMPARE(Find(QDate(2024, 6, 12), "9:01 AM").value_or(EventEntry{}).description, at901);

    // Once more: the event moved aside the first time is found there, not moved again.
    const auto once = m_fixture->dump();
    // The same file again must leave the dump exactly as it was.
    const IcalImportPlan again =
        Import(OneEvent({"DTSTART;TZID=Europe/Berlin:20240612T090000"}), options);
    QCOMPARE(m_fixture->dump(), once);
    // Only KeepBoth moved an event; the second import recognises the copy at 9:01 as already
    // stored instead of moving it to 9:02, so it reports no conflict.
    if (choice == IcalConflict::KeepBoth) {
        QCOMPARE(again.skipped.value("events already in the calendar"), 1);
        QCOMPARE(again.conflicts, 0);
    }
}

void TestIcalFile::laterEventOfTheFileReplacesWholly()
{
    IcalImportOptions options;
    options.conflict = IcalConflict::Replace;
    // No VERSION or PRODID; both events start at 8:30 on 15 June, and the first carries a location
    // and an icon property.
    const QByteArray file =
        Lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "SUMMARY:First", "LOCATION:Hall",
               "X-PUNCTORA-ICON:4", "DTSTART;TZID=Europe/Berlin:20240615T083000", "END:VEVENT",
               "BEGIN:VEVENT", "SUMMARY:Second", "DTSTART;TZID=Europe/Berlin:20240615T083000",
               "END:VEVENT", "END:VCALENDAR"});
    Import(file, options);
    const EventEntry entry = Find(QDate(2024, 6, 15), "8:30 AM").value_or(EventEntry{});
    // Under Replace the later event wins outright: its missing location and icon clear the first
    // one's values instead of merging with them.
    QCOMPARE(entry.description, "Second");
    QCOMPARE(entry.location, "");
    QCOMPARE(entry.iconNumber, 0);
    const auto once = m_fixture->dump();
    // A second import of the same file under Replace leaves the store unchanged.
    Import(file, options);
    QCOMPARE(m_fixture->dump(), once);
}

void TestIcalFile::importingTwiceDoesNotDouble()
{
    IcalImportOptions options;
    options.allDayAsHolidays = true;
    // Two texts joined make one input holding two VCALENDARs.
    Import(WebCalendarFile() + HolidayFile(), options);
    const auto once = m_fixture->dump();
    const IcalImportPlan again = Import(WebCalendarFile() + HolidayFile(), options);
    // Nothing is planned the second time and nothing counts as a conflict: the four events and two
    // holidays are all found already stored.
    QCOMPARE(again.entries.size(), 0);
    QCOMPARE(again.holidays.size(), 0);
    QCOMPARE(again.conflicts, 0);
    QCOMPARE(again.skipped.value("events already in the calendar"), 4);
    QCOMPARE(again.skipped.value("holidays already in the calendar"), 2);
    QCOMPARE(m_fixture->dump(), once);
}

void TestIcalFile::roundTripKeepsEveryField_data()
{
    QTest::addColumn<QString>("zone");
    // A zone with daylight time, UTC with no offsets at all, and a southern zone whose summer
    // falls in the other half of the year.
    QTest::newRow("Berlin") << kBerlin;
    QTest::newRow("UTC") << "UTC";
    QTest::newRow("Sydney") << "Australia/Sydney";
}

void TestIcalFile::roundTripKeepsEveryField()
{
    QFETCH(QString, zone);
    FillCalendar();
    // A stored holiday, so the export's holiday part makes the trip as well.
    StoreHoliday(QDate(2024, 12, 25), "Christmas");
    const auto before = m_fixture->dump();
    IcalExportResult result;
    // The first option, true here, takes the holiday along, as result.holidays shows; the zone is
    // the one the times are written in.
    QVERIFY(ExportIcalFile(path("all.ics"), {true, zone}, &result));
    QCOMPARE(result.events, 5);
    QCOMPARE(result.holidays, 1);
    // The store is emptied, so the import cannot match anything already there.
    DeleteAllEvents();
    DeleteHoliday({QDate(2024, 12, 25), "Christmas"});
    QVERIFY(ListDayEvents(QDate(2024, 6, 20)).isEmpty());

    // Read back in the zone it was written in, so the wall-clock times return unchanged.
    const IcalDocument document = ReadIcalFile(path("all.ics"), {zone, QDate(2024, 6, 1)});
    QVERIFY2(document.error.isEmpty(), qPrintable(document.error));
    IcalImportOptions options;
    options.today = QDate(2024, 6, 1);
    const IcalImportPlan plan = PlanIcalImport(document, options);
    QCOMPARE(plan.skippedCount(), 0);
    QCOMPARE(plan.conflicts, 0);
    ApplyIcalImport(plan);
    auto after = m_fixture->dump();
    // Values the store keeps for "none" are not written back: an empty icon is "0" or absent.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()) && it.value() == "0")
            after.insert(it.key(), "0");
    }
    QCOMPARE(after, before);
}

void TestIcalFile::exportHasStableUidsAndPassesLibical()
{
    FillCalendar();
    // A null result pointer: the text alone is wanted.
    const QByteArray first = BuildIcalText({false, kBerlin}, nullptr);
    // Another day, under German regional settings: each event keeps its UID.
    m_fixture->now = m_fixture->now.addDays(3);
    FormatSettings::setCurrent(FormatSettings::germany());
    const QByteArray second = BuildIcalText({false, kBerlin}, nullptr);
    // Collects the UID lines, trimmed of the CR left by splitting on LF, and sorts them, so event
    // order does not affect the comparison.
    const auto uids = [](const QByteArray& text) {
        QList<QByteArray> found;
        for (const QByteArray& line : text.split('\n')) {
            if (line.startsWith("UID:"))
                found << line.trimmed();
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    // One UID for each of the five events; no holiday is exported when the first option is false.
    QCOMPARE(uids(first).size(), 5);
    QCOMPARE(uids(second), uids(first));
    // libical adds no X-LIC-ERROR anywhere in the export.
    QCOMPARE(ParserErrors(first), QStringList());
    QVERIFY(first.contains("TZID:Europe/Berlin"));
    QVERIFY(first.contains("DTSTART;TZID=Europe/Berlin:20240620T083000"));
    // Repeating events are written from a start in 2000 with the stored day and time, here 31
    // January at 20:00; the double quotes stay as they are while the semicolon is escaped.
    QVERIFY(first.contains("DTSTART;TZID=Europe/Berlin:20000131T200000\r\nSUMMARY:Rent \"due\"\r\n"
                           "LOCATION:Bank\\; online\r\nRRULE:FREQ=MONTHLY\r\n"));
    // The yearly start moves to 29 February 2000, a leap year, so that date exists.
    QVERIFY(first.contains("DTSTART;TZID=Europe/Berlin:20000229T000000\r\nSUMMARY:Lena's "
                           "birthday\r\nRRULE:FREQ=YEARLY\r\n"));
    // The month reminder is written as four weeks, the form the import reads back as a month.
    QVERIFY(first.contains("TRIGGER:-P4W"));
    // Splitting on LF leaves each CR on its line, so 75 octets of content allow 76 here.
    for (const QByteArray& line : first.split('\n'))
        QVERIFY2(line.size() <= 76, line.constData()); // 75 octets and the CR
}

void TestIcalFile::exportIsReadBySecondParser()
{
    // Debian's python3-icalendar lives with the system's Python.
    QString python;
    // /usr/bin/python3 first, then whatever python3 the search path gives.
    for (const QString& candidate :
         {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        const QString found = QStandardPaths::findExecutable(candidate);
        // Neither found on the path nor executable as given: the next candidate is tried.
        if (found.isEmpty() && !QFileInfo(candidate).isExecutable())
            continue;
        QProcess probe;
        // A candidate is used only if it imports the package and exits with 0 within 30 seconds.
        probe.start(candidate, {"-c", "import icalendar"});
        if (probe.waitForFinished(30000) && probe.exitCode() == 0) {
            python = candidate;
            break;
        }
    }
    if (python.isEmpty())
        QSKIP("python3-icalendar is not installed");
    FillCalendar();
    QVERIFY(ExportIcalFile(path("all.ics"), {false, kBerlin}, nullptr));
    // For each VEVENT the script prints its start, whether it carries a zone, its repeat rule, its
    // summary and its number of alarms, one row per event, sorted.
    const char* script = R"(
import sys, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
rows = []
for e in cal.walk('VEVENT'):
    start = e.decoded('DTSTART')
    rule = e.get('RRULE')
    rows.append('%s|%s|%s|%s|%d' % (start.strftime('%Y-%m-%d %H:%M'), start.tzinfo is not None,
        rule.to_ical().decode() if rule else '', str(e.get('SUMMARY')), len(e.walk('VALARM'))))
print('\n'.join(sorted(rows)))
)";
    QProcess run;
    run.start(python, {"-c", script, path("all.ics")});
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    // trimmed drops the final newline print adds, so the split yields no empty last row.
    const QStringList rows = QString::fromUtf8(run.readAllStandardOutput()).trimmed().split('\n');
    // In text order the 1999 event comes first, then the repeats started in 2000, then 2024; the
    // alarm counts follow the reminder flags FillCalendar sets.
    QCOMPARE(rows, (QStringList{
                       QString::fromUtf8("1999-12-31 23:59|True||Caf\xc3\xa9 \xe2\x80\x94 a "
                                         "description long enough to be folded over several "
                                         "lines by any writer that folds at 75 octets|4"),
                       "2000-01-04 15:00|True|FREQ=WEEKLY|Standup|0",
                       "2000-01-31 20:00|True|FREQ=MONTHLY|Rent \"due\"|2",
                       "2000-02-29 00:00|True|FREQ=YEARLY|Lena's birthday|1",
                       "2024-06-20 08:30|True||Dentist|2",
                   }));
}

void TestIcalFile::badInputIsRefusedByLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("not iCalendar")
        << QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER]\r\n") << "not an iCalendar file: line 1";
    // Only a line end, nothing to read.
    QTest::newRow("empty") << QByteArray("\r\n") << "empty";
    const QByteArray whole = OneEvent({"DTSTART:20240612T090000"});
    QTest::newRow("truncated") << whole.left(whole.indexOf("END:VEVENT"))
                               << "ends early (it may be cut off): the VEVENT begun on line 4";
    QTest::newRow("mismatched end")
        << QByteArray(whole).replace("END:VEVENT", "END:VTODO")
        << "Line 8: END:VTODO does not close the VEVENT begun on line 4";
    QTest::newRow("overlong line")
        << OneEvent({"DTSTART:20240612T090000", "DESCRIPTION:" + QByteArray(10001, 'x')})
        << "Line 8 is longer than 10,000 characters";
    // The explicit length of 15 keeps the NUL and the "b"; built from the literal alone, the array
    // would stop at the NUL.
    QTest::newRow("NUL in a text")
        << OneEvent({"DTSTART:20240612T090000", QByteArray("DESCRIPTION:a\0b", 15)})
        << "Line 8 holds a NUL byte";
    QTest::newRow("nested deeper than any calendar")
        << OneEvent({"DTSTART:20240612T090000", "BEGIN:VALARM", "BEGIN:X-A", "BEGIN:X-B",
                     "BEGIN:X-C", "BEGIN:X-D", "BEGIN:X-E", "BEGIN:X-F", "END:X-F", "END:X-E",
                     "END:X-D", "END:X-C", "END:X-B", "END:X-A", "END:VALARM"})
        << "Line 14: the components of the file nest deeper than 8 levels";
}

void TestIcalFile::badInputIsRefusedByLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    // A stored event, so the dump shows whether a refused file touched the store.
    AddEvent(QDateTime(QDate(2024, 6, 12), QTime(9, 0)), kFormatThisDayOnly, "Mine", "", {}, 0);
    const auto before = m_fixture->dump();
    test::writeFile(path("bad.ics"), text);
    QString output;
    QString errors;
    QTextStream out(&output);
    QTextStream err(&errors);
    // Exit code 1 for a refused file, with the message written to err.
    QCOMPARE(RunImportIcsCommand(path("bad.ics"), false, out, err), 1);
    QVERIFY2(errors.contains(message), qPrintable(errors));
    // A refused file leaves the store exactly as it was.
    QCOMPARE(m_fixture->dump(), before);
}

// Files other programs or other hands wrote, read event by event: what cannot be read is
// skipped with its line, the rest is imported.
void TestIcalFile::oddFilesAreRead_data()
{
    // Each row gives the file bytes, the entries expected in order, a piece of the report and the
    // date of the first entry.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("imported"); // summary, and " @ " location when there is one
    QTest::addColumn<QString>("note");         // in the report; empty: no note
    QTest::addColumn<QDate>("date");           // of the first imported event, when valid
    const QByteArray one = OneEvent({"DTSTART:20240612T090000"});
    // The byte-order mark before the text is not taken as part of the first line.
    QTest::newRow("UTF-8 byte-order mark")
        << "\xef\xbb\xbf" + one << QStringList{"Thing"} << QString() << QDate(2024, 6, 12);
    // Each CR LF replaced by a lone CR.
    QTest::newRow("CR line ends") << QByteArray(one).replace("\r\n", "\r") << QStringList{"Thing"}
                                  << QString() << QDate(2024, 6, 12);
    const QString text = QString::fromUtf8(one);
    // The mark, then the text's UTF-16 code units as they lie in memory.
    QTest::newRow("UTF-16 with its mark")
        << "\xff\xfe" + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)
        << QStringList{"Thing"} << QString() << QDate(2024, 6, 12);
    QTest::newRow("an event without a start")
        << Lines({"BEGIN:VCALENDAR", "VERSION:2.0", "BEGIN:VEVENT", "DTSTART:20240612T090000",
                  "SUMMARY:Fine", "END:VEVENT", "BEGIN:VEVENT", "SUMMARY:Loose", "END:VEVENT",
                  "END:VCALENDAR"})
        << QStringList{"Fine"} << "Line 7: the event \"Loose\" has no start (DTSTART)." << QDate();
    // A DTSTART that is not in iCalendar form skips the only event; the note cites the
    // BEGIN:VEVENT line, 4, not the DTSTART line.
    QTest::newRow("a start that cannot be read")
        << OneEvent({"DTSTART:2024-06-12 9 Uhr"}) << QStringList()
        << "Line 4: the start (DTSTART) of the event \"Thing\" cannot be read." << QDate();
    // A TZID neither the file nor the system knows skips the event.
    QTest::newRow("an unknown zone")
        << OneEvent({"DTSTART;TZID=Mars/Olympus_Mons:20240612T090000"}) << QStringList()
        << "Line 4: the event \"Thing\" names the unknown time zone \"Mars/Olympus_Mons\"."
        << QDate();
    // The start is no calendar date; the yearly rule and the holiday flag do not save it.
    QTest::newRow("no such day") << OneEvent({"DTSTART;VALUE=DATE:20226555", "RRULE:FREQ=YEARLY",
                                              "X-PUNCTORA-HOLIDAY:TRUE"})
                                 << QStringList()
                                 << "Line 4: the event \"Thing\" has a start that is no date."
                                 << QDate();
    // Hour 27 is no time of day; the note calls the start no date.
    QTest::newRow("no such time") << OneEvent({"DTSTART:20240612T271500"}) << QStringList()
                                  << "Line 4: the event \"Thing\" has a start that is no date."
                                  << QDate();
    // A date key holds the hundred years from 1974 while the clock reads 2024: beyond them an
    // event would be stored a century off (9999 as 1999).
    QTest::newRow("the last day there is")
        << OneEvent({"DTSTART;VALUE=DATE:99991231"}) << QStringList()
        << "Line 4: the event \"Thing\" falls on 9999-12-31, outside the dates the calendar "
           "holds (1974-01-01 to 2073-12-31)."
        << QDate();
    // 2125 lies past 2073, the last year the keys hold.
    QTest::newRow("a century on") << OneEvent({"DTSTART:21250601T090000"}) << QStringList()
                                  << "falls on 2125-06-01, outside the dates" << QDate();
    // One day before the first day the keys hold.
    QTest::newRow("before the first day a key holds")
        << OneEvent({"DTSTART:19731231T090000"}) << QStringList()
        << "falls on 1973-12-31, outside the dates" << QDate();
    // The last day the keys hold is still imported.
    QTest::newRow("the last day a key holds")
        << OneEvent({"DTSTART:20731231T090000"}) << QStringList{"Thing"} << QString()
        << QDate(2073, 12, 31);
    QTest::newRow("an event after the end of the calendar")
        << one + Lines({"BEGIN:VEVENT", "SUMMARY:Late", "DTSTART:20240613T090000", "END:VEVENT"})
        << QStringList{"Thing"}
        << "Line 10: the event begun there lies outside the calendar, after its end "
           "(END:VCALENDAR)."
        << QDate(2024, 6, 12);
    // An interval this large is refused as unreadable, and the note cites the event's BEGIN line.
    QTest::newRow("a repeat rule that cannot be read")
        << OneEvent({"DTSTART:20240612T090000", "RRULE:FREQ=WEEKLY;INTERVAL=99999999"})
        << QStringList() << "Line 4: the repeat rule of \"Thing\" cannot be read." << QDate();
    // One line in the Windows code page leaves the others as UTF-8.
    QTest::newRow("one stray Windows-1252 byte")
        << Lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "SUMMARY:Caf\xc3\xa9 M\xc3\xbcller",
                  "LOCATION:Hauptstra\xdf"
                  "e 4",
                  "DTSTART:20240612T090000", "END:VEVENT", "END:VCALENDAR"})
        << QStringList{QString::fromUtf8("Caf\xc3\xa9 M\xc3\xbcller @ Hauptstra\xc3\x9f"
                                         "e 4")}
        << QString() << QDate(2024, 6, 12);
    // Events are read one at a time, each calendar's zones first, wherever they stand in it.
    const QByteArray farEast =
        Lines({"BEGIN:VTIMEZONE", "TZID:Far East", "BEGIN:STANDARD", "DTSTART:19700101T000000",
               "TZOFFSETFROM:+1400", "TZOFFSETTO:+1400", "END:STANDARD", "END:VTIMEZONE"});
    // Worked: 01:00 on 12 June at UTC+14 is 11:00 UTC on the 11th, 13:00 in Berlin, so the stored
    // date is 11 June; the zone defined after the event still applies to it.
    QTest::newRow("a zone after the events that name it")
        << Lines({"BEGIN:VCALENDAR", "VERSION:2.0", "BEGIN:VEVENT", "SUMMARY:Early",
                  "DTSTART;TZID=Far East:20240612T010000", "END:VEVENT"}) +
               farEast + Lines({"END:VCALENDAR"})
        << QStringList{"Early"} << QString() << QDate(2024, 6, 11);
    QTest::newRow("each calendar with its own zones")
        << Lines({"BEGIN:VCALENDAR", "VERSION:2.0"}) + farEast +
               Lines({"END:VCALENDAR", "BEGIN:VCALENDAR", "VERSION:2.0", "BEGIN:VEVENT",
                      "SUMMARY:Elsewhere", "DTSTART;TZID=Far East:20240612T010000", "END:VEVENT",
                      "END:VCALENDAR"})
        << QStringList()
        << "Line 14: the event \"Elsewhere\" names the unknown time zone \"Far East\"." << QDate();
    QTest::newRow("other components among the events")
        << Lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "SUMMARY:First", "DTSTART:20240612T090000",
                  "END:VEVENT", "BEGIN:VTODO", "SUMMARY:Chore", "BEGIN:VALARM", "TRIGGER:-PT1H",
                  "END:VALARM", "END:VTODO", "BEGIN:VEVENT", "SUMMARY:Loose", "END:VEVENT",
                  "END:VCALENDAR"})
        << QStringList{"First"} << "Line 12: the event \"Loose\" has no start (DTSTART)."
        << QDate(2024, 6, 12);
    // One UTF-8 character split across a fold: the expected summary shows the two halves rejoined
    // into a single character.
    QTest::newRow("a character folded in two")
        << Lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "SUMMARY:Caf\xc3", " \xa9",
                  "DTSTART:20240612T090000", "END:VEVENT", "END:VCALENDAR"})
        << QStringList{QString::fromUtf8("Caf\xc3\xa9")} << QString() << QDate(2024, 6, 12);
}

void TestIcalFile::oddFilesAreRead()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, imported);
    QFETCH(QString, note);
    QFETCH(QDate, date);
    // Each of these files is read without a file-level error; problems show up only as skipped
    // events.
    const IcalDocument document = Read(text);
    QVERIFY2(document.error.isEmpty(), qPrintable(document.error));
    IcalImportOptions options;
    options.today = QDate(2024, 6, 1);
    const IcalImportPlan plan = PlanIcalImport(document, options);
    QStringList entries;
    // Each entry as its summary, with " @ " and the location when it has one, so one list
    // comparison covers both fields.
    for (const IcalImportPlan::Entry& entry : plan.entries)
        entries << entry.event.summary +
                       (entry.event.location.isEmpty() ? QString() : " @ " + entry.event.location);
    QCOMPARE(entries, imported);
    // Every event of the file is either planned or skipped, none lost.
    QCOMPARE(plan.entries.size() + plan.skippedCount(), plan.total);
    if (note.isEmpty())
        QCOMPARE(plan.notes, QStringList());
    else
        QVERIFY2(plan.summaryText().contains(note), qPrintable(plan.summaryText()));
    // The date is checked only in rows that import at least one event.
    if (date.isValid())
        QCOMPARE(plan.entries.value(0).event.date, date);
}

// Files made to hang or crash the reader: refused, or their events skipped, each naming the
// line, within a bound of time.
void TestIcalFile::hostileFilesAreRefusedInBoundedTime_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message"); // the file's error, or a line of its report
    const QByteArray calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    const QByteArray end = "END:VCALENDAR\r\n";
    QTest::newRow("a zone that changes every minute")
        << calendar +
               Lines({"BEGIN:VTIMEZONE", "TZID:Fast", "BEGIN:STANDARD", "DTSTART:19700101T000000",
                      "RRULE:FREQ=MINUTELY", "TZOFFSETFROM:+0000", "TZOFFSETTO:+0100",
                      "END:STANDARD", "BEGIN:DAYLIGHT", "DTSTART:19700101T000030",
                      "RRULE:FREQ=MINUTELY", "TZOFFSETFROM:+0100", "TZOFFSETTO:+0000",
                      "END:DAYLIGHT", "END:VTIMEZONE", "BEGIN:VEVENT", "SUMMARY:Fast",
                      "DTSTART;TZID=Fast:20240601T090000", "END:VEVENT"}) +
               end
        << "Line 18: the event \"Fast\" uses the time zone \"Fast\" of line 3, which changes more "
           "often than any real time zone.";
    QByteArray rules;
    // 500 distinct secondly rules, each with a count above a million, on one event.
    for (int i = 0; i < 500; ++i)
        rules += "RRULE:FREQ=SECONDLY;COUNT=" + QByteArray::number(1000000 + i) + "\r\n";
    QTest::newRow("500 rules every second")
        << calendar + "BEGIN:VEVENT\r\nSUMMARY:Busy\r\nDTSTART:19700101T000000\r\n" + rules +
               "END:VEVENT\r\n" + end
        << "Line 3: the event \"Busy\" has 500 repeat rules";
    // February has no 30th, so the rule matches no second at all; the note gives the rule in the
    // order the reader writes it back, BYMONTHDAY before BYMONTH.
    QTest::newRow("every second of 30 February")
        << OneEvent({"DTSTART:19700101T000000", "RRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30"})
        << "Line 4: the next date of \"Thing\" cannot be worked out: it repeats by the rule "
           "FREQ=SECONDLY;BYMONTHDAY=30;BYMONTH=2.";
    QByteArray counted;
    // Twenty rules that cannot match, each with a small count, on an event that starts in year 1.
    for (int i = 0; i < 20; ++i)
        counted +=
            "RRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30;COUNT=" + QByteArray::number(i + 2) + "\r\n";
    QTest::newRow("twenty counted rules that never match")
        << calendar + "BEGIN:VEVENT\r\nSUMMARY:Never\r\nDTSTART:00010101T000000\r\n" + counted +
               "END:VEVENT\r\n" + end
        << "Line 3: the next date of \"Never\" takes more work to find";
    QByteArray never;
    for (int i = 0; i < 1200; ++i)
        never += "BEGIN:VEVENT\r\nSUMMARY:Never " + QByteArray::number(i) +
                 "\r\nDTSTART:19700101T000000\r\nRRULE:FREQ=MONTHLY;BYMONTH=2;BYMONTHDAY=30\r\n"
                 "END:VEVENT\r\n";
    QTest::newRow("a file of rules that never match")
        << calendar + never + end << "Line 5998: the next date of \"Never 1199\" takes more work";
    QTest::newRow("300,000 nested components")
        << "BEGIN:VCALENDAR\r\n" + QByteArray("BEGIN:X-A\r\n").repeated(300000) +
               QByteArray("END:X-A\r\n").repeated(300000) + end
        << "Line 9: the components of the file nest deeper than 8 levels, which no calendar "
           "file does.";
}

void TestIcalFile::hostileFilesAreRefusedInBoundedTime()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QElapsedTimer timer;
    // The timer covers reading and planning together.
    timer.start();
    const IcalDocument document = Read(text);
    QString report = document.error;
    // With no file-level error, the planning notes must name the line, and no event may be
    // planned.
    if (report.isEmpty()) {
        IcalImportOptions options;
        options.today = QDate(2024, 6, 1);
        const IcalImportPlan plan = PlanIcalImport(document, options);
        QCOMPARE(plan.entries.size(), 0);
        report = plan.notes.join(u'\n');
    }
    QVERIFY2(report.contains(message), qPrintable(report));
    // Minutes before; a generous bound for a loaded machine.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
}

// However many events share a date and time, the import reports what it stores.
void TestIcalFile::keptBothOrReplacedIsWhatIsStored_data()
{
    QTest::addColumn<IcalConflict>("choice");
    QTest::addColumn<int>("inFile"); // events at 9:00 on one day
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("reason");
    // A day has 1440 minutes: of 1500 events at 9:00, 1440 are kept and 60 skipped.
    QTest::newRow("keep both, more than a day holds")
        << IcalConflict::KeepBoth << 1500 << 1440 << "events on a day with no free minute left";
    // Replace keeps only the last of three events.
    QTest::newRow("replace") << IcalConflict::Replace << 3 << 1
                             << "events replaced by a later one of the file";
    // Skip keeps the first of three and drops the two after it.
    QTest::newRow("skip") << IcalConflict::Skip << 3 << 1
                          << "events on a date and time already taken";
}

void TestIcalFile::keptBothOrReplacedIsWhatIsStored()
{
    QFETCH(IcalConflict, choice);
    QFETCH(int, inFile);
    QFETCH(int, stored);
    QFETCH(QString, reason);
    QList<QByteArray> lines = {"BEGIN:VCALENDAR"};
    // Events 0 to inFile - 1, all at 9:00 on 12 June with no TZID, so on the Berlin wall clock.
    for (int i = 0; i < inFile; ++i)
        lines += {"BEGIN:VEVENT", "SUMMARY:Event " + QByteArray::number(i),
                  "DTSTART:20240612T090000", "END:VEVENT"};
    lines += "END:VCALENDAR";
    IcalImportOptions options;
    options.conflict = choice;
    const IcalImportPlan plan = Import(Lines(lines), options);
    QCOMPARE(plan.entries.size(), stored);
    QCOMPARE(ListDayEvents(QDate(2024, 6, 12)).size(), stored);
    QCOMPARE(plan.skipped.value(reason), inFile - stored);
    QCOMPARE(plan.skippedCount(), inFile - stored);
    // Replace leaves the file's last event at 9:00; the other choices leave event 0 there.
    const QString last =
        "Event " + QString::number(choice == IcalConflict::Replace ? inFile - 1 : 0);
    QCOMPARE(Find(QDate(2024, 6, 12), "9:00 AM").value_or(EventEntry{}).description, last);
    if (choice == IcalConflict::KeepBoth) {
        // Moved on past midnight to the start of the same day.
        QCOMPARE(Find(QDate(2024, 6, 12), "8:59 AM").value_or(EventEntry{}).description,
                 "Event 1439");
        // The moves wrap within the same day rather than spilling into 13 June.
        QVERIFY(ListDayEvents(QDate(2024, 6, 13)).isEmpty());
    }
}

void TestIcalFile::roundTripKeepsTextsByteForByte_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("location");
    // Blanks at both ends and a tab, which must not be trimmed.
    QTest::newRow("blanks at the ends") << "  Dentist  "
                                        << "\tRoom 4 ";
    // CR LF inside the text and at its end.
    QTest::newRow("CR LF inside") << "Line one\r\nLine two"
                                  << "Hall\r\nBuilding B\r\n";
    // A lone CR, a lone LF and CR LF in one text; each must come back as it went out.
    QTest::newRow("line ends of every kind") << "one\rtwo\nthree\r\nfour"
                                             << "a\nb";
    // Semicolon, comma and backslash are escaped in iCalendar text; the double quotes are not.
    QTest::newRow("characters that are escaped") << "a;b,c\\d \"e\""
                                                 << "x,y";
    // Blanks only, with an empty location.
    QTest::newRow("blanks only") << "   "
                                 << "";
}

void TestIcalFile::roundTripKeepsTextsByteForByte()
{
    QFETCH(QString, description);
    QFETCH(QString, location);
    AddEvent(QDateTime(QDate(2024, 6, 20), QTime(8, 30)), kFormatThisDayOnly, description, location,
             {}, 0);
    // The first export is the reference for the second one below.
    const QByteArray first = BuildIcalText({false, kBerlin}, nullptr);
    DeleteAllEvents();
    Import(first);
    const EventEntry entry = Find(QDate(2024, 6, 20), "8:30 AM").value_or(EventEntry{});
    QCOMPARE(entry.description, description);
    QCOMPARE(entry.location, location);
    // The export of the reimported store must match the first byte for byte, so no text drifts
    // over two round trips.
    QCOMPARE(BuildIcalText({false, kBerlin}, nullptr), first);
}

// A wall-clock time the clocks skip in its zone lands after the gap (RFC 5545), and the
// report says so.
void TestIcalFile::timeTheClocksSkipIsImportedAfterTheGap_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("zone"); // the user's
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("note"); // empty: none
    // Worked: on 31 March 2024 Berlin's clocks jumped from 2:00 to 3:00, so 2:30 becomes 3:30.
    QTest::newRow("spring forward in Berlin")
        << OneEvent({"DTSTART;TZID=Europe/Berlin:20240331T023000"}) << kBerlin << QDate(2024, 3, 31)
        << "3:30 AM"
        << "Line 4: 2:30 AM on 3/31/24 does not exist in Europe/Berlin (the clocks go forward "
           "over it); \"Thing\" is imported at 3:30 AM, the time after the gap.";
    // Worked: 2:15 on 10 March does not exist in New York; 3:15 EDT is 07:15 UTC, and Berlin,
    // still on CET, shows 8:15.
    QTest::newRow("New York's gap, seen from Berlin")
        << OneEvent({"DTSTART;TZID=America/New_York:20240310T021500"}) << kBerlin
        << QDate(2024, 3, 10) << "8:15 AM"
        << "Line 4: 2:15 AM on 3/10/24 does not exist in America/New_York (the clocks go "
           "forward over it); \"Thing\" is read as 3:15 AM there, the time after the gap, and "
           "imported at 8:15 AM.";
    QTest::newRow("the file's own zone")
        << Lines({"BEGIN:VCALENDAR"}) +
               QByteArray(kNewYorkZone).replace("America/New_York", "Eastern") +
               Lines({"BEGIN:VEVENT", "SUMMARY:Thing", "DTSTART;TZID=Eastern:20240310T021500",
                      "END:VEVENT", "END:VCALENDAR"})
        << kBerlin << QDate(2024, 3, 10) << "8:15 AM"
        << "Line 20: 2:15 AM on 3/10/24 does not exist in Eastern";
    // The clocks there move by half an hour, so 2:15 lands at 2:45; the user's zone is that zone
    // too, so no further conversion follows.
    QTest::newRow("half an hour on Lord Howe")
        << OneEvent({"DTSTART;TZID=Australia/Lord_Howe:20241006T021500"}) << "Australia/Lord_Howe"
        << QDate(2024, 10, 6) << "2:45 AM"
        << "Line 4: 2:15 AM on 10/6/24 does not exist in Australia/Lord_Howe";
    // On 27 October the clocks go back and 2:30 occurs twice; that is no gap, so there is no note
    // and the time is kept.
    QTest::newRow("the hour that comes twice is no gap")
        << OneEvent({"DTSTART;TZID=Europe/Berlin:20241027T023000"}) << kBerlin
        << QDate(2024, 10, 27) << "2:30 AM" << QString();
}

void TestIcalFile::timeTheClocksSkipIsImportedAfterTheGap()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, zone);
    QFETCH(QDate, date);
    QFETCH(QString, time);
    QFETCH(QString, note);
    // Today is 1 January 2024 here, so every row's date still lies ahead.
    const IcalDocument document = ReadIcalText(text, {zone, QDate(2024, 1, 1)});
    QVERIFY2(document.error.isEmpty(), qPrintable(document.error));
    IcalImportOptions options;
    options.today = QDate(2024, 1, 1);
    const IcalImportPlan plan = PlanIcalImport(document, options);
    QCOMPARE(plan.entries.size(), 1);
    QCOMPARE(plan.entries[0].event.date, date);
    QCOMPARE(plan.entries[0].timeKey, time);
    if (note.isEmpty())
        QCOMPARE(plan.notes, QStringList());
    else
        QVERIFY2(plan.summaryText().contains(note), qPrintable(plan.summaryText()));
}

// Another calendar program reads every event of an export (Debian's calcurse).
void TestIcalFile::exportIsReadByCalcurse()
{
    // Skipped unless calcurse is found on the search path.
    const QString calcurse = QStandardPaths::findExecutable(QStringLiteral("calcurse"));
    if (calcurse.isEmpty())
        QSKIP("calcurse is not installed (scripts/install-deps.sh installs it)");
    // Six events of each frequency, on days and at times that try the edges: the 31st,
    // 29 February, the last minute of a day. calcurse 4.7 refuses a repeating appointment
    // that starts at midnight whatever the file says, so only one-time events start then.
    const QList<QTime> times = {QTime(0, 0),  QTime(1, 30),  QTime(8, 30),
                                QTime(12, 0), QTime(18, 45), QTime(23, 59)};
    const QList<QDate> days = {QDate(2024, 1, 31), QDate(2024, 2, 29),  QDate(2024, 3, 31),
                               QDate(2024, 6, 20), QDate(2024, 10, 27), QDate(2024, 12, 31)};
    const QStringList formats = {kFormatThisDayOnly, kFormatWeekly, kFormatMonthly, kFormatYearly};
    // names runs in the same order as formats, so one index serves both.
    const QStringList names = {"Once", "Weekly", "Monthly", "Yearly"};
    QStringList descriptions;
    for (const QString& format : formats) {
        for (int i = 0; i < 6; ++i) {
            // Repeating events at index 0 take 7:00 instead of midnight; one-time events keep
            // every time on the list.
            const QTime time = format == kFormatThisDayOnly || i > 0 ? times[i] : QTime(7, 0);
            descriptions << QString("%1 %2").arg(names[formats.indexOf(format)]).arg(i);
            // The first reminder is set on even indexes and the month reminder on index 5; the
            // location is "Room" with the index.
            AddEvent(QDateTime(days[i], time), format, descriptions.last(),
                     "Room " + QString::number(i), {i % 2 == 0, false, false, i == 5}, 0);
        }
    }
    StoreHoliday(QDate(2024, 12, 25), "Christmas");
    IcalExportResult result;
    // Holidays included; the 24 events are 4 frequencies times 6.
    QVERIFY(ExportIcalFile(path("all.ics"), {true, kBerlin}, &result));
    QCOMPARE(result.events, 24);
    QFile file(path("all.ics"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A point in time has no end; only the all-day holiday has one, the day after.
    QCOMPARE(file.readAll().count("DTEND"), 1);

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME and TZ keep calcurse's files under the fixture's home and make it read times in the
    // export's zone.
    environment.insert("HOME", m_fixture->home.path());
    environment.insert("TZ", kBerlin);
    run.setProcessEnvironment(environment);
    QVERIFY(QDir().mkpath(path("calcurse")));
    // -D names the data directory and -i imports the file.
    run.start(calcurse, {"-D", path("calcurse"), "-i", path("all.ics")});
    QVERIFY(run.waitForFinished(30000));
    const QString report = QString::fromUtf8(run.readAllStandardOutput());
    // On failure, stderr is shown as well as the report.
    QVERIFY2(run.exitCode() == 0, qPrintable(report + run.readAllStandardError()));
    // Events with a time are appointments to calcurse; the holiday is an all-day event.
    QVERIFY2(report.contains("24 apps / 1 event / 0 todos / 0 skipped"), qPrintable(report));
    QFile appointments(path("calcurse/apts"));
    QVERIFY(appointments.open(QIODevice::ReadOnly));
    const QString stored = QString::fromUtf8(appointments.readAll());
    // Each on a line of its own, after "|" or, with a reminder, "!".
    for (const QString& description : std::as_const(descriptions))
        QVERIFY2(stored.contains('|' + description + '\n') ||
                     stored.contains('!' + description + '\n'),
                 qPrintable(description));
    // The one-time event at index 0, at midnight on 31 January.
    QVERIFY2(stored.contains("01/31/2024 @ 00:00"), qPrintable(stored));
    // Index 1: 29 February at 1:30, written for all four frequencies.
    QVERIFY2(stored.contains("02/29/2024 @ 01:30"), qPrintable(stored));
}

void TestIcalFile::fileOverTheLimitIsRefused()
{
    // A sparse file: 100 MB on paper, nothing on the disk.
    QFile file(path("huge.ics"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // resize extends the file to 100 MiB without writing any data.
    QVERIFY(file.resize(100 * 1024 * 1024));
    file.close();
    const IcalDocument document = ReadIcalFile(path("huge.ics"), {kBerlin, QDate(2024, 6, 1)});
    // The reader refuses the file by its size and gives the size in MB in the message.
    QVERIFY2(document.error.contains("too large (100 MB)"), qPrintable(document.error));
}

void TestIcalFile::importKilledMidwayLeavesTheStoreAsItWas()
{
    AddEvent(QDateTime(QDate(2024, 6, 12), QTime(9, 0)), kFormatThisDayOnly, "Mine", "", {}, 0);
    test::writeFile(path("web.ics"), WebCalendarFile());
    const auto before = m_fixture->dump();
    // The fixture's killedInTheMiddle runs the import command, with 3 as its other argument, and
    // must return true; afterwards the store must match the dump taken before.
    QVERIFY(m_fixture->killedInTheMiddle(
        [&] {
            QString sink;
            QTextStream out(&sink);
            // Both streams go to one throwaway string; only the store is checked.
            RunImportIcsCommand(path("web.ics"), false, out, out);
        },
        3));
    QCOMPARE(m_fixture->dump(), before);
}

void TestIcalFile::exportFailureKeepsTheOldFile()
{
    FillCalendar();
    // An old file in a subdirectory, which the failed export must not replace.
    test::writeFile(path("full/old.ics"), "old");
    // A full disk, as the file writer sees it (tst_file_write runs it on a real full disk).
    FailFileWritesForTesting(QStringLiteral("No space left on device"));
    IcalExportResult result;
    // Default options; the result receives the error.
    const bool exported = ExportIcalFile(path("full/old.ics"), {}, &result);
    // Cleared before any check, so a failing check below cannot leave writes failing for later
    // slots.
    FailFileWritesForTesting(QString());
    QVERIFY(!exported);
    QCOMPARE(result.error, QStringLiteral("No space left on device"));
    QFile old(path("full/old.ics"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The old content survives the failed export.
    QCOMPARE(old.readAll(), "old");
}

void TestIcalFile::commandsImportAndExport()
{
    FillCalendar();
    QByteArray standardOutput;
    QBuffer buffer(&standardOutput);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QTextStream out(&buffer);
    QString report;
    QTextStream err(&report);
    // "-" sends the export to out, while the count goes to err.
    QCOMPARE(RunExportIcsCommand("-", out, err), 0);
    QVERIFY(standardOutput.startsWith("BEGIN:VCALENDAR"));
    QVERIFY(report.contains("Exported 5 calendar events to standard output"));

    test::writeFile(path("web.ics"), WebCalendarFile());
    QString summary;
    QTextStream summaryOut(&summary);
    // With true as the second argument, the summary shows the every-two-weeks event skipped, so 3
    // of the 4 events go in and none is converted.
    QCOMPARE(RunImportIcsCommand(path("web.ics"), true, summaryOut, err), 0);
    QVERIFY2(summary.contains("4 events in the file: 3 to import (2 recurring, 0 converted"),
             qPrintable(summary));
    QVERIFY(summary.contains("Skipped 1: events that repeat every 2 weeks"));
}

// A test main that starts no GUI application; the moc include below supplies the meta-object code
// that Q_OBJECT in this .cpp needs.
QTEST_GUILESS_MAIN(TestIcalFile)
#include "tst_ical_file.moc"
