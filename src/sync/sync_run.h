#pragma once

// One sync, step by step: list what changed on the server, fetch it, merge both sides in
// the store, push the local changes, settle the collection's state. Each network step
// answers asynchronously; a failure ends the run with what was done so far kept.
#include "caldav_client.h"
#include "event_changes.h"
#include "ical_file.h"
#include "sync_account.h"
#include "sync_records.h"
#include "sync_service.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <optional>

namespace punctora {

struct EventEntry;

class SyncRun : public QObject
{
    Q_OBJECT

public:
    SyncRun(const SyncAccount& account, const QString& password, int timeoutMilliseconds,
            SyncService::LargeDeletionCheck largeDeletionCheck, QObject* parent = nullptr);
    ~SyncRun() override;
    void start();
    int requestCount() const;

signals:
    void progress(int done, int total, const QString& step);
    void finished(const punctora::SyncSummary& summary);

private:
    struct Fetched
    {
        QString path;
        QByteArray etag;
        QByteArray data;
    };

    // The reply's multistatus, or none once the run has finished with why it could not be had.
    std::optional<DavMultistatus> readAnswer(const DavReply& reply, const QString& unreadable);
    void listWithoutToken();
    void takeTokenThenFetchAll();
    void listWithCtag();
    void listAll(const QString& token, const QString& ctag);
    void fetch(QStringList paths);
    void fetchAll(const std::optional<QStringList>& listed);
    void fetchBatches(QStringList paths);
    void merge();
    bool applyServerEvents(const QList<Fetched>& fetched, const QList<EventEntry>& copies);
    void pushNext();
    void push(const EventEntry& event);
    void pushDeletion(const QString& uid);
    void resolvePushConflict(const QString& uid, const QString& path);
    void recordPushed(const EventEntry& event, const QString& path, const QByteArray& etag,
                      const QByteArray& body, bool hadOriginal);
    void settle();
    void finish(const QString& failure);

    QString pathOf(const QString& href) const;
    QUrl urlOf(const QString& path) const;
    QString resourcePathFor(const QString& uid) const;
    IcalReadContext readContext() const;
    EventEntry conflictCopy(const EventEntry& local) const;
    bool sameAsLocal(const IcalEvent& server, const EventEntry& local) const;

    SyncAccount m_account;
    CalDavClient m_client;
    SyncService::LargeDeletionCheck m_largeDeletionCheck;
    SyncSummary m_summary;
    QHash<QString, SyncRecord> m_records; // by UID
    QHash<QString, QString> m_uidOfPath;
    QString m_token; // the collection's state as this run found it
    QString m_ctag;
    QHash<QString, QByteArray> m_changedPaths; // on the server, with their ETags
    QSet<QString> m_removedPaths;
    QList<Fetched> m_fetched;
    QList<QueuedEventChange> m_queue;
    QHash<QString, EventEntry> m_local; // by UID, after the merge
    QStringList m_pushes;               // UIDs, in the order of the changes
    int m_pushTotal = 0;
    bool m_pushedAny = false;
    QSet<QString> m_conflictsResolved;
    bool m_finished = false;
};

} // namespace punctora
