// The sync engine against a real Radicale server: both ways, two homes, conflicts, rich
// server events, failures midway, and the listings that must never delete.
#include "calendar_keys.h"
#include "event_changes.h"
#include "sync_fixture.h"

#include <QTcpServer>
#include <QTimer>

using namespace punctora;
using namespace punctora::test;

namespace {

// Edit and Delete pass this day to the store, so they work only on events added on it; Add uses it
// unless another date is given.
const QDate kDay(2024, 6, 16);

// On a failed sync the test message is the summary's own failure text, so the log shows why the
// sync failed and not just that ok() was false.
#define QVERIFY_SYNCED(summary) QVERIFY2((summary).ok(), qPrintable((summary).failure))

// Returns the uid that AddEvent gives back. Find, Edit and Delete look the event up by that uid
// later. The event has no extra fields and a zero last argument.
QString Add(const QTime& time, const QString& text, const QString& format = kFormatThisDayOnly,
            const QDate& date = kDay)
{
    return AddEvent(QDateTime(date, time), format, text, {}, {}, 0);
}

// Scans every stored event in a straight line. When no uid matches it returns a default
// EventEntry, and the tests read its empty timeKey as "not there".
EventEntry Find(const QString& uid)
{
    for (const EventEntry& event : ListAllEvents()) {
        if (event.uid == uid)
            return event;
    }
    return {};
}

// A QVERIFY here returns only from this helper. A missing event fails the test, but the calling
// test keeps running past this call.
void Edit(const QString& uid, const std::function<void(EventEntry&)>& change)
{
    const EventEntry listed = Find(uid);
    QVERIFY(!listed.timeKey.isEmpty());
    EventEntry edited = listed;
    change(edited);
    // The listed entry goes in unchanged as the old one, so the store can find it even when the
    // change moves timeKey to another time.
    ReplaceEvent(kDay, listed, edited);
}

// Like Edit, this fails the test but returns only from the helper when the uid is not stored.
void Delete(const QString& uid)
{
    const EventEntry listed = Find(uid);
    QVERIFY(!listed.timeKey.isEmpty());
    DeleteEvent(kDay, listed);
}

} // namespace

// Each test below builds its own SyncFixture, or a bare TestHome, so no server state or home
// carries over from one test to the next.
class TestSyncEngine : public QObject
{
    Q_OBJECT

private slots:
    // SyncService::finished carries a SyncSummary. QSignalSpy can store it, and
    // value<SyncSummary>() can read it back, only once the type is registered.
    void initTestCase() { qRegisterMetaType<SyncSummary>(); }

    void twoHomesConvergeAndASecondRoundChangesNothing();
    void aFirstSyncFetchesAllAtOnceAndMissesNoChangeMadeMeanwhile();
    void bothChangedKeepsTheServersAndACopyOfTheLocalEdit();
    void anEditBeatsADeletion_data();
    void anEditBeatsADeletion();
    void aLocalEditKeepsWhatTheServerEventHadBeyondTheStore();
    void aServerStoppedMidwayLeavesNoDuplicateAndNoLoss();
    void emptyOrFailedListingsDeleteNothing();
    void manyRemovalsAskFirst();
    void failuresSayWhy();
    void aSlowServerNeverBlocksTheEventLoop();
};

