#pragma once

// The task lists' half of a sync: each synced list file is a CalDAV collection of VTODOs in
// the account's calendar home. Lists the collections, links, makes or renames them, fetches
// what changed on the server, merges both sides into the list files and the records, and
// pushes what changed here. Runs after the calendar's half, on the same thread.
#include "caldav_client.h"
#include "sync_account.h"
#include "sync_service.h"
#include "task_sync_choice.h"
#include "task_sync_records.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <optional>

namespace punctora {

class TaskSyncRun : public QObject
{
    Q_OBJECT

public:
    // largeDeletionCheck decides a sync that would remove many tasks here or on the server.
    TaskSyncRun(const SyncAccount& account, const QString& password, int timeoutMilliseconds,
                SyncService::LargeDeletionCheck largeDeletionCheck, QObject* parent = nullptr);
    ~TaskSyncRun() override;
    void start();
    int requestCount() const;

signals:
    void progress(int done, int total, const QString& step);
    // pulled, pushed and conflicts count tasks; failure says why the run stopped.
    void finished(const punctora::SyncSummary& summary);

private:
    struct Fetched
    {
        QString href;
        QByteArray etag;
        QByteArray data;
        QString uid;
        TaskRow row; // as read with no line here to go by; the merge reads it once
    };
    // One synced list in this run.
    struct ListWork
    {
        TaskListRecord record;
        bool makeCollection = false;
        bool renameCollection = false;
        bool listServer = false; // its collection changed since the last sync
        bool fileGone = false;   // removed here; its collection goes when nothing came back
        bool deleteCollection = false;
        bool trashFile = false; // its collection went from the server and nothing changed here
        bool pushed = false;
        QString serverCtag;
        QHash<QString, Fetched> fetched; // by UID
        QSet<QString> removed;           // UIDs gone from the server
        QList<TaskRow> readRows;         // the file as the merge read it
        QHash<QString, TaskRow> rowOf;   // by UID, as merged
    };
    struct Merged
    {
        QList<TaskRow> rows;
        QStringList uids;
        QHash<QString, TaskItemRecord> itemWrites;
        QHash<QString, QByteArray> originals;
        QSet<QString> itemRemovals;
        QStringList deletions; // UIDs removed here, to remove on the server
        int pulled = 0;
        int removedHere = 0;
        QStringList conflictNotes;
    };
    struct Push
    {
        int list;
        QString uid;
        bool deletion;
        bool collection = false; // the list's whole collection
    };

    QString filePathOf(const QString& treePath) const;
    QUrl urlOf(const QString& path) const;
    QString pathOf(const QString& href) const;
    QString newItemPath(const ListWork& list, const QString& uid) const;

    void listHome();
    bool link(const QList<DavResponse>& collections);
    void prepareCollections(int index);
    void listItems(int index);
    void fetch(int index, QStringList hrefs);
    void mergeAll();
    QStringList matchUids(const ListWork& list, const QList<TaskRow>& rows,
                          QHash<QString, TaskRow>* vanishedElsewhere) const;
    Merged merge(const ListWork& list, const QList<TaskRow>& rows, QStringList uids) const;
    bool writeList(ListWork& list, const Merged& merged);
    void pushNext();
    void recordPushes(bool all);
    void settle();
    void finish(const QString& failure);
    // The reply's multistatus, or none once the run has finished with why it could not be had.
    std::optional<DavMultistatus> readAnswer(const DavReply& reply, const QString& unreadable);
    // Whether the server failed the request; the run has then finished with its message.
    bool finishedOnFailure(const DavReply& reply);

    SyncAccount m_account;
    CalDavClient m_client;
    SyncService::LargeDeletionCheck m_largeDeletionCheck;
    TaskListSyncChoice m_choice;
    QUrl m_home;
    SyncSummary m_summary;
    QList<TaskListRecord> m_records;
    QList<ListWork> m_lists;
    QList<Push> m_pushes;
    int m_pushTotal = 0;
    QList<std::pair<int, std::pair<QString, TaskItemRecord>>> m_pushedItems;
    QList<std::pair<int, QString>> m_deletedItems;
    QList<std::pair<int, std::pair<QString, QByteArray>>> m_pushedBodies;
    QStringList m_forget; // ids of records to drop at the end
    bool m_finished = false;
};

} // namespace punctora
