#pragma once

// The query wrapper: the store's SQL, prepared once per store, and one use of a statement.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <sqlite3.h>

#include <array>
#include <string_view>
#include <utility>

namespace punctora::detail {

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
    SubtreeInWalkOrder,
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
    DataVersion,
    InsertValueAt,
    LastSeq,
    StatementCount
};

inline constexpr std::array<const char*, StatementCount> kStatementSql = {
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
    // Depth first with siblings by id: each key's path of zero-padded ids sorts it after its
    // parent and before its parent's later subkeys (a child's id is always above its
    // parent's). Only the keys are sorted: their values are read key by key.
    "WITH RECURSIVE t(id, parent, name, walk) AS ("
    " SELECT id, parent, name, printf('%016x', id) FROM keys"
    "  WHERE parent = (SELECT id FROM keys WHERE path_fold = ?1)"
    " UNION ALL SELECT k.id, k.parent, k.name, t.walk || printf('%016x', k.id)"
    "  FROM keys k JOIN t ON k.parent = t.id)"
    " SELECT id, parent, name FROM t ORDER BY walk",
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
    // Moves only with commits of other connections (and their checkpoints), never this one's.
    "PRAGMA data_version",
    // Bulk writes: the value's place in its key's order is counted by the writer.
    "INSERT INTO vals(key, name, name_fold, data, seq) VALUES(?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(key, name_fold) DO UPDATE SET data = excluded.data",
    "SELECT ifnull(max(seq), 0) FROM vals WHERE key = ?1",
};

// Page cache sizes, set with sqlite3_exec (a prepared PRAGMA cache_size acts when prepared,
// not when run). Room for the whole store of a heavy user (100,000 values take about 12 MB),
// so reads seldom go to the file; the memory is taken only as pages are read.
inline constexpr const char* kNormalCacheSql = "PRAGMA cache_size = -32768";
// A walk or a bulk write passes each page once: caching them only costs memory (dirty pages
// beyond it go to the journal early).
inline constexpr const char* kSmallCacheSql = "PRAGMA cache_size = -2048";

// The statements that read data: their errors are what ReadErrorScope reports.
inline constexpr std::array<bool, StatementCount> kIsRead = [] {
    std::array<bool, StatementCount> isRead{};
    for (int i = 0; i < StatementCount; ++i)
        isRead[i] = std::string_view(kStatementSql[i]).starts_with("SELECT") ||
                    std::string_view(kStatementSql[i]).starts_with("WITH");
    return isRead;
}();
static_assert(kIsRead[FindKey] && kIsRead[SubtreeValues] && kIsRead[SubtreeInWalkOrder] &&
              kIsRead[LastSeq] && !kIsRead[UpsertValue] && !kIsRead[InsertValueAt] &&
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
    std::array<QByteArray, 5> m_utf8; // bound texts live until the reset
};

} // namespace punctora::detail
