#pragma once

// Which task lists sync with the account: all, none or the picked ones. Kept beside the
// account in the settings store.
#include <QString>
#include <QStringList>

namespace punctora {

struct TaskListSyncChoice
{
    enum Which
    {
        None, // the default: a list goes to the server only when the user says so
        All,
        Picked,
    };
    Which which = None;
    QStringList picked; // tree paths ("Work/Projects/Website") with Picked

    bool includes(const QString& treePath) const
    {
        return which == All || (which == Picked && picked.contains(treePath));
    }
    friend bool operator==(const TaskListSyncChoice&, const TaskListSyncChoice&) = default;
};

TaskListSyncChoice ReadTaskListSyncChoice();
// Throws StoreError.
void WriteTaskListSyncChoice(const TaskListSyncChoice& choice);

// A list's name on the server: its tree path with " / " between the names.
QString TaskCollectionName(const QString& treePath);
// The tree path a collection's name stands for; empty when a part is no valid list or
// folder name.
QString TreePathOfCollectionName(const QString& name);

} // namespace punctora
