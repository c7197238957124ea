// Event UIDs and the queue of local changes for the sync.
#include "event_changes.h"

#include "calendar_keys.h"
#include "calendar_store.h"
#include "settings_store.h"

#include <QHash>
#include <QUuid>

namespace punctora {

namespace {

QString SyncPath()
{
    return kRootPath + kSyncKey;
}

QString QueuePath()
{
    return SyncPath() + QStringLiteral("\\Queue");
}

// Queue entries are named by a rising number, zero-padded so the names sort as they count.
constexpr int kQueueNameDigits = 12;

// Counts the EventChangeQueuePause objects alive on this thread. It is thread_local, so a pause on
// one thread does not stop queuing on another. Nested pauses keep queuing off until the last one
// is destroyed.
thread_local int queuePauses = 0;

} // namespace

QString NewEventUid()
{
    // A random UUID without braces, with "@punctora" appended.
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@punctora");
}

QString DerivedEventUid(const QString& frequencyFormat, const QDate& date, const QTime& time)
{
    QString key;
    // Example: a weekly event on a Wednesday at 9:05 gets "weekly-3-0905@punctora", because
    // dayOfWeek counts Monday as 1. Any format other than weekly, monthly or yearly is treated as
    // a one-time date.
    if (frequencyFormat == kFormatWeekly)
        key = QStringLiteral("weekly-") + QString::number(date.dayOfWeek());
    else if (frequencyFormat == kFormatMonthly)
        key = QStringLiteral("monthly-") + QString::number(date.day());
    else if (frequencyFormat == kFormatYearly)
        key = QStringLiteral("yearly-") + date.toString(QStringLiteral("MMdd"));
    else
        key = QStringLiteral("once-") + date.toString(QStringLiteral("yyyyMMdd"));
    return key + u'-' + time.toString(QStringLiteral("HHmm")) + QStringLiteral("@punctora");
}

QString StoredEventUid(const SettingsStore& store, const QString& dayKey, const QString& timeKey)
{
    const QString stored = store.readValue(
        kRootPath + QStringLiteral("Events\\") + dayKey + QStringLiteral("\\UIDs"), timeKey);
    // A stored UID always wins. Only when none is stored is one derived, and keys that read as no
    // date or time give an empty UID.
    if (!stored.isEmpty())
        return stored;
    const std::optional<DayKeyMeaning> meaning = ReadDayKey(dayKey);
    const std::optional<QTime> time = ParseTimeKey(timeKey);
    if (!meaning || !time)
        return {};
    return DerivedEventUid(meaning->frequencyFormat, meaning->date, *time);
}

QList<StoredEventPlace> ListStoredEventPlaces(const SettingsStore& store)
{
    QList<StoredEventPlace> places;
    // day key -> time key (folded) -> stored UID
    QHash<QString, QHash<QString, QString>> uids;
    // One read of the whole Events subtree. A keyPath is split at its first backslash into the day
    // key and the subkey below it. Values with no backslash in their path are skipped.
    const QList<SubtreeValue> values = store.subtreeValues(kRootPath + QStringLiteral("Events"));
    for (const SubtreeValue& value : values) {
        const qsizetype slash = value.keyPath.indexOf(u'\\');
        if (slash < 0)
            continue;
        const QString subkey = value.keyPath.mid(slash + 1);
        const QString dayKey = value.keyPath.left(slash);
        // Only values with a description count as events. UIDs are keyed case-folded, so a UID is
        // found whatever the case of its day or time key.
        if (subkey.compare(QStringLiteral("Events"), Qt::CaseInsensitive) == 0 &&
            !value.data.isEmpty())
            places.append({QString(), dayKey, value.name});
        else if (subkey.compare(QStringLiteral("UIDs"), Qt::CaseInsensitive) == 0)
            uids[dayKey.toCaseFolded()].insert(value.name.toCaseFolded(), value.data);
    }
    // A second pass is needed because a day's UIDs may be read before or after its events. Places
    // with neither a stored nor a derivable UID are dropped.
    QList<StoredEventPlace> known;
    for (StoredEventPlace& place : places) {
        place.uid = uids.value(place.dayKey.toCaseFolded()).value(place.timeKey.toCaseFolded());
        if (place.uid.isEmpty()) {
            const std::optional<DayKeyMeaning> meaning = ReadDayKey(place.dayKey);
            const std::optional<QTime> time = ParseTimeKey(place.timeKey);
            if (!meaning || !time)
                continue; // keys an older copy wrote that read as nothing: never synced
            place.uid = DerivedEventUid(meaning->frequencyFormat, meaning->date, *time);
        }
        known.append(std::move(place));
    }
    return known;
}

bool EventChangesAreQueued(const SettingsStore& store)
{
    // The queue is on exactly when the sync key holds a non-empty "Calendar URL".
    return !store.readValue(SyncPath(), QStringLiteral("Calendar URL")).isEmpty();
}

EventChangeQueuePause::EventChangeQueuePause()
{
    ++queuePauses;
}

EventChangeQueuePause::~EventChangeQueuePause()
{
    --queuePauses;
}

void QueueEventChange(SettingsStore& store, const QString& uid)
{
    // An empty UID, a paused thread or a store with no sync account adds nothing.
    if (uid.isEmpty() || queuePauses > 0 || !EventChangesAreQueued(store))
        return;
    const QStringList names = store.valueNames(QueuePath());
    // The last listed name is read as the highest number; the 12-digit zero padding keeps text
    // order equal to number order. For example, "000000000009" is followed by "000000000010". An
    // empty queue starts at 1.
    const qint64 next = names.isEmpty() ? 1 : names.constLast().toLongLong() + 1;
    store.writeValue(QueuePath(), QStringLiteral("%1").arg(next, kQueueNameDigits, 10, QChar(u'0')),
                     uid);
}

QList<QueuedEventChange> ReadQueuedEventChanges(const SettingsStore& store)
{
    QList<QueuedEventChange> changes;
    for (const auto& [name, uid] : store.values(QueuePath()))
        changes.append({name, uid});
    return changes;
}

void RemoveQueuedEventChanges(SettingsStore& store, const QList<QueuedEventChange>& changes)
{
    // Deleting the entries and dropping an emptied Queue key run in one transaction, which is
    // committed only after both are done.
    StoreTransaction transaction(&store);
    for (const QueuedEventChange& change : changes)
        store.deleteValue(QueuePath(), change.name);
    DeleteKeyIfEmpty(QueuePath());
    transaction.commit();
}

} // namespace punctora
