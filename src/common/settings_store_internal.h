#pragma once

// Shared by the settings store's files: its private state and its read and write helpers.
#include "settings_store.h"
#include "settings_store_query.h"
#include "store_changes.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QScopeGuard>

namespace punctora {

namespace detail {

inline constexpr int kDefaultBusyTimeoutMs = 5000;
// The root key (empty path) is made with the schema and never deleted.
inline constexpr sqlite3_int64 kRootKeyId = 1;

// Leading, trailing and doubled separators carry no meaning.
inline QString NormalPath(const QString& keyPath)
{
    if (keyPath.contains(QLatin1String("\\\\")))
        return keyPath.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
    // The common case, a full path with its leading separator, needs no split.
    const qsizetype from = keyPath.startsWith(u'\\') ? 1 : 0;
    const qsizetype to =
        keyPath.size() > from && keyPath.endsWith(u'\\') ? keyPath.size() - 1 : keyPath.size();
    return from == 0 && to == keyPath.size() ? keyPath : keyPath.mid(from, to - from);
}

// Full Unicode case folding, unlike SQLite's ASCII-only NOCASE.
inline QString Fold(const QString& text)
{
    return text.toCaseFolded();
}

} // namespace detail

struct SettingsStore::Private
{
    QString path;
    QString recoveredFrom;
    sqlite3* db = nullptr;
    std::array<sqlite3_stmt*, detail::StatementCount> statements{};
    int busyTimeoutMs = detail::kDefaultBusyTimeoutMs;
    int depth = 0;
    // A read group is open (it may be paused while a write of this copy runs).
    bool reading = false;
    // A failure inside a group made SQLite roll the whole group back: nothing more may be
    // written in it, and its commit must fail.
    bool broken = false;

    // Key path as the caller spelt it -> key id (0: no such key), so a read skips folding the
    // path and looking it up. Valid for the file's state at dataVersion plus this connection's
    // own changes; another copy of the program that commits moves the version and empties it.
    mutable QHash<QString, sqlite3_int64> keyIds;
    mutable unsigned dataVersion = 0;
    mutable qsizetype missingKeys = 0; // entries of keyIds that say "absent"

    mutable detail::ReadFaults reads;

    // The data version when othersCommitted() last asked; unset before its first call.
    std::optional<sqlite3_int64> othersVersion;
    // Cleared for a store in memory and for a file read as immutable.
    bool canChangeElsewhere = true;

    // Why the store could only be opened for reading (every write then fails); empty when it
    // can be written.
    QString readOnlyReason;
    // The last open failed in a way that a read-only open may get round: no write access,
    // a full disk. openFailure is SQLite's own word for it.
    bool writeRefused = false;
    QString openFailure;

    detail::StatementRef statement(detail::Statement which) const
    {
        return {statements[which], detail::kIsRead[which] ? &reads : nullptr};
    }

    QString errorText() const
    {
        if (!readOnlyReason.isEmpty())
            return QCoreApplication::translate(
                       "SettingsStore",
                       "Could not write the settings file %1: it could only be opened "
                       "for reading, because %2.")
                .arg(QDir::toNativeSeparators(path), readOnlyReason);
        return QCoreApplication::translate("SettingsStore",
                                           "Could not write the settings file %1: %2")
            .arg(QDir::toNativeSeparators(path), QString::fromUtf8(sqlite3_errmsg(db)));
    }
    [[noreturn]] void fail() const { throw StoreError(errorText()); }

    void stepDone(detail::Query& query) const
    {
        if (query.step() != SQLITE_DONE)
            fail();
    }
    void exec(detail::Statement which)
    {
        detail::Query query(statement(which));
        stepDone(query);
    }
    // For clean-up paths that must not throw.
    void execQuietly(detail::Statement which)
    {
        detail::Query query(statement(which));
        query.step();
    }

    // --- the key-id cache (settings_store_key_ids.cpp) ---

    // 0 when the key is absent.
    sqlite3_int64 findKey(const QString& pathFold, bool forWrite) const;
    // Counts every commit to the file, this connection's and other processes'. SQLite updates
    // it when a statement starts reading, so it tells which state the last statement read.
    unsigned fileDataVersion() const;
    // Called after a statement: true when it read the state the cached ids belong to;
    // otherwise the ids are dropped and belong to the state just read from now on.
    bool cacheIsCurrent() const;
    // Inside a group that has begun reading, the file cannot change under the cache: it was
    // checked when the group's read began.
    bool snapshotHeld() const;
    // After a commit of this connection: its own changes are already in the cache.
    void adoptOwnCommit() const;
    void forgetKeys() const;
    void rememberKey(const QString& keyPath, sqlite3_int64 id) const;
    // The id of keyPath (0 when absent) for a write: the write lock is held, so the cache
    // was checked when the group began and only this connection changes the file.
    sqlite3_int64 keyIdForWrite(const QString& keyPath, bool create);
    sqlite3_int64 ensureKey(const QString& normalPath);

