#pragma once

// Event identity and the queue of local event changes that a sync pushes. Every writer of
// events (the windows, the command line, an import, a second copy) goes through the calendar
// store, which queues each change inside the transaction that makes it, so none is missed.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace punctora {

class SettingsStore;

// The key below the root that holds the sync account, its state and the queue.
inline const QString kSyncKey = QStringLiteral("Sync");

// A fresh UID, unique across every store.
QString NewEventUid();
// The UID of an event stored before events kept one: what the iCalendar export has always
// given it (from its frequency, date and time), so earlier exports still match.
QString DerivedEventUid(const QString& frequencyFormat, const QDate& date, const QTime& time);
// The UID of the event under dayKey and timeKey: the stored one, else the derived one (empty
// when the keys read as no date or time).
QString StoredEventUid(const SettingsStore& store, const QString& dayKey, const QString& timeKey);

// Where each stored event is, by UID.
struct StoredEventPlace
{
    QString uid;
    QString dayKey;
    QString timeKey;
};
// Every stored event's place, read in one pass (inside the caller's read group, if any).
QList<StoredEventPlace> ListStoredEventPlaces(const SettingsStore& store);

// True when a sync account is set, so changes are queued; no queue grows for users who never
// sync.
bool EventChangesAreQueued(const SettingsStore& store);
// Appends the UID of a changed (created, edited, moved or removed) event to the queue, when
// changes are queued. Call inside the change's transaction.
void QueueEventChange(SettingsStore& store, const QString& uid);

// While one lives, this thread's event changes are not queued: the sync writes what the
// server has, which needs no pushing back.
class EventChangeQueuePause
{
public:
    EventChangeQueuePause();
    ~EventChangeQueuePause();
    EventChangeQueuePause(const EventChangeQueuePause&) = delete;
    EventChangeQueuePause& operator=(const EventChangeQueuePause&) = delete;
};

struct QueuedEventChange
{
    QString name; // the queue entry's name, to remove it once pushed
    QString uid;
};
// The queue in the order of the changes.
QList<QueuedEventChange> ReadQueuedEventChanges(const SettingsStore& store);
void RemoveQueuedEventChanges(SettingsStore& store, const QList<QueuedEventChange>& changes);

} // namespace punctora
