/*
 * Builds the Task Lists window from its parts: an arrow bar naming the selection, a stacked area
 * with the folder tree or the task panel, the task list view, a button row, the menu bar and three
 * popup menus. Most signals reach their slots wrapped by Guarded or RunGuarded. Handlers that may
 * ask questions or rebuild a view are queued, so they run after the sending widget has finished
 * its event. On first show the window resets the sort, restores stored widths, priority, placement
 * and on-top state, then fills the tree. On close it settles unsaved tasks with the user before
 * writing those settings in one transaction.
 */
#include "task_lists_window.h"

#include "arrow_button.h"
#include "clock.h"
#include "guarded.h"
#include "print_job.h"
#include "settings_store.h"
#include "shell_services.h"
#include "task_files.h"
#include "task_list_model.h"
#include "task_list_view.h"
#include "task_panel.h"
#include "task_print.h"
#include "task_tree.h"
#include "tool_host.h"
#include "window_placement.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace punctora {

namespace {

// Setting names under the Preferences section of kRootPath. They are read on first show and
// written on close; the on-top value is also written on every floating toggle.
const QString kPreferences = QStringLiteral("Preferences");
const QString kPlacementKey = QStringLiteral("Task Window");
const QString kOnTopValue = QStringLiteral("Task List OnTop");
const QString kLastPriority = QStringLiteral("Last Priority");
const QString kLastTaskList = QStringLiteral("Last Task List");

// Column 0 gives "Task Column0", and so on for each of the three columns.
QString columnValue(int column)
{
    return QStringLiteral("Task Column%1").arg(column);
}

} // namespace

TaskListsWindow::TaskListsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TaskListsWindow"));
    setWindowTitle(tr("Task Lists"));
    setAttribute(Qt::WA_DeleteOnClose);
    // By default the popup blocks in exec at the given point. setPopupRunner swaps this out so a
    // caller can pick an item without a visible menu.
    m_popupRunner = [](QMenu& menu, const QPoint& pos) {
        menu.exec(pos);
    };
    // The model must exist before buildControls, because the task list view is built over it.
    m_tasks = new TaskListModel(this);
    m_watcher = new QFileSystemWatcher(this);
    buildControls();
    // buildMenus must follow buildControls: it puts the menu bar on layout(), which buildControls
    // creates.
    buildMenus();
    // The designed size fits small Windows fonts; the layout's minimum wins where larger.
    resize(QSize(273, 358).expandedTo(sizeHint()));
    // Directory changes go to the tree handler; file changes go to the open-list handler.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
            Guarded(this, &TaskListsWindow::folderChangedOnDisk));
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this,
            Guarded(this, &TaskListsWindow::openListChangedOnDisk));
}

TaskListsWindow::~TaskListsWindow() = default;

