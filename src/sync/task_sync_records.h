#pragma once

// What the sync knows of each synced task list, kept in the settings store below
// Sync\Task Lists\<id>: the list's tree path, its collection and the name given to it, the
// collection's state last seen, the lines last seen with their UIDs, and per task where it
// lives on the server, the version last seen, the line both sides last agreed on and the
// server's own component.
#include "task_files.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace punctora {

class SettingsStore;

struct TaskItemRecord
{
    QString href;    // path on the server
    QByteArray etag; // empty: not on the server yet
    QString line;    // the line both sides last agreed on
};

struct TaskListRecord
{
    QString id;
    QString path;       // tree path, "Work/Projects/Website"
    QString collection; // path of the collection on the server
    QString name;       // the collection's display name as last given or seen
    QString ctag;       // the collection's CTag when both sides last agreed; empty: unknown
    QList<TaskRow> lines;
    QStringList uids;                     // of lines
    QHash<QString, TaskItemRecord> items; // by UID
};

class TaskSyncRecords
{
public:
    explicit TaskSyncRecords(SettingsStore& store);

    QList<TaskListRecord> readAll() const;
    // The list's own values (not its items).
    void writeList(const TaskListRecord& record);
    void removeList(const QString& id);
    void setCtag(const QString& id, const QString& ctag);
    void writeItem(const QString& id, const QString& uid, const TaskItemRecord& item);
    void removeItem(const QString& id, const QString& uid); // and its original
    QByteArray original(const QString& id, const QString& uid) const;
    void setOriginal(const QString& id, const QString& uid, const QByteArray& icalendar);

private:
    SettingsStore& m_store;
};

} // namespace punctora
