// The settings store's public functions: reads, writes, groups and the free functions on top.
#include "settings_store.h"
#include "settings_store_internal.h"

#include <algorithm>
#include <vector>

namespace punctora {

using detail::Fold;
using detail::kRootKeyId;
using detail::NormalPath;
using detail::Query;
using detail::Statement;
using enum detail::Statement;

namespace {

// The store that ReadSetting, WriteSetting and DeleteKeyIfEmpty use. It is set by setCurrent and
// cleared when that store is destroyed.
SettingsStore* g_currentStore = nullptr;
// Read by ReadSetting when useMachineStore is set. It changes only through
// MachineStore::setCurrent.
MachineStore* g_currentMachineStore = nullptr;

} // namespace

StoreError::StoreError(const QString& message) : std::runtime_error(message.toStdString()) {}

// Inside a read group with no write group open, commits the deferred read transaction so that
// begin() can start its own immediate one. resumeRead reopens the read transaction afterwards.
// Both do nothing outside a read group, and both check autocommit so that they never commit or
// begin twice.
void SettingsStore::Private::pauseRead()
{
    if (reading && depth == 0 && !sqlite3_get_autocommit(db))
        execQuietly(Commit);
}

void SettingsStore::Private::resumeRead()
{
    if (reading && depth == 0 && sqlite3_get_autocommit(db))
        execQuietly(BeginDeferred);
}

// Lists the names the given statement yields for a key's id, through readByKey. An absent key (id
// 0) gives an empty list without a query.
QStringList SettingsStore::Private::names(Statement which, const QString& keyPath) const
{
    const auto read = [&](sqlite3_int64 id) {
        QStringList result;
        if (!id)
            return result;
        Query query(statement(which));
        query.bind(1, id);
        while (query.step() == SQLITE_ROW)
            result.append(query.text(0));
        return result;
    };
    return readByKey(keyPath, read, [&] { return readUncached(keyPath, read); });
}

// An open transaction is rolled back before closing, so a group left unfinished is never
// committed.
SettingsStore::~SettingsStore()
{
    if (d->db && !sqlite3_get_autocommit(d->db))
        d->execQuietly(Rollback);
    d->close();
    if (g_currentStore == this)
        g_currentStore = nullptr;
}

QString SettingsStore::filePath() const
{
    return d->path;
}

void SettingsStore::setBusyTimeout(int milliseconds)
{
    d->busyTimeoutMs = milliseconds;
    sqlite3_busy_timeout(d->db, milliseconds);
}

QString SettingsStore::recoveredFrom() const
{
    return d->recoveredFrom;
}

QString SettingsStore::readOnlyReason() const
{
    return d->readOnlyReason;
}

// An id of 0 marks the key as absent and answers false without a query. Otherwise the key must
// still give a row with a nonzero flag.
bool SettingsStore::keyExists(const QString& keyPath) const
{
    const auto read = [&](sqlite3_int64 id) {
        if (!id)
            return false;
        Query query(d->statement(KeyExistsById));
        query.bind(1, id);
        return query.step() == SQLITE_ROW && query.integer(0) != 0;
    };
    return d->readByKey(keyPath, read, [&] { return d->readUncached(keyPath, read); });
}

// The check comes first so that an existing key needs no write. With true, keyIdForWrite makes the
// key when it is absent.
void SettingsStore::createKey(const QString& keyPath)
{
    if (keyExists(keyPath))
        return;
    d->write([&] { d->keyIdForWrite(keyPath, true); });
}

// A key never looked up is read by path, in one query that also gives its id, and that id is
// cached (0 when the key is missing). Later reads go through readByKey with the cached id. The
// fallback drops every cached id and reads by path again.
QString SettingsStore::readValue(const QString& keyPath, const QString& name) const
{
    const QString nameFold = Fold(name);
    const auto cached = d->keyIds.constFind(keyPath);
    if (cached == d->keyIds.cend()) {
        // First read of this key: its id comes with the value.
        Query query(d->statement(ReadValue));
        query.bind(1, Fold(NormalPath(keyPath))).bind(2, nameFold);
        const int rc = query.step();
        // A failed step reads as empty text and caches nothing.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return {};
        d->cacheIsCurrent();
        d->rememberKey(keyPath, rc == SQLITE_ROW ? query.integer(0) : 0);
        // A row with a null value column means the key exists without this value. Its id is still
        // cached, and the read gives empty text.
        return rc == SQLITE_ROW && !query.isNull(1) ? query.text(1) : QString();
    }
    const auto read = [&](sqlite3_int64 id) {
        if (!id) {
            // While a snapshot is held, a probe could not show any change, so none is made.
            if (d->snapshotHeld())
                return QString();
            // Reading nothing still tells whether the file changed since the key was missing.
            Query probe(d->statement(KeyExistsById));
            probe.bind(1, kRootKeyId);
            probe.step();
            return QString();
        }
        Query query(d->statement(ReadValueById));
        query.bind(1, id).bind(2, nameFold);
        return query.step() == SQLITE_ROW ? query.text(0) : QString();
    };
    const auto fallback = [&] {
        d->forgetKeys();
        Query query(d->statement(ReadValue));
        query.bind(1, Fold(NormalPath(keyPath))).bind(2, nameFold);
        return query.step() == SQLITE_ROW && !query.isNull(1) ? query.text(1) : QString();
    };
    return d->readByKey(keyPath, read, fallback);
}

// Gives the name and value pairs of a key in the order ValuesOfKey returns them. An absent key
// gives an empty list.
QList<std::pair<QString, QString>> SettingsStore::values(const QString& keyPath) const
{
    const auto read = [&](sqlite3_int64 id) {
        QList<std::pair<QString, QString>> result;
        if (!id)
            return result;
        Query query(d->statement(ValuesOfKey));
        query.bind(1, id);
        while (query.step() == SQLITE_ROW)
            result.emplace_back(query.text(0), query.text(1));
        return result;
    };
    return d->readByKey(keyPath, read, [&] { return d->readUncached(keyPath, read); });
}

// An empty value counts as absent. This matches writeValue, which turns an empty value into a
// deletion, so an empty value is never stored.
bool SettingsStore::valueExists(const QString& keyPath, const QString& name) const
{
    return !readValue(keyPath, name).isEmpty();
}

void SettingsStore::writeValue(const QString& keyPath, const QString& name, const QString& value)
{
    if (value.isEmpty()) {
        deleteValue(keyPath, name);
        return;
    }
    const QString nameFold = Fold(name);
    // The key is made if absent and the value is upserted in one write. The name is stored as
    // given alongside its folded form, and lookups and deletes match on the folded form.
    d->write([&] {
        const sqlite3_int64 key = d->keyIdForWrite(keyPath, true);
        Query upsert(d->statement(UpsertValue));
        upsert.bind(1, key).bind(2, name).bind(3, nameFold).bind(4, value);
        d->stepDone(upsert);
    });
}

void SettingsStore::deleteValue(const QString& keyPath, const QString& name)
{
    // Nothing to do needs no write lock (and works on a read-only file).
    if (!valueExists(keyPath, name))
        return;
    const QString nameFold = Fold(name);
    d->write([&] {
        // false: a key that disappeared after the check is not created just to delete from it, and
        // 0 ends the write.
        const sqlite3_int64 key = d->keyIdForWrite(keyPath, false);
        if (!key)
            return;
        Query remove(d->statement(DeleteValue));
        remove.bind(1, key).bind(2, nameFold);
        d->stepDone(remove);
    });
}

QStringList SettingsStore::valueNames(const QString& keyPath) const
{
    return d->names(ValueNames, keyPath);
}

// Lists the direct subkeys of a key and caches each subkey's id under keyPath joined with its
// name.
QStringList SettingsStore::subkeyNames(const QString& keyPath) const
{
    const auto read = [&](sqlite3_int64 id) {
        QStringList result;
        if (!id)
            return result;
        Query query(d->statement(SubkeyNames));
        query.bind(1, id);
        while (query.step() == SQLITE_ROW) {
            result.append(query.text(0));
            // Walkers go on into the subkeys they listed: their ids come free here. Dropped
            // with the rest when this read turns out to be of another state.
            d->rememberKey(keyPath + u'\\' + result.constLast(), query.integer(1));
        }
        return result;
    };
    return d->readByKey(keyPath, read, [&] { return d->readUncached(keyPath, read); });
}

// Gives every value of the keys in keyPath's range, each with its key's path relative to keyPath.
// Values of one key come together and in write order (seq). Example: under keyPath "A", the key
// "A\B\C" gets the path "B\C".
QList<SubtreeValue> SettingsStore::subtreeValues(const QString& keyPath) const
{
    const QString pathFold = Fold(NormalPath(keyPath));
    Query query(d->statement(SubtreeValues));
    if (pathFold.isEmpty()) {
        // Below the root: every path sorts after "" and before a byte no UTF-8 text begins with.
        query.bind(1, QByteArray()).bind(2, QByteArray("\xff"));
    } else {
        // The subtree range of deleteKey(): "p\\" up to "p]", "]" being the character after "\\".
        query.bind(1, pathFold + u'\\').bind(2, pathFold + u']');
    }
    struct Row
    {
        sqlite3_int64 seq;
        SubtreeValue value;
    };
    std::vector<Row> rows;
    // The values of one key arrive together, in name order: put them in write order.
    const auto sortKey = [&rows](size_t from) {
        std::sort(rows.begin() + qsizetype(from), rows.end(),
                  [](const Row& a, const Row& b) { return a.seq < b.seq; });
    };
    // Key id -> path below keyPath. A key comes before its subkeys, so its parent's path is
    // known; a key whose parent is not in the map lies directly below keyPath.
    QHash<sqlite3_int64, QString> paths;
    sqlite3_int64 lastKey = 0;
    QString lastPath;
    size_t keyStart = 0;
    int rc = SQLITE_ROW;
    while ((rc = query.step()) == SQLITE_ROW) {
        const sqlite3_int64 key = query.integer(0);
        if (key != lastKey) {
            // A new key means the previous key's values are complete, so they are sorted by seq
            // before this key starts. At the first row the range is empty.
            sortKey(keyStart);
            keyStart = rows.size();
            lastKey = key;
            const auto parent = paths.constFind(query.integer(1));
            // Example: B's parent is keyPath's own key, which is not in the map, so B's path is
            // just "B". C's parent is B, so C's path is "B\C".
            lastPath = parent == paths.cend() ? query.text(2) : *parent + u'\\' + query.text(2);
            paths.insert(key, lastPath);
        }
        // A key with no values still arrives as a row with a null name. It records a path for its
        // subkeys but adds no value.
        if (!query.isNull(3))
            rows.push_back({query.integer(5), {lastPath, query.text(3), query.text(4)}});
    }
    // A read that failed part way gives nothing rather than part of the subtree.
    if (rc != SQLITE_DONE)
        return {};
    // The last key's values are never followed by a new key, so they are sorted here.
    sortKey(keyStart);
    QList<SubtreeValue> result;
    result.reserve(qsizetype(rows.size()));
    for (Row& row : rows)
        result.append(std::move(row.value));
    return result;
}

// Sets the small cache on the connection for the scope's lifetime and restores the normal setting
// when the scope ends, including on an early return from walkSubtree.
class SettingsStore::SmallCacheScope
{
public:
    explicit SmallCacheScope(const SettingsStore::Private& d) : m_d(d)
    {
        sqlite3_exec(m_d.db, detail::kSmallCacheSql, nullptr, nullptr, nullptr);
    }
    ~SmallCacheScope() { sqlite3_exec(m_d.db, detail::kNormalCacheSql, nullptr, nullptr, nullptr); }
    SmallCacheScope(const SmallCacheScope&) = delete;
    SmallCacheScope& operator=(const SmallCacheScope&) = delete;

private:
    const SettingsStore::Private& m_d;
};

namespace {

// Keys a bulk writer remembers; past this it starts again (the keys it writes come in runs).
constexpr size_t kMaxBulkKeys = 4096;

} // namespace

// The small cache is set only when the writer starts inside a write group. The destructor restores
// the normal setting under the same flag, so the two calls always pair.
SettingsStore::BulkWriter::BulkWriter(SettingsStore* store)
    : m_store(store), m_smallCache(store && store->inTransaction())
{
    if (m_smallCache)
        sqlite3_exec(m_store->d->db, detail::kSmallCacheSql, nullptr, nullptr, nullptr);
}

SettingsStore::BulkWriter::~BulkWriter()
{
    if (m_smallCache)
        sqlite3_exec(m_store->d->db, detail::kNormalCacheSql, nullptr, nullptr, nullptr);
}

// Inserts each value at its key's next sequence number so values keep write order. Key ids and
// sequence numbers are remembered across calls, so a run of writes does not look the key up again.
void SettingsStore::BulkWriter::write(const QString& keyPath, const QString& name,
                                      const QString& value)
{
    if (!m_store)
        throw StoreError(QStringLiteral("No settings store is open."));
    if (value.isEmpty()) {
        m_store->deleteValue(keyPath, name);
        return;
    }
    Private& d = *m_store->d;
    try {
        d.write([&] {
            Key& target = key(keyPath);
            Query insert(d.statement(InsertValueAt));
            insert.bind(1, target.id).bind(2, name).bind(3, Fold(name)).bind(4, value);
            insert.bind(5, target.lastSeq + 1);
            d.stepDone(insert);
            // A replaced value keeps its place; the number is simply not used then.
            ++target.lastSeq;
        });
    } catch (...) {
        // What this writer made may be undone with the group.
        m_keys.clear();
        // m_last points into m_keys, so it has to be cleared along with the map.
        m_last = nullptr;
        throw;
    }
}

// A run of writes to the same path reuses the last key without normalising or folding the path
// again. The comparison is on the path exactly as given.
SettingsStore::BulkWriter::Key& SettingsStore::BulkWriter::key(const QString& keyPath)
{
    if (m_last && keyPath == m_lastPath)
        return *m_last;
    Key& found = keyByNormalPath(NormalPath(keyPath));
    m_lastPath = keyPath;
    m_last = &found;
    return found;
}

// Finds or makes the key, making any missing ancestors through recursion on the parent path. A
// found key takes its last sequence number from LastSeq. A made key keeps Key's initial lastSeq.
SettingsStore::BulkWriter::Key&
SettingsStore::BulkWriter::keyByNormalPath(const QString& normalPath)
{
    const QString pathFold = Fold(normalPath);
    if (const auto known = m_keys.find(pathFold); known != m_keys.end())
        return known->second;
    // Past kMaxBulkKeys the whole map is dropped rather than trimmed. m_last is cleared because it
    // points into the map.
    if (m_keys.size() >= kMaxBulkKeys) {
        m_keys.clear();
        m_last = nullptr;
    }
    Private& d = *m_store->d;
    Key made;
    if (normalPath.isEmpty()) {
        // The empty path is the root, whose id is fixed and which is never inserted.
        made.id = kRootKeyId;
    } else if (const sqlite3_int64 id = d.findKey(pathFold, true)) {
        made.id = id;
    } else {
        // Example: "A\B\C" has the parent path "A\B" and is inserted under that key with the name
        // "C". For "A", slash is -1, so the parent is the root and mid(0) is the whole name.
        const qsizetype slash = normalPath.lastIndexOf(u'\\');
        const sqlite3_int64 parent =
            slash < 0 ? kRootKeyId : keyByNormalPath(normalPath.left(slash)).id;
        // Any key the store's own cache remembers as absent may be this one.
        if (d.missingKeys)
            d.forgetKeys();
        Query insert(d.statement(InsertKey));
        insert.bind(1, parent).bind(2, normalPath.mid(slash + 1)).bind(3, pathFold);
        d.stepDone(insert);
        made.id = sqlite3_last_insert_rowid(d.db);
        // A new key has no values: nothing to look up.
        return m_keys.emplace(pathFold, made).first->second;
    }
    Query last(d.statement(LastSeq));
    last.bind(1, made.id);
    // An existing key must give a LastSeq row. Otherwise d.fail() is called.
    if (last.step() != SQLITE_ROW)
        d.fail();
    made.lastSeq = last.integer(0);
    return m_keys.emplace(pathFold, made).first->second;
}

// Calls onKey with each key's path relative to keyPath and then onValue for each of its values, in
// the order SubtreeInWalkOrder gives. Returns false when a step fails; any callbacks already made
// stay made.
bool SettingsStore::walkSubtree(
    const QString& keyPath, const std::function<void(const QString&)>& onKey,
    const std::function<void(const QString&, const QString&)>& onValue) const
{
    const SmallCacheScope smallCache(*d);
    Query keys(d->statement(SubtreeInWalkOrder));
    keys.bind(1, Fold(NormalPath(keyPath)));
    // The keys from the top down to the one being read, with their paths below keyPath.
    std::vector<std::pair<sqlite3_int64, QString>> branch;
    std::optional<sqlite3_int64> top; // the id of keyPath's key: the parent of the first key
    int rc = SQLITE_ROW;
    while ((rc = keys.step()) == SQLITE_ROW) {
        const sqlite3_int64 key = keys.integer(0);
        const sqlite3_int64 parent = keys.integer(1);
        if (!top)
            top = parent;
        // Pops the branch back to this key's parent. Example: after "A" and "A\B", a key under "A"
        // pops "B" and gets the path "A\" followed by its name. With no parent on the branch, the
        // key lies directly below keyPath.
        while (!branch.empty() && branch.back().first != parent)
            branch.pop_back();
        QString path = branch.empty() ? keys.text(2) : branch.back().second + u'\\' + keys.text(2);
        onKey(path);
        branch.emplace_back(key, std::move(path));
        Query values(d->statement(ValuesOfKey));
        values.bind(1, key);
        int valuesRc = SQLITE_ROW;
        while ((valuesRc = values.step()) == SQLITE_ROW)
            onValue(values.text(0), values.text(1));
        if (valuesRc != SQLITE_DONE)
            return false;
    }
    return rc == SQLITE_DONE;
}

// The existence check comes first so that a missing key needs no write.
void SettingsStore::deleteKey(const QString& keyPath)
{
    if (!keyExists(keyPath))
        return;
    const QString pathFold = Fold(NormalPath(keyPath));
    // An empty path is the root. All values are deleted and then all keys.
    if (pathFold.isEmpty()) {
        d->write([&] {
            d->forgetKeys();
            d->exec(DeleteAllValues);
            d->exec(DeleteAllKeys);
        });
        return;
    }
    // Example: for "a\b" the range runs from "a\b\" up to "a\b]". pathFold is bound as well, for
    // the key's own row. Values are deleted before keys.
    const QString from = pathFold + u'\\';
    const QString to = pathFold + u']';
    d->write([&] {
        // Ids of deleted keys are given to new keys again.
        d->forgetKeys();
        for (Statement which : {DeleteSubtreeValues, DeleteSubtreeKeys}) {
            Query remove(d->statement(which));
            remove.bind(1, pathFold).bind(2, from).bind(3, to);
            d->stepDone(remove);
        }
    });
}

// An absent key counts as empty. A present key is empty only when KeyHasContent gives 0, and a
// failed step reads as not empty.
bool SettingsStore::keyIsEmpty(const QString& keyPath) const
{
    const auto read = [&](sqlite3_int64 id) {
        if (!id)
            return true;
        Query query(d->statement(KeyHasContent));
        query.bind(1, id);
        return query.step() == SQLITE_ROW && query.integer(0) == 0;
    };
    return d->readByKey(keyPath, read, [&] { return d->readUncached(keyPath, read); });
}

quint64 SettingsStore::readFailures() const
{
    return d->reads.failures;
}

// A negative nth is taken as 0, which readFailurePendingForTesting reports as nothing pending.
void SettingsStore::failReadStepForTesting(int nth, int sqliteResultCode)
{
    d->reads.stepsToFailure = std::max(nth, 0);
    d->reads.failWith = sqliteResultCode;
}

bool SettingsStore::readFailurePendingForTesting() const
{
    return d->reads.stepsToFailure > 0;
}

// The outermost begin pauses any read group, takes an immediate write transaction and resumes the
// read group on leaving. Nested begins add a savepoint, except once the group is broken, when they
// only raise the depth.
void SettingsStore::begin()
{
    if (d->depth == 0) {
        d->pauseRead();
        auto resume = qScopeGuard([this] { d->resumeRead(); });
        Query query(d->statement(BeginImmediate));
        const int rc = query.step();
        // Masking with 0xff keeps the primary result code, so every extended read-only code
        // matches.
        if ((rc & 0xff) == SQLITE_READONLY) {
            // A read-only file still gives a consistent snapshot; writes fail on their own.
            d->exec(BeginDeferred);
        } else if (rc != SQLITE_DONE) {
            d->fail();
        } else {
            d->cacheIsCurrent();
        }
        // Each new outermost group starts unbroken.
        d->broken = false;
    } else if (!d->broken) {
        d->exec(Savepoint);
    }
    ++d->depth;
}

// An inner commit lowers the depth and then either throws because the group broke or releases its
// savepoint. The outermost commit ends the transaction and notifies StoreChanges only when that
// succeeds.
void SettingsStore::commit()
{
    if (d->depth == 0)
        return;
    if (d->depth > 1) {
        --d->depth;
        if (d->broken)
            throw StoreError(
                QCoreApplication::translate("SettingsStore",
                                            "Could not write the settings file %1: an earlier "
                                            "change of this group failed")
                    .arg(QDir::toNativeSeparators(d->path)));
        d->exec(ReleaseSavepoint);
        return;
    }
    d->depth = 0;
    const auto resume = qScopeGuard([this] { d->resumeRead(); });
    // Autocommit here means SQLite has already ended the transaction, for example after an error
    // rolled it back, so nothing is left to commit.
    if (d->broken || sqlite3_get_autocommit(d->db)) {
        d->broken = false;
        d->forgetKeys();
        throw StoreError(
            QCoreApplication::translate("SettingsStore",
                                        "Could not write the settings file %1: the changes were "
                                        "undone after an earlier failure")
                .arg(QDir::toNativeSeparators(d->path)));
    }
    try {
        d->exec(Commit);
        d->adoptOwnCommit();
    } catch (...) {
        if (!sqlite3_get_autocommit(d->db))
            d->execQuietly(Rollback);
        d->forgetKeys();
        throw;
    }
    StoreChanges::notify();
}

// An inner rollback undoes back to its savepoint and releases it, so the outer group can go on. In
// a broken group begin made no savepoint, so only the depth drops.
void SettingsStore::rollback()
{
    if (d->depth == 0)
        return;
    // Keys made or deleted in what is undone.
    d->forgetKeys();
    const bool open = !sqlite3_get_autocommit(d->db);
    if (d->depth > 1) {
        if (open && !d->broken) {
            d->execQuietly(RollbackToSavepoint);
            d->execQuietly(ReleaseSavepoint);
        }
        --d->depth;
        return;
    }
    d->depth = 0;
    d->broken = false;
    if (open)
        d->execQuietly(Rollback);
    // The outermost end reopens a read group's transaction when one is open.
    d->resumeRead();
}

bool SettingsStore::inTransaction() const
{
    return d->depth > 0;
}

// Returns false and starts nothing inside a write group or when a read group is already open.
// StoreReadTransaction then ends only what it started.
bool SettingsStore::beginRead()
{
    if (d->depth > 0 || d->reading)
        return false;
    // Deferred: the snapshot is taken by the first read, and no lock that a writer waits for
    // is ever held.
    if (Query(d->statement(BeginDeferred)).step() != SQLITE_DONE)
        return false;
    d->reading = true;
    return true;
}

void SettingsStore::endRead()
{
    if (!d->reading)
        return;
    d->reading = false;
    // A write group left open inside the read group keeps the transaction.
    if (d->depth == 0 && !sqlite3_get_autocommit(d->db))
        d->execQuietly(Commit);
}

// Compares the data version with the last one seen; inside any group it gives nullopt. The first
// look only records the version. Example: the sequence 5, 5, 7 gives false, false, true.
std::optional<bool> SettingsStore::othersCommitted()
{
    if (d->depth > 0 || d->reading)
        return std::nullopt;
    Query query(d->statement(DataVersion));
    // A failed look tells nothing; the next one compares with the last version seen.
    if (query.step() != SQLITE_ROW)
        return false;
    const sqlite3_int64 version = query.integer(0);
    const bool changed = d->othersVersion && *d->othersVersion != version;
    d->othersVersion = version;
    return changed;
}

bool SettingsStore::canChangeElsewhere() const
{
    return d->canChangeElsewhere;
}

SettingsStore* SettingsStore::current()
{
    return g_currentStore;
}

void SettingsStore::setCurrent(SettingsStore* store)
{
    g_currentStore = store;
}

// m_outermost is read before begin() raises the depth.
StoreTransaction::StoreTransaction(SettingsStore* store)
    : m_store(store), m_outermost(store && !store->inTransaction())
{
    // Without a store there is nothing to group; the writes themselves report that.
    if (!m_store) {
        m_done = true;
        return;
    }
    m_store->begin();
}

StoreTransaction::~StoreTransaction()
{
    // A group that was never committed is rolled back when it goes out of scope.
    if (!m_done)
        m_store->rollback();
}

void StoreTransaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    // An inner group only folds into the outer one; the outermost makes it durable.
    Q_ASSERT(m_store->inTransaction() || !m_outermost);
    m_store->commit();
}