void TaskListsWindow::buildControls()
{
    previousButton =
        MakeArrowButton(this, QStringLiteral("previousButton"), QStringLiteral("arrow-left.png"),
                        Qt::LeftArrow, tr("Previous folder or list"));
    selectedNameLabel = new QLabel(this);
    selectedNameLabel->setObjectName(QStringLiteral("selectedNameLabel"));
    selectedNameLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    selectedNameLabel->setBackgroundRole(QPalette::Base);
    selectedNameLabel->setForegroundRole(QPalette::Text);
    selectedNameLabel->setAutoFillBackground(true);
    selectedNameLabel->setAlignment(Qt::AlignCenter);
    selectedNameLabel->setFixedHeight(22);
    selectedNameLabel->setMinimumWidth(40);
    nextButton =
        MakeArrowButton(this, QStringLiteral("nextButton"), QStringLiteral("arrow-right.png"),
                        Qt::RightArrow, tr("Next folder or list"));
    folderTree = new TaskTree(this);
    taskPanel = new TaskPanel(this);
    taskList = new TaskListView(m_tasks, this);

    auto makeButton = [this](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setMinimumWidth(49);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return button;
    };
    deleteButton = makeButton(QStringLiteral("deleteButton"), tr("Delete"));
    editButton = makeButton(QStringLiteral("editButton"), tr("Edit"));
    newButton = makeButton(QStringLiteral("newButton"), tr("New"));
    closeButton = makeButton(QStringLiteral("closeButton"), tr("Close"));

    auto* top = new QHBoxLayout;
    top->setSpacing(2);
    top->addWidget(previousButton);
    // Stretch 1 lets the name label take all the width between the two arrow buttons.
    top->addWidget(selectedNameLabel, 1);
    top->addWidget(nextButton);
    // The tree is the stack's first page and the panel its second; showPanel switches between
    // them.
    m_upper = new QStackedLayout;
    m_upper->addWidget(folderTree);
    m_upper->addWidget(taskPanel);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    buttons->addStretch(1);
    for (QPushButton* button : {deleteButton, editButton, newButton, closeButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(top);
    // The upper stack and the task list both have stretch 1, so they share extra height equally.
    layout->addLayout(m_upper, 1);
    layout->addWidget(taskList, 1);
    layout->addLayout(buttons);

    connect(previousButton, &QToolButton::clicked, this,
            Guarded(this, &TaskListsWindow::selectPreviousNode));
    connect(nextButton, &QToolButton::clicked, this,
            Guarded(this, &TaskListsWindow::selectNextNode));
    connect(folderTree, &TaskTree::nodeClicked, this,
            Guarded(this, &TaskListsWindow::OpenSelectedNode));
    // After the editor has closed: the rename moves the node, which the view must not be
    // editing any more.
    connect(folderTree, &TaskTree::nodeRenamed, this,
            [this](QTreeWidgetItem* node, const QString& name) {
                // invokeMethod with a queued connection posts the call to this window's event
                // queue. The rename runs later under RunGuarded, the same protection the Guarded
                // slots get.
                QMetaObject::invokeMethod(
                    this, [this, node, name] { RunGuarded([&] { renameNodeOnDisk(node, name); }); },
                    Qt::QueuedConnection);
            });
    // The drop menu and messages run once the drag has finished, not inside its drop event.
    connect(folderTree, &TaskTree::dropped, this, [this](TaskDropSource source, const QPoint& pos) {
        QMetaObject::invokeMethod(
            this, [this, source, pos] { RunGuarded([&] { onTreeDrop(source, pos); }); },
            Qt::QueuedConnection);
    });
    connect(folderTree, &TaskTree::dragWanted, this,
            Guarded(this, &TaskListsWindow::startNodeDrag));
    // A change on disk seen while a name was being edited is applied once the editor closes.
    connect(
        folderTree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
        [this] {
            // Queued so the rebuild happens only after the editor has fully closed. Without a
            // pending change, closing the editor does nothing here.
            if (m_refreshPending)
                RunGuarded([this] { refreshTree(); });
        },
        Qt::QueuedConnection);
    connect(folderTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The click point is mapped from viewport to global coordinates, and the menu opens
        // through m_popupRunner.
        RunGuarded([&] { m_popupRunner(*treeMenu, folderTree->viewport()->mapToGlobal(pos)); });
    });
    // A single click fills the panel from the clicked task. A double click and the Edit button
    // both open it for editing.
    connect(taskList, &QAbstractItemView::clicked, this,
            Guarded(this, &TaskListsWindow::fillTaskPanel));
    connect(taskList, &QAbstractItemView::doubleClicked, this,
            Guarded(this, &TaskListsWindow::openTaskForEditing));
    connect(taskList, &TaskListView::dragWanted, this,
            Guarded(this, &TaskListsWindow::startTaskDrag));
    connect(taskList->header(), &QHeaderView::sectionClicked, this,
            Guarded(this, &TaskListsWindow::sortTasksByColumn));
    connect(taskList, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        RunGuarded([&] { m_popupRunner(*taskMenu, taskList->viewport()->mapToGlobal(pos)); });
    });
    connect(deleteButton, &QPushButton::clicked, this,
            Guarded(this, &TaskListsWindow::deleteSelectedTask));
    connect(editButton, &QPushButton::clicked, this,
            Guarded(this, &TaskListsWindow::openTaskForEditing));
    connect(newButton, &QPushButton::clicked, this, Guarded(this, &TaskListsWindow::startNewTask));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(taskPanel->backButton, &QPushButton::clicked, this,
            Guarded(this, &TaskListsWindow::returnToTree));
    connect(taskPanel->deleteTaskButton, &QPushButton::clicked, this,
            Guarded(this, &TaskListsWindow::discardOrDeleteTask));
    connect(taskPanel->newTaskButton, &QPushButton::clicked, this,
            Guarded(this, &TaskListsWindow::startNewTask));
    connect(taskPanel->saveButton, &QPushButton::clicked, this,
            Guarded(this, &TaskListsWindow::saveTask));
    // Left unguarded because it only sets two flags.
    connect(taskPanel, &TaskPanel::fieldChanged, this, [this] {
        m_modified = true;
        m_panelEdited = true; // filling the fields clears it again afterwards
    });
    // After the view's click has been handled: a write may ask a question and reload the
    // rows, which must not happen under the view's own event handling.
    connect(m_tasks, &TaskListModel::tickEdited, this, Guarded(this, &TaskListsWindow::saveTicks),
            Qt::QueuedConnection);
    // A failed priority write is only reported; nothing is retried.
    connect(taskPanel, &TaskPanel::priorityWriteFailed, this,
            [](const QString& reason) { AskUser(reason, MB_ICONINFORMATION); });
}

