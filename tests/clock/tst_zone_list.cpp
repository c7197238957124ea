// The zone list: display texts, each zone's time now in named local zones across the year,
// the order of the rows and "Last Zone".
#include "zone_list.h"
#include "zone_machine_store.h"

#include "test_home.h"

#include <QCollator>
#include <QScopeGuard>
#include <QTimeZone>

#include <ctime>

using namespace punctora;
using namespace punctora::test;

namespace {

// A machine store with whatever zones a test gives, in the order given.
class FakeZoneStore : public MachineStore
{
public:
    // Each pair is the subkey name and its Display text. Lookups match the full path,
    // kTimeZonesKey, then a backslash, then the name.
    QList<std::pair<QString, QString>> zones; // name, display text
    QString readValue(const QString& keyPath, const QString& name) const override
    {
        for (const auto& [zone, display] : zones)
            if (name == QLatin1String("Display") &&
                keyPath == kTimeZonesKey + QLatin1Char('\\') + zone)
                return display;
        return {};
    }
    QStringList subkeyNames(const QString& keyPath) const override
    {
        QStringList names;
        if (keyPath == kTimeZonesKey)
            for (const auto& zone : zones)
                names.append(zone.first);
        return names;
    }
};

// Sets the process's local zone for one test and puts the old one back.
class LocalZone
{
public:
    // tzset() makes the C library reread TZ, so local time changes at once. The destructor puts
    // the earlier value back and rereads it the same way.
    explicit LocalZone(const QByteArray& zone) : m_before(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        qputenv("TZ", m_before);
        tzset();
    }

private:
    QByteArray m_before;
};

// An unknown zone yields a default row, whose empty name then fails the comparison in zoneTimes().
ZoneRow rowOf(const QList<ZoneRow>& rows, const QString& zone)
{
    for (const ZoneRow& row : rows)
        if (row.zone == zone)
            return row;
    return {};
}

} // namespace

class TestZoneList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayOffset_data();
    void displayOffset();
    void zoneTimes_data();
    void zoneTimes();
    void windowsNamesUseTheirText();
    void noMachineStoreGivesNoRows();
    void lastZone_data();
    void lastZone();
};

// The offset is the sign, hours and minutes after "(GMT". The sign covers the minutes too: −03:30
// is −(180+30) = −210, and −00:30 is −30. A missing sign means positive. "(GMT)" alone counts as
// offset 0, and the later colon is not read. A missing prefix, non-digits or a missing ")" gives
// no offset.
void TestZoneList::displayOffset_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("hasOffset");
    QTest::newRow("-03:30") << "(GMT-03:30) Newfoundland" << -210 << true;
    QTest::newRow("+05:30") << "(GMT+05:30) Calcutta, Chennai, Mumbai, New Delhi" << 330 << true;
    QTest::newRow("+00:00") << "(GMT+00:00) Reykjavik" << 0 << true;
    QTest::newRow("-00:30") << "(GMT-00:30) Somewhere" << -30 << true;
    QTest::newRow("unsigned") << "(GMT10:00) Canberra" << 600 << true;
    QTest::newRow("colon beyond the ninth character")
        << "(GMT) Greenwich Mean Time : Dublin, Edinburgh" << 0 << true;
    QTest::newRow("no (GMT") << "Coordinated Universal Time" << 0 << false;
    QTest::newRow("hours not a number") << "(GMT+ab:00) Broken" << 0 << false;
    QTest::newRow("minutes not a number") << "(GMT+05:3x) Broken" << 0 << false;
    QTest::newRow("no closing parenthesis") << "(GMT+05:30 Broken" << 0 << false;
}

void TestZoneList::displayOffset()
{
    QFETCH(QString, display);
    QFETCH(int, minutes);
    QFETCH(bool, hasOffset);
    const std::optional<int> offset = ParseDisplayOffset(display);
    QCOMPARE(offset.has_value(), hasOffset);
    if (offset)
        QCOMPARE(*offset, minutes);
}

