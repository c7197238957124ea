#pragma once

// What the sync knows of each event on the server, kept in the settings store beside the
// account: where the event lives there, the version last seen, what the local event held
// when both sides last agreed, and the server's own component.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace punctora {

class SettingsStore;
struct EventEntry;

struct SyncRecord
{
    QString href;         // path on the server
    QByteArray etag;      // the server's version last seen; empty: not on the server yet
    QByteArray digest;    // of the local event when both sides last agreed
    bool held = true;     // false: the server's event could not be stored here
    QString placedDayKey; // where the server's event was placed here
    QString placedTimeKey;
};

// A digest of what the store holds of an event, so an edit (or a move) is seen without a
// queue entry too.
QByteArray EventDigest(const EventEntry& event);

class SyncRecords
{
public:
    explicit SyncRecords(SettingsStore& store);

    QHash<QString, SyncRecord> readAll() const; // by UID
    void write(const QString& uid, const SyncRecord& record);
    void remove(const QString& uid);

    QString original(const QString& uid) const;
    void setOriginal(const QString& uid, const QByteArray& icalendar); // empty removes

    QString syncToken() const;
    QString ctag() const;
    void setCollectionState(const QString& syncToken, const QString& ctag);

private:
    SettingsStore& m_store;
};

} // namespace punctora
