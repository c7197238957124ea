/*
 * Tests SettingsStore, a case-insensitive tree of keys and named values kept in an SQLite file,
 * along with ReadSetting, WriteSetting, DeleteKeyIfEmpty, the transaction and read-transaction
 * groups, watches and the recovery of damaged files. init gives each test a fresh temporary folder
 * with its own settings.db as the current store and clears the clock source. cleanup clears the
 * current and machine stores and the clock, then frees the store before its folder. Cases that
 * need another process fork through RunInChild, and a child reports only through its exit code.
 * Disk limits come from SmallDisk mounts, file modes or RLIMIT_FSIZE, and read failures come from
 * the store's testing seams.
 */
#include "clock.h"
#include "settings_store.h"
#include "small_disk.h"
#include "store_changes.h"
#include "store_watch.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

using namespace punctora;

namespace {

// Runs body in a forked child and returns the raw wait status. The child never returns to the
// test runner: it leaves with body's result (99 for an escaping exception).
int RunInChild(const std::function<int()>& body)
{
    // Flushing stdio before fork keeps buffered output from being written twice, once by each
    // process.
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Stays 99 when body throws, because the catch below swallows every exception.
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        // _exit skips atexit handlers and static destructors, so the child neither tears down the
        // test runner's state nor flushes copied buffers.
        _exit(code);
    }
    int status = 0;
    // Blocks until the child ends. The raw status must still go through ExitCode before it is
    // compared.
    waitpid(pid, &status, 0);
    return status;
}

int ExitCode(int status)
{
    // A normal exit gives its code, and a death by signal gives the negated signal number, so a
    // SIGKILL compares equal to -SIGKILL.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate makes shorter contents replace longer ones entirely.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A machine store stub that answers only the Display value of \Zones\UTC. Every other read is
// empty, and no key has subkeys.
class FixedMachineStore : public MachineStore
{
public:
    QString readValue(const QString& keyPath, const QString& name) const override
    {
        return keyPath == QLatin1String("\\Zones\\UTC") && name == QLatin1String("Display")
                   ? QStringLiteral("(GMT+00:00) UTC")
                   : QString();
    }
    QStringList subkeyNames(const QString&) const override { return {}; }
};

// writeAlarms puts its values under the Daily subkey of this key.
const QString kAlarms = kRootPath + QStringLiteral("Alarms");

// One primitive read of a key, for tables of cases.
using StoreRead = void (*)(const SettingsStore& store, const QString& keyPath);
// Each wrapper drops the result of its read; the table test only checks whether the read was
// flagged as failed.
void ReadKeyExists(const SettingsStore& store, const QString& key)
{
    store.keyExists(key);
}
void ReadOneValue(const SettingsStore& store, const QString& key)
{
    store.readValue(key, QStringLiteral("x"));
}
void ReadValueNames(const SettingsStore& store, const QString& key)
{
    store.valueNames(key);
}
void ReadValues(const SettingsStore& store, const QString& key)
{
    store.values(key);
}
void ReadSubkeyNames(const SettingsStore& store, const QString& key)
{
    store.subkeyNames(key);
}
void ReadSubtree(const SettingsStore& store, const QString& key)
{
    store.subtreeValues(key);
}
void ReadKeyIsEmpty(const SettingsStore& store, const QString& key)
{
    store.keyIsEmpty(key);
}

} // namespace

// Lets the function pointer type be used as a QTest data column.
Q_DECLARE_METATYPE(StoreRead)

class Tst_settings_store : public QObject
{
    Q_OBJECT

private:
    // Freed after m_store in cleanup, so the database file is closed before its folder is removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Also made current in init. Tests reset it to close the file before changing, damaging or
    // reopening it.
    std::unique_ptr<SettingsStore> m_store;
    QString m_path;

