// The Task Lists window's tasks: loading the open list, the task panel's commands, sorting,
// the alarm hand-over, and moving and copying a task to another list.
#include "clock.h"
#include "date_format.h"
#include "shell_services.h"
#include "task_files.h"
#include "task_list_model.h"
#include "task_list_view.h"
#include "task_lists_window.h"
#include "task_panel.h"
#include "task_tree.h"
#include "tool_host.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedLayout>

namespace punctora {

void TaskListsWindow::LoadOpenList()
{
    m_tasks->setRows({});
    m_sortColumn = 0;
    readOpenList();
    m_tasks->sortRows(m_sortColumn, m_sortReversed);
    taskList->showSortState(m_sortColumn, m_sortReversed);
    if (m_tasks->rowCount() > 0) {
        taskList->selectRow(0);
        fillTaskPanel();
    }
}

void TaskListsWindow::fillTaskPanel()
{
    const int row = taskList->selectedRow();
    if (row < 0)
        return;
    const TaskRow& task = m_tasks->row(row);
    taskPanel->setFields(task.date, task.priority, task.task);
    m_newTaskMode = false;
    m_modified = true;
    m_panelEdited = false;
}

void TaskListsWindow::startNewTask()
{
    if (m_modified)
        saveTask();
    if (!m_openList.isEmpty()) {
        showPanel(true);
        m_newTaskMode = true;
        taskPanel->setFields(ShortDateText(Clock::today()), QString(), QString());
        m_modified = true;
        m_panelEdited = false;
        taskPanel->taskEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The line break stays out of the texts: the translation files cannot hold a "\r".
    if (AskUser(tr("You currently do not have a Task List selected.") + QStringLiteral("\n\r ") +
                    tr("Would you like to create a new Task List?"),
                MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    if (!newList(false))
        return;
    OpenSelectedNode();
    if (!m_openList.isEmpty())
        startNewTask();
}

void TaskListsWindow::saveTask()
{
    try {
        taskPanel->SavePriorityList();
    } catch (const TaskFileError& error) {
        showFileError(error);
    }
    // With no list to keep it in, a typed task stays in the panel.
    if (m_openList.isEmpty()) {
        if (hasUnsavedTask())
            AskUser(tr("No task list is open, so the task could not be saved."),
                    MB_ICONINFORMATION);
        else
            m_modified = m_panelEdited = false;
        return;
    }
    applyPanelToRows();
    writeOpenList(false);
}

bool TaskListsWindow::applyPanelToRows()
{
    // A bar or a line break would split the line's fields when the file is read back.
    const QString task = CleanTaskField(taskPanel->taskText());
    const QString date = CleanTaskField(taskPanel->dateText());
    const QString priority = CleanTaskField(taskPanel->priorityText());
    bool applied = false;
    if (m_newTaskMode) {
        if (!task.isEmpty()) {
            m_tasks->appendRow({task, date, priority, false});
            m_newTaskMode = false;
            taskList->selectRow(m_tasks->rowCount() - 1);
            applied = true;
        }
    } else if (const int row = taskList->selectedRow(); row >= 0) {
        // What followed the fourth bar stays with the task.
        const TaskRow& edited = m_tasks->row(row);
        m_tasks->replaceRow(row, {task, date, priority, edited.ticked, edited.rest});
        applied = true;
    }
    m_modified = false;
    m_panelEdited = false;
    return applied;
}

void TaskListsWindow::returnToTree()
{
    if (m_modified)
        saveTask();
    showPanel(false);
}

void TaskListsWindow::discardOrDeleteTask()
{
    if (m_newTaskMode)
        returnToTree();
    else
        deleteSelectedTask();
}

void TaskListsWindow::deleteSelectedTask()
{
    const int row = taskList->selectedRow();
    if (row < 0)
        return;
    m_tasks->removeRow(row);
    writeOpenList(false);
}

void TaskListsWindow::saveTicks()
{
    writeOpenList(false);
}

void TaskListsWindow::openTaskForEditing()
{
    if (taskList->selectedRow() < 0)
        return;
    showPanel(m_upper->currentWidget() != taskPanel);
}

void TaskListsWindow::sortTasksByColumn(int column)
{
    if (column == m_sortColumn) {
        m_sortReversed = !m_sortReversed;
    } else {
        m_sortColumn = column;
        m_sortReversed = false;
    }
    m_tasks->sortRows(m_sortColumn, m_sortReversed);
    taskList->showSortState(m_sortColumn, m_sortReversed);
}

void TaskListsWindow::createAlarmForTask()
{
    const int row = taskList->selectedRow();
    ToolHost* host = ToolHost::current();
    if (row < 0 || !host)
        return;
    const QTime now = Clock::now().time();
    const TaskRow& task = m_tasks->row(row);
    const std::optional<QDate> date =
        ParseDate(task.date, FormatSettings::current(), TwoDigitYears{1980});
    host->draftAlarm({task.task, date.value_or(QDate()), QTime(now.hour(), now.minute())});
}

// --- moving and copying a task to another list ---

void TaskListsWindow::startTaskDrag()
{
    if (taskList->selectedRow() >= 0)
        m_dragRunner(taskList, MakeTaskDragData(TaskDropSource::TaskRow));
}

void TaskListsWindow::taskRowDropped(const QPoint& pos)
{
    QTreeWidgetItem* target = folderTree->itemAt(pos);
    if (!target || !ensureShownName(target))
        return;
    m_dropTarget = target;
    m_dropTargetPath = TaskTree::pathOf(target);
    folderTree->selectNode(target);
    if (!TaskTree::isList(target)) {
        AskUser(tr("You may not drop an item here."), MB_ICONINFORMATION);
        return;
    }
    // The open list is rewritten from its rows: a line appended to its file would be lost.
    if (m_dropTargetPath == m_openList)
        return;
    m_popupRunner(*dropMenu, folderTree->viewport()->mapToGlobal(pos));
}

void TaskListsWindow::copyTaskToDropTarget()
{
    const int row = taskList->selectedRow();
    if (row < 0 || m_dropTargetPath.isEmpty() || m_dropTargetPath == m_openList)
        return;
    try {
        AppendTaskLines(m_dropTargetPath, {m_tasks->row(row)});
    } catch (const TaskFileError& error) {
        showFileError(error);
        return;
    }
    Q_EMIT tasksWritten();
}

void TaskListsWindow::moveTaskToDropTarget()
{
    const int row = taskList->selectedRow();
    if (row < 0 || m_dropTargetPath.isEmpty() || m_dropTargetPath == m_openList)
        return;
    // Both lists are written now, so no later write (or none, when the program ends) can
    // leave the task in both or in neither. The open list is written as at every write: a
    // change another program made to it is asked about first.
    if (!mayReplaceOpenList())
        return;
    QList<TaskRow> staying = m_tasks->rows();
    const TaskRow moving = staying.takeAt(row);
    try {
        MoveTaskLines(m_dropTargetPath, {moving}, m_openList, staying);
    } catch (const TaskFileError& error) {
        showFileError(error);
        return;
    }
    m_tasks->removeRow(row);
    m_tasks->markUnchanged();
    Q_EMIT tasksWritten();
    rememberOpenListOnDisk();
}

} // namespace punctora
