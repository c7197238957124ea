// Event UIDs kept beside the events, and the queue of changes a sync pushes.
#include "calendar_store.h"
#include "calendar_test_fixture.h"
#include "event_changes.h"
#include "ical_file.h"

#include <QTest>

using namespace punctora;

namespace {

// Qt numbers the weekdays from Monday, so this Sunday is day 7, which is the number the weekly UID
// in the test data uses.
const QDate kDay(2024, 6, 16); // a Sunday

// Scans the day's listing in order and returns the first entry whose format and time key both
// match.
EventEntry Listed(const QDate& date, const QString& format, const QString& timeKey)
{
    for (const EventEntry& entry : ListDayEvents(date)) {
        if (entry.frequencyFormat == format && entry.timeKey == timeKey)
            return entry;
    }
    // With no match, the entry is default-built, so its uid is empty and a QCOMPARE against a real
    // UID fails rather than crashing.
    return {};
}

// An event as an older copy stored it: no UID beside it.
void WriteLegacyEvent(const QString& dayKey, const QString& timeKey, const QString& description)
{
    // Only the description is written under the time key, with no UID beside it, so any UID this
    // event later shows must be derived from its day key and time.
    WriteSetting(kRootPath, QStringLiteral("Events\\") + dayKey + QStringLiteral("\\Events"),
                 timeKey, description);
}

QStringList QueuedUids()
{
    QStringList uids;
    for (const QueuedEventChange& change : ReadQueuedEventChanges(*SettingsStore::current()))
        uids << change.uid;
    return uids;
}

void SetAccount()
{
    WriteSetting(kRootPath, kSyncKey, QStringLiteral("Calendar URL"),
                 QStringLiteral("http://localhost/cal/"));
}

QByteArray ImportText(const QByteArray& uid, const QByteArray& summary = "Dentist")
{
    // DTSTART is 09:00 UTC, and the reader is given the UTC zone, so the event lands at 9:00 AM on
    // kDay, the slot the import test looks up.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20240601T000000Z\r\nDTSTART:20240616T090000Z\r\nSUMMARY:" + summary +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

void Import(const QByteArray& text, IcalConflict conflict)
{
    // kDay is handed to both the reader and the import options, so the plan is judged against the
    // same day.
    const IcalDocument document = ReadIcalText(text, {QStringLiteral("UTC"), kDay});
    IcalImportOptions options;
    options.conflict = conflict;
    options.today = kDay;
    ApplyIcalImport(PlanIcalImport(document, options));
}

} // namespace

class TestEventIdentity : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh fixture, so neither events nor queued changes carry over between
    // tests.
    void init() { m_fixture = std::make_unique<CalendarFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void uidLivesThroughEditAndMoveAndACopyGetsItsOwn();
    void storedEventsKeepTheUidsEarlierExportsGave_data();
    void storedEventsKeepTheUidsEarlierExportsGave();
    void importKeepsTheFilesUidOnlyWhenItIsFree();
    void changesAreQueuedInOrderOnlyWithAnAccount();
    void aChangeRolledBackLeavesNoQueueEntry();

private:
    std::unique_ptr<CalendarFixture> m_fixture;
};

void TestEventIdentity::uidLivesThroughEditAndMoveAndACopyGetsItsOwn()
{
    const QString uid =
        AddEvent(QDateTime(kDay, QTime(9, 0)), kFormatThisDayOnly, "Dentist", {}, {}, 0);
    EventEntry listed = Listed(kDay, kFormatThisDayOnly, "9:00 AM");
    QCOMPARE(listed.uid, uid);

    EventEntry edited = listed;
    edited.description = "Dentist, bring card";
    QCOMPARE(ReplaceEvent(kDay, listed, edited), ListedState::AsListed);
    listed = Listed(kDay, kFormatThisDayOnly, "9:00 AM");
    QCOMPARE(listed.uid, uid);

    const QDate next = kDay.addDays(3);
    EventEntry moved = listed;
    // The UID is cleared, yet the moved event must keep the old one, so ReplaceEvent has to take
    // it from the listed entry rather than from the new row.
    moved.uid.clear(); // the editor builds its row afresh
    moved.listedDayKey = DayKey(next, kFormatThisDayOnly);
    moved.listedDateKey = moved.listedDayKey;
    moved.timeKey = "10:30 AM";
    ReplaceEvent(kDay, listed, moved);
    QCOMPARE(Listed(next, kFormatThisDayOnly, "10:30 AM").uid, uid);
    QVERIFY(ListDayEvents(kDay).isEmpty());

    // A copy is a new event; so is one at the same minute in another store.
    const QString copy =
        AddEvent(QDateTime(kDay, QTime(9, 0)), kFormatThisDayOnly, "Dentist", {}, {}, 0);
    QVERIFY(copy != uid);
    // A second fixture while the first is alive: the same minute and text in that store must still
    // get a different UID from the copy.
    CalendarFixture other;
    QVERIFY(AddEvent(QDateTime(kDay, QTime(9, 0)), kFormatThisDayOnly, "Dentist", {}, {}, 0) !=
            copy);
}

void TestEventIdentity::storedEventsKeepTheUidsEarlierExportsGave_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("uid");
    // The expected UIDs use kDay's pieces: the full date for one-time events, weekday 7 for
    // weekly, day 16 for monthly and month-day 0616 for yearly, each with the 0900 time.
    QTest::newRow("one-time") << kFormatThisDayOnly << "once-20240616-0900@punctora";
    QTest::newRow("weekly") << kFormatWeekly << "weekly-7-0900@punctora";
    QTest::newRow("monthly") << kFormatMonthly << "monthly-16-0900@punctora";
    QTest::newRow("yearly") << kFormatYearly << "yearly-0616-0900@punctora";
}

