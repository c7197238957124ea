/*
 * Tests the public-holiday generator and the import of holiday lists into the calendar store.
 * Data-driven slots check EasterSunday against known dates, and PublicHolidays against single
 * named dates and whole-year listings per country. Another slot checks properties that must hold
 * for every country PublicHolidayCountries reports: dates inside the year, strictly ascending,
 * non-empty names, at least eight entries and a Christmas Day. Two local helpers turn a holiday
 * list into a lookup by date or into "YYYY-MM-DD name" lines for comparison. The last slot runs
 * AddHolidays inside a CalendarFixture and checks that entries the user already stored are kept.
 */
#include "calendar_store.h"
#include "calendar_test_fixture.h"
#include "holiday_store.h"
#include "public_holidays.h"

#include <QTest>

using namespace punctora;

namespace {

// Returns the name of the first holiday on that date, or an empty string when none matches, so a
// missing date fails as a mismatch against the expected name.
QString nameOn(const QList<Holiday>& holidays, const QDate& date)
{
    for (const Holiday& holiday : holidays) {
        if (holiday.date == date)
            return holiday.name;
    }
    return {};
}

// Formats each holiday as its ISO date, one space and its name, e.g. "2027-12-25 Christmas Day",
// keeping the list's order so that comparing the lines also checks ordering.
QStringList rendered(const QList<Holiday>& holidays)
{
    QStringList lines;
    for (const Holiday& holiday : holidays)
        lines << holiday.date.toString(Qt::ISODate) + u' ' + holiday.name;
    return lines;
}

} // namespace

class TestPublicHolidays : public QObject
{
    Q_OBJECT

private slots:
    void easterSunday_data();
    void easterSunday();
    void knownDates_data();
    void knownDates();
    void wholeYear_data();
    void wholeYear();
    void everyCountryListsItsYearInOrder();
    void feastsOnOneDateShareIt();
    void unknownCountryHasNone();
    void addingKeepsTheUsersHolidays();
};

void TestPublicHolidays::easterSunday_data()
{
    QTest::addColumn<QDate>("easter");
    // The years include the earliest possible Easter Sunday, 22 March (1818, 2285), and the
    // latest, 25 April (2038); 2000 is a century year that is still a leap year.
    for (const QDate& date : {QDate(2025, 4, 20), QDate(2026, 4, 5), QDate(2027, 3, 28),
                              QDate(2024, 3, 31), QDate(2019, 4, 21), QDate(2038, 4, 25),
                              QDate(2285, 3, 22), QDate(1818, 3, 22), QDate(2000, 4, 23)})
        QTest::addRow("%d", date.year()) << date;
}

void TestPublicHolidays::easterSunday()
{
    QFETCH(QDate, easter);
    // Only the year goes in; the expected date is the row's own value, and each row is tagged by
    // its year.
    QCOMPARE(EasterSunday(easter.year()), easter);
}

void TestPublicHolidays::knownDates_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name");
    // Each row is tagged like "US 2026-07-03", so a failure names the country and the date.
    auto row = [](const char* country, int y, int m, int d, const char* name) {
        QTest::addRow("%s %d-%02d-%02d", country, y, m, d)
            << QString::fromLatin1(country) << QDate(y, m, d) << QString::fromLatin1(name);
    };
    // Movable days and substitutes, from the governments' published lists.
    row("US", 2025, 1, 20, "Martin Luther King Jr. Day");
    row("US", 2025, 2, 17, "Washington's Birthday");
    row("US", 2025, 5, 26, "Memorial Day");
    row("US", 2025, 11, 27, "Thanksgiving Day");
    // 4 July 2026 is a Saturday, so the observed day is the Friday before.
    row("US", 2026, 7, 3, "Independence Day (observed)");
    row("US", 2026, 9, 7, "Labor Day");
    row("US", 2026, 11, 26, "Thanksgiving Day");
    row("US", 2026, 10, 12, "Columbus Day");
    row("GB", 2025, 4, 18, "Good Friday");
    row("GB", 2025, 4, 21, "Easter Monday");
    row("GB", 2025, 5, 5, "Early May bank holiday");
    row("GB", 2025, 8, 25, "Summer bank holiday");
    row("GB", 2026, 4, 6, "Easter Monday");
    row("GB", 2026, 5, 25, "Spring bank holiday");
    // 26 December 2026 is a Saturday, so Boxing Day's substitute falls on Monday 28 December.
    row("GB", 2026, 12, 28, "Boxing Day (substitute day)");
    row("DE", 2025, 5, 29, "Ascension Day");
    row("DE", 2025, 6, 9, "Whit Monday");
    row("DE", 2026, 4, 3, "Good Friday");
    row("DE", 2026, 10, 3, "German Unity Day");
    row("DE", 2027, 5, 6, "Ascension Day");
    row("DE", 2027, 5, 17, "Whit Monday");
    row("FR", 2025, 4, 21, "Easter Monday");
    row("FR", 2026, 5, 14, "Ascension Day");
    row("FR", 2026, 5, 25, "Whit Monday");
    row("FR", 2027, 3, 29, "Easter Monday");
    row("FR", 2027, 7, 14, "Bastille Day");
    row("CA", 2025, 5, 19, "Victoria Day");
    row("CA", 2025, 10, 13, "Thanksgiving");
    row("CA", 2026, 5, 18, "Victoria Day");
    row("CA", 2026, 10, 12, "Thanksgiving");
    row("CA", 2027, 5, 24, "Victoria Day");
    row("CA", 2027, 10, 11, "Thanksgiving");
    row("CA", 2027, 12, 28, "Boxing Day (substitute day)");
    // 1 July 2029 is a Sunday, so the substitute is Monday 2 July.
    row("CA", 2029, 7, 2, "Canada Day (substitute day)");
    row("AU", 2025, 1, 27, "Australia Day (substitute day)");
    row("AU", 2025, 6, 9, "King's Birthday");
    row("AU", 2026, 6, 8, "King's Birthday");
    row("AU", 2026, 12, 28, "Boxing Day (substitute day)");
    row("AU", 2027, 3, 29, "Easter Monday");
    row("AU", 2027, 6, 14, "King's Birthday");
    // The 2022 row expects "Queen's Birthday" while 2025–2027 expect "King's Birthday", so the
    // name must depend on the year.
    row("AU", 2022, 6, 13, "Queen's Birthday");
}