void TestSyncEngine::twoHomesConvergeAndASecondRoundChangesNothing()
{
    SyncFixture f;
    // Events made before the account existed go up too.
    f.useHome(1);
    const QString dentist = Add(QTime(9, 0), "Dentist");
    const QString swim = Add(QTime(18, 0), "Swimming", kFormatWeekly);
    // The server starts after the two Adds, so both events are queued with no account and must
    // still be pushed on the first sync.
    START_SERVER_OR_SKIP(f);
    // 201 is HTTP Created. The event exists only on the server, so home 1's first sync must pull
    // it.
    QCOMPARE(f.putOnServer("phone.ics", ServerEvent("phone-1", "20240617T100000Z", "Call Bob")),
             201);

    SyncSummary first = f.sync(1);
    QVERIFY_SYNCED(first);
    // Two pushed (the dentist and the swim) and one pulled (the phone call) add up to the three
    // events that the server then holds.
    QCOMPARE(first.pushed, 2);
    QCOMPARE(first.pulled, 1);
    QVERIFY_SYNCED(f.sync(2));
    QCOMPARE(f.events(2), f.events(1));
    QCOMPARE(f.serverCount(), 3);

    // Create, edit, move and delete on each side.
    f.useHome(1);
    Edit(dentist, [](EventEntry& e) { e.description = "Dentist, bring card"; });
    Edit(swim, [](EventEntry& e) { e.timeKey = "7:00 PM"; });
    const QString lunch = Add(QTime(12, 30), "Lunch");
    f.useHome(2);
    Delete("phone-1");
    const QString gym = Add(QTime(7, 0), "Gym", kFormatThisDayOnly, kDay.addDays(1));
    Edit(dentist, [](EventEntry& e) { e.location = "Main St"; }); // meets home 1's edit
    // The order matters. Home 1 pushes its edits first. Home 2 then pulls them, meets the dentist
    // edit, and pushes its own changes. Home 1 pulls those last, so both homes end equal.
    QVERIFY_SYNCED(f.sync(1));
    const SyncSummary second = f.sync(2);
    QVERIFY_SYNCED(second);
    QVERIFY_SYNCED(f.sync(1));
    QCOMPARE(f.events(2), f.events(1));
    f.useHome(1);
    QCOMPARE(Find(swim).timeKey, "7:00 PM"); // moved, not deleted and made again
    QVERIFY(!Find(lunch).timeKey.isEmpty());
    QVERIFY(!Find(gym).timeKey.isEmpty());
    // An empty timeKey means home 2's deletion reached home 1.
    QVERIFY(Find("phone-1").timeKey.isEmpty());

    // Nothing left to do; with sync-collection that costs one request.
    for (int which : {1, 2}) {
        const SyncSummary again = f.sync(which);
        QVERIFY_SYNCED(again);
        QCOMPARE(again.pulled, 0);
        QCOMPARE(again.pushed, 0);
        // With nothing changed, each sync must cost exactly one request and move no events either
        // way.
        QCOMPARE(again.requests, 1);
    }
    f.useHome(1);
    // After a successful round nothing is left in the queue of local changes.
    QVERIFY(ReadQueuedEventChanges(*SettingsStore::current()).isEmpty());
    QCOMPARE(ReadSyncState().outcome, SyncOutcome::Succeeded);
}

// A first sync takes the collection's token, then every event in one query. Changes made on
// the server between the two (written straight into the server's storage) are all there
// after the next sync, which costs one request again.
void TestSyncEngine::aFirstSyncFetchesAllAtOnceAndMissesNoChangeMadeMeanwhile()
{
    SyncFixture f;
    START_SERVER_OR_SKIP(f);
    for (int i = 1; i <= 3; ++i) {
        const QByteArray n = QByteArray::number(i);
        QCOMPARE(f.putOnServer("phone-" + n + ".ics",
                               ServerEvent("phone-" + n, "20240617T1" + n + "0000Z", "Call " + n)),
                 201);
    }
    // Files written here skip the server's HTTP side, so the sync engine sees them only through
    // the collection's token.
    const QString storage = f.server.collectionsFolder() + "/collection-root/alice/calendar/";
    const auto writeFile = [&storage](const QString& name, const QByteArray& text) {
        QFile file(storage + name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), text.size());
    };
    f.useHome(1);
    {
        SyncService service(&f.vault);
        service.setRequestTimeout(10000);
        QSignalSpy finished(&service, &SyncService::finished);
        bool changed = false;
        // This fires on the first progress step that starts with "Fetching", after the token has
        // been taken. One file is edited, one added and one removed on the server before the query
        // lands.
        connect(&service, &SyncService::progress, &service, [&](int, int, const QString& step) {
            if (changed || !step.startsWith("Fetching"))
                return;
            changed = true;
            writeFile("phone-2.ics",
                      ServerEvent("phone-2", "20240617T120000Z", "Call 2 moved to noon"));
            writeFile("meanwhile.ics",
                      ServerEvent("meanwhile", "20240618T090000Z", "Made meanwhile"));
            QVERIFY(QFile::remove(storage + "phone-3.ics"));
        });
        QVERIFY(service.start());
        QVERIFY(finished.wait(kNetworkWait));
        QVERIFY(changed);
        // The first signal, and its only argument, is the summary.
        const auto first = finished.first().first().value<SyncSummary>();
        QVERIFY_SYNCED(first);
        // Two requests: one takes the token and one fetches all events, as the comment above says.
        QCOMPARE(first.requests, 2);
    }
    const auto checkHome = [&] {
        QCOMPARE(Find("phone-1").description, "Call 1");
        QCOMPARE(Find("phone-2").description, "Call 2 moved to noon");
        QCOMPARE(Find("phone-2").timeKey, "12:00 PM");
        QCOMPARE(Find("meanwhile").description, "Made meanwhile");
        QVERIFY(Find("phone-3").timeKey.isEmpty());
        // Three events: phone-1, phone-2 moved to noon, and the one made meanwhile. phone-3,
        // removed on the server, must not be here.
        QCOMPARE(ListAllEvents().size(), 3);
    };
    checkHome();
    const SyncSummary again = f.sync(1);
    QVERIFY_SYNCED(again);
    QCOMPARE(again.pulled, 0);
    QCOMPARE(again.pushed, 0);
    // Only the next sync, with the token taken earlier, can see the changes made meanwhile. It
    // still costs one request and leaves the home as it was.
    QCOMPARE(again.requests, 1);
    checkHome();
}

