// The Task Lists window and the disk: reading and writing the open list so that a change
// made by another program is never overwritten silently, and following changes to the tree.
#include "shell_services.h"
#include "task_files.h"
#include "task_list_model.h"
#include "task_list_view.h"
#include "task_lists_window.h"
#include "task_tree.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QSet>
#include <QStackedLayout>

namespace punctora {

namespace {

// What the file holds now; empty when it cannot be read.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    return hash.result();
}

void collectPaths(const QTreeWidgetItem* node, const QString& prefix, QStringList& into)
{
    // A raw name's mark tells it from the same name renamed to its readable form.
    const QString path = prefix + u'/' + node->text(0) +
                         (TaskTree::isList(node) ? QStringLiteral("|") : QString()) +
                         (TaskTree::rawNameOf(node).isEmpty() ? QString() : QString(QChar(0)));
    into.append(path);
    for (int i = 0; i < node->childCount(); ++i)
        collectPaths(node->child(i), path, into);
}

void collectPaths(const QList<TaskTreeEntry>& entries, const QString& prefix, QStringList& into)
{
    for (const TaskTreeEntry& entry : entries) {
        const QString path = prefix + u'/' + entry.name +
                             (entry.isList ? QStringLiteral("|") : QString()) +
                             (entry.rawName.isEmpty() ? QString() : QString(QChar(0)));
        into.append(path);
        collectPaths(entry.children, path, into);
    }
}

} // namespace

void TaskListsWindow::readOpenList()
{
    QList<TaskRow> rows;
    try {
        rows = ReadTaskList(m_openList);
    } catch (const TaskFileError& error) {
        showFileError(error);
    }
    m_tasks->setRows(std::move(rows));
    rememberOpenListOnDisk();
}

void TaskListsWindow::rememberOpenListOnDisk()
{
    m_openListDigest = digestOf(m_openList);
    // A file replaced by a rename is a new file to the watcher: watch the path afresh.
    const QStringList files = m_watcher->files();
    if (!files.isEmpty())
        m_watcher->removePaths(files);
    if (!m_openList.isEmpty() && QFileInfo(m_openList).isFile())
        m_watcher->addPath(m_openList);
}

bool TaskListsWindow::openListChangedSinceRead() const
{
    return digestOf(m_openList) != m_openListDigest;
}

bool TaskListsWindow::writeOpenList(bool automatic)
{
    if (m_openList.isEmpty())
        return false;
    const bool exists = QFileInfo(m_openList).isFile();
    if (automatic && (!exists || !m_tasks->isChanged()))
        return false;
    if (!mayReplaceOpenList())
        return false;
    try {
        WriteTaskList(m_openList, m_tasks->rows());
    } catch (const TaskFileError& error) {
        showFileError(error);
        return false;
    }
    m_tasks->markUnchanged();
    rememberOpenListOnDisk();
    Q_EMIT tasksWritten();
    return true;
}

bool TaskListsWindow::mayReplaceOpenList()
{
    if (!openListChangedSinceRead())
        return true;
    const int answer =
        AskUser(tr("The task list \"%1\" was changed by another program since it was "
                   "opened here.\nReplace it with the tasks shown here?\n\nNo reloads "
                   "the list from the disk.")
                    .arg(QFileInfo(m_openList).completeBaseName()),
                MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2);
    if (answer == IDYES)
        return true;
    reloadOpenList();
    return false;
}

void TaskListsWindow::reloadOpenList()
{
    const int selected = taskList->selectedRow();
    readOpenList();
    m_tasks->sortRows(m_sortColumn, m_sortReversed);
    if (m_tasks->rowCount() == 0)
        return;
    taskList->selectRow(std::clamp(selected, 0, m_tasks->rowCount() - 1));
    if (!m_panelEdited && !m_newTaskMode)
        fillTaskPanel();
}

void TaskListsWindow::openListChangedOnDisk()
{
    if (m_openList.isEmpty())
        return;
    if (!openListChangedSinceRead()) {
        rememberOpenListOnDisk();
        return;
    }
    // With changes made here (the rows, or an edit that Save puts on the selected row) the
    // user is asked at the next write instead. A new task being typed is no such change: it
    // is added at the end of whatever the list holds.
    if (m_tasks->isChanged() || (m_panelEdited && !m_newTaskMode))
        return;
    reloadOpenList();
}

void TaskListsWindow::folderChangedOnDisk()
{
    if (folderTree->isEditing()) {
        m_refreshPending = true;
        return;
    }
    refreshTree();
}

void TaskListsWindow::refreshTree()
{
    m_refreshPending = false;
    QTreeWidgetItem* root = folderTree->root();
    if (!root)
        return;
    const QList<TaskTreeEntry> entries = ReadTaskTree(TaskRootDirectory());
    QStringList shown;
    for (int i = 0; i < root->childCount(); ++i)
        collectPaths(root->child(i), QString(), shown);
    QStringList onDisk;
    collectPaths(entries, QString(), onDisk);
    if (shown == onDisk) {
        watchTree();
        return;
    }
    QList<QStringList> expanded;
    for (QTreeWidgetItem* node : folderTree->displayOrder()) {
        if (node->isExpanded())
            expanded.append(TaskTree::treePath(node));
    }
    const QStringList wanted = TaskTree::treePath(folderTree->currentItem());
    m_draggedNode = nullptr;
    m_dropTarget = nullptr;
    folderTree->fill(entries);
    for (const QStringList& path : expanded) {
        if (QTreeWidgetItem* node = folderTree->nodeAt(path))
            node->setExpanded(true);
    }
    QStringList path = wanted;
    QTreeWidgetItem* node = nullptr;
    while (!path.isEmpty() && !(node = folderTree->nodeAt(path)))
        path.removeLast();
    folderTree->selectNode(node ? node : folderTree->root());
    watchTree();
    // The selected node went away: show what is selected now.
    if (path != wanted)
        OpenSelectedNode();
}

void TaskListsWindow::watchTree()
{
    const QStringList directories = m_watcher->directories();
    if (!directories.isEmpty())
        m_watcher->removePaths(directories);
    QStringList paths;
    for (QTreeWidgetItem* node : folderTree->displayOrder()) {
        if (!TaskTree::isList(node) && TaskTree::rawNameOf(node).isEmpty())
            paths.append(TaskTree::pathOf(node));
    }
    if (QFileInfo(TaskRootDirectory()).isDir())
        m_watcher->addPaths(paths);
}

} // namespace punctora
