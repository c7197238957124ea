// The Task Lists window's tree: filling it, opening the selected list, stepping through the
// nodes, and the folder and list commands (new, rename, delete, drag).
#include "settings_store.h"
#include "shell_services.h"
#include "task_files.h"
#include "task_list_model.h"
#include "task_lists_window.h"
#include "task_tree.h"
#include "task_uids.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace punctora {

namespace {

// ShellFileOperation takes lists joined by ";", so a path holding one would name other files.
bool shellOperation(QWidget* owner, int operation, const QString& source, const QString& target)
{
    // The user is told and false is returned without calling the shell, so callers treat the
    // operation as failed.
    if (source.contains(u';') || target.contains(u';')) {
        AskUser(QCoreApplication::translate(
                    "punctora::TaskTreeCommands",
                    "\"%1\" cannot be changed here because its path contains \";\".")
                    .arg(QFileInfo(source).fileName()),
                MB_ICONINFORMATION);
        return false;
    }
    // Returns ShellFileOperation's result; the callers below also check the disk afterwards before
    // changing the tree.
    return ShellFileOperation(owner, operation, source, target);
}

} // namespace

void TaskListsWindow::FillTaskTree()
{
    // Both pointers refer to nodes that fill is about to delete, so they are cleared first.
    m_draggedNode = nullptr;
    m_dropTarget = nullptr;
    folderTree->fill(ReadTaskTree(TaskRootDirectory()));
    // The setting holds the selected node's index in displayOrder. When it is missing, the default
    // of 1 is the root's first child.
    QString last =
        ReadSetting(kRootPath, QStringLiteral("Preferences"), QStringLiteral("Last Task List"));
    if (last.isEmpty())
        last = QStringLiteral("1");
    bool ok = false;
    const int position = last.toInt(&ok);
    const QList<QTreeWidgetItem*> nodes = folderTree->displayOrder();
    // A non-number, a negative value or an out-of-range index falls back to the root; 7 with five
    // nodes selects the root.
    QTreeWidgetItem* node =
        ok && position >= 0 && position < nodes.size() ? nodes.at(position) : folderTree->root();
    folderTree->selectNode(node);
    node->setExpanded(true);
    watchTree();
    OpenSelectedNode();
}

void TaskListsWindow::OpenSelectedNode()
{
    QTreeWidgetItem* node = folderTree->currentItem();
    selectedNameLabel->setText(node ? node->text(0) : QString());
    // The list now open is written before m_openList can change below.
    writeOpenList(true);
    // Declined, the node stays in the tree, shown but not opened.
    const bool openable = ensureShownName(node);
    if (node && TaskTree::isList(node) && openable) {
        const QString path = TaskTree::pathOf(node);
        // Reselecting the list that is already open keeps its rows without reloading them from
        // disk.
        if (path == m_openList)
            return;
        m_tasks->setRows({});
        m_openList = path;
        LoadOpenList();
        return;
    }
    // A folder, the root, no selection or a declined rename leaves no list open.
    m_tasks->setRows({});
    m_openList.clear();
    rememberOpenListOnDisk();
}