void TaskListsWindow::buildMenus()
{
    mainMenu = new QMenuBar(this);
    mainMenu->setObjectName(QStringLiteral("mainMenu"));
    layout()->setMenuBar(mainMenu);
    // Takes a member slot or a lambda, names the action, and connects it through Guarded; returns
    // the action so a caller can change it further.
    auto add = [this](QMenu* menu, const QString& caption, const QString& name, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, Guarded(this, slot));
        return action;
    };

    QMenu* folder = mainMenu->addMenu(tr("&Folder"));
    folder->setObjectName(QStringLiteral("folderMenu"));
    add(folder, tr("&New"), QStringLiteral("newFolderAction"), &TaskListsWindow::addFolder);
    add(folder, tr("&Edit", "rename"), QStringLiteral("renameFolderAction"),
        &TaskListsWindow::renameSelectedFolder);
    folder->addSeparator();
    add(folder, tr("&Delete"), QStringLiteral("deleteFolderAction"),
        &TaskListsWindow::deleteSelectedFolder);
    folder->addSeparator();
    add(folder, tr("E&xit"), QStringLiteral("exitAction"), &QWidget::close);

    QMenu* list = mainMenu->addMenu(tr("&List"));
    list->setObjectName(QStringLiteral("listMenu"));
    add(list, tr("&New"), QStringLiteral("newListAction"), &TaskListsWindow::addList);
    add(list, tr("&Edit", "rename"), QStringLiteral("renameListAction"),
        &TaskListsWindow::renameSelectedList);
    list->addSeparator();
    add(list, tr("&Delete"), QStringLiteral("deleteListAction"),
        &TaskListsWindow::deleteSelectedList);
    list->addSeparator();
    add(list, tr("Print List"), QStringLiteral("printListAction"), &TaskListsWindow::printOpenList);

    QMenu* tools = mainMenu->addMenu(tr("&Tools"));
    tools->setObjectName(QStringLiteral("toolsMenu"));
    add(tools, tr("Events Calendar"), QStringLiteral("eventsCalendarAction"), [] {
        if (ToolHost* host = ToolHost::current())
            host->openToolWindow(ToolWindow::EventsCalendar);
    });
    add(tools, tr("Alarm Manager"), QStringLiteral("alarmManagerAction"), [] {
        if (ToolHost* host = ToolHost::current())
            host->openToolWindow(ToolWindow::AlarmManager);
    });
    // The separator and the float action are both hidden. Floating can still be turned on from the
    // stored on-top setting when the window is first shown.
    tools->addSeparator()->setVisible(false);
    floatAction = add(tools, tr("Float Task List Window"), QStringLiteral("floatAction"),
                      &TaskListsWindow::toggleFloating);
    // The action's checked state is the floating state; isFloating reads it back.
    floatAction->setCheckable(true);
    floatAction->setVisible(false);

    QMenu* help = mainMenu->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    add(help, tr("Punctora Help"), QStringLiteral("helpContentsAction"), [this] {
        // Turning floating off here also stores No for the on-top setting.
        unfloat();
        ShowHelpTopic(QStringLiteral("Contents"));
    });
    help->addSeparator();
    add(help, tr("About Punctora"), QStringLiteral("aboutAction"), [this] {
        unfloat();
        if (ToolHost* host = ToolHost::current())
            host->showAbout();
    });

    treeMenu = new QMenu(this);
    treeMenu->setObjectName(QStringLiteral("treeMenu"));
    add(treeMenu, tr("New Folder"), QStringLiteral("treeNewFolderAction"),
        &TaskListsWindow::addFolder);
    add(treeMenu, tr("New Task List"), QStringLiteral("treeNewListAction"),
        &TaskListsWindow::addList);
    add(treeMenu, tr("New Task..."), QStringLiteral("treeNewTaskAction"),
        &TaskListsWindow::startNewTask);
    treeMenu->addSeparator();
    add(treeMenu, tr("Edit"), QStringLiteral("renameNodeAction"),
        &TaskListsWindow::renameSelectedNode);
    treeMenu->addSeparator();
    add(treeMenu, tr("Delete"), QStringLiteral("deleteNodeAction"),
        &TaskListsWindow::deleteSelectedNode);
    treeMenu->addSeparator();
    // Cancel entries have no slot; picking one only closes the menu.
    treeMenu->addAction(tr("Cancel Menu"))->setObjectName(QStringLiteral("cancelTreeMenuAction"));

    taskMenu = new QMenu(this);
    taskMenu->setObjectName(QStringLiteral("taskMenu"));
    add(taskMenu, tr("Create Alarm to remind me of this task..."),
        QStringLiteral("createAlarmAction"), &TaskListsWindow::createAlarmForTask);
    taskMenu->addSeparator();
    add(taskMenu, tr("New Task..."), QStringLiteral("newTaskAction"),
        &TaskListsWindow::startNewTask);
    add(taskMenu, tr("Edit"), QStringLiteral("editTaskAction"),
        &TaskListsWindow::openTaskForEditing);
    taskMenu->addSeparator();
    add(taskMenu, tr("Delete"), QStringLiteral("deleteTaskAction"),
        &TaskListsWindow::deleteSelectedTask);
    taskMenu->addSeparator();
    taskMenu->addAction(tr("Cancel Menu"))->setObjectName(QStringLiteral("cancelTaskMenuAction"));

    dropMenu = new QMenu(this);
    dropMenu->setObjectName(QStringLiteral("dropMenu"));
    add(dropMenu, tr("Move To"), QStringLiteral("moveTaskAction"),
        &TaskListsWindow::moveTaskToDropTarget);
    add(dropMenu, tr("Copy To"), QStringLiteral("copyTaskAction"),
        &TaskListsWindow::copyTaskToDropTarget);
    dropMenu->addSeparator();
    dropMenu->addAction(tr("Cancel Menu"))->setObjectName(QStringLiteral("cancelDropMenuAction"));
}

