#include "settings_store.h"

#include "clock.h"
#include "store_changes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QUrl>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace punctora {

namespace {

SettingsStore* g_currentStore = nullptr;
MachineStore* g_currentMachineStore = nullptr;

constexpr int kDefaultBusyTimeoutMs = 5000;
// Marks a database file as ours ("Punc"), so another program's database is never taken for
// a settings store.
constexpr int kApplicationId = 0x50756e63;
constexpr int kSchemaVersion = 1;
// The root key (empty path) is made with the schema and never deleted.
constexpr sqlite3_int64 kRootKeyId = 1;
// Key ids remembered per store; beyond this the memory is given back and refilled as needed.
constexpr qsizetype kMaxCachedKeys = 4096;

// Each key row carries its full folded path, so a read is one indexed lookup of the key and
// one of the value (which holds its data: no row id to follow). The subtree of "p" is "p" plus
// the range ["p\", "p]"), since "]" is the character after "\". seq keeps the order in which
// the values of a key were first written.
constexpr const char* kSchemaSql = R"(
CREATE TABLE IF NOT EXISTS keys(
    id INTEGER PRIMARY KEY,
    parent INTEGER REFERENCES keys(id),
    name TEXT NOT NULL,
    path_fold TEXT NOT NULL UNIQUE);
CREATE INDEX IF NOT EXISTS keys_parent ON keys(parent);
CREATE TABLE IF NOT EXISTS vals(
    key INTEGER NOT NULL REFERENCES keys(id),
    name_fold TEXT NOT NULL,
    name TEXT NOT NULL,
    data TEXT NOT NULL,
    seq INTEGER NOT NULL,
    PRIMARY KEY(key, name_fold)) WITHOUT ROWID;
INSERT OR IGNORE INTO keys(id, parent, name, path_fold) VALUES(1, NULL, '', '');
PRAGMA application_id = 1349873251;
PRAGMA user_version = 1;
)";
static_assert(kApplicationId == 1349873251);

enum Statement
{
    FindKey,
    ReadValue,
    ReadValueById,
    KeyExistsById,
    InsertKey,
    UpsertValue,
    DeleteValue,
    ValueNames,
    ValuesOfKey,
    SubkeyNames,
    SubtreeValues,
    KeyHasContent,
    DeleteSubtreeValues,
    DeleteSubtreeKeys,
    DeleteAllValues,
    DeleteAllKeys,
    BeginImmediate,
    BeginDeferred,
    Commit,
    Rollback,
    Savepoint,
    ReleaseSavepoint,
    RollbackToSavepoint,
    StatementCount
};

constexpr std::array<const char*, StatementCount> kStatementSql = {
    "SELECT id FROM keys WHERE path_fold = ?1",
    // The key's id with the value (NULL when the key has no such value): a first read of a key
    // learns its id in the same lookup.
    "SELECT k.id, v.data FROM keys k LEFT JOIN vals v ON v.key = k.id AND v.name_fold = ?2"
    " WHERE k.path_fold = ?1",
    "SELECT data FROM vals WHERE key = ?1 AND name_fold = ?2",
    "SELECT EXISTS(SELECT 1 FROM keys WHERE id = ?1)",
    "INSERT INTO keys(parent, name, path_fold) VALUES(?1, ?2, ?3)",
    "INSERT INTO vals(key, name, name_fold, data, seq) VALUES(?1, ?2, ?3, ?4,"
    " (SELECT ifnull(max(seq), 0) + 1 FROM vals WHERE key = ?1))"
    " ON CONFLICT(key, name_fold) DO UPDATE SET data = excluded.data",
    "DELETE FROM vals WHERE key = ?1 AND name_fold = ?2",
    "SELECT name FROM vals WHERE key = ?1 ORDER BY seq",
    "SELECT name, data FROM vals WHERE key = ?1 ORDER BY seq",
    "SELECT name, id FROM keys WHERE parent = ?1 ORDER BY id",
    // Keys without values come too (v.name NULL): their names make their subkeys' paths.
    // Values come in key order (sorted by write order afterwards: cheaper than SQLite's sorter).
    "SELECT k.id, k.parent, k.name, v.name, v.data, v.seq FROM keys k LEFT JOIN vals v"
    " ON v.key = k.id WHERE k.path_fold > ?1 AND k.path_fold < ?2 ORDER BY k.path_fold",
    "SELECT EXISTS(SELECT 1 FROM vals WHERE key = ?1) OR EXISTS(SELECT 1 FROM keys WHERE parent "
    "= ?1)",
    "DELETE FROM vals WHERE key IN (SELECT id FROM keys WHERE path_fold = ?1"
    " OR (path_fold >= ?2 AND path_fold < ?3))",
    "DELETE FROM keys WHERE path_fold = ?1 OR (path_fold >= ?2 AND path_fold < ?3)",
    "DELETE FROM vals",
    "DELETE FROM keys WHERE id <> 1",
    "BEGIN IMMEDIATE",
    "BEGIN DEFERRED",
    "COMMIT",
    "ROLLBACK",
    "SAVEPOINT nested",
    "RELEASE nested",
    "ROLLBACK TO nested",
};