    SettingsStore& store() { return *m_store; }
    // The alarm store as a group rewrite would leave it: count values named by the time.
    void writeAlarms(SettingsStore& target, int count, const QString& text)
    {
        // Value names run 0:00, 1:00 and so on, so a count of 5 gives 0:00 through 4:00, the names
        // other tests read back.
        for (int i = 0; i < count; ++i)
            target.writeValue(kAlarms + QStringLiteral("\\Daily"), QStringLiteral("%1:00").arg(i),
                              text);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("settings.db"));
        m_store = std::make_unique<SettingsStore>(m_path);
        // ReadSetting, WriteSetting, DeleteKeyIfEmpty, and groups made without a store all work on
        // this current store.
        SettingsStore::setCurrent(m_store.get());
        // Clears any fixed time left by a test that set one.
        Clock::setSource({});
    }
    void cleanup()
    {
        SettingsStore::setCurrent(nullptr);
        MachineStore::setCurrent(nullptr);
        Clock::setSource({});
        // The store is freed before its folder, so the database is closed before the files are
        // removed.
        m_store.reset();
        m_dir.reset();
    }

    // --- the model ---

    void namesFindTheSameValue_data()
    {
        QTest::addColumn<QString>("writeKey");
        QTest::addColumn<QString>("writeName");
        QTest::addColumn<QString>("readKey");
        QTest::addColumn<QString>("readName");
        // Each row pairs a written key and name with another spelling that must find the same
        // value.
        QTest::newRow("key case") << "Preferences"
                                  << "Open Calendar"
                                  << "PREFERENCES"
                                  << "Open Calendar";
        QTest::newRow("value case") << "Preferences"
                                    << "Open Calendar"
                                    << "Preferences"
                                    << "open CALENDAR";
        // Full case folding: ASCII-only comparison would miss these.
        QTest::newRow("umlaut") << QStringLiteral("Ärger") << QStringLiteral("Öl")
                                << QStringLiteral("äRGER") << QStringLiteral("öL");
        // Case folding maps the final sigma to the ordinary sigma, so ΟΔΟΣ and οδος name the same
        // key.
        QTest::newRow("final sigma")
            << QStringLiteral("ΟΔΟΣ") << "x" << QStringLiteral("οδος") << "X";
        // Slashes and blanks belong to names; only backslashes separate keys.
        QTest::newRow("slash and blanks") << "Events\\7/27/99\\Events"
                                          << "2:30 PM"
                                          << "events\\7/27/99\\EVENTS"
                                          << "2:30 pm";
        // An empty name is the key's default value and is found like any other name.
        QTest::newRow("default value") << "Holidays\\2024\\12/25"
                                       << ""
                                       << "Holidays\\2024\\12/25"
                                       << "";
        // Leading, trailing and doubled backslashes are dropped, so empty path parts never form
        // keys.
        QTest::newRow("stray separators") << "\\Alarm Window\\"
                                          << "Left"
                                          << "Alarm Window"
                                          << "Left";
        QTest::newRow("doubled separator") << "Events\\\\12/25"
                                           << "CalColor"
                                           << "Events\\12/25"
                                           << "CalColor";
    }
    void namesFindTheSameValue()
    {
        QFETCH(QString, writeKey);
        QFETCH(QString, writeName);
        QFETCH(QString, readKey);
        QFETCH(QString, readName);
        QVERIFY(WriteSetting(kRootPath, writeKey, writeName, QStringLiteral("stored")));
        QCOMPARE(ReadSetting(kRootPath, readKey, readName), QStringLiteral("stored"));
        // A different name in the same key is another value.
        QCOMPARE(ReadSetting(kRootPath, readKey, readName + u'2'), QString());
    }

    void namesKeepTheCaseFirstWritten()
    {
        const QString key = kRootPath + QStringLiteral("Events Window");
        store().writeValue(key, QStringLiteral("Max"), QStringLiteral("No"));
        // The second write matches the first key and name in another case. It updates the value
        // and renames neither the key nor the value.
        store().writeValue(key.toUpper(), QStringLiteral("MAX"), QStringLiteral("Yes"));
        QCOMPARE(store().valueNames(key), QStringList{QStringLiteral("Max")});
        QCOMPARE(store().readValue(key, QStringLiteral("max")), QStringLiteral("Yes"));
        // The key keeps the spelling of its first write.
        QCOMPARE(store().subkeyNames(kRootPath), QStringList{QStringLiteral("Events Window")});
    }

    void slashIsPartOfTheName()
    {
        store().writeValue(kRootPath + QStringLiteral("Holidays\\2024\\12/25"), QString(),
                           QStringLiteral("Christmas"));
        QCOMPARE(store().subkeyNames(kRootPath + QStringLiteral("Holidays\\2024")),
                 QStringList{QStringLiteral("12/25")});
        // 12/25 is one key, not a key 12 with a subkey 25.
        QVERIFY(!store().keyExists(kRootPath + QStringLiteral("Holidays\\2024\\12")));
    }

    void writingEmptyDeletes()
    {
        const QString key = QStringLiteral("Preferences");
        WriteSetting(kRootPath, key, QStringLiteral("Last Zone"), QStringLiteral("7"));
        // An empty text deletes the value, whatever case its name is spelled in.
        QVERIFY(WriteSetting(kRootPath, key, QStringLiteral("LAST ZONE"), QString()));
        QCOMPARE(ReadSetting(kRootPath, key, QStringLiteral("Last Zone")), QString());
        QVERIFY(store().valueNames(kRootPath + key).isEmpty());

        // Deleting what is not there does nothing, and leaves no key behind.
        QVERIFY(WriteSetting(kRootPath, QStringLiteral("Print Events"),
                             QStringLiteral("Option Index"), QString()));
        // Deleting a value that was never there must not create its key as a side effect.
        QVERIFY(!store().keyExists(kRootPath + QStringLiteral("Print Events")));
    }

    void writingCreatesEveryParent()
    {
        WriteSetting(kRootPath, QStringLiteral("Events\\12/25\\Reminders\\Day Before"),
                     QStringLiteral("9:00 AM"), QStringLiteral("Yes"));
        // One write makes every ancestor of its key, from the top level down.
        QCOMPARE(store().subkeyNames(QStringLiteral("\\Software")),
                 QStringList{QStringLiteral("Vantrel")});
        QCOMPARE(store().subkeyNames(kRootPath + QStringLiteral("Events\\12/25")),
                 QStringList{QStringLiteral("Reminders")});
        // Reminders holds only a subkey, and a key with a subkey is not empty.
        QVERIFY(store().keyIsEmpty(kRootPath + QStringLiteral("Events\\12/25\\Reminders")) ==
                false);
        // createKey also makes the parents but no values. A key with neither values nor subkeys
        // counts as empty.
        store().createKey(kRootPath + QStringLiteral("Alarms\\Daily"));
        QVERIFY(store().keyExists(kRootPath + QStringLiteral("Alarms")));
        QVERIFY(store().keyIsEmpty(kRootPath + QStringLiteral("Alarms\\Daily")));
    }

    void enumerationKeepsWriteOrder()
    {
        const QString key = kRootPath + QStringLiteral("Alarms\\Daily");
        for (const char* name : {"9:00 AM", "10:00 AM", "8:00 AM"})
            store().writeValue(key, QString::fromLatin1(name), QStringLiteral("x|a.wav"));
        // Rewriting 10:00 AM keeps its place: the order is that of the first write, not the last.
        store().writeValue(key, QStringLiteral("10:00 AM"), QStringLiteral("y|b.wav"));
        QCOMPARE(store().valueNames(key),
                 (QStringList{QStringLiteral("9:00 AM"), QStringLiteral("10:00 AM"),
                              QStringLiteral("8:00 AM")}));
        for (const char* sub : {"7/4/24", "1/1/24", "12/25/24"})
            store().createKey(kAlarms + u'\\' + QString::fromLatin1(sub));
        // Daily was made by the value writes above, so it comes first. The dates follow in
        // creation order, not sorted.
        QCOMPARE(store().subkeyNames(kAlarms),
                 (QStringList{QStringLiteral("Daily"), QStringLiteral("7/4/24"),
                              QStringLiteral("1/1/24"), QStringLiteral("12/25/24")}));
        // A missing key lists no values and no subkeys, and listing it does not fail.
        QVERIFY(store().valueNames(kRootPath + QStringLiteral("Nowhere")).isEmpty());
        QVERIFY(store().subkeyNames(kRootPath + QStringLiteral("Nowhere")).isEmpty());
    }

    // The bulk writer numbers a key's values itself: its values must follow those already
    // stored, also after it forgot the key (it remembers only so many), and mean what
    // writeValue() means.
    void bulkWriterKeepsWriteOrderAndMeaning()
    {
        const QString day = kRootPath + QStringLiteral("Events\\6/3/24\\Events");
        const QString fresh = kRootPath + QStringLiteral("Events\\7/4/24");
        store().writeValue(day, QStringLiteral("9:00 AM"), QStringLiteral("Walk"));
        store().writeValue(day, QStringLiteral("8:00 AM"), QStringLiteral("Swim"));
        // The fresh key is looked up while still missing, before the bulk writer creates it
        // through another spelling.
        QCOMPARE(store().readValue(fresh, QStringLiteral("CalIndex")), QString()); // read absent
        {
            // The group's commit makes all of the writer's writes visible at once.
            StoreTransaction group;
            SettingsStore::BulkWriter writer(&store());
            writer.write(day, QStringLiteral("7:00 AM"), QStringLiteral("Run"));
            // Another spelling of the same key and name updates 9:00 AM in place.
            writer.write(day.toUpper(), QStringLiteral("9:00 am"), QStringLiteral("Walk twice"));
            // An empty text deletes 8:00 AM, just as writeValue would.
            writer.write(day, QStringLiteral("8:00 AM"), QString());
            // Stray separators around fresh must still reach the key that the read above found
            // missing.
            writer.write(u'\\' + fresh + u'\\', QStringLiteral("CalIndex"), QStringLiteral("3"));
            // Enough other keys for the writer to forget the day's.
            for (int i = 0; i < 5000; ++i)
                writer.write(kRootPath + QStringLiteral("Bulk\\%1").arg(i), QStringLiteral("v"),
                             QStringLiteral("x"));
            // After 5000 other keys, the writer no longer remembers day's place, yet 6:00 AM must
            // still come after 7:00 AM.
            writer.write(day, QStringLiteral("6:00 AM"), QStringLiteral("Rest"));
            group.commit();
        }
        // 9:00 AM keeps its first place with its new text and 8:00 AM is gone; Run and Rest follow
        // in write order.
        QCOMPARE(store().values(day), (QList<std::pair<QString, QString>>{
                                          {QStringLiteral("9:00 AM"), QStringLiteral("Walk twice")},
                                          {QStringLiteral("7:00 AM"), QStringLiteral("Run")},
                                          {QStringLiteral("6:00 AM"), QStringLiteral("Rest")}}));
        QCOMPARE(store().readValue(fresh, QStringLiteral("CalIndex")), QStringLiteral("3"));
        QCOMPARE(store().subkeyNames(kRootPath + QStringLiteral("Events")),
                 (QStringList{QStringLiteral("6/3/24"), QStringLiteral("7/4/24")}));
        // Each of the 5000 loop keys became its own subkey of Bulk.
        QCOMPARE(store().subkeyNames(kRootPath + QStringLiteral("Bulk")).size(), 5000);
    }

    // A file made before the index on the values' order gets it when opened, and keeps the
    // order of what it held.
    void fileWithoutTheOrderIndexGetsIt()
    {
        const QString key = kRootPath + QStringLiteral("Sync\\Items");
        store().writeValue(key, QStringLiteral("b"), QStringLiteral("1"));
        store().writeValue(key, QStringLiteral("a"), QStringLiteral("2"));
        SettingsStore::setCurrent(nullptr);
        // The store is closed, so the file can be changed directly through SQLite.
        m_store.reset();
        // Counts the sqlite_master entries named vals_order; the count stays -1 when the file
        // cannot be opened.
        const auto indexCount = [this] {
            sqlite3* db = nullptr;
            int count = -1;
            if (sqlite3_open(QFile::encodeName(m_path).constData(), &db) == SQLITE_OK) {
                sqlite3_exec(
                    db, "SELECT count(*) FROM sqlite_master WHERE name = 'vals_order'",
                    [](void* out, int, char** values, char**) {
                        *static_cast<int*>(out) = std::atoi(values[0]);
                        return 0;
                    },
                    &count, nullptr);
            }
            sqlite3_close(db);
            return count;
        };
        QCOMPARE(indexCount(), 1);
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(m_path).constData(), &db), SQLITE_OK);
        // Dropping the index gives a file without it, with values b then a already stored.
        QCOMPARE(sqlite3_exec(db, "DROP INDEX vals_order", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        QCOMPARE(indexCount(), 0);

        // Opening the file must create the index again.
        m_store = std::make_unique<SettingsStore>(m_path);
        QCOMPARE(indexCount(), 1);
        store().writeValue(key, QStringLiteral("c"), QStringLiteral("3"));
        store().writeValue(key, QStringLiteral("b"), QStringLiteral("4"));
        // b was written before, so it keeps its first place with the new text; the new name c goes
        // last.
        QCOMPARE(store().valueNames(key),
                 (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
    }

    void valuesListsNamesWithDataInWriteOrder()
    {
        const QString key = kRootPath + QStringLiteral("Events\\3/15/99\\Events");
        store().writeValue(key, QStringLiteral("9:30 AM"), QStringLiteral("Dentist"));
        store().writeValue(key, QStringLiteral("8:00 AM"), QStringLiteral("Run"));
        store().writeValue(key, QStringLiteral("9:30 am"), QStringLiteral("Dentist, later"));
        // A value of a subkey must not appear among the key's own values.
        store().writeValue(key + QStringLiteral("\\Sub"), QStringLiteral("x"), QStringLiteral("1"));
        using Values = QList<std::pair<QString, QString>>;
        const Values expected = {{QStringLiteral("9:30 AM"), QStringLiteral("Dentist, later")},
                                 {QStringLiteral("8:00 AM"), QStringLiteral("Run")}};
        // The lower-case spelling finds the key, and names come back as first written: 9:30 AM,
        // not 9:30 am.
        QCOMPARE(store().values(key.toLower()), expected);
        QCOMPARE(store().valueNames(key), (QStringList{expected[0].first, expected[1].first}));
        QCOMPARE(store().values(kRootPath + QStringLiteral("Nowhere")), Values());
        store().deleteValue(key, QStringLiteral("9:30 AM"));
        // Deleting the first value leaves the rest in their order.
        QCOMPARE(store().values(key), Values{expected[1]});
    }

    // Whole subtrees: keys in folded path order (a key before its subkeys), values in write
    // order, paths and names as first written; siblings that sort right next to the subtree
    // never leak in.
    void subtreeValuesListsOneSubtree_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expected");
        const QString events = kRootPath + QStringLiteral("Events");
        // Result paths are relative to the asked key, with the case of their first write:
        // Locations stays Locations though Park was written under LOCATIONS.
        const QStringList day = {
            QStringLiteral("Events|9:30 AM=Dentist"), QStringLiteral("Events|8:00 AM=Run"),
            QStringLiteral("Locations|9:30 am=Office"), QStringLiteral("Locations|8:00 AM=Park"),
            QStringLiteral("Reminders\\Day Before|9:30 AM=Yes")};
        QTest::newRow("day key") << events + QStringLiteral("\\1/1") << day;
        QTest::newRow("another spelling")
            << QStringLiteral("\\") + events.toUpper() + QStringLiteral("\\1/1\\") << day;
        QTest::newRow("a level down") << events + QStringLiteral("\\1/1\\reminders")
                                      << QStringList{QStringLiteral("Day Before|9:30 AM=Yes")};
        // 1/10, 1/1 x, 1/1[a and 1/1]a start with 1/1 but are siblings of it. The bytes space, 0,
        // [ and ] sort just before or after the backslash, so a plain prefix or range match on 1/1
        // would take them in.
        QTest::newRow("a digit more") << events + QStringLiteral("\\1/10")
                                      << QStringList{QStringLiteral("Events|7:00 AM=Tenth")};
        QTest::newRow("blank in the name") << events + QStringLiteral("\\1/1 x")
                                           << QStringList{QStringLiteral("Events|6:00 AM=Blank")};
        // The asked key's own values are never listed, only those of keys below it; this key has
        // none below.
        QTest::newRow("own values left out")
            << events + QStringLiteral("\\1/1\\Events") << QStringList();
        QTest::newRow("absent key") << events + QStringLiteral("\\2/2") << QStringList();
        // Keys follow in byte order of their folded paths: the space, 0 and [ come before the
        // backslash, and ] and x come after it. Inside each key, values keep their write order;
        // 1/1's own CalIndex is listed here because the asked key is Events.
        const QStringList all = {QStringLiteral("1/1|CalIndex=3"),
                                 QStringLiteral("1/1 x\\Events|6:00 AM=Blank"),
                                 QStringLiteral("1/10\\Events|7:00 AM=Tenth"),
                                 QStringLiteral("1/1[a|CalColor=1"),
                                 QStringLiteral("1/1\\Events|9:30 AM=Dentist"),
                                 QStringLiteral("1/1\\Events|8:00 AM=Run"),
                                 QStringLiteral("1/1\\Locations|9:30 am=Office"),
                                 QStringLiteral("1/1\\Locations|8:00 AM=Park"),
                                 QStringLiteral("1/1\\Reminders\\Day Before|9:30 AM=Yes"),
                                 QStringLiteral("1/1]a|CalColor=2"),
                                 QStringLiteral("1/1x\\Events|5:00 AM=Next")};
        QTest::newRow("whole tree") << events << all;
        QStringList fromRoot = {QStringLiteral("Software\\Vantrel\\Punctora\\Events1|x=y")};
        for (const QString& line : all)
            fromRoot.append(QStringLiteral("Software\\Vantrel\\Punctora\\Events\\") + line);
        QTest::newRow("root") << QStringLiteral("\\") << fromRoot;
    }
    void subtreeValuesListsOneSubtree()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, expected);
        const QString events = kRootPath + QStringLiteral("Events\\");
        const auto write = [&](const QString& path, const char* name, const char* data) {
            store().writeValue(events + path, QLatin1String(name), QLatin1String(data));
        };
        // Keys are written in an order unlike the expected one, so the listed order can only come
        // from sorting paths.
        write(QStringLiteral("1/1x\\Events"), "5:00 AM", "Next");
        write(QStringLiteral("1/1\\Events"), "9:30 AM", "Dentist");
        write(QStringLiteral("1/1\\Events"), "8:00 AM", "Run");
        write(QStringLiteral("1/1\\Reminders\\Day Before"), "9:30 AM", "Yes");
        write(QStringLiteral("1/1\\Locations"), "9:30 am", "Office");
        write(QStringLiteral("1/1\\LOCATIONS"), "8:00 AM", "Park");
        write(QStringLiteral("1/1"), "CalIndex", "3");
        write(QStringLiteral("1/10\\Events"), "7:00 AM", "Tenth");
        write(QStringLiteral("1/1 x\\Events"), "6:00 AM", "Blank");
        write(QStringLiteral("1/1[a"), "CalColor", "1");
        write(QStringLiteral("1/1]a"), "CalColor", "2");
        // A key with no values adds nothing to any listing.
        store().createKey(events + QStringLiteral("1/1\\Icons"));
        // Events1 sorts right beside Events and must never appear in the Events rows.
        store().writeValue(kRootPath + QStringLiteral("Events1"), QStringLiteral("x"),
                           QStringLiteral("y"));

        QStringList listed;
        for (const SubtreeValue& value : store().subtreeValues(key))
            listed.append(value.keyPath + u'|' + value.name + u'=' + value.data);
        QCOMPARE(listed, expected);
    }

    // Another copy of the program may delete a key this one has read and make another in its
    // place (which then gets the old key's id): nothing read afterwards may be stale.
    void changesOfAnotherCopyAreSeen_data()
    {
        QTest::addColumn<bool>("otherProcess");
        QTest::newRow("another connection") << false;
        QTest::newRow("another process") << true;
    }
    void changesOfAnotherCopyAreSeen()
    {
        QFETCH(bool, otherProcess);
        const QString gone = kRootPath + QStringLiteral("Events\\1/1/24");
        const QString made = kRootPath + QStringLiteral("Events\\1/2/24");
        const QString later = kRootPath + QStringLiteral("Alarms\\Daily");
        store().writeValue(gone, QStringLiteral("CalColor"), QStringLiteral("255"));
        // Every reader learns the keys as they are now, the missing one too.
        QCOMPARE(store().readValue(gone, QStringLiteral("CalColor")), QStringLiteral("255"));
        QCOMPARE(store().values(gone).size(), 1);
        QVERIFY(store().keyExists(gone));
        QVERIFY(!store().keyExists(made));
        QCOMPARE(store().readValue(made, QStringLiteral("CalColor")), QString());
        QCOMPARE(store().readValue(later, QStringLiteral("9:00")), QString());
        QVERIFY(store().keyIsEmpty(later));

        // gone is deleted and made is created in one group, so made can take over the id that gone
        // freed. later is then written in its own commit.
        const auto change = [&](SettingsStore& other) {
            StoreTransaction group(&other);
            other.deleteKey(gone);
            other.writeValue(made, QStringLiteral("CalColor"), QStringLiteral("65280"));
            other.writeValue(made + QStringLiteral("\\Events"), QStringLiteral("9:00 AM"),
                             QStringLiteral("New"));
            group.commit();
            other.writeValue(later, QStringLiteral("9:00"), QStringLiteral("x|a.wav"));
        };
        if (otherProcess) {
            const QString path = m_path;
            // The child opens its own store on the same file and reports success only through exit
            // code 0.
            QCOMPARE(ExitCode(RunInChild([&, path] {
                         SettingsStore child(path);
                         change(child);
                         return 0;
                     })),
                     0);
        } else {
            SettingsStore other(m_path);
            change(other);
        }

        // Every read must see the file as it is now, not what this store learned about these keys
        // before the change.
        QCOMPARE(store().readValue(gone, QStringLiteral("CalColor")), QString());
        QVERIFY(store().values(gone).isEmpty());
        QVERIFY(!store().keyExists(gone));
        QCOMPARE(store().readValue(made, QStringLiteral("CalColor")), QStringLiteral("65280"));
        QCOMPARE(store().subkeyNames(made), QStringList{QStringLiteral("Events")});
        QCOMPARE(store().readValue(later, QStringLiteral("9:00")), QStringLiteral("x|a.wav"));
        QVERIFY(!store().keyIsEmpty(later));
        // This copy's own writes go on into the right keys.
        store().writeValue(made, QStringLiteral("CalIndex"), QStringLiteral("3"));
        SettingsStore check(m_path);
        // CalColor from the other copy and CalIndex from this one make two values, read through a
        // fresh connection.
        QCOMPARE(check.values(made).size(), 2);
        QVERIFY(!check.keyExists(gone));
    }

    // Windows follow the commits of other processes: the store tells them from its own.
    void othersCommittedCountsOtherConnectionsOnly()
    {
        SettingsStore other(m_path);
        const QString key = kRootPath + QStringLiteral("Events\\Mon");
        const QString name = QStringLiteral("CalIndex");
        const std::optional<bool> no(false);
        const std::optional<bool> yes(true);
        QCOMPARE(store().othersCommitted(), no); // the first look only starts counting
        store().writeValue(key, name, QStringLiteral("1"));
        QCOMPARE(store().othersCommitted(), no);
        // A write by another connection, even in this process, counts as another's commit.
        other.writeValue(key, name, QStringLiteral("2"));
        QCOMPARE(store().othersCommitted(), yes);
        QCOMPARE(store().othersCommitted(), no); // told once
        {
            // A snapshot of this store cannot see a newer commit.
            const StoreReadTransaction snapshot(&store());
            QCOMPARE(store().readValue(key, name), QStringLiteral("2"));
            other.writeValue(key, name, QStringLiteral("3"));
            // Inside the snapshot the answer is unknown, so the optional is empty rather than
            // false.
            QCOMPARE(store().othersCommitted(), std::optional<bool>());
        }
        // The commit made during the snapshot is reported once the snapshot has ended.
        QCOMPARE(store().othersCommitted(), yes);
        // A second connection is open on the file, so the store can be changed elsewhere.
        QVERIFY(store().canChangeElsewhere());
    }

    void watchAnnouncesCommitsOfOtherProcesses_data()
    {
        QTest::addColumn<bool>("otherProcess");
        QTest::newRow("another connection") << false;
        QTest::newRow("another process") << true;
    }
    void watchAnnouncesCommitsOfOtherProcesses()
    {
        QFETCH(bool, otherProcess);
        const QString key = kRootPath + QStringLiteral("Alarms\\Daily");
        // The watch is made before any write, so each later commit by another connection or
        // process is measured against it.
        StoreWatch watch(&store());
        QSignalSpy elsewhere(&watch, &StoreWatch::committedElsewhere);
        QSignalSpy changes(StoreChanges::instance(), &StoreChanges::changed);
        const auto otherWrites = [&](const QString& name) {
            if (!otherProcess) {
                // The temporary store is destroyed at the end of the statement, which closes its
                // connection right after the write.
                SettingsStore(m_path).writeValue(key, name, QStringLiteral("x|a.wav"));
                return;
            }
            const QString path = m_path;
            QCOMPARE(ExitCode(RunInChild([&, path] {
                         SettingsStore(path).writeValue(key, name, QStringLiteral("x|a.wav"));
                         return 0;
                     })),
                     0);
        };
        for (const QString& name : {QStringLiteral("9:00"), QStringLiteral("10:00")}) {
            // This process's own write is no other's.
            store().writeValue(key, name + QStringLiteral(" own"), QStringLiteral("y|a.wav"));
            // Taken after this process's own write, so only the other write is counted.
            const qsizetype before = changes.size();
            otherWrites(name);
            // Polls the event loop for up to a second. The own write in each round must not raise
            // the count, so the rounds end at 1 and 2.
            QTRY_COMPARE_WITH_TIMEOUT(elsewhere.size(), name == QStringLiteral("9:00") ? 1 : 2,
                                      1000);
            // Every open window hears of it as of this process's own commits.
            QCOMPARE(changes.size(), before + (otherProcess ? 1 : 2));
        }
    }

    // A key looked for while missing comes into being above a new subkey or under another
    // spelling of its path.
    void keysMadeAfterAMissedReadAreSeen()
    {
        const QString events = kRootPath + QStringLiteral("Events");
        const QString day = events + QStringLiteral("\\6/3/24");
        // These reads find Events and the day missing, which the store could remember.
        QVERIFY(!store().keyExists(events));
        QVERIFY(store().subkeyNames(events).isEmpty());
        QCOMPARE(store().readValue(day, QStringLiteral("CalIndex")), QString());
        store().writeValue(day + QStringLiteral("\\Events"), QStringLiteral("9:00 AM"),
                           QStringLiteral("Walk"));
        // Another spelling with a trailing separator must reach the day key that was just made
        // through its subkey.
        store().writeValue(day.toUpper() + u'\\', QStringLiteral("CalIndex"), QStringLiteral("2"));
        QVERIFY(store().keyExists(events));
        QCOMPARE(store().subkeyNames(events), QStringList{QStringLiteral("6/3/24")});
        QCOMPARE(store().readValue(day, QStringLiteral("CalIndex")), QStringLiteral("2"));
    }

    // Keys made in a group that is undone must not be remembered, nor deletions forgotten.
    void undoneGroupLeavesNoStaleKeys()
    {
        const QString kept = kRootPath + QStringLiteral("Events\\Mon");
        const QString undone = kRootPath + QStringLiteral("Events\\Tue");
        store().writeValue(kept, QStringLiteral("CalIndex"), QStringLiteral("4"));
        // The throw leaves the block before commit, so destroying the group rolls back both the
        // delete and the write.
        try {
            StoreTransaction group;
            store().deleteKey(kept);
            store().writeValue(undone, QStringLiteral("CalIndex"), QStringLiteral("7"));
            // Inside the group, the new key is visible to this store.
            QCOMPARE(store().readValue(undone, QStringLiteral("CalIndex")), QStringLiteral("7"));
            throw StoreError(QStringLiteral("stop"));
        } catch (const StoreError&) {
        }
        QCOMPARE(store().readValue(undone, QStringLiteral("CalIndex")), QString());
        QVERIFY(!store().keyExists(undone));
        QCOMPARE(store().readValue(kept, QStringLiteral("CalIndex")), QStringLiteral("4"));
        // Writing undone again must make a new key, not reuse one remembered from the rolled-back
        // group.
        store().writeValue(undone, QStringLiteral("CalColor"), QStringLiteral("255"));
        // kept is back with its one value, and undone has only CalColor.
        QCOMPARE(store().values(kept).size(), 1);
        QCOMPARE(store().values(undone).size(), 1);
    }

    void deletingAKeyTakesItsSubtreeOnly()
    {
        // Siblings whose names sort right next to the deleted key's subtree must stay.
        const QString events = kRootPath + QStringLiteral("Events");
        // Written before 1/1 and its subtree, so their creation order is the expected subkey list
        // afterwards.
        const QStringList kept = {QStringLiteral("1/10"), QStringLiteral("1/1x"),
                                  QStringLiteral("1/1]a"), QStringLiteral("1/1[a"),
                                  QStringLiteral("1")};
        for (const QString& sibling : kept)
            store().writeValue(events + u'\\' + sibling, QStringLiteral("CalColor"),
                               QStringLiteral("255"));
        store().writeValue(events + QStringLiteral("\\1/1"), QStringLiteral("CalIndex"),
                           QStringLiteral("3"));
        store().writeValue(events + QStringLiteral("\\1/1\\Events"), QStringLiteral("9:00 AM"),
                           QStringLiteral("Breakfast"));
        store().writeValue(events + QStringLiteral("\\1/1\\Reminders\\Day Before"),
                           QStringLiteral("9:00 AM"), QStringLiteral("Yes"));
        store().writeValue(kRootPath + QStringLiteral("Events1"), QStringLiteral("x"),
                           QStringLiteral("y"));

        // The upper-case spelling still deletes the key and its whole subtree.
        store().deleteKey(events.toUpper() + QStringLiteral("\\1/1"));

        QVERIFY(!store().keyExists(events + QStringLiteral("\\1/1")));
        QVERIFY(!store().keyExists(events + QStringLiteral("\\1/1\\Reminders\\Day Before")));
        QCOMPARE(
            store().readValue(events + QStringLiteral("\\1/1\\Events"), QStringLiteral("9:00 AM")),
            QString());
        // The siblings remain in creation order, with only 1/1 gone.
        QCOMPARE(store().subkeyNames(events), kept);
        for (const QString& sibling : kept)
            QCOMPARE(store().readValue(events + u'\\' + sibling, QStringLiteral("CalColor")),
                     QStringLiteral("255"));
        QCOMPARE(store().readValue(kRootPath + QStringLiteral("Events1"), QStringLiteral("x")),
                 QStringLiteral("y"));

        // A recreated key starts empty: no value of the old one comes back.
        store().createKey(events + QStringLiteral("\\1/1\\Events"));
        QVERIFY(store().keyIsEmpty(events + QStringLiteral("\\1/1\\Events")));
        // Deleting a missing key does not throw.
        store().deleteKey(kRootPath + QStringLiteral("No such key"));
    }

    void deleteKeyIfEmpty_data()
    {
        QTest::addColumn<QString>("valueKey");
        QTest::addColumn<QString>("valueName");
        QTest::addColumn<bool>("deleted");
        // A value, a default value or a subkey keeps the key; only a key with none of them is
        // deleted.
        QTest::newRow("one value") << "Events\\12/25"
                                   << "CalColor" << false;
        QTest::newRow("default value only") << "Events\\12/25"
                                            << "" << false;
        QTest::newRow("one subkey") << "Events\\12/25\\Icons"
                                    << "9:00 AM" << false;
        QTest::newRow("nothing") << ""
                                 << "" << true;
    }
    void deleteKeyIfEmpty()
    {
        QFETCH(QString, valueKey);
        QFETCH(QString, valueName);
        QFETCH(bool, deleted);
        const QString day = kRootPath + QStringLiteral("Events\\12/25");
        store().createKey(day);
        if (!valueKey.isEmpty())
            WriteSetting(kRootPath, valueKey, valueName, QStringLiteral("1"));
        // The row's write above made the day key non-empty, or left it empty in the nothing row.
        DeleteKeyIfEmpty(day);
        QCOMPARE(store().keyExists(day), !deleted);
        // Only the key itself goes, never its parent Events, even when Events is left with nothing
        // in it.
        QVERIFY(store().keyExists(kRootPath + QStringLiteral("Events")));
        // A missing key is passed as well; the call must not fail.
        DeleteKeyIfEmpty(kRootPath + QStringLiteral("Events\\1/1")); // missing: nothing
    }

    // --- seams and errors ---

    void noStoreReadsEmptyAndRefusesWrites()
    {
        WriteSetting(kRootPath, QStringLiteral("Preferences"), QStringLiteral("Last Zone"),
                     QStringLiteral("3"));
        QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Missing\\Key"), QStringLiteral("x")),
                 QString());
        // With no current store, reads give empty text and writes throw StoreError.
        SettingsStore::setCurrent(nullptr);
        QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Preferences"), QStringLiteral("Last Zone")),
                 QString());
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 WriteSetting(kRootPath, QStringLiteral("Preferences"),
                                              QStringLiteral("x"), QStringLiteral("1")));
        // With no store, this call must not throw.
        DeleteKeyIfEmpty(kRootPath);

        // The machine store is its own seam and is never written.
        const QString zones = QStringLiteral("\\Zones\\");
        // The final true argument makes the read go to the machine store; with none set, the read
        // is empty.
        QCOMPARE(ReadSetting(zones, QStringLiteral("UTC"), QStringLiteral("Display"), true),
                 QString());
        FixedMachineStore machine;
        MachineStore::setCurrent(&machine);
        QCOMPARE(ReadSetting(zones, QStringLiteral("UTC"), QStringLiteral("Display"), true),
                 QStringLiteral("(GMT+00:00) UTC"));
        // A write to the machine store throws even while one is set.
        QVERIFY_THROWS_EXCEPTION(StoreError, WriteSetting(zones, QStringLiteral("UTC"),
                                                          QStringLiteral("Display"),
                                                          QStringLiteral("x"), true));
    }

    void failedReadsReadEmptyAndAreCounted_data()
    {
        QTest::addColumn<StoreRead>("read");
        QTest::addColumn<int>("code");
        // Each of the seven reads is paired with each of the three codes below, giving 21 rows.
        const std::pair<const char*, StoreRead> reads[] = {
            {"keyExists", ReadKeyExists},     {"readValue", ReadOneValue},
            {"valueNames", ReadValueNames},   {"values", ReadValues},
            {"subkeyNames", ReadSubkeyNames}, {"subtreeValues", ReadSubtree},
            {"keyIsEmpty", ReadKeyIsEmpty},
        };
        const std::pair<const char*, int> codes[] = {
            {"I/O error", SQLITE_IOERR_READ}, {"corrupt", SQLITE_CORRUPT}, {"busy", SQLITE_BUSY}};
        for (const auto& [readName, read] : reads) {
            for (const auto& [codeName, code] : codes)
                QTest::addRow("%s, %s", readName, codeName) << read << code;
        }
    }
    void failedReadsReadEmptyAndAreCounted()
    {
        QFETCH(StoreRead, read);
        QFETCH(int, code);
        const QString day = kRootPath + QStringLiteral("Events\\Mon");
        // Day gets a value of its own and a subkey with a value, so every kind of read has
        // something to step over.
        WriteSetting(kRootPath, QStringLiteral("Events\\Mon"), QStringLiteral("x"),
                     QStringLiteral("Team"));
        WriteSetting(kRootPath, QStringLiteral("Events\\Mon\\Events"), QStringLiteral("x"),
                     QStringLiteral("Dentist"));

        // Whatever the primitive gives back, a walker can tell that it failed.
        store().failReadStepForTesting(1, code);
        const ReadErrorScope walk;
        read(store(), day);
        QVERIFY(walk.failed());
        // That one read used up the armed failure.
        QVERIFY(!store().readFailurePendingForTesting());

        // It fails once; a single read stays "" on failure and never throws.
        const ReadErrorScope next;
        // A new scope starts clean, and a successful read leaves it clean.
        QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Events\\Mon"), QStringLiteral("x")),
                 QStringLiteral("Team"));
        QVERIFY(!next.failed());
        store().failReadStepForTesting(1, code);
        // A failed single read returns empty text instead of throwing, and its scope records the
        // failure.
        QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Events\\Mon"), QStringLiteral("x")),
                 QString());
        QVERIFY(next.failed());
    }

    void newFileIsPrivateInCreatedFolders()
    {
        const QString path = m_dir->filePath(QStringLiteral("a/b/settings.db"));
        // The folders a and b do not exist, so the store must create them.
        SettingsStore nested(path);
        nested.writeValue(QStringLiteral("K"), QStringLiteral("V"), QStringLiteral("1"));
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // Only the owner may read or write the new file.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        // A newly made file was not recovered from a damaged one.
        QCOMPARE(nested.recoveredFrom(), QString());

        // A folder that cannot be made gives an empty store that says why it refuses writes.
        WriteAll(m_dir->filePath(QStringLiteral("plain")), "x");
        SettingsStore nowhere(m_dir->filePath(QStringLiteral("plain/s.db")));
        QVERIFY(!nowhere.readOnlyReason().isEmpty());
        QCOMPARE(nowhere.readValue(kAlarms, QStringLiteral("A")), QString());
        QVERIFY_THROWS_EXCEPTION(
            StoreError, nowhere.writeValue(kAlarms, QStringLiteral("A"), QStringLiteral("1")));
    }

    // Names and texts come back exactly as given, also where a decoder might take a
    // character for a mark of its own.
    void textsComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        // U+FEFF at the start of a text can be dropped by a decoder as a byte order mark.
        const QChar bom(0xFEFF);
        QTest::newRow("leading byte order mark") << bom + QStringLiteral("9:00 AM");
        QTest::newRow("only a byte order mark") << QString(bom);
        // Trailing NULs can be cut off by code that treats texts as NUL-terminated.
        QTest::newRow("NULs at the end") << QStringLiteral("a\nb") + QChar(0) + QChar(0);
        QTest::newRow("non-ASCII") << QString::fromUtf8("Café € 日本 🎉");
    }
    void textsComeBackUnchanged()
    {
        QFETCH(QString, text);
        // The text serves at once as subkey name, value name and data.
        const QString key = kAlarms + u'\\' + text;
        store().writeValue(key, text, text);
        store().writeValue(key, QStringLiteral("plain"), QStringLiteral("x"));
        QCOMPARE(store().readValue(key, text), text);
        // The second value shows that the marked name neither merges with nor hides the plain one.
        QCOMPARE(store().valueNames(key), (QStringList{text, QStringLiteral("plain")}));
        QCOMPARE(store().values(key).first(), std::make_pair(text, text));
        QCOMPARE(store().subkeyNames(kAlarms), QStringList{text});
        QCOMPARE(store().subtreeValues(kAlarms).first(), (SubtreeValue{text, text, text}));
        // The name is one value, not two that differ by the mark.
        store().writeValue(key, text, QStringLiteral("again"));
        QCOMPARE(store().valueNames(key).size(), 2);
    }

    // No write access or no room: the store is read as it is (or is empty when there is no
    // file), and every write fails saying why.
    void storeThatCannotBeWrittenIsRead_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<bool>("storeExists");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only disk") << "read-only" << true << "the disk it is on is read-only";
        QTest::newRow("full disk") << "full" << true << "the disk it is on is full";
        QTest::newRow("first start on a read-only disk")
            << "read-only" << false << "the disk it is on is read-only";
        QTest::newRow("first start on a full disk")
            << "full" << false << "the disk it is on is full";
    }
    void storeThatCannotBeWrittenIsRead()
    {
        QFETCH(QString, disk);
        QFETCH(bool, storeExists);
        QFETCH(QString, reason);
        // A 512 KiB disk, large enough for the first store's file.
        test::SmallDisk small(512 * 1024);
        if (!small.mounted())
            QSKIP(qPrintable(small.whyNot()));
        const QString path = small.filePath(QStringLiteral("settings.db"));
        if (storeExists) {
            // The first store writes three alarms and is closed before the disk is limited.
            SettingsStore first(path);
            writeAlarms(first, 3, QStringLiteral("old"));
        }
        if (disk == QLatin1String("full"))
            small.fill();
        else
            QVERIFY(small.setReadOnly(true));

        {
            SettingsStore limited(path);
            // The store opens anyway and gives the cause as its read-only reason.
            QCOMPARE(limited.readOnlyReason(), reason);
            // Reading still works: the old value is found, or empty when no file existed.
            QCOMPARE(limited.readValue(kAlarms + QStringLiteral("\\Daily"), QStringLiteral("2:00")),
                     storeExists ? QStringLiteral("old") : QString());
            SettingsStore::setCurrent(&limited);
            QCOMPARE(
                ReadSetting(kRootPath, QStringLiteral("Alarms\\Daily"), QStringLiteral("0:00")),
                storeExists ? QStringLiteral("old") : QString());
            // A write through the helper throws, and its message names both the cause and the
            // file.
            try {
                WriteSetting(kRootPath, QStringLiteral("Alarms"), QStringLiteral("New"),
                             QStringLiteral("x"));
                QFAIL("a write went through");
            } catch (const StoreError& error) {
                QVERIFY2(error.message().contains(reason) && error.message().contains(path),
                         qPrintable(error.message()));
            }
            // A grouped delete fails as well, unless the file never existed. Then there is nothing
            // to delete, the commit goes through, and the QVERIFY requires exactly that case.
            try {
                StoreTransaction group(&limited);
                limited.deleteKey(kAlarms);
                group.commit();
                QVERIFY(!storeExists);
            } catch (const StoreError& error) {
                QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
            }
            // The current store is set back before limited is destroyed, so the current pointer
            // never points at a freed store.
            SettingsStore::setCurrent(m_store.get());
        }

        // With room or write access again the same file is written as before.
        if (disk == QLatin1String("full"))
            small.release();
        else
            QVERIFY(small.setReadOnly(false));
        // The same path opens writable again, with no recovery.
        SettingsStore again(path);
        QCOMPARE(again.readOnlyReason(), QString());
        QCOMPARE(again.recoveredFrom(), QString());
        again.writeValue(kAlarms, QStringLiteral("New"), QStringLiteral("x"));
        // With no earlier file, Daily was never written, so its count is 0.
        QCOMPARE(again.valueNames(kAlarms + QStringLiteral("\\Daily")).size(), storeExists ? 3 : 0);
    }

    // A start while the file was write-protected leaves no side files that keep refusing
    // writes once the user makes the file writable again.
    void sideFilesFollowTheStoresMode()
    {
        // The parent's store is closed, so only the child holds the file.
        m_store.reset();
        // Qt's flags 0x7777 give every user read, write and execute access, so a child that
        // dropped root can still create files in the folder.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::Permissions(0x7777)));
        const QString path = m_dir->filePath(QStringLiteral("own.db"));
        const int status = RunInChild([path] {
            // File modes do not bind root.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                return 10;
            const QByteArray file = QFile::encodeName(path);
            {
                SettingsStore first(path);
                first.writeValue(kAlarms, QStringLiteral("A"), QStringLiteral("1"));
            }
            // 0400 leaves the owner only read access.
            if (::chmod(file.constData(), 0400) != 0)
                return 11;
            {
                // This store is still open when the mode is restored and writable opens, so any
                // side file it made must not block the writable store.
                SettingsStore readOnly(path);
                if (readOnly.readOnlyReason().isEmpty() ||
                    readOnly.readValue(kAlarms, QStringLiteral("A")) != QLatin1String("1"))
                    return 12;
                if (::chmod(file.constData(), 0600) != 0)
                    return 13;
                SettingsStore writable(path);
                if (!writable.readOnlyReason().isEmpty())
                    return 14;
                writable.writeValue(kAlarms, QStringLiteral("B"), QStringLiteral("2"));
            }
            SettingsStore again(path);
            // The write made after the mode was restored lasts beyond the writable store's close.
            return again.readValue(kAlarms, QStringLiteral("B")) == QLatin1String("2") ? 0 : 15;
        });
        QCOMPARE(ExitCode(status), 0);
    }

    void readOnlyFileRefusesWritesWithItsName()
    {
        store().writeValue(kAlarms, QStringLiteral("Keep"), QStringLiteral("old"));
        m_store.reset();
        // File modes do not bind root, so the child gives itself up to an ordinary user.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::Permissions(0x7777)));
        // 0444 stops every user from writing the file, while the folder stays writable.
        QVERIFY(::chmod(QFile::encodeName(m_path).constData(), 0444) == 0);
        const QString path = m_path;
        const int status = RunInChild([path] {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                return 10;
            SettingsStore readOnly(path);
            SettingsStore::setCurrent(&readOnly);
            if (ReadSetting(kRootPath, QStringLiteral("Alarms"), QStringLiteral("Keep")) !=
                QLatin1String("old"))
                return 11;
            try {
                WriteSetting(kRootPath, QStringLiteral("Alarms"), QStringLiteral("New"),
                             QStringLiteral("x"));
                return 12;
            } catch (const StoreError& error) {
                if (!error.message().contains(path) ||
                    !error.message().contains(u"the file is write-protected"))
                    return 13;
            }
            try {
                // A grouped delete on the write-protected file throws before any commit is
                // reached.
                StoreTransaction group(&readOnly);
                readOnly.deleteKey(kAlarms);
                return 14;
            } catch (const StoreError&) {
            }
            // A deletion that cannot be done is ignored.
            if (!WriteSetting(kRootPath, QStringLiteral("Alarms"), QStringLiteral("Keep"),
                              QString()))
                return 15;
            // The ignored deletion left the value in place.
            if (readOnly.readValue(kAlarms, QStringLiteral("Keep")) != QLatin1String("old"))
                return 16;
            return 0;
        });
        QCOMPARE(ExitCode(status), 0);
    }

    void fullDiskFailsTheWriteAndKeepsTheOldState()
    {
        writeAlarms(store(), 5, QStringLiteral("old|a.wav"));
        m_store.reset();
        const QString path = m_path;
        const int status = RunInChild([&, path] {
            // A file-size limit makes the disk "full" for this process only.
            signal(SIGXFSZ, SIG_IGN);
            // The store is opened before the limit is lowered, so opening is not what fails.
            SettingsStore child(path);
            rlimit normal = {};
            getrlimit(RLIMIT_FSIZE, &normal);
            // A 256 KiB soft limit. The hard limit is kept, so the soft one can be raised again
            // below.
            const rlimit full = {256 * 1024, normal.rlim_max};
            if (setrlimit(RLIMIT_FSIZE, &full) != 0)
                return 10;
            // 300 KiB of text cannot fit under the 256 KiB limit.
            const QString big(300 * 1024, u'x');
            try {
                child.writeValue(kAlarms, QStringLiteral("Big"), big);
                return 11;
            } catch (const StoreError& error) {
                // SQLite reports the refused write as a disk error; the message names it.
                if (!error.message().contains(path) || !error.message().contains(u"disk"))
                    return 12;
            }
            try {
                StoreTransaction group(&child);
                child.deleteKey(kAlarms);
                // Twenty values of 300 KiB each go far past the limit, so the group fails before
                // or at its commit.
                writeAlarms(child, 20, big);
                group.commit();
                return 13;
            } catch (const StoreError&) {
            }
            // A failed group must not leave the store inside a transaction.
            if (child.inTransaction())
                return 14;
            // With room again the same store goes on working.
            if (setrlimit(RLIMIT_FSIZE, &normal) != 0)
                return 15;
            child.writeValue(kAlarms, QStringLiteral("After"), QStringLiteral("1"));
            return 0;
        });
        QCOMPARE(ExitCode(status), 0);

        SettingsStore reopened(m_path);
        QCOMPARE(reopened.recoveredFrom(), QString());
        const QString daily = kAlarms + QStringLiteral("\\Daily");
        // The file holds the five alarms from before the child, and the deleted group never took
        // effect.
        QCOMPARE(reopened.valueNames(daily).size(), 5);
        QCOMPARE(reopened.readValue(daily, QStringLiteral("4:00")), QStringLiteral("old|a.wav"));
        QCOMPARE(reopened.readValue(kAlarms, QStringLiteral("Big")), QString());
        // The child's write after the limit was raised reached the file.
        QCOMPARE(reopened.readValue(kAlarms, QStringLiteral("After")), QStringLiteral("1"));
    }

    void lockedStoreFailsAfterTheBoundedWait()
    {
        store().writeValue(kAlarms, QStringLiteral("A"), QStringLiteral("1"));
        SettingsStore other(m_path);
        // A busy timeout of 0 makes a blocked write fail at once instead of waiting.
        other.setBusyTimeout(0);
        {
            // This group holds the write lock from its first write until commit.
            StoreTransaction group(m_store.get());
            store().writeValue(kAlarms, QStringLiteral("A"), QStringLiteral("2"));
            try {
                other.writeValue(kAlarms, QStringLiteral("B"), QStringLiteral("x"));
                QFAIL("a write past the lock succeeded");
            } catch (const StoreError& error) {
                QVERIFY2(error.message().contains(m_path), qPrintable(error.message()));
                QVERIFY2(error.message().contains(u"locked"), qPrintable(error.message()));
            }
            // Readers are not blocked and see the last commit.
            QCOMPARE(other.readValue(kAlarms, QStringLiteral("A")), QStringLiteral("1"));
            group.commit();
        }
        // After the commit, the other connection sees the grouped value and can write again.
        QCOMPARE(other.readValue(kAlarms, QStringLiteral("A")), QStringLiteral("2"));
        other.writeValue(kAlarms, QStringLiteral("B"), QStringLiteral("x"));
        QCOMPARE(store().readValue(kAlarms, QStringLiteral("B")), QStringLiteral("x"));
    }

    // --- transactions ---

    void groupRollsBackOnException()
    {
        writeAlarms(store(), 3, QStringLiteral("old|a.wav"));
        try {
            StoreTransaction group;
            store().deleteKey(kAlarms);
            writeAlarms(store(), 5, QStringLiteral("new|b.wav"));
            // Inside the group, this store sees its own uncommitted values.
            QCOMPARE(store().valueNames(kAlarms + QStringLiteral("\\Daily")).size(), 5);
            throw StoreError(QStringLiteral("stop"));
        } catch (const StoreError&) {
        }
        // The exception rolled the group back, so no transaction remains open.
        QVERIFY(!store().inTransaction());
        const QString daily = kAlarms + QStringLiteral("\\Daily");
        // The three old values are back, and the fourth new one, 4:00, is gone.
        QCOMPARE(store().valueNames(daily).size(), 3);
        QCOMPARE(store().readValue(daily, QStringLiteral("0:00")), QStringLiteral("old|a.wav"));
        QCOMPARE(store().readValue(daily, QStringLiteral("4:00")), QString());
        // After the rollback every write is its own commit again.
        store().writeValue(daily, QStringLiteral("0:00"), QStringLiteral("later"));
        SettingsStore reader(m_path);
        // A separate connection sees the write right away, so it committed on its own.
        QCOMPARE(reader.readValue(daily, QStringLiteral("0:00")), QStringLiteral("later"));
    }

    void nestedGroups()
    {
        const QString key = kRootPath + QStringLiteral("Preferences");
        auto read = [&](const char* name) {
            return store().readValue(key, QLatin1String(name));
        };
        SettingsStore reader(m_path);

        {
            StoreTransaction outer;
            {
                StoreTransaction inner;
                store().writeValue(key, QStringLiteral("inner"), QStringLiteral("1"));
                inner.commit();
            }
            // An inner commit leaves the outer group open.
            QVERIFY(store().inTransaction());
            // Nothing is visible to another copy before the outermost commit.
            QCOMPARE(reader.readValue(key, QStringLiteral("inner")), QString());
            store().writeValue(key, QStringLiteral("outer"), QStringLiteral("1"));
            outer.commit();
        }
        QCOMPARE(reader.readValue(key, QStringLiteral("inner")), QStringLiteral("1"));
        QCOMPARE(reader.readValue(key, QStringLiteral("outer")), QStringLiteral("1"));

        // An inner group that fails is undone on its own when the outer one handles the error.
        {
            StoreTransaction outer;
            store().writeValue(key, QStringLiteral("kept"), QStringLiteral("1"));
            try {
                StoreTransaction inner;
                store().writeValue(key, QStringLiteral("dropped"), QStringLiteral("1"));
                // This throw unwinds only the inner group, so dropped is undone while kept stays
                // for the outer commit.
                throw StoreError(QStringLiteral("stop"));
            } catch (const StoreError&) {
            }
            outer.commit();
        }
        QCOMPARE(read("kept"), QStringLiteral("1"));
        QCOMPARE(read("dropped"), QString());

        // A committed inner group is still undone with its outer group.
        {
            StoreTransaction outer;
            // Both groups end without an outer commit, so the inner commit does not keep its
            // write.
            StoreTransaction inner;
            store().writeValue(key, QStringLiteral("inner"), QStringLiteral("2"));
            inner.commit();
        }
        // inner keeps the value 1 from the first block.
        QCOMPARE(read("inner"), QStringLiteral("1"));
        QVERIFY(!store().inTransaction());
    }

    // A read group sees one state throughout, and it neither waits for nor holds up another
    // copy that writes (a blocked write fails at once here: no busy wait).
    void readGroupTakesNoWriteLock()
    {
        const QString daily = kAlarms + QStringLiteral("\\Daily");
        store().writeValue(daily, QStringLiteral("9:00"), QStringLiteral("old|a.wav"));
        SettingsStore other(m_path);
        other.setBusyTimeout(0);
        // Neither side waits, so any lock the read group held would show at once as a failed
        // write.
        store().setBusyTimeout(0);
        {
            StoreReadTransaction group(m_store.get());
            // A read group does not count as a transaction for inTransaction.
            QVERIFY(!store().inTransaction());
            QCOMPARE(store().readValue(daily, QStringLiteral("9:00")), QStringLiteral("old|a.wav"));
            // The other copy commits while the read group is open, which works only if the group
            // holds no write lock.
            other.writeValue(daily, QStringLiteral("9:00"), QStringLiteral("new|b.wav"));
            other.writeValue(daily, QStringLiteral("10:00"), QStringLiteral("later|c.wav"));
            QCOMPARE(store().readValue(daily, QStringLiteral("9:00")), QStringLiteral("old|a.wav"));
            QCOMPARE(store().valueNames(daily), QStringList{QStringLiteral("9:00")});
            // 10:00 is not in the snapshot, so only one value is listed.
            QCOMPARE(store().subtreeValues(kAlarms).size(), 1);
        }
        QCOMPARE(store().readValue(daily, QStringLiteral("9:00")), QStringLiteral("new|b.wav"));
        // Once the group ends, both committed values are seen.
        QCOMPARE(store().subtreeValues(kAlarms).size(), 2);

        // Begun while another copy holds the write lock: reads its last commit.
        StoreTransaction writing(&other);
        other.writeValue(daily, QStringLiteral("9:00"), QStringLiteral("uncommitted"));
        {
            StoreReadTransaction group(m_store.get());
            // The read group opens while the lock is held and sees the last commit, not the
            // uncommitted text.
            QCOMPARE(store().readValue(daily, QStringLiteral("9:00")), QStringLiteral("new|b.wav"));
        }
        writing.commit();
        QCOMPARE(store().readValue(daily, QStringLiteral("9:00")), QStringLiteral("uncommitted"));
    }

    void readGroupNests()
    {
        const QString key = kRootPath + QStringLiteral("Preferences");
        const auto read = [&](SettingsStore& from, const char* name) {
            return from.readValue(key, QLatin1String(name));
        };
        store().writeValue(key, QStringLiteral("A"), QStringLiteral("1"));
        SettingsStore other(m_path);
        other.setBusyTimeout(0);

        // Inside a write group it does nothing: the group's own changes are read, and the
        // group goes on and commits.
        {
            StoreTransaction outer;
            store().writeValue(key, QStringLiteral("A"), QStringLiteral("2"));
            {
                // Made with no store, it acts on the current store; inside a write group it does
                // nothing.
                StoreReadTransaction group;
                QCOMPARE(read(store(), "A"), QStringLiteral("2"));
            }
            QVERIFY(store().inTransaction());
            store().writeValue(key, QStringLiteral("B"), QStringLiteral("2"));
            // The other copy sees only the committed 1 until the outer commit.
            QCOMPARE(read(other, "A"), QStringLiteral("1"));
            outer.commit();
        }
        QCOMPARE(read(other, "A"), QStringLiteral("2"));
        QCOMPARE(read(other, "B"), QStringLiteral("2"));

        // Inside a read group: the inner one ends nothing.
        {
            StoreReadTransaction group;
            QCOMPARE(read(store(), "A"), QStringLiteral("2"));
            {
                // The end of the inner read group must not end the outer snapshot.
                StoreReadTransaction inner;
            }
            other.writeValue(key, QStringLiteral("A"), QStringLiteral("3"));
            // The other copy's commit of 3 stays unseen in the snapshot.
            QCOMPARE(read(store(), "A"), QStringLiteral("2"));
        }

        // Writes inside a read group, single and grouped, build on the newest state and are
        // committed at once; the reads after them see that state.
        {
            StoreReadTransaction group;
            QCOMPARE(read(store(), "A"), QStringLiteral("3"));
            other.writeValue(key, QStringLiteral("C"), QStringLiteral("3"));
            // This store's own write commits at once and is visible to the other copy.
            store().writeValue(key, QStringLiteral("D"), QStringLiteral("4"));
            QCOMPARE(read(other, "D"), QStringLiteral("4"));
            // After its own write, this store reads the newest state, including C committed by the
            // other copy.
            QCOMPARE(read(store(), "C"), QStringLiteral("3"));
            {
                StoreTransaction inner;
                store().writeValue(key, QStringLiteral("E"), QStringLiteral("4"));
                inner.commit();
            }
            QCOMPARE(read(other, "E"), QStringLiteral("4"));
            // And the group holds a snapshot again from its next read on, still holding up no
            // writer.
            QCOMPARE(read(store(), "E"), QStringLiteral("4"));
            other.writeValue(key, QStringLiteral("F"), QStringLiteral("5"));
            // The snapshot was taken again at the read of E, so F, committed after that, is
            // unseen.
            QCOMPARE(read(store(), "F"), QString());
        }
        // Once the group ends, F is seen.
        QCOMPARE(read(store(), "F"), QStringLiteral("5"));
    }

    void killedProcessLeavesOldOrNewState_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("committed");
        QTest::newRow("exit before commit") << 0 << false;
        QTest::newRow("SIGKILL before commit") << 1 << false;
        QTest::newRow("SIGKILL after commit") << 1 << true;
    }
    void killedProcessLeavesOldOrNewState()
    {
        QFETCH(int, how);
        QFETCH(bool, committed);
        writeAlarms(store(), 10, QStringLiteral("old|a.wav"));
        const QString path = m_path;
        // how 0 ends the child with _exit and how 1 with SIGKILL. Neither runs destructors, so the
        // open group is never rolled back by code, and the file alone must hold the old or new
        // state.
        const int status = RunInChild([&, path] {
            SettingsStore child(path);
            StoreTransaction group(&child);
            child.deleteKey(kAlarms);
            writeAlarms(child, 20, QStringLiteral("new|b.wav"));
            if (committed)
                group.commit();
            if (how == 0)
                _exit(0);
            raise(SIGKILL);
            // Not reached after SIGKILL; the return only satisfies the int result.
            return 1;
        });
        // A clean exit gives 0, and a killed child gives -SIGKILL through ExitCode.
        QCOMPARE(ExitCode(status), how == 0 ? 0 : -SIGKILL);

        SettingsStore reopened(m_path);
        QCOMPARE(reopened.recoveredFrom(), QString());
        const QString daily = kAlarms + QStringLiteral("\\Daily");
        // Committed gives the child's 20 values; otherwise the 10 from before remain.
        QCOMPARE(reopened.valueNames(daily).size(), committed ? 20 : 10);
        QCOMPARE(reopened.readValue(daily, QStringLiteral("9:00")),
                 committed ? QStringLiteral("new|b.wav") : QStringLiteral("old|a.wav"));
        // The open store of this process goes on working with the file.
        store().writeValue(daily, QStringLiteral("9:00"), QStringLiteral("after"));
        QCOMPARE(reopened.readValue(daily, QStringLiteral("9:00")), QStringLiteral("after"));
    }

    void twoProcessesWriteTheSameFile()
    {
        constexpr int kEach = 300;
        const QString path = m_path;
        auto writeMany = [](SettingsStore& target, const QString& key) {
            for (int i = 0; i < kEach; ++i) {
                // i % 7 spreads the 300 values over subkeys 0 to 6.
                target.writeValue(kRootPath + key + u'\\' + QString::number(i % 7),
                                  QString::number(i), QStringLiteral("v%1").arg(i));
                // At i = 0, 50, …, 250, six times in all, the Scratch key is also replaced in a
                // group, mixing grouped and single commits.
                if (i % 50 == 0) {
                    StoreTransaction group(&target);
                    target.deleteKey(kRootPath + key + QStringLiteral("\\Scratch"));
                    target.writeValue(kRootPath + key + QStringLiteral("\\Scratch"),
                                      QStringLiteral("n"), QString::number(i));
                    group.commit();
                }
            }
        };
        // The fork is done here rather than through RunInChild, because RunInChild waits for the
        // child while the parent must write at the same time.
        fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            int code = 0;
            try {
                SettingsStore child(path);
                writeMany(child, QStringLiteral("Child"));
            } catch (...) {
                code = 1;
            }
            _exit(code);
        }
        writeMany(store(), QStringLiteral("Parent"));
        int status = 0;
        waitpid(pid, &status, 0);
        QCOMPARE(ExitCode(status), 0);

        m_store.reset();
        SettingsStore reopened(m_path);
        QCOMPARE(reopened.recoveredFrom(), QString());
        for (const QString& key : {QStringLiteral("Child"), QStringLiteral("Parent")}) {
            int values = 0;
            for (int k = 0; k < 7; ++k)
                values += reopened.valueNames(kRootPath + key + u'\\' + QString::number(k)).size();
            // All 300 values of each side arrived across the seven subkeys.
            QCOMPARE(values, kEach);
            // The last value, i = 299, went into subkey 299 % 7 = 5 with text v299.
            QCOMPARE(reopened.readValue(kRootPath + key + u'\\' + QString::number((kEach - 1) % 7),
                                        QString::number(kEach - 1)),
                     QStringLiteral("v%1").arg(kEach - 1));
        }
    }

    // --- damaged files ---

    void damagedFileIsKeptAside_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("garbage") << 0;
        QTest::newRow("truncated store") << 1;
        QTest::newRow("corrupt pages behind a good header") << 2;
        QTest::newRow("another program's database") << 3;
    }
    void damagedFileIsKeptAside()
    {
        QFETCH(int, damage);
        // 400 values of 200 characters over 40 keys make the file larger than 16 blocks of 4096
        // bytes, which the next check confirms.
        for (int i = 0; i < 400; ++i)
            store().writeValue(kRootPath + QStringLiteral("Events\\%1").arg(i % 40),
                               QStringLiteral("Value %1").arg(i), QString(200, u'x'));
        m_store.reset();
        QByteArray bytes = ReadAll(m_path);
        QVERIFY(bytes.size() > 16 * 4096);
        switch (damage) {
        case 0:
            // 8 KiB of a single repeated byte, with no valid header at all.
            bytes = QByteArray(8192, '\x5a');
            break;
        case 1:
            // Half of a valid file, cut through its data.
            bytes.truncate(bytes.size() / 2);
            break;
        case 2:
            // Overwrites the first 64 bytes of every 4096-byte block after the first, leaving the
            // header block intact.
            for (qsizetype at = 4096; at < bytes.size(); at += 4096)
                bytes.replace(at, 64, QByteArray(64, '\xff'));
            break;
        case 3: {
            // A valid SQLite file that holds none of this store's tables.
            QFile::remove(m_path);
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(m_path).constData(), &db), SQLITE_OK);
            sqlite3_exec(db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine');",
                         nullptr, nullptr, nullptr);
            sqlite3_close(db);
            bytes = ReadAll(m_path);
            break;
        }
        }
        WriteAll(m_path, bytes);

        // A fixed clock makes the name of the kept-aside file predictable.
        Clock::setSource([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
        // An earlier damaged file of the same second is never overwritten.
        const QString first = m_path + QStringLiteral(".damaged-20240102-030405");
        WriteAll(first, "earlier");

        SettingsStore fresh(m_path);
        // The name for this second is already taken, so -2 is appended, and the damaged bytes are
        // moved there unchanged.
        QCOMPARE(fresh.recoveredFrom(), first + QStringLiteral("-2"));
        QCOMPARE(ReadAll(fresh.recoveredFrom()), bytes);
        QCOMPARE(ReadAll(first), QByteArray("earlier"));
        // The new store starts with no keys.
        QVERIFY(fresh.subkeyNames(QString()).isEmpty());
        fresh.writeValue(kAlarms, QStringLiteral("A"), QStringLiteral("1"));
        QCOMPARE(fresh.readValue(kAlarms, QStringLiteral("A")), QStringLiteral("1"));

        SettingsStore again(m_path);
        // The file is now sound, so reopening it recovers nothing.
        QCOMPARE(again.recoveredFrom(), QString());
        QCOMPARE(again.readValue(kAlarms, QStringLiteral("A")), QStringLiteral("1"));
    }

    void emptyFileIsAFreshStore()
    {
        m_store.reset();
        // A zero-length file counts as a fresh store, not as damage, so nothing is kept aside.
        WriteAll(m_path, QByteArray());
        SettingsStore fresh(m_path);
        QCOMPARE(fresh.recoveredFrom(), QString());
        fresh.writeValue(kAlarms, QStringLiteral("A"), QStringLiteral("1"));
        // The value written as A is found under the name a.
        QCOMPARE(fresh.readValue(kAlarms, QStringLiteral("a")), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(Tst_settings_store)
#include "tst_settings_store.moc"