void TestSyncEngine::bothChangedKeepsTheServersAndACopyOfTheLocalEdit()
{
    SyncFixture f;
    START_SERVER_OR_SKIP(f);
    f.useHome(1);
    const QString uid = Add(QTime(9, 0), "Review");
    QVERIFY_SYNCED(f.sync(1));
    QVERIFY_SYNCED(f.sync(2));

    f.useHome(1);
    Edit(uid, [](EventEntry& e) { e.description = "Review with Ann"; });
    QVERIFY_SYNCED(f.sync(1));
    f.useHome(2);
    Edit(uid, [](EventEntry& e) { e.description = "Review, room 4"; });
    // Home 1's edit is already on the server, so home 2's own edit of the same event is a
    // conflict.
    const SyncSummary conflict = f.sync(2);
    QVERIFY_SYNCED(conflict);
    QCOMPARE(conflict.conflicts, 1);
    // The conflict note names the local text that lost.
    QVERIFY(conflict.conflictNotes.first().contains("Review, room 4"));
    f.useHome(2);
    // The server's version takes the event's place at its time.
    QCOMPARE(Find(uid).description, "Review with Ann");
    QCOMPARE(Find(uid).timeKey, "9:00 AM");
    const QStringList day = f.events(2);
    // The local edit survives as a copy one minute later. The filter matches exactly one 9:01 AM
    // line with the losing text.
    QVERIFY(day.filter("|9:01 AM|Review, room 4|").size() == 1);

    QVERIFY_SYNCED(f.sync(1));
    QCOMPARE(f.events(1), f.events(2));
    // Once the copy is pushed and pulled, a further sync finds no conflict.
    QCOMPARE(f.sync(2).conflicts, 0);
}

void TestSyncEngine::anEditBeatsADeletion_data()
{
    QTest::addColumn<bool>("deletedFirst"); // the deletion reaches the server first
    QTest::newRow("deleted there, edited here") << true;
    QTest::newRow("edited there, deleted here") << false;
}

void TestSyncEngine::anEditBeatsADeletion()
{
    QFETCH(bool, deletedFirst);
    SyncFixture f;
    START_SERVER_OR_SKIP(f);
    f.useHome(1);
    const QString uid = Add(QTime(9, 0), "Plan");
    QVERIFY_SYNCED(f.sync(1));
    QVERIFY_SYNCED(f.sync(2));

    // Home 1 deletes when the deletion is to reach the server first. Otherwise home 2 deletes,
    // after home 1's edit has been pushed.
    const int deleter = deletedFirst ? 1 : 2;
    const int editor = deletedFirst ? 2 : 1;
    f.useHome(deleter);
    Delete(uid);
    f.useHome(editor);
    Edit(uid, [](EventEntry& e) { e.description = "Plan, revised"; });
    // The first sync of the pair reaches the server first. For deletedFirst that is the deleter.
    QVERIFY_SYNCED(f.sync(deletedFirst ? deleter : editor));
    QVERIFY_SYNCED(f.sync(deletedFirst ? editor : deleter));
    // Two more rounds carry the server's final state to both homes.
    QVERIFY_SYNCED(f.sync(1));
    QVERIFY_SYNCED(f.sync(2));
    for (int which : {1, 2}) {
        f.useHome(which);
        QCOMPARE(Find(uid).description, "Plan, revised");
    }
    // One event on the server: the edit brought it back and no duplicate was made.
    QCOMPARE(f.serverCount(), 1);
}