void TestPublicHolidays::knownDates()
{
    QFETCH(QString, country);
    QFETCH(QDate, date);
    QFETCH(QString, name);
    // The whole year is generated from the row's year and searched by date, so a wrong date and a
    // wrong name both fail here.
    QCOMPARE(nameOn(PublicHolidays(country, date.year()), date), name);
}

void TestPublicHolidays::wholeYear_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("expected");
    // 2027: 19 June, 4 July and 25 December fall on weekends, and so does 1 January 2028,
    // which is observed on the last day of 2027.
    QTest::newRow("US 2027") << "US" << 2027
                             << QStringList{"2027-01-01 New Year's Day",
                                            "2027-01-18 Martin Luther King Jr. Day",
                                            "2027-02-15 Washington's Birthday",
                                            "2027-05-31 Memorial Day",
                                            "2027-06-18 Juneteenth (observed)",
                                            "2027-06-19 Juneteenth",
                                            "2027-07-04 Independence Day",
                                            "2027-07-05 Independence Day (observed)",
                                            "2027-09-06 Labor Day",
                                            "2027-10-11 Columbus Day",
                                            "2027-11-11 Veterans Day",
                                            "2027-11-25 Thanksgiving Day",
                                            "2027-12-24 Christmas Day (observed)",
                                            "2027-12-25 Christmas Day",
                                            "2027-12-31 New Year's Day (observed)"};
    // Christmas on a Saturday and Boxing Day on a Sunday take the Monday and the Tuesday.
    QTest::newRow("GB 2027") << "GB" << 2027
                             << QStringList{"2027-01-01 New Year's Day",
                                            "2027-03-26 Good Friday",
                                            "2027-03-29 Easter Monday",
                                            "2027-05-03 Early May bank holiday",
                                            "2027-05-31 Spring bank holiday",
                                            "2027-08-30 Summer bank holiday",
                                            "2027-12-25 Christmas Day",
                                            "2027-12-26 Boxing Day",
                                            "2027-12-27 Christmas Day (substitute day)",
                                            "2027-12-28 Boxing Day (substitute day)"};
    // Christmas on a Sunday: Boxing Day keeps its Monday, Christmas moves to the Tuesday.
    QTest::newRow("GB 2022 late December")
        << "GB" << 2022
        << QStringList{"2022-12-25 Christmas Day", "2022-12-26 Boxing Day",
                       "2022-12-27 Christmas Day (substitute day)"};
    // Here 26 December is named "Second Day of Christmas", not "Boxing Day".
    QTest::newRow("DE 2026") << "DE" << 2026
                             << QStringList{
                                    "2026-01-01 New Year's Day",         "2026-04-03 Good Friday",
                                    "2026-04-06 Easter Monday",          "2026-05-01 Labour Day",
                                    "2026-05-14 Ascension Day",          "2026-05-25 Whit Monday",
                                    "2026-10-03 German Unity Day",       "2026-12-25 Christmas Day",
                                    "2026-12-26 Second Day of Christmas"};
}

