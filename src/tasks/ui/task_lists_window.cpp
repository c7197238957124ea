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

const QString kPreferences = QStringLiteral("Preferences");
const QString kPlacementKey = QStringLiteral("Task Window");
const QString kOnTopValue = QStringLiteral("Task List OnTop");
const QString kLastPriority = QStringLiteral("Last Priority");
const QString kLastTaskList = QStringLiteral("Last Task List");

QString columnValue(int column)
{
    return QStringLiteral("Task Column%1").arg(column);
}

} // namespace

TaskListsWindow::TaskListsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TaskListsWindow"));
    setWindowTitle(QStringLiteral("Task Lists"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_popupRunner = [](QMenu& menu, const QPoint& pos) {
        menu.exec(pos);
    };
    m_tasks = new TaskListModel(this);
    m_watcher = new QFileSystemWatcher(this);
    buildControls();
    buildMenus();
    // The designed size fits small Windows fonts; the layout's minimum wins where larger.
    resize(QSize(273, 358).expandedTo(sizeHint()));
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
            Guarded(this, &TaskListsWindow::folderChangedOnDisk));
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this,
            Guarded(this, &TaskListsWindow::openListChangedOnDisk));
}

TaskListsWindow::~TaskListsWindow() = default;

void TaskListsWindow::buildControls()
{
    btn_Back = MakeArrowButton(this, QStringLiteral("btn_Back"), QStringLiteral("arrow-left.png"),
                               Qt::LeftArrow, QStringLiteral("Previous folder or list"));
    lbl_List = new QLabel(this);
    lbl_List->setObjectName(QStringLiteral("lbl_List"));
    lbl_List->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lbl_List->setBackgroundRole(QPalette::Base);
    lbl_List->setForegroundRole(QPalette::Text);
    lbl_List->setAutoFillBackground(true);
    lbl_List->setAlignment(Qt::AlignCenter);
    lbl_List->setFixedHeight(22);
    lbl_List->setMinimumWidth(40);
    btn_Forward =
        MakeArrowButton(this, QStringLiteral("btn_Forward"), QStringLiteral("arrow-right.png"),
                        Qt::RightArrow, QStringLiteral("Next folder or list"));
    TreeView1 = new TaskTree(this);
    pnl_Task = new TaskPanel(this);
    ListView1 = new TaskListView(m_tasks, this);

    auto makeButton = [this](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setMinimumWidth(49);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return button;
    };
    btn_Delete = makeButton(QStringLiteral("btn_Delete"), QStringLiteral("Delete"));
    btn_Edit = makeButton(QStringLiteral("btn_Edit"), QStringLiteral("Edit"));
    btn_New = makeButton(QStringLiteral("btn_New"), QStringLiteral("New"));
    btn_Close = makeButton(QStringLiteral("btn_Close"), QStringLiteral("Close"));

    auto* top = new QHBoxLayout;
    top->setSpacing(2);
    top->addWidget(btn_Back);
    top->addWidget(lbl_List, 1);
    top->addWidget(btn_Forward);
    m_upper = new QStackedLayout;
    m_upper->addWidget(TreeView1);
    m_upper->addWidget(pnl_Task);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    buttons->addStretch(1);
    for (QPushButton* button : {btn_Delete, btn_Edit, btn_New, btn_Close})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addLayout(m_upper, 1);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);

    connect(btn_Back, &QToolButton::clicked, this, Guarded(this, &TaskListsWindow::btn_BackClick));
    connect(btn_Forward, &QToolButton::clicked, this, Guarded(this, &TaskListsWindow::btn_ForwardClick));
    connect(TreeView1, &TaskTree::nodeClicked, this, Guarded(this, &TaskListsWindow::OpenSelectedNode));
    // After the editor has closed: the rename moves the node, which the view must not be
    // editing any more.
    connect(TreeView1, &TaskTree::nodeRenamed, this,
            [this](QTreeWidgetItem* node, const QString& name) {
                QMetaObject::invokeMethod(
                    this, [this, node, name] { RunGuarded([&] { TreeView1Edited(node, name); }); },
                    Qt::QueuedConnection);
            });
    // The drop menu and messages run once the drag has finished, not inside its drop event.
    connect(TreeView1, &TaskTree::dropped, this, [this](TaskDropSource source, const QPoint& pos) {
        QMetaObject::invokeMethod(
            this, [this, source, pos] { RunGuarded([&] { TreeView1DragDrop(source, pos); }); },
            Qt::QueuedConnection);
    });
    connect(TreeView1, &TaskTree::dragWanted, this, Guarded(this, &TaskListsWindow::TreeView1StartDrag));
    // A change on disk seen while a name was being edited is applied once the editor closes.
    connect(
        TreeView1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
        [this] {
            if (m_refreshPending)
                RunGuarded([this] { refreshTree(); });
        },
        Qt::QueuedConnection);
    connect(TreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        RunGuarded([&] { m_popupRunner(*Pop_Folder, TreeView1->viewport()->mapToGlobal(pos)); });
    });
    connect(ListView1, &QAbstractItemView::clicked, this,
            Guarded(this, &TaskListsWindow::ListView1Click));
    connect(ListView1, &QAbstractItemView::doubleClicked, this,
            Guarded(this, &TaskListsWindow::ListView1DblClick));
    connect(ListView1, &TaskListView::dragWanted, this,
            Guarded(this, &TaskListsWindow::ListView1StartDrag));
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            Guarded(this, &TaskListsWindow::ListView1ColumnClick));
    connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        RunGuarded([&] { m_popupRunner(*pop_Tasks, ListView1->viewport()->mapToGlobal(pos)); });
    });
    connect(btn_Delete, &QPushButton::clicked, this, Guarded(this, &TaskListsWindow::btn_DeleteClick));
    connect(btn_Edit, &QPushButton::clicked, this, Guarded(this, &TaskListsWindow::ListView1DblClick));
    connect(btn_New, &QPushButton::clicked, this, Guarded(this, &TaskListsWindow::btn_NewClick));
    connect(btn_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(pnl_Task->btn_Folder, &QPushButton::clicked, this,
            Guarded(this, &TaskListsWindow::btn_FolderClick));
    connect(pnl_Task->btn_Delete1, &QPushButton::clicked, this,
            Guarded(this, &TaskListsWindow::btn_Delete1Click));
    connect(pnl_Task->btn_New1, &QPushButton::clicked, this,
            Guarded(this, &TaskListsWindow::btn_NewClick));
    connect(pnl_Task->btn_Save, &QPushButton::clicked, this,
            Guarded(this, &TaskListsWindow::btn_SaveClick));
    connect(pnl_Task, &TaskPanel::fieldChanged, this, [this] { m_modified = true; });
    connect(pnl_Task, &TaskPanel::priorityWriteFailed, this,
            [](const QString& reason) { AskUser(reason, MB_ICONINFORMATION); });
}

