// Task lists synced through a real Radicale server: two homes editing, ticking, moving tasks
// between lists and renaming a list; a phone's rich task ticked here; a list edited in a text
// editor between syncs and while a sync runs. One server for the whole class; each test
// empties the user's home on it first.
#include "sync_fixture.h"
#include "task_files.h"
#include "task_sync_choice.h"
#include "task_uids.h"

#include <QAuthenticator>
#include <QDir>
#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>

#include <map>

using namespace punctora;
using namespace punctora::test;

namespace {

// Copies the summary once, so the sync call passed in runs exactly one time, and fails the test
// with the summary's failure text. The do/while wrapper makes it one statement, and because
// QVERIFY2 returns on failure it only fits in functions returning void.
#define QVERIFY_SYNCED(summary)                                                                    \
    do {                                                                                           \
        const SyncSummary done_ = (summary);                                                       \
        QVERIFY2(done_.ok(), qPrintable(done_.failure));                                           \
    } while (false)

// A pair of homes (data folder and settings store each) with the account set to a calendar
// home of their own on the shared server, every list chosen to sync.
class TaskHomes
{
public:
    // Leaves the server home holding just one empty calendar, gives both homes the same account on
    // it and every list chosen, and ends with home 1 current.
    explicit TaskHomes(RadicaleServer& server) : m_server(server)
    {
        QVERIFY(m_other.isValid());
        // The second home's settings store lives in its own temporary folder, apart from the
        // TestHome that serves as home 1.
        m_otherStore = std::make_unique<SettingsStore>(m_other.filePath("settings.db"));
        // The user's home emptied of what the test before left (Radicale makes the home itself
        // at the first look at it).
        const DavReply home = request([&](CalDavClient& client, CalDavClient::Callback done) {
            // Depth 1 lists the user's home together with each collection directly under it.
            client.propfind(server.url(m_homePath), 1, {}, std::move(done));
        });
        // The response for the home itself has the home path as its href and is skipped, so only
        // the collections a test before left behind get deleted.
        for (const DavResponse& collection : ParseMultistatus(home.body).responses) {
            if (collection.href != m_homePath)
                QCOMPARE(davRequest("DELETE", collection.href, {}), 200);
        }
        // Made with an empty body; the account's calendarUrl below points at it, and serverLists
        // skips it again by its "/calendar/" ending.
        const DavReply calendar = request([&](CalDavClient& client, CalDavClient::Callback done) {
            client.mkcalendar(server.url(m_homePath + "calendar/"), {}, std::move(done));
        });
        QCOMPARE(calendar.httpStatus, 201);
        // Both homes get the same user and calendar, so they sync against one server home and can
        // see each other's changes.
        SyncAccount account;
        account.serverUrl = server.url();
        account.userName = RadicaleServer::kUser;
        account.calendarUrl = server.url(m_homePath + "calendar/");
        account.calendarName = "Calendar";
        // Each home in turn is made current so that the account, the list choice and the task
        // folder land in that home's store and directory.
        for (int which : {1, 2}) {
            use(which);
            SaveSyncAccount(account);
            WriteTaskListSyncChoice({TaskListSyncChoice::All, {}});
            QVERIFY(QDir().mkpath(TaskRootDirectory()));
        }
        use(1);
    }
    // Points the process-wide store and folder back at home 1 before the members are destroyed, so
    // the current store is never the second home's store while that store is being freed.
    ~TaskHomes()
    {
        SettingsStore::setCurrent(home.store.get());
        SetApplicationDirectory(home.home.path());
    }

    // Switches the process-wide settings store and application directory; every helper calls it
    // first because TaskRootDirectory and the sync service read whichever home is current.
    void use(int which)
    {
        SettingsStore::setCurrent(which == 1 ? home.store.get() : m_otherStore.get());
        SetApplicationDirectory(which == 1 ? home.home.path() : m_other.path());
    }

