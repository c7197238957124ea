// Matching a list file's lines to the UIDs they had, and keeping a synced list's records
// with it when the window moves the list.
#include "task_uids.h"

#include "settings_store.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>
#include <cstdlib>

namespace punctora {

namespace {

// Counts the fields in which the two rows differ, 0 to 5; the one-field pass accepts a pair only
// when this is at most 1.
int DifferingFields(const TaskRow& a, const TaskRow& b)
{
    return int(a.task != b.task) + int(a.date != b.date) + int(a.priority != b.priority) +
           int(a.ticked != b.ticked) + int(a.rest != b.rest);
}

// How much two lines share: the length of their common start and end.
qsizetype Shared(const QString& a, const QString& b)
{
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype start = 0;
    while (start < shorter && a.at(start) == b.at(start))
        ++start;
    qsizetype end = 0;
    // The end scan stops where the shared start ends, so no character counts twice: "aa" and "aaa"
    // give start 2 and end 0, 2 in all, not 4.
    while (end < shorter - start && a.at(a.size() - 1 - end) == b.at(b.size() - 1 - end))
        ++end;
    return start + end;
}

// Beyond this many comparisons the one-field pass is skipped: a file replaced wholesale is
// new tasks, and matching it pairwise would only cost time.
constexpr qint64 kMaxFieldComparisons = 4'000'000;

} // namespace

QStringList MatchTaskUids(const QList<TaskRow>& before, const QStringList& uidsBefore,
                          const QList<TaskRow>& now)
{
    const qsizetype beforeCount = before.size();
    const qsizetype nowCount = now.size();
    // matchOf[i] is the before index given to now[i], or -1; used[j] marks a before line already
    // taken, so no before line is matched twice.
    QList<qsizetype> matchOf(nowCount, -1); // index into before
    QList<bool> used(beforeCount, false);

    // Equal lines first, each to the nearest equal one before.
    QHash<QString, QList<qsizetype>> byLine;
    // Groups before indices by their formatted line, so equal lines are found by hash instead of
    // pairwise.
    for (qsizetype j = 0; j < beforeCount; ++j)
        byLine[FormatTaskLine(before.at(j))].append(j);
    for (qsizetype i = 0; i < nowCount; ++i) {
        const auto found = byLine.find(FormatTaskLine(now.at(i)));
        if (found == byLine.end())
            continue;
        qsizetype best = -1;
        for (const qsizetype j : std::as_const(*found)) {
            if (!used.at(j) && (best < 0 || std::abs(j - i) < std::abs(best - i)))
                best = j;
        }
        if (best >= 0) {
            used[best] = true;
            matchOf[i] = best;
        }
    }

    // Then lines that differ in one field: the one most alike, of those the nearest.
    QList<qsizetype> freeBefore;
    QList<qsizetype> freeNow;
    for (qsizetype j = 0; j < beforeCount; ++j) {
        if (!used.at(j))
            freeBefore << j;
    }
    for (qsizetype i = 0; i < nowCount; ++i) {
        if (matchOf.at(i) < 0)
            freeNow << i;
    }
    // The product is taken in qint64 so that two large counts cannot overflow.
    if (qint64(freeBefore.size()) * freeNow.size() <= kMaxFieldComparisons) {
        for (const qsizetype i : std::as_const(freeNow)) {
            const QString line = FormatTaskLine(now.at(i));
            qsizetype best = -1;
            qsizetype bestShared = -1;
            for (const qsizetype j : std::as_const(freeBefore)) {
                // Skips before lines taken earlier in this pass and those differing in two or more
                // fields.
                if (used.at(j) || DifferingFields(before.at(j), now.at(i)) > 1)
                    continue;
                const qsizetype shared = Shared(FormatTaskLine(before.at(j)), line);
                // The first candidate always wins through the first test, as bestShared starts at
                // -1 and shared is at least 0, so the tie test never sees best as -1.
                if (shared > bestShared ||
                    (shared == bestShared && std::abs(j - i) < std::abs(best - i))) {
                    best = j;
                    bestShared = shared;
                }
            }
            if (best >= 0) {
                used[best] = true;
                matchOf[i] = best;
            }
        }
    }

    // A line edited in place: its neighbour kept its place, so it takes the line it replaced.
    for (qsizetype i = 0; i < nowCount; ++i) {
        // Runs forward, so a line matched here lets the next line take the one after it: a run of
        // edited lines below a matched one is matched line by line.
        if (matchOf.at(i) >= 0)
            continue;
        qsizetype candidate = -1;
        if (i > 0 && matchOf.at(i - 1) >= 0)
            candidate = matchOf.at(i - 1) + 1;
        else if (i + 1 < nowCount && matchOf.at(i + 1) > 0)
            candidate = matchOf.at(i + 1) - 1;
        else if (i == 0 && nowCount == 1 && beforeCount == 1)
            candidate = 0;
        if (candidate >= 0 && candidate < beforeCount && !used.at(candidate)) {
            used[candidate] = true;
            matchOf[i] = candidate;
        }
    }

    QStringList uids;
    uids.reserve(nowCount);
    QSet<QString> given;
    for (qsizetype i = 0; i < nowCount; ++i) {
        const qsizetype j = matchOf.at(i);
        // QList::value gives an empty string past the end, so a short uidsBefore leaves the extra
        // lines new instead of failing.
        const QString uid = j >= 0 ? uidsBefore.value(j) : QString();
        // The first line in order to claim a UID keeps it; any later claimant gets an empty UID.
        if (uid.isEmpty() || given.contains(uid)) {
            uids << QString();
            continue;
        }
        given.insert(uid);
        uids << uid;
    }
    return uids;
}

QString TaskListTreePath(const QString& filePath)
{
    const QString root = QDir::cleanPath(TaskRootDirectory()) + u'/';
    const QString path = QDir::cleanPath(filePath);
    // The trailing slash on root keeps a sibling folder whose name starts with the root's name
    // from matching; "<root>/Work/Plan.lst" gives "Work/Plan".
    if (!path.startsWith(root) || !path.endsWith(kTaskListExtension))
        return {};
    return path.mid(root.size(), path.size() - root.size() - kTaskListExtension.size());
}

QString TaskListRecordsPath()
{
    // Below the sync account's key, so forgetting the account forgets them too.
    return kRootPath + QStringLiteral("Sync\\Task Lists");
}

void FollowTaskListMove(const QString& oldPath, const QString& newPath)
{
    SettingsStore* store = SettingsStore::current();
    if (!store)
        return;
    const QString root = QDir::cleanPath(TaskRootDirectory()) + u'/';
    // Unlike TaskListTreePath this also accepts a folder path, which has no extension to drop; a
    // path outside the root, or the root itself, gives empty and ends the function.
    const auto relative = [&root](const QString& path) {
        const QString clean = QDir::cleanPath(path);
        if (!clean.startsWith(root))
            return QString();
        QString tree = clean.mid(root.size());
        if (tree.endsWith(kTaskListExtension))
            tree.chop(kTaskListExtension.size());
        return tree;
    };
    const QString from = relative(oldPath);
    const QString to = relative(newPath);
    if (from.isEmpty() || to.isEmpty())
        return;
    const QString records = TaskListRecordsPath();
    // commit is reached only when no read or write above it threw.
    StoreTransaction transaction(store);
    for (const QString& id : store->subkeyNames(records)) {
        const QString key = records + u'\\' + id;
        const QString path = store->readValue(key, kTaskListPathValue);
        // An equal path is the moved list itself; a path below from plus "/" is a list in a moved
        // folder, so moving "Work" to "Jobs" turns "Work/Plan" into "Jobs/Plan" and leaves "Work2"
        // alone.
        if (path == from)
            store->writeValue(key, kTaskListPathValue, to);
        else if (path.startsWith(from + u'/'))
            store->writeValue(key, kTaskListPathValue, to + path.mid(from.size()));
    }
    const QString syncKey = kRootPath + QStringLiteral("Sync");
    // A missing or unparsable value gives an empty array, so nothing is rewritten.
    QJsonArray picked =
        QJsonDocument::fromJson(store->readValue(syncKey, kPickedTaskListsValue).toUtf8()).array();
    bool pickedMoved = false;
    for (auto entry = picked.begin(); entry != picked.end(); ++entry) {
        const QString path = entry->toString();
        if (path == from || path.startsWith(from + u'/')) {
            *entry = to + path.mid(from.size());
            pickedMoved = true;
        }
    }
    if (pickedMoved)
        store->writeValue(syncKey, kPickedTaskListsValue,
                          QString::fromUtf8(QJsonDocument(picked).toJson(QJsonDocument::Compact)));
    transaction.commit();
}

} // namespace punctora