void TaskListsWindow::buildMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout()->setMenuBar(MainMenu1);
    auto add = [this](QMenu* menu, const QString& caption, const QString& name, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, Guarded(this, slot));
        return action;
    };

    QMenu* folder = MainMenu1->addMenu(QStringLiteral("&Folder"));
    folder->setObjectName(QStringLiteral("mnu_Folder"));
    add(folder, QStringLiteral("&New"), QStringLiteral("mnu_FolderNew"),
        &TaskListsWindow::mnu_FolderNewClick);
    add(folder, QStringLiteral("&Edit"), QStringLiteral("mnu_FolderEdit"),
        &TaskListsWindow::mnu_FolderEditClick);
    folder->addSeparator();
    add(folder, QStringLiteral("&Delete"), QStringLiteral("mnu_FolderDelete"),
        &TaskListsWindow::mnu_FolderDeleteClick);
    folder->addSeparator();
    add(folder, QStringLiteral("E&xit"), QStringLiteral("mnu_Exit"), &QWidget::close);

    QMenu* list = MainMenu1->addMenu(QStringLiteral("&List"));
    list->setObjectName(QStringLiteral("mnu_List"));
    add(list, QStringLiteral("&New"), QStringLiteral("mnu_ListNew"), &TaskListsWindow::mnu_ListNewClick);
    add(list, QStringLiteral("&Edit"), QStringLiteral("mnu_ListEdit"),
        &TaskListsWindow::mnu_ListEditClick);
    list->addSeparator();
    add(list, QStringLiteral("&Delete"), QStringLiteral("mnu_ListDelete"),
        &TaskListsWindow::mnu_ListDeleteClick);
    list->addSeparator();
    add(list, QStringLiteral("Print List"), QStringLiteral("mnu_Print"),
        &TaskListsWindow::mnu_PrintClick);

    QMenu* tools = MainMenu1->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnu_Tools"));
    add(tools, QStringLiteral("Events Calendar"), QStringLiteral("mnu_Calendar"), [] {
        if (ToolHost* host = ToolHost::current())
            host->openToolWindow(ToolWindow::EventsCalendar);
    });
    add(tools, QStringLiteral("Alarm Manager"), QStringLiteral("mnu_Alarm"), [] {
        if (ToolHost* host = ToolHost::current())
            host->openToolWindow(ToolWindow::AlarmManager);
    });
    tools->addSeparator()->setVisible(false);
    mnu_Float = add(tools, QStringLiteral("Float Task List Window"), QStringLiteral("mnu_Float"),
                    &TaskListsWindow::mnu_FloatClick);
    mnu_Float->setCheckable(true);
    mnu_Float->setVisible(false);

    QMenu* help = MainMenu1->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnu_Help"));
    add(help, QStringLiteral("Punctora Help"), QStringLiteral("PunctoraHelp1"), [this] {
        unfloat();
        ShowHelpTopic(QStringLiteral("Contents"));
    });
    help->addSeparator();
    add(help, QStringLiteral("About Punctora"), QStringLiteral("AboutPunctora1"), [this] {
        unfloat();
        if (ToolHost* host = ToolHost::current())
            host->showAbout();
    });

    Pop_Folder = new QMenu(this);
    Pop_Folder->setObjectName(QStringLiteral("Pop_Folder"));
    add(Pop_Folder, QStringLiteral("New Folder"), QStringLiteral("NewFolder1"),
        &TaskListsWindow::mnu_FolderNewClick);
    add(Pop_Folder, QStringLiteral("New Task List"), QStringLiteral("NewTaskList1"),
        &TaskListsWindow::mnu_ListNewClick);
    add(Pop_Folder, QStringLiteral("New Task..."), QStringLiteral("NewTask1"),
        &TaskListsWindow::btn_NewClick);
    Pop_Folder->addSeparator();
    add(Pop_Folder, QStringLiteral("Edit"), QStringLiteral("mnu_Edit"), &TaskListsWindow::mnu_EditClick);
    Pop_Folder->addSeparator();
    add(Pop_Folder, QStringLiteral("Delete"), QStringLiteral("mnu_Delete"),
        &TaskListsWindow::mnu_DeleteClick);
    Pop_Folder->addSeparator();
    Pop_Folder->addAction(QStringLiteral("Cancel Menu"))
        ->setObjectName(QStringLiteral("mnu_FolderCancel"));

    pop_Tasks = new QMenu(this);
    pop_Tasks->setObjectName(QStringLiteral("pop_Tasks"));
    add(pop_Tasks, QStringLiteral("Create Alarm to remind me of this task..."),
        QStringLiteral("CreateAlarmtoremindmeofthistask1"),
        &TaskListsWindow::CreateAlarmtoremindmeofthistask1Click);
    pop_Tasks->addSeparator();
    add(pop_Tasks, QStringLiteral("New Task..."), QStringLiteral("NewTask2"),
        &TaskListsWindow::btn_NewClick);
    add(pop_Tasks, QStringLiteral("Edit"), QStringLiteral("Edit2"), &TaskListsWindow::ListView1DblClick);
    pop_Tasks->addSeparator();
    add(pop_Tasks, QStringLiteral("Delete"), QStringLiteral("Delete2"),
        &TaskListsWindow::btn_DeleteClick);
    pop_Tasks->addSeparator();
    pop_Tasks->addAction(QStringLiteral("Cancel Menu"))
        ->setObjectName(QStringLiteral("mnu_TasksCancel"));

    pop_Drop = new QMenu(this);
    pop_Drop->setObjectName(QStringLiteral("pop_Drop"));
    add(pop_Drop, QStringLiteral("Move To"), QStringLiteral("mnu_MoveListItems"),
        &TaskListsWindow::mnu_MoveListItemsClick);
    add(pop_Drop, QStringLiteral("Copy To"), QStringLiteral("mnu_CopyListItems"),
        &TaskListsWindow::mnu_CopyListItemsClick);
    pop_Drop->addSeparator();
    pop_Drop->addAction(QStringLiteral("Cancel Menu"))
        ->setObjectName(QStringLiteral("mnu_DropCancel"));
}