    // Builds a fresh service for each call. With no check given, any large-deletion question is
    // answered false, which manyRemovalsAskFirst shows makes the sync fail rather than delete.
    SyncSummary sync(int which, SyncService::LargeDeletionCheck check = {},
                     const std::function<void(const QString&)>& onProgress = {})
    {
        use(which);
        SyncService service(&vault);
        service.setRequestTimeout(10000);
        service.setLargeDeletionCheck(check ? check : [](int, int) { return false; });
        if (onProgress)
            QObject::connect(&service, &SyncService::progress,
                             [&](int, int, const QString& step) { onProgress(step); });
        // The spy exists before start(), so a finished signal emitted during start itself is still
        // recorded.
        QSignalSpy finished(&service, &SyncService::finished);
        if (!service.start())
            return Failed(QStringLiteral("not started"));
        // The sync counts as unanswered only when wait timed out and the spy is still empty, since
        // finished may already have arrived before wait began.
        if (!finished.wait(kNetworkWait) && finished.isEmpty())
            return Failed(QStringLiteral("no answer"));
        // First emission, first argument; the conversion relies on SyncSummary being registered in
        // initTestCase.
        return finished.first().first().value<SyncSummary>();
    }

    // Resolves against the current home, so "Work/Website" becomes the Work/Website list file
    // under that home's task root.
    QString listFile(const QString& treePath) const
    {
        return TaskRootDirectory() + u'/' + treePath + kTaskListExtension;
    }
    void writeList(int which, const QString& treePath, const QStringList& lines)
    {
        use(which);
        // Tree paths may be nested, as with "Work/Website", so the parent folders are made first.
        QVERIFY(QDir().mkpath(QFileInfo(listFile(treePath)).absolutePath()));
        WriteTextLines(listFile(treePath), lines);
    }
    QStringList readList(int which, const QString& treePath)
    {
        use(which);
        // Empty lines are dropped so that a trailing line end never counts as a task.
        QStringList lines = ReadTextLines(listFile(treePath));
        lines.removeAll(QString());
        return lines;
    }
    // Every list of a home, its lines sorted: comparable across homes.
    std::map<QString, QStringList> lists(int which)
    {
        use(which);
        std::map<QString, QStringList> found;
        QDirIterator it(TaskRootDirectory(), {"*.lst"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QStringList lines = ReadTextLines(path);
            lines.removeAll(QString());
            lines.sort();
            found[TaskListTreePath(path)] = lines;
        }
        return found;
    }

    // The task collections on the server by display name, with their resources' texts.
    std::map<QString, QList<QByteArray>> serverLists()
    {
        std::map<QString, QList<QByteArray>> found;
        // Asks only for the display name and resource type of each collection.
        const QByteArray body = "<?xml version=\"1.0\"?><d:propfind xmlns:d=\"DAV:\"><d:prop>"
                                "<d:displayname/><d:resourcetype/></d:prop></d:propfind>";
        const DavReply listing = request([&](CalDavClient& client, CalDavClient::Callback done) {
            client.propfind(m_server.url(m_homePath), 1, body, std::move(done));
        });
        for (const DavResponse& collection : ParseMultistatus(listing.body).responses) {
            const QString name = collection.text(DavKey(kDavNs, "displayname"));
            // Entries without a display name and the account's "/calendar/" collection are
            // skipped, so only task lists are left; a list such as Work/Website appears under the
            // name "Work / Website".
            if (name.isEmpty() || collection.href.endsWith("/calendar/"))
                continue;
            // A calendar-query with a bare VCALENDAR filter matches every resource in the
            // collection and returns its full calendar data.
            const QByteArray query =
                "<?xml version=\"1.0\"?><c:calendar-query xmlns:d=\"DAV:\" "
                "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop><c:calendar-data/></d:prop>"
                "<c:filter><c:comp-filter name=\"VCALENDAR\"/></c:filter></c:calendar-query>";
            const DavReply items = request([&](CalDavClient& client, CalDavClient::Callback done) {
                client.report(m_server.url(collection.href), 1, query, std::move(done));
            });
            QList<QByteArray>& texts = found[name];
            for (const DavResponse& item : ParseMultistatus(items.body).responses)
                texts << item.text(DavKey(kCalDavNs, "calendar-data")).toUtf8();
        }
        return found;
    }
    // Gives the first collection whose display name matches exactly, or an empty URL when none
    // does.
    QUrl collectionUrl(const QString& name)
    {
        const QByteArray body = "<?xml version=\"1.0\"?><d:propfind xmlns:d=\"DAV:\"><d:prop>"
                                "<d:displayname/></d:prop></d:propfind>";
        const DavReply listing = request([&](CalDavClient& client, CalDavClient::Callback done) {
            client.propfind(m_server.url(m_homePath), 1, body, std::move(done));
        });
        for (const DavResponse& collection : ParseMultistatus(listing.body).responses) {
            if (collection.text(DavKey(kDavNs, "displayname")) == name)
                return m_server.url(collection.href);
        }
        return {};
    }
    // Makes a task collection as a phone's app would.
    QUrl makeTaskCollection(const QString& name)
    {
        const QString path = m_homePath + "phone/";
        // The supported component set names only VTODO, as a task-only collection made by another
        // client would.
        const QByteArray body =
            "<?xml version=\"1.0\"?><c:mkcalendar xmlns:d=\"DAV:\" "
            "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:set><d:prop><d:displayname>" +
            name.toUtf8() +
            "</d:displayname><c:supported-calendar-component-set><c:comp name=\"VTODO\"/>"
            "</c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>";
        const DavReply made = request([&](CalDavClient& client, CalDavClient::Callback done) {
            client.mkcalendar(m_server.url(path), body, std::move(done));
        });
        // Any status other than 201 Created gives an empty URL, which the caller checks with
        // isValid.
        return made.httpStatus == 201 ? m_server.url(path) : QUrl();
    }

    DavReply request(const std::function<void(CalDavClient&, CalDavClient::Callback)>& send)
    {
        return ServerRequest(m_server, send);
    }

    // Home 1's folder and store, kept public so the tests and use(1) can reach them; the vault
    // serves the syncs of both homes.
    TestHome home;
    FakeVault vault;

private:
    // Sends a raw request with hand-built Basic credentials and returns the HTTP status, or 0 when
    // no reply finished within kNetworkWait.
    int davRequest(const QByteArray& verb, const QString& path, const QByteArray& body)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(m_server.url(path));
        request.setRawHeader(
            "Authorization",
            "Basic " +
                (QByteArray(RadicaleServer::kUser) + ':' + RadicaleServer::kPassword).toBase64());
        QNetworkReply* reply = network.sendCustomRequest(request, verb, body);
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, kNetworkWait))
            return 0;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        delete reply;
        return status;
    }

    RadicaleServer& m_server;
    QTemporaryDir m_other;
    std::unique_ptr<SettingsStore> m_otherStore;
    // Every server path these helpers build or compare starts from this home path.
    QString m_homePath = QStringLiteral("/alice/");
};