// The statements that read data: their errors are what ReadErrorScope reports.
constexpr std::array<bool, StatementCount> kIsRead = [] {
    std::array<bool, StatementCount> isRead{};
    for (int i = 0; i < StatementCount; ++i)
        isRead[i] = std::string_view(kStatementSql[i]).starts_with("SELECT");
    return isRead;
}();
static_assert(kIsRead[FindKey] && kIsRead[SubtreeValues] && !kIsRead[UpsertValue] &&
              !kIsRead[BeginDeferred]);

// Read errors of one store, which its reads otherwise absorb, and the test seam that makes
// one happen.
struct ReadFaults
{
    quint64 failures = 0;
    int stepsToFailure = 0; // counts down to the read step that fails; 0: none armed
    int failWith = SQLITE_OK;
};

// A cached statement with the read-fault record it reports to (null for writes and
// transaction control).
struct StatementRef
{
    sqlite3_stmt* statement;
    ReadFaults* reads;
};

// Leading, trailing and doubled separators carry no meaning.
QString NormalPath(const QString& keyPath)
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
QString Fold(const QString& text)
{
    return text.toCaseFolded();
}

bool IsDamage(int resultCode)
{
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// One use of a cached statement: binds, steps and always resets it, so no read stays open.
class Query
{
public:
    explicit Query(StatementRef ref) : m_statement(ref.statement), m_reads(ref.reads) {}
    ~Query()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Bound as UTF-8, the file's encoding, so SQLite compares without converting.
    Query& bind(int index, const QString& text)
    {
        QByteArray& utf8 = m_utf8[index - 1];
        utf8 = text.toUtf8();
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
        return *this;
    }
    Query& bind(int index, QByteArray utf8)
    {
        m_utf8[index - 1] = std::move(utf8);
        const QByteArray& bound = m_utf8[index - 1];
        sqlite3_bind_text(m_statement, index, bound.constData(), int(bound.size()), SQLITE_STATIC);
        return *this;
    }
    Query& bind(int index, sqlite3_int64 value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    int step()
    {
        if (!m_reads)
            return sqlite3_step(m_statement);
        if (m_reads->stepsToFailure > 0 && --m_reads->stepsToFailure == 0) {
            ++m_reads->failures;
            return m_reads->failWith;
        }
        const int rc = sqlite3_step(m_statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            ++m_reads->failures;
        return rc;
    }
    bool isNull(int column) const
    {
        return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
    }
    QString text(int column) const
    {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        const int size = sqlite3_column_bytes(m_statement, column);
        // QString::fromUtf8 drops a leading U+FEFF as a byte order mark; what was stored
        // must come back unchanged.
        if (size >= 3 && QByteArrayView(data, 3) == "\xef\xbb\xbf") {
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
            return utf8(QByteArrayView(data, size));
        }
        return QString::fromUtf8(data, size);
    }
    sqlite3_int64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3_stmt* m_statement;
    ReadFaults* m_reads;
    std::array<QByteArray, 4> m_utf8; // bound texts live until the reset
};

// Creates a missing settings file user-only before SQLite makes it world-readable; the WAL
// files SQLite adds take the mode of the database file. True when the file was made here.
bool CreatePrivateFile(const QString& filePath)
{
    const int fd = ::open(QFile::encodeName(filePath).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Says in the user's words why the settings file cannot be written; SQLite's own message
// when nothing plainer is found.
QString WhyNotWritable(const QString& filePath, const QString& sqliteMessage)
{
    QString folder = QFileInfo(filePath).absolutePath();
    while (!QFileInfo::exists(folder) && folder.size() > 1)
        folder = QFileInfo(folder).absolutePath();
    struct statvfs disk = {};
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY)
            return QStringLiteral("the disk it is on is read-only");
        if (disk.f_bavail == 0)
            return QStringLiteral("the disk it is on is full");
    }
    if (QFileInfo::exists(filePath) && ::access(QFile::encodeName(filePath).constData(), W_OK) != 0)
        return QStringLiteral("the file is write-protected");
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return QStringLiteral("its folder is write-protected");
    return sqliteMessage.isEmpty() ? QStringLiteral("it cannot be written") : sqliteMessage;
}

// SQLite gives the -wal and -shm files the mode of the database file when it makes them: a
// start while the file was write-protected leaves side files that refuse every write after
// the file is writable again. A writable file's side files take its mode.
void AlignSideFileModes(const QString& filePath)
{
    struct stat file = {};
    if (::stat(QFile::encodeName(filePath).constData(), &file) != 0 || !(file.st_mode & S_IWUSR))
        return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const QByteArray side = QFile::encodeName(filePath + QLatin1String(suffix));
        struct stat sideStat = {};
        if (::stat(side.constData(), &sideStat) == 0 &&
            (sideStat.st_mode & 07777) != (file.st_mode & 07777) && sideStat.st_uid == geteuid())
            ::chmod(side.constData(), file.st_mode & 07777);
    }
}

} // namespace

StoreError::StoreError(const QString& message) : std::runtime_error(message.toStdString()) {}

struct SettingsStore::Private
{
    QString path;
    QString recoveredFrom;
    sqlite3* db = nullptr;
    std::array<sqlite3_stmt*, StatementCount> statements{};
    int busyTimeoutMs = kDefaultBusyTimeoutMs;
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

    mutable ReadFaults reads;

    // Why the store could only be opened for reading (every write then fails); empty when it
    // can be written.
    QString readOnlyReason;
    // The last open failed in a way that a read-only open may get round: no write access,
    // a full disk. openFailure is SQLite's own word for it.
    bool writeRefused = false;
    QString openFailure;

    StatementRef statement(Statement which) const
    {
        return {statements[which], kIsRead[which] ? &reads : nullptr};
    }

    QString errorText() const
    {
        if (!readOnlyReason.isEmpty())
            return QStringLiteral("Could not write the settings file %1: it could only be opened "
                                  "for reading, because %2.")
                .arg(QDir::toNativeSeparators(path), readOnlyReason);
        return QStringLiteral("Could not write the settings file %1: %2")
            .arg(QDir::toNativeSeparators(path), QString::fromUtf8(sqlite3_errmsg(db)));
    }
    [[noreturn]] void fail() const { throw StoreError(errorText()); }

    void stepDone(Query& query) const
    {
        if (query.step() != SQLITE_DONE)
            fail();
    }
    void exec(Statement which)
    {
        Query query(statement(which));
        stepDone(query);
    }
    // For clean-up paths that must not throw.
    void execQuietly(Statement which)
    {
        Query query(statement(which));
        query.step();
    }

    // 0 when the key is absent.
    sqlite3_int64 findKey(const QString& pathFold, bool forWrite) const
    {
        Query query(statement(FindKey));
        query.bind(1, pathFold);
        const int rc = query.step();
        if (rc == SQLITE_ROW)
            return query.integer(0);
        if (rc != SQLITE_DONE && forWrite)
            fail();
        return 0;
    }

    // Counts every commit to the file, this connection's and other processes'. SQLite updates
    // it when a statement starts reading, so it tells which state the last statement read.
    unsigned fileDataVersion() const
    {
        unsigned version = 0;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
        return version;
    }
    // Called after a statement: true when it read the state the cached ids belong to;
    // otherwise the ids are dropped and belong to the state just read from now on.
    bool cacheIsCurrent() const
    {
        const unsigned version = fileDataVersion();
        if (version == dataVersion)
            return true;
        keyIds.clear();
        dataVersion = version;
        return false;
    }
    // Inside a group that has begun reading, the file cannot change under the cache: it was
    // checked when the group's read began.
    bool snapshotHeld() const
    {
        return (depth > 0 || reading) && sqlite3_txn_state(db, "main") >= SQLITE_TXN_READ;
    }
    // A write of this copy inside a read group must start from the newest state, not from
    // the group's old snapshot (SQLite refuses that): the snapshot ends before the write and
    // a new one begins after it.
    void pauseRead()
    {
        if (reading && depth == 0 && !sqlite3_get_autocommit(db))
            execQuietly(Commit);
    }
    void resumeRead()
    {
        if (reading && depth == 0 && sqlite3_get_autocommit(db))
            execQuietly(BeginDeferred);
    }
    // After a commit of this connection: its own changes are already in the cache.
    void adoptOwnCommit() const { dataVersion = fileDataVersion(); }
    void forgetKeys() const
    {
        keyIds.clear();
        missingKeys = 0;
    }
    void rememberKey(const QString& keyPath, sqlite3_int64 id) const
    {
        if (keyIds.size() >= kMaxCachedKeys)
            forgetKeys();
        keyIds.insert(keyPath, id);
        if (!id)
            ++missingKeys;
    }

    // The id of keyPath (0 when absent) for a write: the write lock is held, so the cache
    // was checked when the group began and only this connection changes the file.
    sqlite3_int64 keyIdForWrite(const QString& keyPath, bool create)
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
                Query query(statement(FindKey));
                query.bind(1, Fold(NormalPath(keyPath)));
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

    sqlite3_int64 ensureKey(const QString& normalPath)
    {
        if (normalPath.isEmpty())
            return kRootKeyId;
        if (const sqlite3_int64 id = findKey(Fold(normalPath), true))
            return id;
        sqlite3_int64 parent = kRootKeyId;
        QString prefixFold;
        for (const QString& name : normalPath.split(u'\\')) {
            if (!prefixFold.isEmpty())
                prefixFold += u'\\';
            prefixFold += Fold(name);
            sqlite3_int64 id = findKey(prefixFold, true);
            if (!id) {
                // Any key remembered as absent may be this one, spelt another way.
                if (missingKeys)
                    forgetKeys();
                Query insert(statement(InsertKey));
                insert.bind(1, parent).bind(2, name).bind(3, prefixFold);
                stepDone(insert);
                id = sqlite3_last_insert_rowid(db);
            }
            parent = id;
        }
        return parent;
    }

    // Runs body as one commit of its own, or as part of the open group.
    template <typename Body> void write(Body&& body)
    {
        if (depth > 0) {
            if (broken)
                throw StoreError(QStringLiteral("Could not write the settings file %1: an "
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
        exec(BeginImmediate);
        cacheIsCurrent();
        try {
            body();
            exec(Commit);
            adoptOwnCommit();
        } catch (...) {
            if (!sqlite3_get_autocommit(db))
                execQuietly(Rollback);
            forgetKeys();
            throw;
        }
        StoreChanges::notify();
    }

    QStringList names(Statement which, const QString& keyPath) const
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

    // read(id) with the id looked up in the same state of the file, bypassing the cache.
    template <typename Read>
    auto readUncached(const QString& keyPath, Read&& read) const -> decltype(read(0))
    {
        forgetKeys();
        const bool ownRead =
            sqlite3_get_autocommit(db) && Query(statement(BeginDeferred)).step() == SQLITE_DONE;
        const auto end = qScopeGuard([&] {
            if (ownRead)
                Query(statement(Commit)).step();
        });
        return read(findKey(Fold(NormalPath(keyPath)), false));
    }

    // Single-row pragma or query at open; empty on no row. Sets *rc to the step's result.
    QString queryText(const char* sql, int* rc) const
    {
        sqlite3_stmt* raw = nullptr;
        *rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
        if (*rc != SQLITE_OK)
            return {};
        QString result;
        *rc = sqlite3_step(raw);
        if (*rc == SQLITE_ROW) {
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
            *rc = SQLITE_OK;
        } else if (*rc == SQLITE_DONE) {
            *rc = SQLITE_OK;
        }
        sqlite3_finalize(raw);
        return result;
    }

    // rc: the result of the step that failed; message: its error, when a clean-up after it
    // has since replaced the connection's own.
    [[noreturn]] void failOpen(int rc, QString message = {})
    {
        if (message.isEmpty())
            message = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        const int primary = rc & 0xff;
        writeRefused = primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
                       primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_PERM;
        openFailure = message;
        throw StoreError(QStringLiteral("Could not open the settings file %1: %2")
                             .arg(QDir::toNativeSeparators(path), message));
    }

    // True when the store is ready; false (with the reason) when the file is not a valid
    // store. Other failures (locked, no access) throw: such a file must not be moved aside.
    // fresh: the file was just made empty here, so there is nothing to check or lose.
    bool open(QString* damage, bool fresh);
    // After open() failed with writeRefused: the file as it is, read-only, or an empty store
    // when there is no file to read. Throws failure when neither can be had.
    void openForReading(const QString& failure);
    bool openReadOnlyUri(const QByteArray& uri);
    // False when a statement cannot be prepared: a file marked as ours without our tables.
    bool prepareStatements();
    void close();
};

bool SettingsStore::Private::open(QString* damage, bool fresh)
{
    int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (IsDamage(rc)) {
            *damage = QString::fromUtf8(sqlite3_errstr(rc));
            return false;
        }
        failOpen(rc);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);

    if (!fresh) {
        const QString check = queryText("PRAGMA quick_check", &rc);
        if (rc != SQLITE_OK) {
            if (!IsDamage(rc))
                failOpen(rc);
            *damage = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
        if (check != QLatin1String("ok")) {
            *damage = check;
            return false;
        }
    }

    const int applicationId = queryText("PRAGMA application_id", &rc).toInt();
    const int version = queryText("PRAGMA user_version", &rc).toInt();
    const int objects = queryText("SELECT count(*) FROM sqlite_master", &rc).toInt();
    if (rc != SQLITE_OK)
        failOpen(rc);
    if (applicationId == kApplicationId && version > kSchemaVersion)
        throw StoreError(QStringLiteral("The settings file %1 was written by a newer version of "
                                        "Punctora.")
                             .arg(QDir::toNativeSeparators(path)));
    const bool ours = applicationId == kApplicationId && version == kSchemaVersion;
    if (!ours && !(applicationId == 0 && objects == 0)) {
        *damage = QStringLiteral("not a Punctora settings file");
        return false;
    }

    // A new file is set up without waiting for the disk (a dozen syncs, most of the time of a
    // first start): a power cut in between leaves at worst a damaged empty store, which the
    // next start replaces.
    if (fresh)
        queryText("PRAGMA synchronous = OFF", &rc);
    // WAL: a killed process leaves the last commit intact, and a second copy can read while
    // one writes. NORMAL syncs at checkpoints, not at every commit: a crash of the process
    // loses nothing, a power cut at most the last moments, and never corrupts the file.
    queryText("PRAGMA journal_mode = WAL", &rc);
    if (!fresh)
        queryText("PRAGMA synchronous = NORMAL", &rc);
    // Room for the whole store of a heavy user (100,000 values take about 12 MB), so reads
    // seldom go to the file; the memory is taken only as pages are read.
    queryText("PRAGMA cache_size = -32768", &rc);

    if (!ours) {
        char* message = nullptr;
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, kSchemaSql, nullptr, nullptr, &message);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_free(message);
        if (rc != SQLITE_OK) {
            // The error of the step that failed, not the one of the clean-up after it.
            const QString cause = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            failOpen(rc, cause);
        }
    }
    if (fresh)
        queryText("PRAGMA synchronous = NORMAL", &rc);

    if (!prepareStatements()) {
        *damage = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

bool SettingsStore::Private::prepareStatements()
{
    for (int i = 0; i < StatementCount; ++i) {
        if (sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i],
                               nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

bool SettingsStore::Private::openReadOnlyUri(const QByteArray& uri)
{
    if (sqlite3_open_v2(uri.constData(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    int rc = SQLITE_OK;
    const int applicationId = queryText("PRAGMA application_id", &rc).toInt();
    const int version = rc == SQLITE_OK ? queryText("PRAGMA user_version", &rc).toInt() : 0;
    return rc == SQLITE_OK && applicationId == kApplicationId && version == kSchemaVersion &&
           prepareStatements();
}

void SettingsStore::Private::openForReading(const QString& failure)
{
    const QString cause = WhyNotWritable(path, openFailure);
    const QFileInfo file(path);
    if (file.exists() && file.size() > 0) {
        // A read-only connection to a WAL file still needs its shared-memory file; where
        // that cannot be made either, the file is read as one that nothing changes.
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
        for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
            if (openReadOnlyUri(uri + options)) {
                readOnlyReason = cause;
                return;
            }
            close();
        }
        throw StoreError(failure);
    }
    // Nothing to read: an empty store in memory that refuses writes as a read-only file does.
    int rc = sqlite3_open_v2(
        ":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, kSchemaSql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK || !prepareStatements()) {
        close();
        throw StoreError(failure);
    }
    sqlite3_extended_result_codes(db, 1);
    readOnlyReason = cause;
}

void SettingsStore::Private::close()
{
    for (sqlite3_stmt*& statement : statements) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_close_v2(db);
    db = nullptr;
}

namespace {

// Keeps a damaged file (and its write-ahead log) under a new name and returns that name.
QString MoveAside(const QString& filePath)
{
    const QString base = filePath + QStringLiteral(".damaged-") +
                         Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(target + QStringLiteral("-wal"));
         ++n)
        target = base + u'-' + QString::number(n);
    if (!QFile::rename(filePath, target))
        throw StoreError(QStringLiteral("The settings file %1 is damaged and could not be moved "
                                        "aside.")
                             .arg(QDir::toNativeSeparators(filePath)));
    const QString wal = filePath + QStringLiteral("-wal");
    if (QFileInfo::exists(wal) && !QFile::rename(wal, target + QStringLiteral("-wal")))
        QFile::remove(wal);
    // The shared-memory index is rebuilt from the files; it holds no data.
    QFile::remove(filePath + QStringLiteral("-shm"));
    return target;
}

} // namespace

SettingsStore::SettingsStore(const QString& filePath) : d(std::make_unique<Private>())
{
    d->path = QFileInfo(filePath).absoluteFilePath();
    try {
        openForWriting();
    } catch (const StoreError& error) {
        // A store that cannot be written can still be read: the program starts with the
        // settings as they are and every write says why it fails.
        if (!d->writeRefused)
            throw;
        d->close();
        d->openForReading(error.message());
    }
}

void SettingsStore::openForWriting()
{
    if (!QDir().mkpath(QFileInfo(d->path).absolutePath())) {
        d->writeRefused = true;
        throw StoreError(QStringLiteral("Could not create the folder of the settings file %1")
                             .arg(QDir::toNativeSeparators(d->path)));
    }
    AlignSideFileModes(d->path);
    // A write-ahead log left beside a missing file would be replayed into the new one.
    const auto createdEmpty = [this] {
        return CreatePrivateFile(d->path) && !QFileInfo::exists(d->path + QStringLiteral("-wal"));
    };
    QString damage;
    if (d->open(&damage, createdEmpty())) {
        // SQLite opens a write-protected file for reading without a word.
        if (sqlite3_db_readonly(d->db, "main") == 1)
            d->readOnlyReason = WhyNotWritable(d->path, QString());
        return;
    }
    d->close();
    d->recoveredFrom = MoveAside(d->path);
    if (!d->open(&damage, createdEmpty())) {
        d->close();
        throw StoreError(QStringLiteral("Could not start a new settings file %1: %2")
                             .arg(QDir::toNativeSeparators(d->path), damage));
    }
}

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

void SettingsStore::createKey(const QString& keyPath)
{
    if (keyExists(keyPath))
        return;
    d->write([&] { d->keyIdForWrite(keyPath, true); });
}

QString SettingsStore::readValue(const QString& keyPath, const QString& name) const
{
    const QString nameFold = Fold(name);
    const auto cached = d->keyIds.constFind(keyPath);
    if (cached == d->keyIds.cend()) {
        // First read of this key: its id comes with the value.
        Query query(d->statement(ReadValue));
        query.bind(1, Fold(NormalPath(keyPath))).bind(2, nameFold);
        const int rc = query.step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return {};
        d->cacheIsCurrent();
        d->rememberKey(keyPath, rc == SQLITE_ROW ? query.integer(0) : 0);
        return rc == SQLITE_ROW && !query.isNull(1) ? query.text(1) : QString();
    }
    const auto read = [&](sqlite3_int64 id) {
        if (!id) {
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
            sortKey(keyStart);
            keyStart = rows.size();
            lastKey = key;
            const auto parent = paths.constFind(query.integer(1));
            lastPath = parent == paths.cend() ? query.text(2) : *parent + u'\\' + query.text(2);
            paths.insert(key, lastPath);
        }
        if (!query.isNull(3))
            rows.push_back({query.integer(5), {lastPath, query.text(3), query.text(4)}});
    }
    // A read that failed part way gives nothing rather than part of the subtree.
    if (rc != SQLITE_DONE)
        return {};
    sortKey(keyStart);
    QList<SubtreeValue> result;
    result.reserve(qsizetype(rows.size()));
    for (Row& row : rows)
        result.append(std::move(row.value));
    return result;
}

void SettingsStore::deleteKey(const QString& keyPath)
{
    if (!keyExists(keyPath))
        return;
    const QString pathFold = Fold(NormalPath(keyPath));
    if (pathFold.isEmpty()) {
        d->write([&] {
            d->forgetKeys();
            d->exec(DeleteAllValues);
            d->exec(DeleteAllKeys);
        });
        return;
    }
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

void SettingsStore::failReadStepForTesting(int nth, int sqliteResultCode)
{
    d->reads.stepsToFailure = std::max(nth, 0);
    d->reads.failWith = sqliteResultCode;
}

bool SettingsStore::readFailurePendingForTesting() const
{
    return d->reads.stepsToFailure > 0;
}

void SettingsStore::begin()
{
    if (d->depth == 0) {
        d->pauseRead();
        auto resume = qScopeGuard([this] { d->resumeRead(); });
        Query query(d->statement(BeginImmediate));
        const int rc = query.step();
        if ((rc & 0xff) == SQLITE_READONLY) {
            // A read-only file still gives a consistent snapshot; writes fail on their own.
            d->exec(BeginDeferred);
        } else if (rc != SQLITE_DONE) {
            d->fail();
        } else {
            d->cacheIsCurrent();
        }
        d->broken = false;
    } else if (!d->broken) {
        d->exec(Savepoint);
    }
    ++d->depth;
}

void SettingsStore::commit()
{
    if (d->depth == 0)
        return;
    if (d->depth > 1) {
        --d->depth;
        if (d->broken)
            throw StoreError(QStringLiteral("Could not write the settings file %1: an earlier "
                                            "change of this group failed")
                                 .arg(QDir::toNativeSeparators(d->path)));
        d->exec(ReleaseSavepoint);
        return;
    }
    d->depth = 0;
    const auto resume = qScopeGuard([this] { d->resumeRead(); });
    if (d->broken || sqlite3_get_autocommit(d->db)) {
        d->broken = false;
        d->forgetKeys();
        throw StoreError(QStringLiteral("Could not write the settings file %1: the changes were "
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
    d->resumeRead();
}

bool SettingsStore::inTransaction() const
{
    return d->depth > 0;
}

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

SettingsStore* SettingsStore::current()
{
    return g_currentStore;
}

void SettingsStore::setCurrent(SettingsStore* store)
{
    g_currentStore = store;
}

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

ReadErrorScope::ReadErrorScope(const SettingsStore* store)
    : m_store(store), m_failuresBefore(store ? store->readFailures() : 0)
{}

bool ReadErrorScope::failed() const
{
    return m_store && m_store->readFailures() != m_failuresBefore;
}

QString JoinKeyPath(const QString& rootPath, const QString& keyPath)
{
    return rootPath + keyPath;
}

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