    // Runs read(id) with the id of keyPath (0 when absent) and returns its result, made sure
    // to come from the state the id belongs to. The answer is read again when another copy
    // of the program committed in between, or fallback() (a read without the cache) when the
    // file keeps changing.
    template <typename Read, typename Fallback>
    auto readByKey(const QString& keyPath, Read&& read, Fallback&& fallback) const
        -> decltype(read(sqlite3_int64(0)))
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            sqlite3_int64 id = 0;
            if (const auto cached = keyIds.constFind(keyPath); cached != keyIds.cend()) {
                id = *cached;
            } else {
                detail::Query query(statement(detail::FindKey));
                query.bind(1, detail::Fold(detail::NormalPath(keyPath)));
                const int rc = query.step();
                if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                    return fallback();
                id = rc == SQLITE_ROW ? query.integer(0) : 0;
                cacheIsCurrent();
                rememberKey(keyPath, id);
            }
            auto result = read(id);
            if (cacheIsCurrent())
                return result;
        }
        return fallback();
    }

    // read(id) with the id looked up in the same state of the file, bypassing the cache.
    template <typename Read>
    auto readUncached(const QString& keyPath, Read&& read) const -> decltype(read(0))
    {
        forgetKeys();
        const bool ownRead = sqlite3_get_autocommit(db) &&
                             detail::Query(statement(detail::BeginDeferred)).step() == SQLITE_DONE;
        const auto end = qScopeGuard([&] {
            if (ownRead)
                detail::Query(statement(detail::Commit)).step();
        });
        return read(findKey(detail::Fold(detail::NormalPath(keyPath)), false));
    }

    // --- reads, writes and groups (settings_store.cpp) ---

    // A write of this copy inside a read group must start from the newest state, not from
    // the group's old snapshot (SQLite refuses that): the snapshot ends before the write and
    // a new one begins after it.
    void pauseRead();
    void resumeRead();

    // Runs body as one commit of its own, or as part of the open group.
    template <typename Body> void write(Body&& body)
    {
        if (depth > 0) {
            if (broken)
                throw StoreError(QCoreApplication::translate(
                                     "SettingsStore", "Could not write the settings file %1: an "
                                                      "earlier change of this group failed")
                                     .arg(QDir::toNativeSeparators(path)));
            try {
                body();
            } catch (...) {
                if (sqlite3_get_autocommit(db)) {
                    broken = true;
                    forgetKeys();
                }
                throw;
            }
            return;
        }
        pauseRead();
        const auto resume = qScopeGuard([this] { resumeRead(); });
        exec(detail::BeginImmediate);
        cacheIsCurrent();
        try {
            body();
            exec(detail::Commit);
            adoptOwnCommit();
        } catch (...) {
            if (!sqlite3_get_autocommit(db))
                execQuietly(detail::Rollback);
            forgetKeys();
            throw;
        }
        StoreChanges::notify();
    }

    QStringList names(detail::Statement which, const QString& keyPath) const;

    // --- opening (settings_store_open.cpp) ---

    // Single-row pragma or query at open; empty on no row. Sets *rc to the step's result.
    QString queryText(const char* sql, int* rc) const;
    // rc: the result of the step that failed; message: its error, when a clean-up after it
    // has since replaced the connection's own.
    [[noreturn]] void failOpen(int rc, QString message = {});
    // True when the store is ready; false (with the reason) when the file is not a valid
    // store. Other failures (locked, no access) throw: such a file must not be moved aside.
    // fresh: the file was just made empty here, so there is nothing to check or lose.
    bool open(QString* damage, bool fresh);
    // After open() failed with writeRefused: the file as it is, read-only, or an empty store
    // when there is no file to read. Throws failure when neither can be had.
    void openForReading(const QString& failure);
    bool openReadOnlyUri(const QByteArray& uri);
    // Adds the index that keeps writes into large keys fast to a file made without it.
    void addOrderIndex();
    // False when a statement cannot be prepared: a file marked as ours without our tables.
    bool prepareStatements();
    void close();
};

} // namespace punctora