// Adds up the lines of all lists; in the first test this is 3 + 4 = 7.
int TaskCount(const std::map<QString, QStringList>& lists)
{
    int count = 0;
    for (const auto& [path, lines] : lists)
        count += int(lines.size());
    return count;
}

} // namespace

// One server is started for the whole class; each test builds its own TaskHomes, which empties the
// user's home on that server first.
class TestTaskSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_server.stop(); }

    void twoHomesConvergeAndASecondRoundChangesNothing();
    void aPhonesTaskKeepsWhatALineCannotHold();
    void aListEditedInATextEditorKeepsItsTasks();
    void bothChangedKeepsBoth();
    void manyRemovalsAskFirst();

private:
    RadicaleServer m_server;
    // True only once the server has started; m_why holds the reason shown when tests are skipped.
    bool m_up = false;
    QString m_why;
};

void TestTaskSync::initTestCase()
{
    // Needed for QSignalSpy to hold SyncSummary arguments and for value<SyncSummary>() in
    // TaskHomes::sync.
    qRegisterMetaType<SyncSummary>();
    m_why = RadicaleServer::missingReason();
    // An empty reason means what the server needs is present; only then is it started, and start
    // fills m_why on failure.
    if (m_why.isEmpty())
        m_up = m_server.start(&m_why);
}

// Skips the calling test with the stored reason when the server is not up.
#define SERVER_OR_SKIP()                                                                           \
    do {                                                                                           \
        if (!m_up)                                                                                 \
            QSKIP(qPrintable(m_why));                                                              \
    } while (false)

