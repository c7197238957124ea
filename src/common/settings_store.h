#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

struct sqlite3;

namespace punctora {

// The root below which every key of the program lives; kept so calendar files keep their
// key lines.
inline const QString kRootPath = QStringLiteral("\\Software\\Vantrel\\Punctora\\");

// A failed write to the settings store. what() carries the store's own message.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// One value below a key, as SettingsStore::subtreeValues() lists it.
struct SubtreeValue
{
    QString keyPath; // below the key asked for: key names as written, joined by "\"
    QString name;    // as written
    QString data;

    friend bool operator==(const SubtreeValue&, const SubtreeValue&) = default;
};

// The per-user hierarchical key/string-value store, backed by one SQLite file.
//
// Keys form a tree; a key path is key names joined by "\" (a leading or trailing "\" is
// ignored, empty segments are skipped). Names may hold "/" and blanks. Key and value names
// compare case-insensitively (Unicode case folding) and keep the case they were first
// written with. The unnamed (default) value of a key has the name "". Every value is a
// string; an absent value reads as "" and writing "" deletes it.
//
// All paths here are full paths (root already joined). Reads never throw; writes throw
// StoreError when the file cannot be written.
class SettingsStore
{
public:
    // Opens (creating if needed) the store at filePath, mode 0600. A file that is not a
    // valid store is moved aside (see recoveredFrom()) and a fresh store is started. A store
    // that cannot be written (no write access, a full disk) is opened for reading, or is an
    // empty one when there is no file to read; see readOnlyReason(). Throws StoreError when
    // no store can be opened at all.
    explicit SettingsStore(const QString& filePath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString filePath() const;
    // How long a write waits for another copy of the program that holds the file (default
    // 5000 ms) before it fails with StoreError.
    void setBusyTimeout(int milliseconds);
    // Where a damaged file was moved to when this store was opened; empty when nothing was.
    QString recoveredFrom() const;
    // Why the store could only be opened for reading, in words for the user ("the disk it is
    // on is full"); every write then throws StoreError saying so. Empty when it can be written.
    QString readOnlyReason() const;

    // --- primitives for key walkers ---
    bool keyExists(const QString& keyPath) const;
    // Creates the key and every missing key above it.
    void createKey(const QString& keyPath);
    QString readValue(const QString& keyPath, const QString& name) const;
    bool valueExists(const QString& keyPath, const QString& name) const;
    // Creates the key when missing. An empty value deletes the value instead.
    void writeValue(const QString& keyPath, const QString& name, const QString& value);
    // Deleting an absent value or a value of an absent key does nothing.
    void deleteValue(const QString& keyPath, const QString& name);
    // Names as written, in the order they were first written.
    QStringList valueNames(const QString& keyPath) const;
    // Every value of the key as (name as written, data), in the order of valueNames(); read
    // at once, for walkers that want them all.
    QList<std::pair<QString, QString>> values(const QString& keyPath) const;
    QStringList subkeyNames(const QString& keyPath) const;
    // Every value of every key below keyPath (not those of keyPath itself), read in one
    // query. Keys come in the order of their folded paths, so a key comes before its own
    // subkeys; the values of one key come in the order of values().
    QList<SubtreeValue> subtreeValues(const QString& keyPath) const;
    // Every key below keyPath and its values, as they come from one query, for writers of a
    // whole subtree that need not hold it: depth first, each key before its values (in the
    // order of values()) and its subkeys (in the order of subkeyNames()). onKey gets the
    // key's path below keyPath (names as written, joined by "\"). False when the read failed
    // part way; what was passed on is then incomplete.
    bool walkSubtree(const QString& keyPath, const std::function<void(const QString&)>& onKey,
                     const std::function<void(const QString&, const QString&)>& onValue) const;
    // Deletes the key with all its values and subkeys; a missing key is no error.
    void deleteKey(const QString& keyPath);
    bool keyIsEmpty(const QString& keyPath) const; // no values and no subkeys

    // Reads never fail: an SQLite error gives "", false or a list cut short. This counts
    // those errors, so a walker that must not mistake a failed read for an absent key or
    // value can tell (see ReadErrorScope).
    quint64 readFailures() const;
    // Test seam: the nth read step of this store from now (1 the next one) fails once with
    // the SQLite result code instead of running; 0 disarms. Unset in the program.
    void failReadStepForTesting(int nth, int sqliteResultCode);
    // True while an armed failure has not happened yet.
    bool readFailurePendingForTesting() const;

    // --- transactions (used through StoreTransaction) ---
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // --- read groups (used through StoreReadTransaction) ---
    // Starts a read group unless a group of either kind is open; true when this call did.
    bool beginRead();
    void endRead();

    // --- commits of other processes (followed by StoreWatch) ---
    // Whether another connection to the file (another copy of the program, the command line)
    // committed since the last call; the first call only starts counting. nullopt while a
    // group of this store is open: its snapshot cannot tell, so ask again after it.
    std::optional<bool> othersCommitted();
    // False for a store nothing else can change: an empty one in memory, or a file read as
    // immutable.
    bool canChangeElsewhere() const;

    // The store every free function below uses. Set once at start-up (and per test).
    static SettingsStore* current();
    static void setCurrent(SettingsStore* store);

    class BulkWriter;

private:
    // Keeps the page cache small while a walk or bulk write passes each page once.
    class SmallCacheScope;

    void openForWriting();

    struct Private;
    std::unique_ptr<Private> d;
};

// All of the new state or all of the old: commits in commit(), rolls back when destroyed
// without a commit (an exception, an early return). Nests: only the outermost one commits.
class StoreTransaction
{
public:
    explicit StoreTransaction(SettingsStore* store = SettingsStore::current());
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;
    void commit();

private:
    SettingsStore* m_store;
    bool m_outermost;
    bool m_done = false;
};

// Writes many values inside one open group (StoreTransaction) at the cost of one insert
// each, for imports and the sync: key ids are remembered for the writer's life, a key's order
// number is counted here rather than looked up per value, and the page cache stays small.
// write() means what writeValue() means. While it lives, the keys it writes are written only
// through it (values written to them otherwise may come in any order among its own). Made in
// the group it writes in: after an inner group of it is undone, write no more through it.
class SettingsStore::BulkWriter
{
public:
    explicit BulkWriter(SettingsStore* store);
    ~BulkWriter();
    BulkWriter(const BulkWriter&) = delete;
    BulkWriter& operator=(const BulkWriter&) = delete;

