#pragma once

// Which task line is which task, without changing the list file format: the UIDs a synced
// list's tasks have live in the settings store beside the lines they were given to, and each
// reading of the file matches its lines to those by content and position.
#include "task_files.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace punctora {

// The UIDs of the lines now, given the lines before and their UIDs (uidsBefore[i] belongs to
// before[i]). A line equal to one before takes that one's UID (the nearest in position when
// several are equal, so a reordered file keeps every UID); a line that differs from one
// before in a single field (text, date, priority, tick, rest) takes its UID (the most alike,
// then the nearest, when several do); a line edited
// in place between two lines that kept theirs takes the UID of the line it replaced. Lines
// left over get an empty UID (new tasks). No UID is given to two lines, even when uidsBefore
// repeats one.
QStringList MatchTaskUids(const QList<TaskRow>& before, const QStringList& uidsBefore,
                          const QList<TaskRow>& now);

// A list's path in the tree below "Task Folders", its names joined by "/" without the ".lst"
// ("Work/Projects/Website"), for the list file at filePath; empty when it is not one.
QString TaskListTreePath(const QString& filePath);

// The window moved or renamed a list or folder from oldPath to newPath (files or folders
// below the task root): the synced lists below it keep their UIDs and their collection, and a
// list picked to sync stays picked. Does nothing when no list there is synced. Throws
// StoreError.
void FollowTaskListMove(const QString& oldPath, const QString& newPath);

// Where the sync keeps each synced list: Sync\Task Lists\<id> with the list's tree path in
// "Path".
QString TaskListRecordsPath();
inline const QString kTaskListPathValue = QStringLiteral("Path");
// The picked lists' tree paths (a JSON array), a value of the Sync key.
inline const QString kPickedTaskListsValue = QStringLiteral("Picked Task Lists");

} // namespace punctora