void TestTaskSync::twoHomesConvergeAndASecondRoundChangesNothing()
{
    SERVER_OR_SKIP();
    TaskHomes h(m_server);
    // The same lists in both homes before either synced.
    const QStringList website{"Draft the menu|6/20/24|High|0|", "Pick colours||Low|0|",
                              "Ask Ann for photos|||0|"};
    const QStringList groceries{"Milk|||0|", "Bread||2|0|", "Coffee|||0|", "Apples|||0|"};
    for (int which : {1, 2}) {
        h.writeList(which, "Work/Website", website);
        h.writeList(which, "Groceries", groceries);
    }
    // Both homes hold identical lists, so after both syncs a total of 7 rather than 14 shows that
    // home 2's first sync matched its tasks instead of adding copies.
    QVERIFY_SYNCED(h.sync(1));
    QVERIFY_SYNCED(h.sync(2));
    QCOMPARE(h.lists(2), h.lists(1));
    QCOMPARE(TaskCount(h.lists(1)), 7); // nothing doubled by the second home's first sync
    auto server = h.serverLists();
    QCOMPARE(server.size(), size_t(2));
    QCOMPARE(server["Work / Website"].size(), 3);
    QCOMPARE(server["Groceries"].size(), 4);

    // Home 1 edits, ticks, moves a task to the other list and renames a list, as the window
    // does; home 2 ticks, adds and deletes.
    h.use(1);
    // Going by the expected result below, Coffee ends up in Work/Website, while Groceries keeps
    // Milk (now ticked), Bread and Apples.
    const QString groceriesFile = h.listFile("Groceries");
    MoveTaskLines(
        h.listFile("Work/Website"), {ParseTaskLine("Coffee|||0|")}, groceriesFile,
        {ParseTaskLine("Milk|||1|"), ParseTaskLine("Bread||2|0|"), ParseTaskLine("Apples|||0|")});
    WriteTextLines(h.listFile("Work/Website"),
                   {"Draft the menu and prices|6/20/24|High|0|", "Pick colours||Low|0|",
                    "Ask Ann for photos|||0|", "Coffee|||0|"});
    // The file is renamed on disk and then followed, so the sync sees one list renamed rather than
    // one deleted and another made, which the server count further down checks.
    QVERIFY(QFile::rename(groceriesFile, h.listFile("Shopping")));
    FollowTaskListMove(groceriesFile, h.listFile("Shopping"));
    // Home 2 still has its old copy: it ticks Pick colours, adds Call the printer and drops Ask
    // Ann for photos.
    h.writeList(
        2, "Work/Website",
        {"Draft the menu|6/20/24|High|0|", "Pick colours||Low|1|", "Call the printer|||0|"});

    // Two rounds are needed: changes home 2 pushes in the first round reach home 1 only in the
    // second.
    for (int round = 0; round < 2; ++round) {
        QVERIFY_SYNCED(h.sync(1));
        QVERIFY_SYNCED(h.sync(2));
    }
    const auto one = h.lists(1);
    QCOMPARE(h.lists(2), one);
    QCOMPARE(one.count("Groceries"), size_t(0));
    // Both homes' edits are merged: Draft's new text from home 1, Pick colours' tick from home 2,
    // Coffee moved in, and Ask Ann gone because home 2 deleted it.
    QCOMPARE(one.at("Shopping"), (QStringList{"Apples|||0|", "Bread||2|0|", "Milk|||1|"}));
    QCOMPARE(one.at("Work/Website"),
             (QStringList{"Call the printer|||0|", "Coffee|||0|",
                          "Draft the menu and prices|6/20/24|High|0|", "Pick colours||Low|1|"}));
    server = h.serverLists();
    QCOMPARE(server.size(), size_t(2)); // renamed, not deleted and made again
    QCOMPARE(server["Shopping"].size(), 3);
    QCOMPARE(server["Work / Website"].size(), 4);
    QVERIFY(server["Work / Website"].join().contains("SUMMARY:Coffee"));

    // Nothing left to do on either side.
    for (int which : {1, 2}) {
        // A further sync of each home must find nothing to pull or push.
        const SyncSummary again = h.sync(which);
        QVERIFY_SYNCED(again);
        QCOMPARE(again.pulled, 0);
        QCOMPARE(again.pushed, 0);
    }
    QCOMPARE(h.lists(1), one);
}

