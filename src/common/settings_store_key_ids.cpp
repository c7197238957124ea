// The key-id cache: which state of the file its ids belong to, and finding or making keys.
#include "settings_store.h"
#include "settings_store_internal.h"

namespace punctora {

using detail::Fold;
using detail::kRootKeyId;
using detail::NormalPath;
using detail::Query;

namespace {

// Key ids remembered per store; beyond this the memory is given back and refilled as needed.
constexpr qsizetype kMaxCachedKeys = 4096;

} // namespace

sqlite3_int64 SettingsStore::Private::findKey(const QString& pathFold, bool forWrite) const
{
    Query query(statement(detail::FindKey));
    query.bind(1, pathFold);
    const int rc = query.step();
    if (rc == SQLITE_ROW)
        return query.integer(0);
    if (rc != SQLITE_DONE && forWrite)
        fail();
    return 0;
}

unsigned SettingsStore::Private::fileDataVersion() const
{
    unsigned version = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

bool SettingsStore::Private::cacheIsCurrent() const
{
    const unsigned version = fileDataVersion();
    if (version == dataVersion)
        return true;
    keyIds.clear();
    dataVersion = version;
    return false;
}

bool SettingsStore::Private::snapshotHeld() const
{
    return (depth > 0 || reading) && sqlite3_txn_state(db, "main") >= SQLITE_TXN_READ;
}

void SettingsStore::Private::adoptOwnCommit() const
{
    dataVersion = fileDataVersion();
}

void SettingsStore::Private::forgetKeys() const
{
    keyIds.clear();
    missingKeys = 0;
}

void SettingsStore::Private::rememberKey(const QString& keyPath, sqlite3_int64 id) const
{
    if (keyIds.size() >= kMaxCachedKeys)
        forgetKeys();
    keyIds.insert(keyPath, id);
    if (!id)
        ++missingKeys;
}

sqlite3_int64 SettingsStore::Private::keyIdForWrite(const QString& keyPath, bool create)
{
    if (const auto cached = keyIds.constFind(keyPath); cached != keyIds.cend()) {
        if (*cached || !create)
            return *cached;
    }
    const QString normal = NormalPath(keyPath);
    const sqlite3_int64 id = create ? ensureKey(normal) : findKey(Fold(normal), true);
    rememberKey(keyPath, id);
    return id;
}

sqlite3_int64 SettingsStore::Private::ensureKey(const QString& normalPath)
{
    if (normalPath.isEmpty())
        return kRootKeyId;
    const QString pathFold = Fold(normalPath);
    if (const sqlite3_int64 id = findKey(pathFold, true))
        return id;
    // The parent through the cache: a bulk write makes many keys below one just made.
    const qsizetype slash = normalPath.lastIndexOf(u'\\');
    const sqlite3_int64 parent =
        slash < 0 ? kRootKeyId : keyIdForWrite(normalPath.left(slash), true);
    // Any key remembered as absent may be this one, spelt another way.
    if (missingKeys)
        forgetKeys();
    Query insert(statement(detail::InsertKey));
    insert.bind(1, parent).bind(2, normalPath.mid(slash + 1)).bind(3, pathFold);
    stepDone(insert);
    return sqlite3_last_insert_rowid(db);
}

} // namespace punctora
