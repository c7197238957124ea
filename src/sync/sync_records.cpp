// The sync's records in the settings store.
#include "sync_records.h"

#include "calendar_store.h"
#include "event_changes.h"
#include "settings_store.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace punctora {

namespace {

// Records, originals and collection state each sit in their own section under the sync key. The
// first two are keyed by UID, the state by fixed names.
QString ItemsPath()
{
    return kRootPath + kSyncKey + QStringLiteral("\\Items");
}

QString OriginalsPath()
{
    return kRootPath + kSyncKey + QStringLiteral("\\Originals");
}

QString StatePath()
{
    return kRootPath + kSyncKey + QStringLiteral("\\State");
}

} // namespace

// Day and time keys are case-folded, so a change of case alone does not count as an edit. A NUL
// byte after each part keeps field boundaries apart: "ab" then "c" hashes differently from "a"
// then "bc". The result is 40 hex characters, which the Latin-1 conversions in write() and
// readAll() carry unchanged.
QByteArray EventDigest(const EventEntry& event)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& part :
         {event.listedDayKey.toCaseFolded(), event.timeKey.toCaseFolded(), event.description,
          event.location, QString::number(event.iconNumber), event.reminders[0], event.reminders[1],
          event.reminders[2], event.reminders[3]}) {
        hash.addData(part.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
    }
    return hash.result().toHex();
}

SyncRecords::SyncRecords(SettingsStore& store) : m_store(store) {}

QHash<QString, SyncRecord> SyncRecords::readAll() const
{
    QHash<QString, SyncRecord> records;
    for (const auto& [uid, data] : m_store.values(ItemsPath())) {
        // Stored text that is not a JSON object gives an empty object, so the record reads with
        // empty fields and held true.
        const QJsonObject object = QJsonDocument::fromJson(data.toUtf8()).object();
        SyncRecord record;
        record.href = object.value(QLatin1String("href")).toString();
        record.etag = object.value(QLatin1String("etag")).toString().toUtf8();
        record.digest = object.value(QLatin1String("digest")).toString().toLatin1();
        // A record stored without "held" counts as held.
        record.held = object.value(QLatin1String("held")).toBool(true);
        record.placedDayKey = object.value(QLatin1String("day")).toString();
        record.placedTimeKey = object.value(QLatin1String("time")).toString();
        records.insert(uid, record);
    }
    return records;
}

void SyncRecords::write(const QString& uid, const SyncRecord& record)
{
    QJsonObject object{{QLatin1String("href"), record.href},
                       {QLatin1String("etag"), QString::fromUtf8(record.etag)},
                       {QLatin1String("digest"), QString::fromLatin1(record.digest)},
                       {QLatin1String("held"), record.held},
                       {QLatin1String("day"), record.placedDayKey},
                       {QLatin1String("time"), record.placedTimeKey}};
    m_store.writeValue(ItemsPath(), uid,
                       QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

// The original goes with the record, so no stale component is left for a later edit to be applied
// to.
void SyncRecords::remove(const QString& uid)
{
    m_store.deleteValue(ItemsPath(), uid);
    m_store.deleteValue(OriginalsPath(), uid);
}

QString SyncRecords::original(const QString& uid) const
{
    return m_store.readValue(OriginalsPath(), uid);
}

void SyncRecords::setOriginal(const QString& uid, const QByteArray& icalendar)
{
    m_store.writeValue(OriginalsPath(), uid, QString::fromUtf8(icalendar));
}

QString SyncRecords::syncToken() const
{
    return m_store.readValue(StatePath(), QStringLiteral("Sync Token"));
}

QString SyncRecords::ctag() const
{
    return m_store.readValue(StatePath(), QStringLiteral("CTag"));
}

// Both are written even when empty. An empty CTag never matches in listWithCtag(), so the next
// sync lists everything.
void SyncRecords::setCollectionState(const QString& syncToken, const QString& ctag)
{
    m_store.writeValue(StatePath(), QStringLiteral("Sync Token"), syncToken);
    m_store.writeValue(StatePath(), QStringLiteral("CTag"), ctag);
}

} // namespace punctora