void TestTaskSync::aPhonesTaskKeepsWhatALineCannotHold()
{
    SERVER_OR_SKIP();
    TaskHomes h(m_server);
    const QUrl collection = h.makeTaskCollection("Chores");
    QVERIFY(collection.isValid());
    // Made by another CalDAV client, python3-caldav.
    const QString python = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    if (python.isEmpty() || QProcess::execute(python, {"-c", "import caldav"}) != 0)
        QSKIP("python3-caldav is not installed (Debian package python3-caldav)");
    // The script takes the collection URL, user and password as arguments and saves one VTODO with
    // a description, categories and a weekly rule, none of which a task line can hold.
    const QString script = R"(
import sys, caldav
url, user, password = sys.argv[1:4]
client = caldav.DAVClient(url, username=user, password=password)
calendar = client.calendar(url=url)
calendar.save_todo("""BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Phone//EN
BEGIN:VTODO
UID:water-plants
DTSTAMP:20240601T000000Z
SUMMARY:Water the plants
DESCRIPTION:The ferns need less.
CATEGORIES:Home,Garden
RRULE:FREQ=WEEKLY
DUE;VALUE=DATE:20240603
PRIORITY:1
END:VTODO
END:VCALENDAR
""")
)";
    QCOMPARE(QProcess::execute(python, {"-c", script, collection.toString(), RadicaleServer::kUser,
                                        RadicaleServer::kPassword}),
             0);

    QVERIFY_SYNCED(h.sync(1));
    // The due date 20240603 shows as 6/3/24, PRIORITY 1 as "1", and the task is not done.
    QCOMPARE(h.readList(1, "Chores"), QStringList{"Water the plants|6/3/24|1|0|"});
    // Ticking flips the done field from 0 to 1, and exactly that one task is pushed.
    h.writeList(1, "Chores", {"Water the plants|6/3/24|1|1|"});
    const SyncSummary ticked = h.sync(1);
    QVERIFY_SYNCED(ticked);
    QCOMPARE(ticked.pushed, 1);

    const QList<QByteArray> texts = h.serverLists()["Chores"];
    QCOMPARE(texts.size(), 1);
    const QByteArray todo = texts.first();
    // The pushed resource must keep everything the phone stored and gain STATUS:COMPLETED with a
    // COMPLETED time.
    for (const char* kept : {"UID:water-plants", "RRULE:FREQ=WEEKLY", "CATEGORIES:Home",
                             "DESCRIPTION:The ferns need less.", "SUMMARY:Water the plants",
                             "PRIORITY:1", "STATUS:COMPLETED", "COMPLETED:"})
        QVERIFY2(todo.contains(kept), todo.constData());
    // Both categories, in one property or (as libical writes them) one each.
    QVERIFY2(todo.contains("CATEGORIES:Home,Garden") || todo.contains("CATEGORIES:Garden"),
             todo.constData());
    // Pulling the updated resource back must leave the local line still ticked.
    QVERIFY_SYNCED(h.sync(1));
    QCOMPARE(h.readList(1, "Chores"), QStringList{"Water the plants|6/3/24|1|1|"});
}

void TestTaskSync::aListEditedInATextEditorKeepsItsTasks()
{
    SERVER_OR_SKIP();
    TaskHomes h(m_server);
    h.writeList(1, "Errands", {"Post office|||0|", "Bank|||0|", "Library|7/1/24||0|"});
    QVERIFY_SYNCED(h.sync(1));
    QVERIFY_SYNCED(h.sync(2));

    // Reordered, one date changed and a task added, saved by a text editor (LF line ends).
    h.use(1);
    // Written raw with LF endings and in a new order, rather than through WriteTextLines.
    test::writeFile(h.listFile("Errands"),
                    "Library|7/2/24||0|\nPost office|||0|\nBank|||0|\nPharmacy|||0|\n");
    SyncSummary edited = h.sync(1);
    QVERIFY_SYNCED(edited);
    // Only Library's date change and the new Pharmacy count as pushed; reordering alone pushes
    // nothing.
    QCOMPARE(edited.pushed, 2); // the changed task and the new one; nothing deleted
    QCOMPARE(h.serverLists()["Errands"].size(), 4);

    // Home 2 edits its copy in an editor while its sync waits for the server: the edit is
    // read again before the list is written, and both sides' changes stay.
    bool saved = false;
    // On the first "Fetching tasks" step, home 2's file is rewritten while the sync is running;
    // use(2) inside writeList keeps home 2 current.
    const SyncSummary during = h.sync(2, {}, [&](const QString& step) {
        if (!saved && step.startsWith("Fetching tasks")) {
            saved = true;
            h.writeList(2, "Errands",
                        {"Post office, parcel|||0|", "Bank|||0|", "Library|7/1/24||0|"});
        }
    });
    QVERIFY_SYNCED(during);
    QVERIFY(saved);
    // Home 2's renamed Post office stays, while home 1's Library date and Pharmacy come in; the
    // mid-sync write still carried the old Library date, so the server's 7/2/24 wins.
    QStringList expected{"Bank|||0|", "Library|7/2/24||0|", "Pharmacy|||0|",
                         "Post office, parcel|||0|"};
    QStringList two = h.readList(2, "Errands");
    two.sort();
    QCOMPARE(two, expected);
    // Home 1 pulls the rename; four resources on the server show it replaced the old task instead
    // of adding one.
    QVERIFY_SYNCED(h.sync(1));
    QCOMPARE(h.lists(1), h.lists(2));
    QCOMPARE(h.serverLists()["Errands"].size(), 4);
}