StoreReadTransaction::StoreReadTransaction(SettingsStore* store)
    : m_store(store), m_started(store && store->beginRead())
{}

StoreReadTransaction::~StoreReadTransaction()
{
    if (m_started)
        m_store->endRead();
}

// failed() compares the store's failure count with the count taken here, so it shows only failures
// since construction.
ReadErrorScope::ReadErrorScope(const SettingsStore* store)
    : m_store(store), m_failuresBefore(store ? store->readFailures() : 0)
{}

bool ReadErrorScope::failed() const
{
    return m_store && m_store->readFailures() != m_failuresBefore;
}

// No separator is added between rootPath and keyPath.
QString JoinKeyPath(const QString& rootPath, const QString& keyPath)
{
    return rootPath + keyPath;
}

// A missing store and any exception both read as empty text.
QString ReadSetting(const QString& rootPath, const QString& keyPath, const QString& valueName,
                    bool useMachineStore)
{
    try {
        const QString path = JoinKeyPath(rootPath, keyPath);
        if (useMachineStore) {
            const MachineStore* machine = MachineStore::current();
            return machine ? machine->readValue(path, valueName) : QString();
        }
        const SettingsStore* store = SettingsStore::current();
        return store ? store->readValue(path, valueName) : QString();
    } catch (...) {
        return {};
    }
}