void TestPublicHolidays::wholeYear()
{
    QFETCH(QString, country);
    QFETCH(int, year);
    QFETCH(QStringList, expected);
    QStringList got = rendered(PublicHolidays(country, year));
    // A row whose first expected line is in December is an excerpt: characters 5–6 of "YYYY-MM-DD"
    // are the month, so "2022-12-25 ..." gives "12", and every generated line from other months is
    // dropped before comparing.
    if (expected.first().mid(5, 2) == QLatin1String("12")) // a late-December excerpt
        got.erase(std::remove_if(got.begin(), got.end(),
                                 [](const QString& line) { return line.mid(5, 2) != "12"; }),
                  got.end());
    // Comparing whole lists makes the count, the order and each line all matter.
    QCOMPARE(got, expected);
}

void TestPublicHolidays::everyCountryListsItsYearInOrder()
{
    const QList<PublicHolidayCountry> countries = PublicHolidayCountries();
    QStringList codes;
    for (const PublicHolidayCountry& country : countries)
        codes << country.code;
    // These six codes must be present; any other reported countries are also checked by the loop
    // below.
    for (const char* wanted : {"US", "GB", "DE", "FR", "CA", "AU"})
        QVERIFY2(codes.contains(QLatin1String(wanted)), wanted);
    for (const PublicHolidayCountry& country : countries) {
        for (int year = 2025; year <= 2027; ++year) {
            const QList<Holiday> holidays = PublicHolidays(country.code, year);
            QVERIFY(holidays.size() >= 8);
            // startsWith also accepts a Christmas Day name with another feast joined on after it.
            QCOMPARE(nameOn(holidays, QDate(year, 12, 25)).startsWith("Christmas Day"), true);
            for (qsizetype i = 0; i < holidays.size(); ++i) {
                // Observed days must be listed under the year asked for: US 2027 ends with 31
                // December 2027, observing 1 January 2028.
                QCOMPARE(holidays[i].date.year(), year);
                QVERIFY(!holidays[i].name.isEmpty());
                // The strict comparison means no two entries share a date, so feasts that coincide
                // must be merged into one entry.
                if (i > 0)
                    QVERIFY(holidays[i - 1].date < holidays[i].date);
            }
        }
    }
}

void TestPublicHolidays::feastsOnOneDateShareIt()
{
    // Ascension fell on 1 May in 2008.
    QCOMPARE(nameOn(PublicHolidays("DE", 2008), QDate(2008, 5, 1)),
             QStringLiteral("Labour Day / Ascension Day"));
}

void TestPublicHolidays::unknownCountryHasNone()
{
    // An unrecognised or empty country code yields an empty list rather than an error.
    QVERIFY(PublicHolidays("XX", 2026).isEmpty());
    QVERIFY(PublicHolidays("", 2026).isEmpty());
}

void TestPublicHolidays::addingKeepsTheUsersHolidays()
{
    // The fixture is created before any store call and lives until the slot ends, so its dump()
    // below shows what AddHolidays wrote.
    CalendarFixture home;
    // A user entry on 25 December; the list's Christmas Day must not replace it.
    StoreHoliday(QDate(2026, 12, 25), QStringLiteral("Family dinner"));
    const QList<Holiday> holidays = {{QDate(2026, 12, 25), "Christmas Day"},
                                     {QDate(2026, 12, 26), "Boxing Day"},
                                     {QDate(2027, 1, 1), "New Year's Day"}};
    const AddedHolidays result = AddHolidays(holidays);
    // added counts dates written and kept counts dates that already held an entry: 2 + 1 = 3, the
    // size of the list.
    QCOMPARE(result.added, 2);
    QCOMPARE(result.kept, 1);
    QCOMPARE(ReadHoliday(QDate(2026, 12, 25)), QStringLiteral("Family dinner"));
    QCOMPARE(ReadHoliday(QDate(2026, 12, 26)), QStringLiteral("Boxing Day"));
    QCOMPARE(ReadHoliday(QDate(2027, 1, 1)), QStringLiteral("New Year's Day"));
    // Reads the raw stored value under the key built from kRootPath and the date, which checks
    // where the entry lands as well as what it says.
    QCOMPARE(home.dump().value(kRootPath + "Holidays\\2026\\12/26|"), QStringLiteral("Boxing Day"));

    // Adding the same list again changes nothing.
    const AddedHolidays again = AddHolidays(holidays);
    // All three dates now hold entries, so nothing is added and all three count as kept.
    QCOMPARE(again.added, 0);
    QCOMPARE(again.kept, 3);
}

// Runs the slots without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestPublicHolidays)
#include "tst_public_holidays.moc"
