// The Task Lists window and its unsaved work when it closes or the program ends: the typed
// task is asked about (or kept, with nobody to ask), the open list's changes are written,
// and what could not be written is said.
#include "shell_services.h"
#include "task_files.h"
#include "task_list_model.h"
#include "task_list_view.h"
#include "task_lists_window.h"
#include "task_panel.h"

#include <QFileInfo>
#include <QScopedValueRollback>

#include <exception>

namespace punctora {

namespace {

// A task's text short enough for a question.
QString shortened(const QString& text)
{
    constexpr int kLongest = 60;
    return text.size() <= kLongest ? text : text.left(kLongest - 1) + QChar(0x2026);
}

void logLine(const QString& text)
{
    qWarning("punctora: %s", qPrintable(text));
}

} // namespace

bool TaskListsWindow::hasUnsavedTask() const
{
    const QString task = CleanTaskField(taskPanel->taskText());
    if (m_newTaskMode)
        return !task.isEmpty();
    const int row = taskList->selectedRow();
    if (!m_panelEdited || row < 0)
        return false;
    const TaskRow& shown = m_tasks->row(row);
    return shown.task != task || shown.date != CleanTaskField(taskPanel->dateText()) ||
           shown.priority != CleanTaskField(taskPanel->priorityText());
}

void TaskListsWindow::discardPanelEdits()
{
    if (taskList->selectedRow() >= 0)
        fillTaskPanel();
    else
        taskPanel->setFields({}, {}, {});
    m_newTaskMode = false;
    m_modified = false;
    m_panelEdited = false;
}

bool TaskListsWindow::savePendingWork(ProgramEnd end)
{
    if (end == ProgramEnd::Attended)
        return settleWithUser(Leaving::ExitProgram);
    settleUnattended();
    return true;
}

bool TaskListsWindow::settleWithUser(Leaving leaving)
{
    // Asked to leave again while this window's question is open: the answer decides.
    if (m_asking)
        return false;
    const QScopedValueRollback asking(m_asking, true);
    bool written = false;
    if (hasUnsavedTask()) {
        const QString listName = QFileInfo(m_openList).completeBaseName();
        const QString task = shortened(CleanTaskField(taskPanel->taskText()));
        const QString question =
            m_newTaskMode
                ? tr("The new task \"%1\" has not been saved.\nSave it in the list \"%2\"?")
                      .arg(task, listName)
                : tr("Your changes to the task \"%1\" have not been saved.\nSave them in the "
                     "list \"%2\"?")
                      .arg(task, listName);
        switch (AskUser(question, MB_SAVEDISCARDCANCEL | MB_ICONQUESTION)) {
        case IDCANCEL:
            return false;
        case IDYES:
            saveTask(); // says itself what failed
            written = true;
            break;
        default:
            discardPanelEdits();
            break;
        }
    }
    if (!written)
        writeOpenList(true);
    const bool listUnsaved =
        !m_openList.isEmpty() && QFileInfo(m_openList).isFile() && m_tasks->isChanged();
    if (!hasUnsavedTask() && !listUnsaved)
        return true;
    // The reason was shown already; the user decides whether the changes may go.
    const QString what =
        m_openList.isEmpty()
            ? tr("The task you typed could not be saved, because no task list is open; it "
                 "would be lost.")
            : tr("The changes to the task list \"%1\" could not be saved; they would be lost.")
                  .arg(QFileInfo(m_openList).completeBaseName());
    const QString question = leaving == Leaving::CloseWindow
                                 ? tr("Close the Task Lists window anyway?")
                                 : tr("Exit Punctora anyway?");
    return AskUser(what + u'\n' + question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void TaskListsWindow::settleUnattended()
{
    // Nothing here may ask or throw: the session is ending, and a message box would hold
    // it up.
    try {
        if (hasUnsavedTask()) {
            if (m_openList.isEmpty()) {
                logLine(QStringLiteral("no task list was open, so this task typed in the Task "
                                       "Lists window was not saved: %1")
                            .arg(CleanTaskField(taskPanel->taskText())));
                return;
            }
            try {
                taskPanel->SavePriorityList();
            } catch (const TaskFileError& error) {
                logLine(QString::fromStdString(error.what()));
            }
            applyPanelToRows();
        }
        if (m_openList.isEmpty() || !m_tasks->isChanged())
            return;
        const QFileInfo list(m_openList);
        QString path = m_openList;
        // Another program changed the list since it was read here, and nobody can say which
        // to keep: its version stays, and the tasks shown here go to a list beside it.
        if (list.isFile() && openListChangedSinceRead())
            path = list.absolutePath() + u'/' +
                   FreeListName(list.absolutePath(),
                                list.completeBaseName() + QStringLiteral(" (saved at exit)")) +
                   kTaskListExtension;
        QString failure;
        if (!list.isFile()) {
            failure = QStringLiteral("\"%1\" no longer exists").arg(m_openList);
        } else {
            try {
                WriteTaskList(path, m_tasks->rows());
            } catch (const TaskFileError& error) {
                failure = QString::fromStdString(error.what());
            }
        }
        if (!failure.isEmpty()) {
            // The tasks themselves, so that the session's log still holds them.
            QString lines;
            for (const TaskRow& row : m_tasks->rows())
                lines += QStringLiteral("\n  ") + FormatTaskLine(row);
            logLine(QStringLiteral("the task list \"%1\" was not saved (%2). Its tasks as they "
                                   "were shown:%3")
                        .arg(m_openList, failure, lines));
            return;
        }
        if (path != m_openList) {
            logLine(QStringLiteral("the task list \"%1\" was changed by another program; the "
                                   "tasks shown in the Task Lists window were saved as \"%2\"")
                        .arg(m_openList, path));
            return;
        }
        m_tasks->markUnchanged();
        rememberOpenListOnDisk();
    } catch (const std::exception& error) {
        logLine(QString::fromUtf8(error.what()));
    }
}

} // namespace punctora