    void write(const QString& keyPath, const QString& name, const QString& value);

private:
    struct Key
    {
        qint64 id = 0;
        qint64 lastSeq = 0;
    };
    Key& key(const QString& keyPath);
    Key& keyByNormalPath(const QString& normalPath);

    SettingsStore* m_store;
    bool m_smallCache;
    // Folded path -> key; emptied when full, as most writes go to keys just written.
    std::unordered_map<QString, Key> m_keys;
    QString m_lastPath; // as spelt, of the last write
    Key* m_last = nullptr;
};

// A consistent view for a series of reads: they all see the state of the first one, and
// neither wait for nor hold up another copy of the program that writes meanwhile (no write
// lock is taken). Inside an open group it does nothing. A write made while it is open is
// committed at once as outside it, and the reads after it see the newest state.
class StoreReadTransaction
{
public:
    explicit StoreReadTransaction(SettingsStore* store = SettingsStore::current());
    ~StoreReadTransaction();
    StoreReadTransaction(const StoreReadTransaction&) = delete;
    StoreReadTransaction& operator=(const StoreReadTransaction&) = delete;

private:
    SettingsStore* m_store;
    bool m_started;
};

// Marks a point in a series of reads of one store: failed() says whether any read of the
// store failed since, for callers (the calendar export) that must not write a short result.
class ReadErrorScope
{
public:
    explicit ReadErrorScope(const SettingsStore* store = SettingsStore::current());
    bool failed() const;

private:
    const SettingsStore* m_store;
    quint64 m_failuresBefore;
};

// Joins root and key path by plain concatenation, as every caller expects.
QString JoinKeyPath(const QString& rootPath, const QString& keyPath);

// "" when the key or value is absent or anything fails. The machine store is the read-only
// time-zone store; with no machine store installed it reads "".
QString ReadSetting(const QString& rootPath, const QString& keyPath, const QString& valueName,
                    bool useMachineStore = false);
// Always true; a store failure throws StoreError.
bool WriteSetting(const QString& rootPath, const QString& keyPath, const QString& valueName,
                  const QString& value, bool useMachineStore = false);
// fullKeyPath has the root already joined. Deletes the key when it has no values and no
// subkeys; a missing key does nothing.
void DeleteKeyIfEmpty(const QString& fullKeyPath);

// Read-only store of machine information (time zones), looked up by ReadSetting's flag.
class MachineStore
{
public:
    virtual ~MachineStore() = default;
    virtual QString readValue(const QString& keyPath, const QString& name) const = 0;
    virtual QStringList subkeyNames(const QString& keyPath) const = 0;
    static MachineStore* current();
    static void setCurrent(MachineStore* store);
};

} // namespace punctora
