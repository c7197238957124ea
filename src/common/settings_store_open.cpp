// Opening the settings file: its schema, a damaged file moved aside, and the read-only fallback.
#include "settings_store.h"
#include "settings_store_internal.h"

#include "clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace punctora {

using detail::kStatementSql;
using detail::StatementCount;

namespace {

// Marks a database file as ours ("Punc"), so another program's database is never taken for
// a settings store.
constexpr int kApplicationId = 0x50756e63;
constexpr int kSchemaVersion = 1;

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
CREATE INDEX IF NOT EXISTS vals_order ON vals(key, seq);
INSERT OR IGNORE INTO keys(id, parent, name, path_fold) VALUES(1, NULL, '', '');
PRAGMA application_id = 1349873251;
PRAGMA user_version = 1;
)";
static_assert(kApplicationId == 1349873251);

bool IsDamage(int resultCode)
{
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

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
            return QCoreApplication::translate("SettingsStore", "the disk it is on is read-only");
        if (disk.f_bavail == 0)
            return QCoreApplication::translate("SettingsStore", "the disk it is on is full");
    }
    if (QFileInfo::exists(filePath) && ::access(QFile::encodeName(filePath).constData(), W_OK) != 0)
        return QCoreApplication::translate("SettingsStore", "the file is write-protected");
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return QCoreApplication::translate("SettingsStore", "its folder is write-protected");
    return sqliteMessage.isEmpty()
               ? QCoreApplication::translate("SettingsStore", "it cannot be written")
               : sqliteMessage;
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
        throw StoreError(
            QCoreApplication::translate("SettingsStore",
                                        "The settings file %1 is damaged and could not be moved "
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

QString SettingsStore::Private::queryText(const char* sql, int* rc) const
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

void SettingsStore::Private::failOpen(int rc, QString message)
{
    if (message.isEmpty())
        message = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
    const int primary = rc & 0xff;
    writeRefused = primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
                   primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_PERM;
    openFailure = message;
    throw StoreError(
        QCoreApplication::translate("SettingsStore", "Could not open the settings file %1: %2")
            .arg(QDir::toNativeSeparators(path), message));
}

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
        throw StoreError(
            QCoreApplication::translate("SettingsStore",
                                        "The settings file %1 was written by a newer version of "
                                        "Punctora.")
                .arg(QDir::toNativeSeparators(path)));
    const bool ours = applicationId == kApplicationId && version == kSchemaVersion;
    if (!ours && !(applicationId == 0 && objects == 0)) {
        *damage = QCoreApplication::translate("SettingsStore", "not a Punctora settings file");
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
    queryText(detail::kNormalCacheSql, &rc);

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
    addOrderIndex();

    if (!prepareStatements()) {
        *damage = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

// Files made before the index on (key, seq) get it on their first writable open: without
// it, a new value's place in its key's order is found by reading every value of the key, so
// filling a key of thousands of values (the sync's records) takes quadratic time. A copy of
// the program that does not know the index keeps it up to date all the same. Only speed
// hangs on it: when it cannot be made now (another copy is writing), the next open tries.
void SettingsStore::Private::addOrderIndex()
{
    int rc = SQLITE_OK;
    if (queryText("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                  "name = 'vals_order'",
                  &rc)
                .toInt() > 0 ||
        rc != SQLITE_OK)
        return;
    sqlite3_busy_timeout(db, 0);
    sqlite3_exec(db, "CREATE INDEX IF NOT EXISTS vals_order ON vals(key, seq)", nullptr, nullptr,
                 nullptr);
    sqlite3_busy_timeout(db, busyTimeoutMs);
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
                canChangeElsewhere =
                    std::string_view(options).find("immutable") == std::string_view::npos;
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
    canChangeElsewhere = false;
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
        throw StoreError(QCoreApplication::translate(
                             "SettingsStore", "Could not create the folder of the settings file %1")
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
        throw StoreError(QCoreApplication::translate("SettingsStore",
                                                     "Could not start a new settings file %1: %2")
                             .arg(QDir::toNativeSeparators(d->path), damage));
    }
}

} // namespace punctora
