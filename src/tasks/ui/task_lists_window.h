#pragma once

#include "pending_work.h"
#include "task_drag.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QFileSystemWatcher;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QTreeWidgetItem;

namespace punctora {

class TaskFileError;
class TaskListModel;
class TaskListView;
class TaskPanel;
class TaskTree;

// The Task Lists window: the tree of task folders and lists, the open list's tasks and the
// task panel that edits one of them. The tree commands live in task_tree_commands.cpp, the
// task commands in task_editing.cpp, following the disk in task_disk_watch.cpp, and what
// happens to unsaved work when the window closes or the program ends in task_leaving.cpp.
class TaskListsWindow : public QWidget, public PendingWork
{
    Q_OBJECT
    Q_INTERFACES(punctora::PendingWork)
public:
    // Shows a popup menu at a global point (exec() by default); tests pick an item.
    using PopupRunner = std::function<void(QMenu& menu, const QPoint& globalPos)>;

    explicit TaskListsWindow(QWidget* parent = nullptr);
    ~TaskListsWindow() override;

    // Full path of the open list's file; empty when none is open.
    QString openList() const { return m_openList; }
    bool newTaskMode() const { return m_newTaskMode; }
    bool isModified() const { return m_modified; }
    int sortColumn() const { return m_sortColumn; }
    bool sortReversed() const { return m_sortReversed; }
    bool isFloating() const;
    TaskListModel* tasks() const { return m_tasks; }
    QTreeWidgetItem* dropTarget() const { return m_dropTarget; }

    // The task panel holds typing that Save would keep: a new task's text, or a change to
    // the selected task.
    bool hasUnsavedTask() const;

    // PendingWork: the typed task and the open list's changes, before the program ends.
    bool savePendingWork(ProgramEnd end) override;

    void setPopupRunner(PopupRunner runner) { m_popupRunner = std::move(runner); }
    void setDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }

    QToolButton* previousButton = nullptr;
    QLabel* selectedNameLabel = nullptr;
    QToolButton* nextButton = nullptr;
    TaskTree* folderTree = nullptr;
    TaskPanel* taskPanel = nullptr;
    TaskListView* taskList = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* closeButton = nullptr;

    QMenuBar* mainMenu = nullptr;
    QAction* floatAction = nullptr;
    QMenu* treeMenu = nullptr;
    QMenu* taskMenu = nullptr;
    QMenu* dropMenu = nullptr;

public Q_SLOTS:
    // The tree.
    void FillTaskTree();
    void OpenSelectedNode();
    void selectPreviousNode();
    void selectNextNode();
    void addFolder();
    void renameSelectedFolder();
    void deleteSelectedFolder();
    void addList();
    void renameSelectedList();
    void deleteSelectedList();
    void renameSelectedNode();
    void deleteSelectedNode();
    void renameNodeOnDisk(QTreeWidgetItem* node, const QString& name);
    void onTreeDrop(punctora::TaskDropSource source, const QPoint& pos);
    void toggleFloating();
    void printOpenList();

    // The tasks.
    void LoadOpenList();
    void startNewTask();
    void saveTask();
    void returnToTree();
    void discardOrDeleteTask();
    void deleteSelectedTask();
    // A tick set or cleared in the list is written at once.
    void saveTicks();
    void openTaskForEditing();
    void fillTaskPanel();
    void sortTasksByColumn(int column);
    void createAlarmForTask();
    void copyTaskToDropTarget();
    void moveTaskToDropTarget();

    // Changes made on disk by other programs.
    void folderChangedOnDisk();
    void openListChangedOnDisk();

Q_SIGNALS:
    // The window wrote a task list (a sync a few seconds later takes it to the server).
    void tasksWritten();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void prepareToShow();
    void unfloat();
    void setFloating(bool on);
    void showPanel(bool shown);
    void startNodeDrag();
    void startTaskDrag();
    void selectAndOpen(QTreeWidgetItem* node);
    // True when node's name on disk is the one it shows, so that its path reaches it. For a
    // name that is not valid UTF-8, asks to rename it to the shown name first.
    bool ensureShownName(QTreeWidgetItem* node);
    // Makes a new list in the selected folder and selects it; false when it could not.
    bool newList(bool editName);
    void taskRowDropped(const QPoint& pos);
    // Puts the panel's fields into the rows (a new row, or the selected one); false when
    // there was nothing to put.
    bool applyPanelToRows();
    // Forgets what was typed in the panel: the selected task's fields come back.
    void discardPanelEdits();
    enum class Leaving
    {
        CloseWindow,
        ExitProgram
    };
    // With the user there, before the window closes or the program ends: asks about a typed
    // task, writes what changed, and when something could not be written asks whether to
    // leave anyway. False: the user wants to stay.
    bool settleWithUser(Leaving leaving);
    // With nobody to ask: keeps a typed task, writes what changed, and says on the standard
    // error output what could not be written.
    void settleUnattended();
    // Rebuilds the tree from the disk when it differs, keeping what is expanded and selected.
    void refreshTree();
    // Rewrites the open list from the rows. An automatic write (tree clicks, close) happens
    // only when the rows changed and the file still exists. A file changed on disk since it
    // was read is reloaded when nothing changed here, else overwritten only on the user's
    // Yes. False when nothing was written.
    bool writeOpenList(bool automatic);
    // Before a write of the open list: true when its file is as last read or written here,
    // or the user agrees to replace another program's change; otherwise the list is read
    // again and false returned.
    bool mayReplaceOpenList();
    void readOpenList();
    // Reads the open list again, keeping the sort and the selected row.
    void reloadOpenList();
    void rememberOpenListOnDisk();
    bool openListChangedSinceRead() const;
    // The open list follows its file when it is renamed or moved from oldPath to newPath
    // (the list itself or a folder above it).
    void followMove(const QString& oldPath, const QString& newPath);
    void watchTree();
    void showFileError(const TaskFileError& error);

    QString m_openList;
    QByteArray m_openListDigest; // of the file as last read or written; empty when missing
    bool m_newTaskMode = false;
    bool m_modified = false;
    int m_sortColumn = 0;
    bool m_sortReversed = true;
    bool m_shown = false;
    QTreeWidgetItem* m_draggedNode = nullptr;
    QTreeWidgetItem* m_dropTarget = nullptr;
    QString m_dropTargetPath;
    bool m_panelEdited = false;    // a field was typed in since it was filled or saved
    bool m_refreshPending = false; // a tree change on disk waits for the name editor
    bool m_asking = false;         // a question about leaving is open
    TaskListModel* m_tasks = nullptr;
    QStackedLayout* m_upper = nullptr; // the tree, or the task panel over it
    QFileSystemWatcher* m_watcher = nullptr;
    PopupRunner m_popupRunner;
    DragRunner m_dragRunner = RunDrag;
};

} // namespace punctora