void TestEventIdentity::storedEventsKeepTheUidsEarlierExportsGave()
{
    QFETCH(QString, format);
    QFETCH(QString, uid);
    WriteLegacyEvent(DayKey(kDay, format), "9:00 AM", "Old event");
    const QByteArray line = "UID:" + uid.toUtf8();
    // Export already carries this UID before the event is ever listed, so export and listing must
    // derive the same value.
    QVERIFY(BuildIcalText({}, nullptr).contains(line));
    const EventEntry listed = Listed(kDay, format, "9:00 AM");
    QCOMPARE(listed.uid, uid);

    // Moved to another time, it is still the event those exports named.
    EventEntry moved = listed;
    moved.timeKey = "11:00 AM";
    ReplaceEvent(kDay, listed, moved);
    QCOMPARE(Listed(kDay, format, "11:00 AM").uid, uid);
    QVERIFY(BuildIcalText({}, nullptr).contains(line));
}

void TestEventIdentity::importKeepsTheFilesUidOnlyWhenItIsFree()
{
    Import(ImportText("phone-1@example.org"), IcalConflict::KeepBoth);
    QCOMPARE(Listed(kDay, kFormatThisDayOnly, "9:00 AM").uid, "phone-1@example.org");

    // The same UID again, kept beside the stored event a minute later: it must not share it.
    Import(ImportText("phone-1@example.org", "Dentist, changed"), IcalConflict::KeepBoth);
    // Under KeepBoth the clashing import is placed one minute later, at 9:01, and must get a
    // fresh, non-empty UID.
    const QString second = Listed(kDay, kFormatThisDayOnly, "9:01 AM").uid;
    QVERIFY(!second.isEmpty());
    QVERIFY(second != "phone-1@example.org");

    // Replacing keeps the stored event's UID.
    Import(ImportText("phone-2@example.org", "Dentist, replaced"), IcalConflict::Replace);
    // Replace overwrites the 9:00 event, but its UID stays the stored one, not the file's phone-2.
    QCOMPARE(Listed(kDay, kFormatThisDayOnly, "9:00 AM").uid, "phone-1@example.org");
}

void TestEventIdentity::changesAreQueuedInOrderOnlyWithAnAccount()
{
    const QString before =
        AddEvent(QDateTime(kDay, QTime(8, 0)), kFormatThisDayOnly, "Before", {}, {}, 0);
    DeleteEvent(kDay, Listed(kDay, kFormatThisDayOnly, "8:00 AM"));
    QVERIFY(QueuedUids().isEmpty());
    // Without an account, nothing is queued and the sync key is never even created.
    QVERIFY(!m_fixture->store->keyExists(kRootPath + kSyncKey));

    SetAccount();
    WriteLegacyEvent(DayKey(kDay, kFormatWeekly), "7:00 AM", "Old");
    const QString a = AddEvent(QDateTime(kDay, QTime(9, 0)), kFormatThisDayOnly, "A", {}, {}, 0);
    const QString b = AddEvent(QDateTime(kDay, QTime(10, 0)), kFormatThisDayOnly, "B", {}, {}, 0);
    // B written over A's minute: A is gone and must be pushed as such.
    EventEntry moved = Listed(kDay, kFormatThisDayOnly, "10:00 AM");
    const EventEntry listedB = moved;
    moved.timeKey = "9:00 AM";
    ReplaceEvent(kDay, listedB, moved);
    DeleteEvent(kDay, Listed(kDay, kFormatWeekly, "7:00 AM"));
    // The two adds give a and b. Moving B onto A's minute gives b, a, b, so A is queued as gone.
    // The legacy weekly delete is queued under its derived UID.
    QCOMPARE(QueuedUids(), QStringList({a, b, b, a, b, "weekly-7-0700@punctora"}));

    // Removing the first four entries, as a finished push would, leaves b and the weekly UID. The
    // new event c is then appended behind them.
    const QList<QueuedEventChange> pushed = ReadQueuedEventChanges(*m_fixture->store).mid(0, 4);
    RemoveQueuedEventChanges(*m_fixture->store, pushed);
    const QString c = AddEvent(QDateTime(kDay, QTime(11, 0)), kFormatThisDayOnly, "C", {}, {}, 0);
    QCOMPARE(QueuedUids(), QStringList({b, "weekly-7-0700@punctora", c}));
    Q_UNUSED(before);
}

void TestEventIdentity::aChangeRolledBackLeavesNoQueueEntry()
{
    SetAccount();
    {
        // The transaction goes out of scope with no commit call, and the test expects both the
        // event and its queue entry to be undone.
        StoreTransaction outer;
        AddEvent(QDateTime(kDay, QTime(9, 0)), kFormatThisDayOnly, "Never", {}, {}, 0);
    }
    QVERIFY(ListDayEvents(kDay).isEmpty());
    QVERIFY(QueuedUids().isEmpty());
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestEventIdentity)
#include "tst_event_identity.moc"