bool TaskListsWindow::ensureShownName(QTreeWidgetItem* node)
{
    // A node with a valid name passes at once; only a node with a raw name asks the user.
    if (TaskTree::rawNameOf(node).isEmpty())
        return true;
    const bool list = TaskTree::isList(node);
    // The new name is the shown name, plus the list extension for a list, in the same directory as
    // the raw entry.
    const QString name = node->text(0) + (list ? kTaskListExtension : QString());
    const QString question =
        list ? tr("The file name of the list \"%1\" is not valid UTF-8, so the list cannot be "
                  "opened under it.\n\nRename the file to \"%2\"?")
             : tr("The name of the folder \"%1\" is not valid UTF-8, so the folder cannot be "
                  "opened under it.\n\nRename the folder to \"%2\"?");
    if (AskUser(question.arg(node->text(0), name), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    const QString directory = TaskTree::pathOf(node->parent());
    try {
        RenameRawEntry(directory, TaskTree::rawNameOf(node), name);
    } catch (const TaskFileError& error) {
        showFileError(error);
        return false;
    }
    // The node's content is read again under its new path; takeShownName uses it only for a
    // folder.
    folderTree->takeShownName(node, ReadTaskTree(TaskTree::pathOf(node)));
    // Only a folder rename changes the directories, so watchTree runs again only then.
    if (!list)
        watchTree();
    return true;
}

void TaskListsWindow::selectAndOpen(QTreeWidgetItem* node)
{
    folderTree->selectNode(node);
    OpenSelectedNode();
}

void TaskListsWindow::selectPreviousNode()
{
    const QList<QTreeWidgetItem*> nodes = folderTree->displayOrder();
    if (nodes.isEmpty())
        return;
    // With no selection the index is -1, which wraps to the last node, as a step back from the
    // first node does.
    const qsizetype at = nodes.indexOf(folderTree->currentItem());
    selectAndOpen(at <= 0 ? nodes.back() : nodes.at(at - 1));
}

void TaskListsWindow::selectNextNode()
{
    const QList<QTreeWidgetItem*> nodes = folderTree->displayOrder();
    if (nodes.isEmpty())
        return;
    const qsizetype at = nodes.indexOf(folderTree->currentItem());
    // Stepping past the end, or with no selection, wraps to the first node, the root.
    selectAndOpen(at < 0 || at + 1 >= nodes.size() ? nodes.front() : nodes.at(at + 1));
}

// --- new folders and lists ---

void TaskListsWindow::addFolder()
{
    // The new folder goes into the selected folder, or into the folder that holds the selected
    // list.
    QTreeWidgetItem* folder = TaskTree::folderOf(folderTree->currentItem());
    if (!folder || !ensureShownName(folder))
        return;
    // The node gets the name CreateNewFolder chose and opens in the editor, so a new name goes
    // through the normal rename path.
    const QString name = CreateNewFolder(TaskTree::pathOf(folder));
    QTreeWidgetItem* node = folderTree->addNode(folder, name, false);
    folderTree->expandAllBelow(folder);
    folderTree->selectNode(node);
    folderTree->editItem(node);
}

void TaskListsWindow::addList()
{
    newList(true);
}

// Returns true only once the file exists and its node is selected.
bool TaskListsWindow::newList(bool editName)
{
    QTreeWidgetItem* folder = TaskTree::folderOf(folderTree->currentItem());
    if (!folder || !ensureShownName(folder))
        return false;
    QString name;
    try {
        name = CreateNewList(TaskTree::pathOf(folder));
    } catch (const TaskFileError& error) {
        showFileError(error);
        return false;
    }
    QTreeWidgetItem* node = folderTree->addNode(folder, name, true);
    folderTree->expandAllBelow(folder);
    folderTree->selectNode(node);
    if (editName)
        folderTree->editItem(node);
    return true;
}

// --- renaming ---

void TaskListsWindow::renameSelectedFolder()
{
    QTreeWidgetItem* node = folderTree->currentItem();
    if (!node)
        return;
    // The root is refused with a message; any other node opens in the in-place editor.
    if (node == folderTree->root()) {
        AskUser(tr("This Folder may not be renamed."), MB_ICONINFORMATION);
        return;
    }
    folderTree->editItem(node);
}

void TaskListsWindow::renameSelectedList()
{
    QTreeWidgetItem* node = folderTree->currentItem();
    if (node && node != folderTree->root())
        folderTree->editItem(node);
}

void TaskListsWindow::renameSelectedNode()
{
    // No selection counts as a folder here, and renameSelectedFolder then returns.
    if (TaskTree::isList(folderTree->currentItem()))
        renameSelectedList();
    else
        renameSelectedFolder();
}

void TaskListsWindow::renameNodeOnDisk(QTreeWidgetItem* node, const QString& name)
{
    // The rename arrives after the editor closed; the tree may have been rebuilt meanwhile.
    if (!node || !folderTree->displayOrder().contains(node))
        return;
    // Renaming the root, or renaming to the same text, does nothing.
    if (node == folderTree->root() || name == node->text(0))
        return;
    // CheckNodeName returns an empty string for an acceptable name, otherwise the message shown to
    // the user.
    const QString problem = CheckNodeName(name);
    if (!problem.isEmpty()) {
        AskUser(problem, MB_ICONINFORMATION);
        return;
    }
    const bool list = TaskTree::isList(node);
    const QString oldPath = TaskTree::pathOf(node);
    const QString newPath =
        TaskTree::pathOf(node->parent()) + u'/' + name + (list ? kTaskListExtension : QString());
    // rename() would silently replace an empty folder or, for files, is refused anyway.
    const bool renamed = !QFileInfo::exists(newPath) && QFile::rename(oldPath, newPath);
    if (!renamed) {
        AskUser(list ? tr("Unable to rename the selected list.")
                     : tr("Unable to rename the selected folder."),
                MB_ICONINFORMATION);
        return;
    }
    // The tree changes only after the disk rename has succeeded; FollowTaskListMove and followMove
    // then move any reference to the old path.
    folderTree->renameNode(node, name);
    FollowTaskListMove(oldPath, newPath);
    followMove(oldPath, newPath);
    if (folderTree->currentItem() == node)
        selectedNameLabel->setText(name);
}

void TaskListsWindow::followMove(const QString& oldPath, const QString& newPath)
{
    // The open list follows only when it is the moved path itself or lies inside a moved folder:
    // moving folder A/B to A/C turns the open list A/B/x into A/C/x. The '/' keeps folder Work
    // from matching a sibling such as Work2.
    if (m_openList == oldPath)
        m_openList = newPath;
    else if (m_openList.startsWith(oldPath + u'/'))
        m_openList = newPath + m_openList.mid(oldPath.size());
    else
        return;
    // Reached only when m_openList changed.
    rememberOpenListOnDisk();
}

// --- deleting ---

void TaskListsWindow::deleteSelectedFolder()
{
    // When a list is selected, the folder that holds it is the one deleted.
    QTreeWidgetItem* folder = TaskTree::folderOf(folderTree->currentItem());
    if (!folder)
        return;
    if (folder == folderTree->root()) {
        AskUser(tr("You may not delete this folder."), MB_ICONINFORMATION);
        return;
    }
    // Its shown name could name another folder, which must not go in its place.
    if (!ensureShownName(folder))
        return;
    const QString directory = TaskTree::pathOf(folder);
    // The shell may cancel or fail, so success is judged only by the directory being gone.
    shellOperation(this, FO_DELETE, directory, QString());
    if (QFileInfo::exists(directory))
        return;
    if (m_openList.startsWith(directory + u'/')) {
        // Its file is gone: nothing left to write it back to.
        m_tasks->setRows({});
        m_openList.clear();
    }
    QTreeWidgetItem* parent = folder->parent();
    // m_draggedNode and m_dropTarget must not point at the nodes deleted below.
    if (m_draggedNode && (m_draggedNode == folder || folder->indexOfChild(m_draggedNode) >= 0))
        m_draggedNode = nullptr;
    m_dropTarget = nullptr;
    // Deleting the item removes its whole subtree from the tree; its parent is then selected and
    // opened.
    delete folder;
    selectAndOpen(parent);
}

void TaskListsWindow::deleteSelectedList()
{
    QTreeWidgetItem* node = folderTree->currentItem();
    if (!node)
        return;
    // A selected folder or the root gets only a message here.
    if (!TaskTree::isList(node)) {
        AskUser(tr("No list selected!"), MB_ICONINFORMATION);
        return;
    }
    if (!ensureShownName(node))
        return;
    // The selected list goes, also when a drop left another list open: the node removed is
    // always the one whose file was deleted.
    const QString file = TaskTree::pathOf(node);
    // As with folders, the list counts as deleted only if its file is gone afterwards.
    shellOperation(this, FO_DELETE, file, QString());
    if (QFileInfo::exists(file))
        return;
    if (file == m_openList) {
        m_tasks->setRows({});
        m_openList.clear();
    }
    if (m_draggedNode == node)
        m_draggedNode = nullptr;
    m_dropTarget = nullptr;
    delete node;
    // Opens whichever node the tree made current after the deletion.
    OpenSelectedNode();
}

void TaskListsWindow::deleteSelectedNode()
{
    if (TaskTree::isList(folderTree->currentItem()))
        deleteSelectedList();
    else
        deleteSelectedFolder();
}

// --- dragging folders and lists ---

void TaskListsWindow::startNodeDrag()
{
    QTreeWidgetItem* node = folderTree->currentItem();
    // The root, and a node whose raw name the user declines to change, are never dragged.
    if (!node || node == folderTree->root() || !ensureShownName(node))
        return;
    m_draggedNode = node;
    // m_draggedNode records which node a drop moves, because the drag data names only the kind of
    // source.
    m_dragRunner(folderTree, MakeTaskDragData(TaskDropSource::TreeNode));
}

void TaskListsWindow::onTreeDrop(TaskDropSource source, const QPoint& pos)
{
    // Task rows dropped on the tree go to taskRowDropped.
    if (source == TaskDropSource::TaskRow) {
        taskRowDropped(pos);
        return;
    }
    // A tree-node drop with no recorded node, for example after FillTaskTree cleared it, is
    // ignored.
    if (source != TaskDropSource::TreeNode || !m_draggedNode)
        return;
    QTreeWidgetItem* target = folderTree->itemAt(pos);
    if (!target)
        return;
    if (TaskTree::isList(target)) {
        AskUser(tr("You may not drop an item here."), MB_ICONINFORMATION);
        return;
    }
    // The drop must land on the folder's label, not on the blank part of its row; otherwise
    // nothing happens.
    if (folderTree->nodeOnLabelAt(pos) != target || !ensureShownName(target))
        return;
    QTreeWidgetItem* dragged = m_draggedNode;
    const QString destination = TaskTree::pathOf(target);
    const QString sourcePath = TaskTree::pathOf(dragged);
    // Dropping a folder onto itself gives equal paths and changes nothing.
    if (sourcePath == destination)
        return;
    if (!shellOperation(this, FO_MOVE, sourcePath, destination))
        return;
    // The moved entry keeps its file or folder name under the target directory.
    const QString newPath = destination + u'/' + QFileInfo(sourcePath).fileName();
    // Success is judged by the disk: the source must be gone and the new path present, or the tree
    // is left as it was.
    if (QFileInfo::exists(sourcePath) || !QFileInfo::exists(newPath))
        return;
    FollowTaskListMove(sourcePath, newPath);
    followMove(sourcePath, newPath);
    // Already a child of the target, the node needs no move in the tree.
    if (dragged->parent() == target)
        return;
    // A child with the same name and kind means the shell replaced a list or merged a folder, so
    // moving the node would leave two of them.
    bool replaced = false;
    for (int i = 0; i < target->childCount(); ++i) {
        const QTreeWidgetItem* child = target->child(i);
        replaced = replaced || (child->text(0) == dragged->text(0) &&
                                TaskTree::isList(child) == TaskTree::isList(dragged));
    }
    if (replaced) {
        // A replaced list or a merged folder: the disk now says best what is there.
        refreshTree();
        return;
    }
    folderTree->moveNode(dragged, target);
}

} // namespace punctora