// --- showing and closing ---

void TaskListsWindow::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        QWidget::showEvent(event);
        // m_shown limits prepareToShow to the first show; later show events only run the base
        // handler.
        if (!m_shown) {
            m_shown = true;
            prepareToShow();
        }
    });
}

void TaskListsWindow::prepareToShow()
{
    m_newTaskMode = false;
    m_sortColumn = 0;
    // Column 0 with reversed set shows a Descending arrow in the header.
    m_sortReversed = true;
    taskList->showSortState(m_sortColumn, m_sortReversed);
    for (int column = 0; column < 3; ++column) {
        bool ok = false;
        const int width = ReadSetting(kRootPath, kPreferences, columnValue(column)).toInt(&ok);
        // A stored width that is not a number or is negative is ignored, keeping the width set by
        // the view.
        if (ok && width >= 0)
            taskList->setColumnWidth(column, width);
    }
    const QString lastPriority = ReadSetting(kRootPath, kPreferences, kLastPriority);
    bool ok = false;
    const int priority = lastPriority.toInt(&ok);
    // An unreadable stored priority is passed on as -1.
    taskPanel->loadPriorities(ok ? priority : -1);
    // Loading the priorities may emit fieldChanged, so this is cleared again afterwards.
    m_panelEdited = false; // choosing the last priority is no typing
    RestoreWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    // No list counts as open while the tree is filled.
    m_openList.clear();
    FillTaskTree();
    folderTree->setFocus(Qt::OtherFocusReason);
    // Only the exact text Yes turns floating on. floatAction starts unchecked, so the toggle turns
    // it on and writes Yes again.
    if (ReadSetting(kRootPath, kPreferences, kOnTopValue) == QLatin1String("Yes"))
        toggleFloating();
}