void TestSyncEngine::aLocalEditKeepsWhatTheServerEventHadBeyondTheStore()
{
    SyncFixture f;
    START_SERVER_OR_SKIP(f);
    // These lines hold a recurrence, an exclusion, an attendee, another app's property and a
    // location, which the local store does not carry. The pushed text must still have all of them.
    const QByteArray extra = "RRULE:FREQ=WEEKLY;COUNT=10\r\n"
                             "EXDATE:20240624T100000Z\r\n"
                             "ATTENDEE;CN=Bob:mailto:bob@example.org\r\n"
                             "X-OTHER-APP-COLOUR:teal\r\n"
                             "LOCATION:Room 1\r\n";
    QCOMPARE(
        f.putOnServer("team.ics", ServerEvent("team-1", "20240603T100000Z", "Team meeting", extra)),
        201);
    QVERIFY_SYNCED(f.sync(1));
    f.useHome(1);
    QVERIFY(!Find("team-1").timeKey.isEmpty());
    Edit("team-1", [](EventEntry& e) {
        e.description = "Team meeting (moved room)";
        // The reminder set here must reach the server as TRIGGER:-P1D, checked below.
        e.reminders[0] = "Yes";
    });
    const SyncSummary pushed = f.sync(1);
    QVERIFY_SYNCED(pushed);
    QCOMPARE(pushed.pushed, 1);

    const QByteArray text = f.serverText("team.ics");
    for (const QByteArray& kept :
         {QByteArray("COUNT=10"), QByteArray("EXDATE:20240624T100000Z"),
          QByteArray("mailto:bob@example.org"), QByteArray("X-OTHER-APP-COLOUR:teal"),
          QByteArray("LOCATION:Room 1"), QByteArray("DTSTART:20240603T100000Z"),
          QByteArray("SUMMARY:Team meeting (moved room)"), QByteArray("TRIGGER:-P1D")})
        QVERIFY2(text.contains(kept), kept.constData());
    // The merged text just pushed has to read back as unchanged. Otherwise every sync would push
    // the event again.
    QCOMPARE(f.sync(1).pushed, 0);
}

void TestSyncEngine::aServerStoppedMidwayLeavesNoDuplicateAndNoLoss()
{
    SyncFixture f;
    START_SERVER_OR_SKIP(f);
    f.useHome(1);
    // Thirty events, from 8:00 to 8:29, so the stop lands in the middle of a long push.
    for (int i = 0; i < 30; ++i)
        Add(QTime(8, i), QStringLiteral("Event %1").arg(i));
    {
        SyncService service(&f.vault);
        service.setRequestTimeout(5000);
        QSignalSpy finished(&service, &SyncService::finished);
        // The server stops once 10 of the 30 pushes are done. The rest of the sync then meets no
        // server.
        connect(&service, &SyncService::progress, &service, [&f](int done, int total) {
            if (total == 30 && done == 10)
                f.server.stop();
        });
        QVERIFY(service.start());
        QVERIFY(finished.wait(kNetworkWait));
        const auto summary = finished.first().first().value<SyncSummary>();
        QVERIFY(!summary.ok());
        // The failure names the host that stopped answering.
        QVERIFY2(summary.failure.contains("127.0.0.1"), qPrintable(summary.failure));
        QCOMPARE(ReadSyncState().outcome, SyncOutcome::Failed);
    }
    QString why;
    QVERIFY2(f.server.start(&why), qPrintable(why));
    QVERIFY_SYNCED(f.sync(1));
    // Exactly 30 after the retry: the 10 already pushed are not made twice, and the 20 left over
    // are not lost.
    QCOMPARE(f.serverCount(), 30);
    QVERIFY_SYNCED(f.sync(2));
    QCOMPARE(f.events(2), f.events(1));
    QCOMPARE(f.events(1).size(), 30);
}