// --- showing and closing ---

void TaskListsWindow::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        QWidget::showEvent(event);
        if (!m_shown) {
            m_shown = true;
            FormShow();
        }
    });
}

void TaskListsWindow::FormShow()
{
    m_newTaskMode = false;
    m_sortColumn = 0;
    m_sortReversed = true;
    ListView1->showSortState(m_sortColumn, m_sortReversed);
    for (int column = 0; column < 3; ++column) {
        bool ok = false;
        const int width = ReadSetting(kRootPath, kPreferences, columnValue(column)).toInt(&ok);
        if (ok && width >= 0)
            ListView1->setColumnWidth(column, width);
    }
    const QString lastPriority = ReadSetting(kRootPath, kPreferences, kLastPriority);
    bool ok = false;
    const int priority = lastPriority.toInt(&ok);
    pnl_Task->loadPriorities(ok ? priority : -1);
    RestoreWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    m_openList.clear();
    FillTaskTree();
    if (ReadSetting(kRootPath, kPreferences, kOnTopValue) == QLatin1String("Yes"))
        mnu_FloatClick();
}

void TaskListsWindow::closeEvent(QCloseEvent* event)
{
    RunGuarded([&] {
        // The tasks first: settings that cannot be saved must not cost the list its changes.
        writeOpenList(true);
        try {
            pnl_Task->SavePriorityList();
        } catch (const TaskFileError& error) {
            showFileError(error);
        }
        StoreTransaction transaction; // one commit for the window's settings
        const QList<QTreeWidgetItem*> nodes = TreeView1->displayOrder();
        const qsizetype position = nodes.indexOf(TreeView1->currentItem());
        WriteSetting(kRootPath, kPreferences, kLastTaskList,
                     QString::number(std::max<qsizetype>(0, position)));
        WriteSetting(kRootPath, kPreferences, kLastPriority,
                     QString::number(pnl_Task->selectedPriorityIndex()));
        for (int column = 0; column < 3; ++column)
            WriteSetting(kRootPath, kPreferences, columnValue(column),
                         QString::number(ListView1->columnWidth(column)));
        SaveWindowPlacement(kRootPath, this, kPlacementKey, true, true);
        transaction.commit();
        event->accept();
    });
}

void TaskListsWindow::showFileError(const TaskFileError& error)
{
    AskUser(QString::fromStdString(error.what()), MB_ICONINFORMATION);
}

// --- floating ---

bool TaskListsWindow::isFloating() const
{
    return mnu_Float->isChecked();
}

void TaskListsWindow::mnu_FloatClick()
{
    const bool on = !mnu_Float->isChecked();
    mnu_Float->setChecked(on);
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
    if (mnu_Float->isChecked())
        mnu_FloatClick();
}

void TaskListsWindow::mnu_PrintClick()
{
    // The tasks as shown, in the order shown.
    QList<TaskPrintRow> rows;
    for (const TaskRow& row : ListView1->tasks()->rows())
        rows.append({row.task, row.date, row.priority});
    const QString name = lbl_List->text();
    const QDate today = Clock::now().date();
    RunPrintJob(this, [&](PrintSurface& surface) { PrintTaskList(surface, name, today, rows); });
}

void TaskListsWindow::showPanel(bool shown)
{
    m_upper->setCurrentWidget(shown ? static_cast<QWidget*>(pnl_Task) : TreeView1);
    if (shown)
        pnl_Task->raise();
}

} // namespace punctora