// Every row runs twice: once with a local zone that has daylight saving time and once with one
// that has none. The display text begins with the standard offset even when the current time uses
// another: New York shows 8:00 AM in July (UTC−4) under "(GMT-05:00)".
void TestZoneList::zoneTimes_data()
{
    QTest::addColumn<QByteArray>("localZone");
    QTest::addColumn<QDateTime>("utcNow");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("displayStart");

    const QDateTime january(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    const QDateTime july(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC);
    // The local zone's own daylight saving time must not move any other zone's time.
    for (const QByteArray& local : {QByteArray("Europe/Berlin"), QByteArray("Asia/Tokyo")}) {
        const auto row = [&](const char* season, const QDateTime& at, const char* zone,
                             const char* time, const char* display) {
            QTest::addRow("%s %s in %s", zone, season, local.constData())
                << local << at << QString::fromLatin1(zone) << QString::fromLatin1(time)
                << QString::fromLatin1(display);
        };
        row("January", january, "America/New_York", "7:00 AM", "(GMT-05:00) ");
        row("July", july, "America/New_York", "8:00 AM", "(GMT-05:00) ");
        row("January", january, "Asia/Kolkata", "5:30 PM", "(GMT+05:30) ");
        row("July", july, "Asia/Kolkata", "5:30 PM", "(GMT+05:30) ");
        // Lord Howe Island moves by half an hour: +11 in its summer, +10:30 in winter.
        row("January", january, "Australia/Lord_Howe", "11:00 PM", "(GMT+10:30) ");
        row("July", july, "Australia/Lord_Howe", "10:30 PM", "(GMT+10:30) ");
    }
}

// The store is static, so the zone database is read once for all rows. The guard detaches it even
// when a check fails.
void TestZoneList::zoneTimes()
{
    QFETCH(QByteArray, localZone);
    QFETCH(QDateTime, utcNow);
    QFETCH(QString, zone);
    QFETCH(QString, time);
    QFETCH(QString, displayStart);
    LocalZone local(localZone);
    TestHome home;
    home.now = utcNow.toLocalTime();
    static ZoneMachineStore store; // built once: it reads the whole zone database
    MachineStore::setCurrent(&store);
    const auto reset = qScopeGuard([] { MachineStore::setCurrent(nullptr); });

    const QList<ZoneRow> rows = LoadZoneList(QLocale::c());
    const ZoneRow row = rowOf(rows, zone);
    QCOMPARE(row.zone, zone);
    QCOMPARE(row.currentTime, time);
    QVERIFY2(row.location.startsWith(displayStart), qPrintable(row.location));
    QVERIFY(row.location.size() > displayStart.size()); // names a place
    // Every zone the machine knows is listed, in order.
    QCOMPARE(rows.size(), QTimeZone::availableTimeZoneIds().size());
    QCollator collator(QLocale::c());
    collator.setCaseSensitivity(Qt::CaseSensitive);
    for (qsizetype i = 1; i < rows.size(); ++i)
        QVERIFY(collator.compare(rows.at(i - 1).zone, rows.at(i).zone) <= 0);
}

// These names are not zone IDs, so the time is derived from each display offset at 12:00 UTC:
// −03:30 gives 8:30 AM, "(GMT)" gives 12:00 PM and +05:30 gives 5:30 PM. A text without an offset
// keeps its row but gets no time. Rows come back sorted by name, not in store order.
void TestZoneList::windowsNamesUseTheirText()
{
    TestHome home;
    home.now = QDateTime(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC).toLocalTime();
    FakeZoneStore store;
    store.zones = {
        {QStringLiteral("Newfoundland Standard Time"), QStringLiteral("(GMT-03:30) Newfoundland")},
        {QStringLiteral("GMT Standard Time"),
         QStringLiteral("(GMT) Greenwich Mean Time : Dublin, Edinburgh")},
        {QStringLiteral("Broken"), QStringLiteral("Coordinated Universal Time")},
        {QStringLiteral("India Standard Time"), QStringLiteral("(GMT+05:30) Mumbai")}};
    MachineStore::setCurrent(&store);
    const auto reset = qScopeGuard([] { MachineStore::setCurrent(nullptr); });
    const QList<ZoneRow> rows = LoadZoneList(QLocale::c());
    const QList<ZoneRow> expected = {
        {QStringLiteral("Broken"), QString(), QStringLiteral("Coordinated Universal Time")},
        {QStringLiteral("GMT Standard Time"), QStringLiteral("12:00 PM"),
         QStringLiteral("(GMT) Greenwich Mean Time : Dublin, Edinburgh")},
        {QStringLiteral("India Standard Time"), QStringLiteral("5:30 PM"),
         QStringLiteral("(GMT+05:30) Mumbai")},
        {QStringLiteral("Newfoundland Standard Time"), QStringLiteral("8:30 AM"),
         QStringLiteral("(GMT-03:30) Newfoundland")},
    };
    QCOMPARE(rows, expected);
}

void TestZoneList::noMachineStoreGivesNoRows()
{
    TestHome home;
    MachineStore::setCurrent(nullptr);
    // With no store set there is nothing to enumerate, so the list is empty.
    QVERIFY(LoadZoneList().isEmpty());
}

// A stored index inside the list is selected, and an absent, negative or non-numeric value falls
// back to row 0. An index equal to the row count, or any index into an empty list, selects nothing
// (−1).
void TestZoneList::lastZone_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("selected");
    QTest::newRow("absent") << "" << 12 << 0;
    QTest::newRow("tenth row") << "9" << 12 << 9;
    QTest::newRow("last row") << "11" << 12 << 11;
    QTest::newRow("beyond the end") << "12" << 12 << -1;
    QTest::newRow("empty list") << "" << 0 << -1;
    QTest::newRow("negative") << "-3" << 12 << 0;
    QTest::newRow("not a number") << "nine" << 12 << 0;
}

void TestZoneList::lastZone()
{
    QFETCH(QString, stored);
    QFETCH(int, rows);
    QFETCH(int, selected);
    TestHome home;
    WriteSetting(kRootPath, QStringLiteral("Preferences"), kLastZoneValue, stored);
    QCOMPARE(ReadLastZone(rows), selected);
}

// Only the list logic is used, so no widgets are needed.
QTEST_GUILESS_MAIN(TestZoneList)
#include "tst_zone_list.moc"