void TestSyncEngine::emptyOrFailedListingsDeleteNothing()
{
    SyncFixture f;
    START_SERVER_OR_SKIP(f);
    f.useHome(1);
    for (int i = 0; i < 3; ++i)
        Add(QTime(9, i), QStringLiteral("Keep %1").arg(i));
    QVERIFY_SYNCED(f.sync(1));

    // A stopped server.
    f.server.stop();
    QVERIFY(!f.sync(1).ok());
    // A failed listing removes no local event.
    QCOMPARE(f.events(1).size(), 3);

    // A server that lost its collection and answers with an empty one.
    QString why;
    QVERIFY2(f.server.start(&why), qPrintable(why));
    // Removing the collection and making it again leaves the server with an empty calendar at the
    // same address.
    f.request([&](CalDavClient& client, CalDavClient::Callback done) {
        client.remove(f.calendarUrl, {}, std::move(done));
    });
    f.request([&](CalDavClient& client, CalDavClient::Callback done) {
        client.mkcalendar(f.calendarUrl, {}, std::move(done));
    });
    const SyncSummary empty = f.sync(1);
    QVERIFY(!empty.ok());
    // An empty listing for a calendar this home has already synced is a failure, not an order to
    // delete all three events.
    QVERIFY2(empty.failure.contains("listed no events"), qPrintable(empty.failure));
    QCOMPARE(f.events(1).size(), 3);
}

void TestSyncEngine::manyRemovalsAskFirst()
{
    SyncFixture f;
    START_SERVER_OR_SKIP(f);
    f.useHome(1);
    // With 16 events, removing 12 of them is large enough for the sync to ask first.
    for (int i = 0; i < 16; ++i)
        Add(QTime(9, i), QStringLiteral("Event %1").arg(i));
    QVERIFY_SYNCED(f.sync(1));
    QVERIFY_SYNCED(f.sync(2));
    f.useHome(2);
    // Home 2 deletes the first 12 listed and pushes the deletions, so home 1's next sync would
    // remove 12 of its 16.
    for (const EventEntry& event : ListAllEvents().mid(0, 12))
        Delete(event.uid);
    QVERIFY_SYNCED(f.sync(2));

    QList<std::pair<int, int>> asked;
    // The callback gets the number of removals and of local events. Returning false refuses the
    // whole sync.
    const SyncSummary refused = f.sync(1, [&asked](int removals, int localEvents) {
        asked.append({removals, localEvents});
        return false;
    });
    // The question is asked once, as 12 removals out of 16 local events.
    QCOMPARE(asked, (QList<std::pair<int, int>>{{12, 16}}));
    QVERIFY(!refused.ok());
    // A refusal leaves all 16 events in place.
    QCOMPARE(f.events(1).size(), 16);
    QVERIFY_SYNCED(f.sync(1, [](int, int) { return true; }));
    // Once allowed, 16 minus 12 leaves 4.
    QCOMPARE(f.events(1).size(), 4);
}

void TestSyncEngine::failuresSayWhy()
{
    SyncFixture f;
    START_SERVER_OR_SKIP(f);
    // The sync goes out with a wrong password.
    f.vault.password = "wrong";
    const SyncSummary refused = f.sync(1);
    QCOMPARE(refused.failure, "The server refused the user name or password.");
    f.useHome(1);
    // The same text is kept in the stored sync state for home 1.
    QCOMPARE(ReadSyncState().failure, refused.failure);
}

void TestSyncEngine::aSlowServerNeverBlocksTheEventLoop()
{
    // This test needs no sync server, only a home to keep the account in.
    TestHome home;
    QTcpServer silent; // takes the connection and never answers
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/cal/").arg(silent.serverPort()));
    SyncAccount account;
    account.serverUrl = url;
    account.userName = "alice";
    account.calendarUrl = url;
    SaveSyncAccount(account);
    FakeVault vault;
    SyncService service(&vault);
    // The request timeout of 1.5 s is what ends the wait, with a "did not answer" failure.
    service.setRequestTimeout(1500);
    QSignalSpy finished(&service, &SyncService::finished);
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, &tick, [&ticks] { ++ticks; });
    // The timer ticks every 50 ms. At least 5 ticks means the event loop kept running while the
    // request hung.
    tick.start(50);
    QVERIFY(service.start());
    // start() returns while the request is still pending, so the sync runs without blocking the
    // caller.
    QVERIFY(service.isRunning());
    QVERIFY(finished.wait(kNetworkWait));
    QVERIFY(ticks >= 5);
    QVERIFY2(finished.first().first().value<SyncSummary>().failure.contains("did not answer"),
             qPrintable(finished.first().first().value<SyncSummary>().failure));
}

// The test needs no widgets, so a core application runs it.
QTEST_GUILESS_MAIN(TestSyncEngine)
#include "tst_sync_engine.moc"