void TestTaskSync::bothChangedKeepsBoth()
{
    SERVER_OR_SKIP();
    TaskHomes h(m_server);
    h.writeList(1, "Plans", {"Book the hotel|||0|", "Pack|||0|"});
    QVERIFY_SYNCED(h.sync(1));
    QVERIFY_SYNCED(h.sync(2));
    // Both homes change the same task in different ways, and home 2 also drops Pack.
    h.writeList(1, "Plans", {"Book the hotel by the sea|||0|", "Pack|||0|"});
    QVERIFY_SYNCED(h.sync(1));
    h.writeList(2, "Plans", {"Book the hotel in town|||0|"}); // Pack removed here
    const SyncSummary both = h.sync(2);
    QVERIFY_SYNCED(both);
    // The one task changed on both sides is the single conflict.
    QCOMPARE(both.conflicts, 1);
    QVERIFY_SYNCED(h.sync(1));
    // Both versions of the hotel task are kept as separate tasks, and Pack is gone from both
    // homes.
    QStringList expected{"Book the hotel by the sea|||0|", "Book the hotel in town|||0|"};
    QStringList one = h.readList(1, "Plans");
    one.sort();
    QCOMPARE(one, expected);
    QCOMPARE(h.lists(2), h.lists(1));
}

void TestTaskSync::manyRemovalsAskFirst()
{
    SERVER_OR_SKIP();
    TaskHomes h(m_server);
    // Twenty tasks, of which the first two are kept, so the sync must remove 18 of 20.
    QStringList many;
    for (int i = 0; i < 20; ++i)
        many << QStringLiteral("Task %1|||0|").arg(i);
    h.writeList(1, "Big", many);
    QVERIFY_SYNCED(h.sync(1));
    QVERIFY_SYNCED(h.sync(2));
    h.writeList(1, "Big", many.mid(0, 2));

    int asked = 0;
    const SyncSummary refused = h.sync(1, [&](int removals, int total) {
        ++asked;
        // Only the exact counts 18 and 20 are refused, so a check asked with other numbers lets
        // the deletion through and the server count below fails.
        return removals == 18 && total == 20 ? false : true;
    });
    QCOMPARE(asked, 1);
    // A refused sync reports failure and leaves the server at 20 while home 1's file keeps its 2
    // tasks.
    QVERIFY(!refused.ok());
    QCOMPARE(h.serverLists()["Big"].size(), 20);
    QCOMPARE(h.readList(1, "Big").size(), 2); // the user's edit stays as it is

    // Once allowed, the 18 deletions reach the server; home 2's sync then removes them locally,
    // its own check answering yes as well.
    QVERIFY_SYNCED(h.sync(1, [](int, int) { return true; }));
    QCOMPARE(h.serverLists()["Big"].size(), 2);
    QVERIFY_SYNCED(h.sync(2, [](int, int) { return true; }));
    QCOMPARE(h.readList(2, "Big").size(), 2);
}

// No widgets are made, but QTest still runs an event loop, which the network waits need.
QTEST_GUILESS_MAIN(TestTaskSync)
#include "tst_task_sync.moc"