void TaskListsWindow::closeEvent(QCloseEvent* event)
{
    RunGuarded([&] {
        // The tasks first: settings that cannot be saved must not cost the list its changes.
        if (!settleWithUser(Leaving::CloseWindow)) {
            // Ignoring the event keeps the window open, and none of the settings below are
            // written.
            event->ignore();
            return;
        }
        try {
            // A failure to save the priority list is shown but does not stop the close.
            taskPanel->SavePriorityList();
        } catch (const TaskFileError& error) {
            showFileError(error);
        }
        StoreTransaction transaction; // one commit for the window's settings
        const QList<QTreeWidgetItem*> nodes = folderTree->displayOrder();
        // indexOf gives -1 when there is no current item; the max below stores that as 0.
        const qsizetype position = nodes.indexOf(folderTree->currentItem());
        WriteSetting(kRootPath, kPreferences, kLastTaskList,
                     QString::number(std::max<qsizetype>(0, position)));
        WriteSetting(kRootPath, kPreferences, kLastPriority,
                     QString::number(taskPanel->selectedPriorityIndex()));
        for (int column = 0; column < 3; ++column)
            WriteSetting(kRootPath, kPreferences, columnValue(column),
                         QString::number(taskList->columnWidth(column)));
        SaveWindowPlacement(kRootPath, this, kPlacementKey, true, true);
        transaction.commit();
        event->accept();
    });
}

// what() is a std::string, converted to a QString for the message.
void TaskListsWindow::showFileError(const TaskFileError& error)
{
    AskUser(QString::fromStdString(error.what()), MB_ICONINFORMATION);
}

// --- floating ---

bool TaskListsWindow::isFloating() const
{
    return floatAction->isChecked();
}

void TaskListsWindow::toggleFloating()
{
    // Each toggle flips the checked state, applies it to the window, and stores it at once.
    const bool on = !floatAction->isChecked();
    floatAction->setChecked(on);
    setFloating(on);
    WriteSetting(kRootPath, kPreferences, kOnTopValue,
                 on ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void TaskListsWindow::setFloating(bool on)
{
    SetWindowFloating(this, on);
}

void TaskListsWindow::unfloat()
{
    // A window that is not floating is left alone, and nothing is written.
    if (floatAction->isChecked())
        toggleFloating();
}

void TaskListsWindow::printOpenList()
{
    // The tasks as shown, in the order shown.
    QList<TaskPrintRow> rows;
    // The rows are copied before the print job starts, so the callback prints one fixed snapshot
    // under the label's name and today's date.
    for (const TaskRow& row : taskList->tasks()->rows())
        rows.append({row.task, row.date, row.priority});
    const QString name = selectedNameLabel->text();
    const QDate today = Clock::now().date();
    RunPrintJob(this, name,
                [&](PrintSurface& surface) { PrintTaskList(surface, name, today, rows); });
}

void TaskListsWindow::showPanel(bool shown)
{
    // The cast gives both branches of the conditional one type, since TaskPanel and TaskTree are
    // different classes.
    m_upper->setCurrentWidget(shown ? static_cast<QWidget*>(taskPanel) : folderTree);
    if (shown)
        taskPanel->raise();
}

} // namespace punctora