// Throws StoreError for the machine store or a missing store, and lets errors from writeValue
// through. It returns true otherwise, including when deleting for an empty value failed.
bool WriteSetting(const QString& rootPath, const QString& keyPath, const QString& valueName,
                  const QString& value, bool useMachineStore)
{
    if (useMachineStore)
        throw StoreError(QStringLiteral("The machine store cannot be written."));
    SettingsStore* store = SettingsStore::current();
    if (!store)
        throw StoreError(QStringLiteral("No settings store is open."));
    const QString path = JoinKeyPath(rootPath, keyPath);
    if (value.isEmpty()) {
        try {
            store->deleteValue(path, valueName);
        } catch (const StoreError&) {
            // A value that could not be removed reads the same as before; nothing to report.
        }
        return true;
    }
    store->writeValue(path, valueName, value);
    return true;
}

// Deletes the key only when it exists and is empty. Store errors are swallowed.
void DeleteKeyIfEmpty(const QString& fullKeyPath)
{
    SettingsStore* store = SettingsStore::current();
    if (!store)
        return;
    try {
        if (store->keyExists(fullKeyPath) && store->keyIsEmpty(fullKeyPath))
            store->deleteKey(fullKeyPath);
    } catch (const StoreError&) {
        // An empty key that stays reads like an absent one.
    }
}

MachineStore* MachineStore::current()
{
    return g_currentMachineStore;
}

void MachineStore::setCurrent(MachineStore* store)
{
    g_currentMachineStore = store;
}

} // namespace punctora
