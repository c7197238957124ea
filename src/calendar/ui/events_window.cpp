#include "events_window.h"

#include "arrow_button.h"
#include "clock.h"
#include "date_field.h"
#include "date_format.h"
#include "day_decoration.h"
#include "day_list.h"
#include "event_file_commands.h"
#include "grid_menu.h"
#include "guarded.h"
#include "ical_file.h"
#include "readable_colors.h"
#include "settings_store.h"
#include "shell_services.h"
#include "store_changes.h"
#include "time_field.h"
#include "tool_host.h"
#include "calendar_preferences_dialog.h"
#include "event_print_dialog.h"
#include "holiday_editor.h"
#include "event_editor.h"
#include "window_placement.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace punctora {

namespace {

const QString kPreferences = QStringLiteral("Preferences");
const QString kPlacementKey = QStringLiteral("Events Window");
const QString kOnTopValue = QStringLiteral("Calendar OnTop");

int readColor(const QString& name, int fallback)
{
    return parseColorValue(ReadSetting(kRootPath, kPreferences, name)).value_or(fallback);
}

QLabel* makePanel(QWidget* parent, const QString& name)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    panel->setFixedHeight(22);
    panel->setMinimumWidth(40);
    return panel;
}

// The panel's text keeps the preferred colour where it reads on the background, else black
// or white by the background's luminance; a holiday keeps the holiday colour as chosen.
void setPanelColors(QLabel* panel, int background, int text, bool keepText = false)
{
    QPalette pal = panel->palette();
    const QColor back = toQColor(background, pal);
    const QColor preferred = toQColor(text, pal);
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, keepText ? preferred : EnsureReadable(preferred, back));
    panel->setPalette(pal);
}

// The first iCalendar file among dropped files; the window imports it.
QString DroppedIcalFile(const QMimeData* data)
{
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile())
                                         .suffix()
                                         .compare(kIcalFileExtension, Qt::CaseInsensitive) == 0)
            return url.toLocalFile();
    }
    return {};
}
// RAII count of the window's modal runs.
struct BusyScope
{
    explicit BusyScope(int& count) : m_count(count) { ++m_count; }
    ~BusyScope() { --m_count; }
    int& m_count;
};

} // namespace

EventsWindow::EventsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("EventsWindow"));
    setWindowTitle(QStringLiteral("Events Calendar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true); // iCalendar files from the file manager
    m_editorRunner = [](EventEditor& editor) {
        editor.exec();
    };
    m_popupRunner = [](QMenu& menu, const QPoint& pos) {
        menu.exec(pos);
    };
    buildControls();
    buildMenus();
    // The designed size fits small Windows fonts; desktop fonts here are taller, so the layout's
    // own minimum wins wherever it is larger.
    resize(QSize(273, 336).expandedTo(sizeHint()));
    m_selectedDate = Clock::today();
}

EventsWindow::~EventsWindow() = default;

void EventsWindow::buildControls()
{
    btn_BackYear = MakeArrowButton(this, QStringLiteral("btn_BackYear"),
                                   QStringLiteral("arrow-double-left.png"), Qt::UpArrow,
                                   QStringLiteral("Previous year"));
    btn_BackMonth =
        MakeArrowButton(this, QStringLiteral("btn_BackMonth"), QStringLiteral("arrow-left.png"),
                        Qt::LeftArrow, QStringLiteral("Previous month"));
    pnl_Date = makePanel(this, QStringLiteral("pnl_Date"));
    btn_ForwardMonth =
        MakeArrowButton(this, QStringLiteral("btn_ForwardMonth"), QStringLiteral("arrow-right.png"),
                        Qt::RightArrow, QStringLiteral("Next month"));
    btn_ForwardYear = MakeArrowButton(this, QStringLiteral("btn_ForwardYear"),
                                      QStringLiteral("arrow-double-right.png"), Qt::DownArrow,
                                      QStringLiteral("Next year"));
    Grid1 = new MonthGrid(this);
    // Seven rows of at least 19 pixels, tall enough for the day numbers in the desktop's font;
    // a taller window gives the cells its extra height.
    const int rowHeight = std::max(19, fontMetrics().height() + 3);
    Grid1->setMinimumHeight(7 * rowHeight + 6);
    Grid1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    btn_BackDay =
        MakeArrowButton(this, QStringLiteral("btn_BackDay"), QStringLiteral("arrow-left.png"),
                        Qt::LeftArrow, QStringLiteral("Previous day"));
    pnl_Day = makePanel(this, QStringLiteral("pnl_Day"));
    btn_ForwardDay =
        MakeArrowButton(this, QStringLiteral("btn_ForwardDay"), QStringLiteral("arrow-right.png"),
                        Qt::RightArrow, QStringLiteral("Next day"));
    lsv_Events = new DayList(this);
    lsv_Events->setImages(&m_images);
    gbx_Custom = new DayDecoration([this] { return m_selectedDate; }, this);

    auto makeButton = [this](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        return button;
    };
    btn_Icons = makeButton(QStringLiteral("btn_Icons"), QStringLiteral("C&ustom"));
    btn_Delete = makeButton(QStringLiteral("btn_Delete"), QStringLiteral("&Delete"));
    btn_Edit = makeButton(QStringLiteral("btn_Edit"), QStringLiteral("&Edit"));
    btn_New = makeButton(QStringLiteral("btn_New"), QStringLiteral("&New"));
    btn_Close = makeButton(QStringLiteral("btn_Close"), QStringLiteral("C&lose"));

    auto* top = new QHBoxLayout;
    top->setSpacing(1);
    top->addWidget(btn_BackYear);
    top->addWidget(btn_BackMonth);
    top->addWidget(pnl_Date, 1);
    top->addWidget(btn_ForwardMonth);
    top->addWidget(btn_ForwardYear);
    auto* day = new QHBoxLayout;
    day->setSpacing(1);
    day->addWidget(btn_BackDay);
    day->addWidget(pnl_Day, 1);
    day->addWidget(btn_ForwardDay);
    m_listStack = new QStackedLayout;
    m_listStack->addWidget(lsv_Events);
    m_listStack->addWidget(gbx_Custom);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    buttons->addStretch(1);
    for (QPushButton* button : {btn_Icons, btn_Delete, btn_Edit, btn_New, btn_Close}) {
        button->setMinimumWidth(48);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(top);
    layout->addWidget(Grid1, 3);
    layout->addLayout(day);
    layout->addLayout(m_listStack, 2);
    layout->addLayout(buttons);

    pnl_Date->installEventFilter(this);
    pnl_Day->installEventFilter(this);
    lsv_Events->installEventFilter(this);
    Grid1->installEventFilter(this);

    connect(Grid1, &MonthGrid::clicked, this, Guarded(this, &EventsWindow::Grid1Click));
    connect(Grid1, &MonthGrid::rightPressed, this, Guarded(this, &EventsWindow::Grid1MouseDown));
    connect(Grid1, &MonthGrid::dropped, this,
            [this](const QMimeData* data, int column, int row, const QPoint& pos) {
                RunGuarded([&] {
                    Grid1DragDrop(SourceOf(data), DroppedIconNumber(data), column, row, pos);
                });
            });
    connect(btn_BackYear, &QToolButton::clicked, this,
            Guarded(this, &EventsWindow::btn_BackYearClick));
    connect(btn_BackMonth, &QToolButton::clicked, this,
            Guarded(this, &EventsWindow::btn_BackMonthClick));
    connect(btn_ForwardMonth, &QToolButton::clicked, this,
            Guarded(this, &EventsWindow::btn_ForwardMonthClick));
    connect(btn_ForwardYear, &QToolButton::clicked, this,
            Guarded(this, &EventsWindow::btn_ForwardYearClick));
    connect(btn_BackDay, &QToolButton::clicked, this,
            Guarded(this, &EventsWindow::btn_BackDayClick));
    connect(btn_ForwardDay, &QToolButton::clicked, this,
            Guarded(this, &EventsWindow::btn_ForwardDayClick));
    connect(btn_Icons, &QPushButton::clicked, this, Guarded(this, &EventsWindow::btn_IconsClick));
    connect(btn_Delete, &QPushButton::clicked, this, Guarded(this, &EventsWindow::btn_DeleteClick));
    connect(btn_Edit, &QPushButton::clicked, this, Guarded(this, &EventsWindow::btn_EditClick));
    connect(btn_New, &QPushButton::clicked, this, Guarded(this, &EventsWindow::btn_NewClick));
    connect(btn_Close, &QPushButton::clicked, this, Guarded(this, &EventsWindow::btn_CloseClick));
    connect(lsv_Events, &QTreeWidget::itemDoubleClicked, this,
            Guarded(this, &EventsWindow::btn_EditClick));
    connect(lsv_Events, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        RunGuarded([&] { runPopup(*pop_Events, lsv_Events->viewport()->mapToGlobal(pos)); });
    });
    connect(lsv_Events, &DayList::mousePressed, this,
            [this](QMouseEvent* event) { m_listDrag.press(event->position().toPoint()); });
    connect(lsv_Events, &DayList::mouseMoved, this,
            Guarded(this, &EventsWindow::lsv_EventsMouseMove));
    connect(lsv_Events, &DayList::mouseReleased, this, [this] { m_listDrag.clear(); });
    connect(gbx_Custom, &DayDecoration::dayChanged, Grid1, qOverload<>(&QWidget::update));
    connect(gbx_Custom, &DayDecoration::dayChanged, this,
            Guarded(this, &EventsWindow::refreshDayPanel));
    connect(StoreChanges::instance(), &StoreChanges::changed, this,
            Guarded(this, &EventsWindow::scheduleRefresh));
}

void EventsWindow::buildMenus()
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

    QMenu* calendar = MainMenu1->addMenu(QStringLiteral("&Calendar"));
    calendar->setObjectName(QStringLiteral("mnu_Calendar"));
    add(calendar, QStringLiteral("&Calendar Preferences"), QStringLiteral("mnu_CalPrefs"), [this] {
        unfloat();
        CalendarPreferencesDialog prefs(this);
        prefs.exec();
        LoadCalendarPrefs();
        Grid1->update();
        LoadDayEvents(); // the day panel names a holiday only while holidays are shown
    });
    add(calendar, QStringLiteral("&Holiday Editor"), QStringLiteral("mnu_Holidays"), [this] {
        unfloat();
        HolidayEditor editor(this);
        editor.exec();
        // Holidays added or removed show at once, in the grid and above the day list.
        Grid1->update();
        LoadDayEvents();
    });
    calendar->addSeparator();
    add(calendar, QStringLiteral("&Print List of Events..."), QStringLiteral("mnu_Print"),
        &EventsWindow::mnu_PrintClick);
    calendar->addSeparator();
    add(calendar, QStringLiteral("&Save Calendar Events"), QStringLiteral("mnu_SaveCal"),
        &EventsWindow::mnu_SaveCalClick);
    add(calendar, QStringLiteral("&Import Calendar Events..."), QStringLiteral("mnu_ImportCal"),
        &EventsWindow::mnu_ImportCalClick);
    add(calendar, QStringLiteral("Import iCalendar &File..."), QStringLiteral("mnu_ImportIcal"),
        &EventsWindow::mnu_ImportIcalClick);
    add(calendar, QStringLiteral("&Export iCalendar File..."), QStringLiteral("mnu_ExportIcal"),
        &EventsWindow::mnu_ExportIcalClick);
    calendar->addSeparator();
    add(calendar, QStringLiteral("&Delete All Calendar Events"), QStringLiteral("mnu_DeleteCal"),
        &EventsWindow::mnu_DeleteCalClick);
    calendar->addSeparator();
    add(calendar, QStringLiteral("E&xit"), QStringLiteral("mnu_Exit"), &QWidget::close);

    QMenu* tools = MainMenu1->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnu_Tools"));
    add(tools, QStringLiteral("&Alarm Manager"), QStringLiteral("mnu_AlarmManager"),
        [] { OpenToolWindowOrSay(ToolWindow::AlarmManager); });
    add(tools, QStringLiteral("&Task Lists"), QStringLiteral("mnu_TaskLists"),
        [] { OpenToolWindowOrSay(ToolWindow::TaskLists); });
    tools->addSeparator()->setVisible(false);
    mnu_OnTop = add(tools, QStringLiteral("Float Events Calendar Window"),
                    QStringLiteral("mnu_OnTop"), &EventsWindow::mnu_OnTopClick);
    mnu_OnTop->setCheckable(true);
    mnu_OnTop->setVisible(false);

    QMenu* help = MainMenu1->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnu_Help"));
    add(help, QStringLiteral("Punctora Help"), QStringLiteral("mnu_PunctoraHelp"), [this] {
        unfloat();
        ShowHelpTopic(QStringLiteral("Contents"));
    });
    help->addSeparator();
    add(help, QStringLiteral("&About Punctora"), QStringLiteral("mnu_About"), [this] {
        unfloat();
        if (ToolHost* host = ToolHost::current())
            host->showAbout();
    });

    pop_Events = new QMenu(this);
    pop_Events->setObjectName(QStringLiteral("pop_Events"));
    add(pop_Events, QStringLiteral("Create Alarm to remind me of this event..."),
        QStringLiteral("mnu_EventCreateAlarm"), &EventsWindow::mnu_EventCreateAlarmClick);
    pop_Events->addSeparator();
    add(pop_Events, QStringLiteral("New"), QStringLiteral("mnu_EventNew"),
        &EventsWindow::btn_NewClick);
    add(pop_Events, QStringLiteral("Edit"), QStringLiteral("mnu_EventEdit"),
        &EventsWindow::btn_EditClick);
    pop_Events->addSeparator();
    add(pop_Events, QStringLiteral("Delete"), QStringLiteral("mnu_EventDelete"),
        &EventsWindow::btn_DeleteClick);
    pop_Events->addSeparator();
    pop_Events->addAction(QStringLiteral("Cancel Menu"))
        ->setObjectName(QStringLiteral("mnu_EventCancel"));

    pop_Drop = new QMenu(this);
    pop_Drop->setObjectName(QStringLiteral("pop_Drop"));
    add(pop_Drop, QStringLiteral("Move To"), QStringLiteral("mnu_MoveListItems"),
        &EventsWindow::mnu_MoveListItemsClick);
    add(pop_Drop, QStringLiteral("Copy To"), QStringLiteral("mnu_CopyListItems"),
        &EventsWindow::mnu_CopyListItemsClick);
    pop_Drop->addSeparator();
    pop_Drop->addAction(QStringLiteral("Cancel Menu"))
        ->setObjectName(QStringLiteral("mnu_DropCancel"));

    pop_Cal = new GridMenu(this);
    connect(pop_Cal, &GridMenu::itemChosen, this, Guarded(this, &EventsWindow::NewEvent1Click));
    connect(pop_Cal->RemoveDaysIcon1, &QAction::triggered, this,
            Guarded(this, &EventsWindow::RemoveDaysIcon1Click));
}

void EventsWindow::setDragRunner(DragRunner runner)
{
    m_dragRunner = runner;
    gbx_Custom->setDragRunner(std::move(runner));
}

// --- showing and closing ---

void EventsWindow::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        QWidget::showEvent(event);
        if (!m_shown) {
            m_shown = true;
            FormShow();
        }
    });
}

void EventsWindow::FormShow()
{
    lsv_Events->setSortState(0, true);
    LoadCalendarPrefs();
    RestoreWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    LoadImages();
    m_selectedDate = Clock::today();
    UpdateCalendar();
    Grid1->FitGridCells();
    if (ReadSetting(kRootPath, kPreferences, kOnTopValue) == QLatin1String("Yes"))
        mnu_OnTopClick();
}

void EventsWindow::closeEvent(QCloseEvent* event)
{
    RunGuarded([&] {
        for (int n = 0; n < DayList::kVisibleColumns; ++n)
            WriteSetting(kRootPath, kPreferences, QStringLiteral("Column%1").arg(n),
                         QString::number(lsv_Events->ownColumnWidth(n)));
        SaveWindowPlacement(kRootPath, this, kPlacementKey, true, true);
        event->accept();
    });
}

void EventsWindow::btn_CloseClick()
{
    close();
}

bool EventsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lsv_Events || watched == Grid1) && event->type() == QEvent::KeyPress) {
        bool handled = false;
        RunGuarded([&] { handled = dayListKey(static_cast<QKeyEvent*>(event)); });
        if (handled)
            return true;
    }
    if ((watched == pnl_Date || watched == pnl_Day) &&
        event->type() == QEvent::MouseButtonDblClick) {
        RunGuarded([this] { pnl_DateDblClick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void EventsWindow::LoadCalendarPrefs()
{
    CalendarColors colors;
    colors.weekday = readColor(QStringLiteral("Weekday Back Color"), kColorWhite);
    colors.weekend =
        readColor(QStringLiteral("Weekend Back Color"), systemColorValue(SystemColor::InfoBk));
    colors.dayText = readColor(QStringLiteral("Cal Text Color"), kColorBlack);
    colors.holiday = readColor(QStringLiteral("Holiday Color"), 255);
    colors.showHolidays = ReadSetting(kRootPath, kPreferences, QStringLiteral("Show Holidays")) !=
                          QLatin1String("No");
    Grid1->setColors(colors);
    setPanelColors(pnl_Date, colors.weekday, colors.dayText);
    refreshDayPanel();
    for (int n = 0; n < DayList::kVisibleColumns; ++n) {
        bool ok = false;
        const int width =
            ReadSetting(kRootPath, kPreferences, QStringLiteral("Column%1").arg(n)).toInt(&ok);
        if (ok && width >= 0)
            lsv_Events->setColumnWidth(n, width);
    }
}

void EventsWindow::LoadImages()
{
    m_images = EventImageList::load(ApplicationDirectory());
    Grid1->setImages(&m_images);
    gbx_Custom->setImages(m_images);
}

// --- floating ---

bool EventsWindow::isFloating() const
{
    return mnu_OnTop->isChecked();
}

void EventsWindow::mnu_OnTopClick()
{
    const bool on = !mnu_OnTop->isChecked();
    mnu_OnTop->setChecked(on);
    setFloating(on);
    WriteSetting(kRootPath, kPreferences, kOnTopValue,
                 on ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void EventsWindow::setFloating(bool on)
{
    SetWindowFloating(this, on);
}

void EventsWindow::unfloat()
{
    if (mnu_OnTop->isChecked())
        mnu_OnTopClick();
}

// --- the month and its navigation ---

CellDay EventsWindow::CellDate(int column, int row) const
{
    return Grid1->CellDate(column, row);
}

void EventsWindow::setSelectedDate(const QDate& date)
{
    if (!date.isValid())
        return;
    m_selectedDate = date;
    UpdateCalendar();
}

QList<EventPrintRow> EventsWindow::printRows() const
{
    QList<EventPrintRow> rows;
    for (int i = 0; i < lsv_Events->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lsv_Events->topLevelItem(i);
        rows.append({item->text(0), item->text(1), item->text(2), item->text(3)});
    }
    return rows;
}

void EventsWindow::mnu_PrintClick()
{
    unfloat();
    EventPrintDialog dialog(*this, this);
    runDialog(dialog);
}

void EventsWindow::UpdateCalendar()
{
    const int d = m_selectedDate.day();
    pnl_Date->setText(FormatDateTime(QStringLiteral("mmmm yyyy"), m_selectedDate));
    Grid1->setDisplayedMonth(m_selectedDate.year(), m_selectedDate.month());
    const int w = 2 - Grid1->gridOffset();
    m_updating = true;
    Grid1->setCurrentCell((d + w - 2) / 7 + 1, (d + w - 2) % 7);
    Grid1->update();
    LoadDayEvents();
    m_updating = false;
}

void EventsWindow::Grid1Click()
{
    if (m_updating)
        return;
    const CellDay cell = CellDate(Grid1->currentColumn(), Grid1->currentRow());
    m_selectedDate = cell.date;
    if (cell.inMonth) {
        LoadDayEvents();
        gbx_Custom->setActiveColor(ReadDayColor(cell.date).value_or(kColorWhite));
    } else {
        UpdateCalendar();
    }
    gbx_Custom->showIcon(ReadDayIcon(cell.date, true).value_or(0));
}

// QDate::addMonths keeps the day number and clamps it to the length of the target month.
void EventsWindow::btn_BackYearClick()
{
    setSelectedDate(m_selectedDate.addMonths(-12));
}

void EventsWindow::btn_BackMonthClick()
{
    setSelectedDate(m_selectedDate.addMonths(-1));
}

void EventsWindow::btn_ForwardMonthClick()
{
    setSelectedDate(m_selectedDate.addMonths(1));
}

void EventsWindow::btn_ForwardYearClick()
{
    setSelectedDate(m_selectedDate.addMonths(12));
}

void EventsWindow::btn_BackDayClick()
{
    setSelectedDate(m_selectedDate.addDays(-1));
}

void EventsWindow::btn_ForwardDayClick()
{
    setSelectedDate(m_selectedDate.addDays(1));
}

void EventsWindow::pnl_DateDblClick()
{
    setSelectedDate(Clock::today());
}

// --- the day list ---

void EventsWindow::LoadDayEvents()
{
    lsv_Events->load(ListDayEvents(m_selectedDate));
    refreshDayPanel();
}

void EventsWindow::refreshDayPanel()
{
    const CalendarColors& colors = Grid1->colors();
    const QString holiday = colors.showHolidays ? ReadHoliday(m_selectedDate) : QString();
    // The selected day's own colour, or the weekday colour once it has none ("Default").
    const int background = ReadDayColor(m_selectedDate).value_or(colors.weekday);
    if (!holiday.isEmpty()) {
        pnl_Day->setText(FormatDateTime(QStringLiteral("ddddd - "), m_selectedDate) + holiday);
        setPanelColors(pnl_Day, background, colors.holiday, true);
    } else {
        pnl_Day->setText(FormatDateTime(QStringLiteral("dddd, mmmm d"), m_selectedDate));
        setPanelColors(pnl_Day, background, colors.dayText);
    }
}

void EventsWindow::scheduleRefresh()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(this, Guarded(this, &EventsWindow::refreshFromStore),
                              Qt::QueuedConnection);
}

void EventsWindow::refreshFromStore()
{
    m_refreshQueued = false;
    if (m_busy > 0) {
        m_refreshAfterBusy = true;
        return;
    }
    if (!m_shown)
        return;
    // The selected row stays selected when it is still there.
    const std::optional<EventEntry> selected = lsv_Events->selectedEntry();
    Grid1->update();
    LoadDayEvents();
    if (selected) {
        const QList<EventEntry> rows = lsv_Events->entries();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).timeKey == selected->timeKey &&
                rows.at(i).description == selected->description) {
                lsv_Events->selectRow(i);
                break;
            }
        }
    }
    gbx_Custom->setActiveColor(ReadDayColor(m_selectedDate).value_or(kColorWhite));
}

bool EventsWindow::dayListKey(QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Insert:
        btn_NewClick();
        return true;
    case Qt::Key_Delete:
        if (event->isAutoRepeat() || !lsv_Events->hasFocus())
            return false;
        btn_DeleteClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!lsv_Events->hasFocus())
            return false;
        btn_EditClick();
        return true;
    default:
        return false;
    }
}

void EventsWindow::RewriteDay()
{
    try {
        punctora::RewriteDay(m_selectedDate, lsv_Events->entries());
    } catch (...) {
        // The rewrite is all or nothing: the list shows again what the store still holds.
        LoadDayEvents();
        throw;
    }
}

void EventsWindow::runDialog(QDialog& dialog)
{
    {
        const BusyScope busy(m_busy);
        m_dialogRunner(dialog);
    }
    refreshIfDeferred();
}

void EventsWindow::runEditor(EventEditor& editor)
{
    {
        const BusyScope busy(m_busy);
        m_editorRunner(editor);
    }
    refreshIfDeferred();
}

void EventsWindow::runPopup(QMenu& menu, const QPoint& globalPos)
{
    {
        const BusyScope busy(m_busy);
        m_popupRunner(menu, globalPos);
    }
    refreshIfDeferred();
}

void EventsWindow::refreshIfDeferred()
{
    if (m_busy == 0 && m_refreshAfterBusy) {
        m_refreshAfterBusy = false;
        scheduleRefresh();
    }
}

void EventsWindow::btn_NewClick()
{
    unfloat();
    EventEditor editor(this, std::nullopt, &m_images);
    editor.setDate(m_selectedDate);
    editor.setTimeText(TimeKey(QTime(0, 0)));
    runEditor(editor);
    Grid1->update();
    LoadDayEvents();
}

void EventsWindow::btn_EditClick()
{
    const int index = lsv_Events->selectedIndex();
    if (index < 0) {
        AskUser(QStringLiteral("Nothing selected to edit!"), MB_ICONINFORMATION);
        return;
    }
    const EventEntry row = *lsv_Events->selectedEntry();
    EventEditor editor(this, row, &m_images);
    editor.setFieldsFromEntry(row);
    runEditor(editor);
    if (const auto saved = editor.savedRow()) {
        lsv_Events->removeRow(index);
        lsv_Events->appendRow(*saved);
    }
    RewriteDay();
    // The rewrite can change day icons; the editor no longer covers the grid to force a paint.
    Grid1->update();
    LoadDayEvents();
}

void EventsWindow::btn_DeleteClick()
{
    const int index = lsv_Events->selectedIndex();
    if (index < 0)
        return;
    lsv_Events->removeRow(index);
    RewriteDay();
    Grid1->update();
}

void EventsWindow::btn_IconsClick()
{
    if (gbx_Custom->isVisible()) {
        m_listStack->setCurrentWidget(lsv_Events);
        btn_Icons->setText(QStringLiteral("C&ustom"));
    } else {
        m_listStack->setCurrentWidget(gbx_Custom);
        gbx_Custom->raise();
        btn_Icons->setText(QStringLiteral("<-&Back"));
    }
}

void EventsWindow::mnu_EventCreateAlarmClick()
{
    const std::optional<EventEntry> row = lsv_Events->selectedEntry();
    ToolHost* host = ToolHost::current();
    if (!row || !host)
        return;
    const std::optional<QTime> time = ParseTime(row->timeKey);
    host->draftAlarm({row->description, m_selectedDate, time.value_or(QTime())});
}

// --- the grid's right-click menu ---

void EventsWindow::Grid1MouseDown(int column, int row, const QPoint& globalPos)
{
    if (row < 1)
        return;
    m_popupDate = CellDate(column, row).date;
    pop_Cal->build(m_popupDate, Grid1->colors().showHolidays);
    runPopup(*pop_Cal->menu(), globalPos);
}

void EventsWindow::NewEvent1Click(QAction* item)
{
    if (!item || item->objectName() == QLatin1String("mnu_Cancel10"))
        return;
    setSelectedDate(m_popupDate);
    if (item == pop_Cal->NewEvent1) {
        btn_NewClick();
        return;
    }
    const QString timeKey = GridMenu::timeKeyOf(item);
    if (timeKey.isEmpty())
        return;
    const QList<EventEntry> rows = lsv_Events->entries();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).timeKey == timeKey) {
            lsv_Events->selectRow(i);
            btn_EditClick();
            return;
        }
    }
}

void EventsWindow::RemoveDaysIcon1Click()
{
    RemoveDayIcon(m_popupDate);
    Grid1->update();
}

// --- dragging rows and icons onto the grid ---

void EventsWindow::lsv_EventsMouseMove(QMouseEvent* event)
{
    if (!m_listDrag.move(event->position().toPoint(), event->buttons().testFlag(Qt::LeftButton)))
        return;
    // The drop reads the selected row, so the row under the press is made the selected one.
    const int row = lsv_Events->pressedRow();
    if (row < 0)
        return;
    lsv_Events->selectRow(row);
    m_dragRunner(lsv_Events, MakeEventRowMimeData());
}

void EventsWindow::Grid1DragDrop(DropSource source, int iconNumber, int column, int row,
                                const QPoint& globalPos)
{
    if (row < 1)
        return;
    const QDate date = CellDate(column, row).date;
    if (source == DropSource::DayIcon) {
        StoreDayIcon(date, iconNumber);
        // One move of the current cell, acting as one grid click on the dropped day.
        Grid1->setCurrentCell(row, column);
        Grid1->update();
        return;
    }
    if (source != DropSource::EventRow)
        return;
    m_dropDate = date;
    if (m_dropDate != m_selectedDate) {
        runPopup(*pop_Drop, globalPos);
        return;
    }
    const std::optional<EventEntry> selected = lsv_Events->selectedEntry();
    if (!selected)
        return;
    WriteSetting(kRootPath, QStringLiteral("Events\\") + DateKey(m_selectedDate),
                 QStringLiteral("CalIndex"), QString::number(selected->iconNumber));
    Grid1->update();
}

void EventsWindow::openEditorForDrop(bool asMove)
{
    const int index = lsv_Events->selectedIndex();
    if (index < 0)
        return;
    const EventEntry row = *lsv_Events->selectedEntry();
    EventEditor editor(this, asMove ? std::optional<EventEntry>(row) : std::nullopt, &m_images);
    editor.setFieldsFromEntry(row);
    editor.setDate(m_dropDate);
    runEditor(editor);
    // A copy may give the target day an icon; the day list stays as it is.
    Grid1->update();
    if (!asMove)
        return;
    if (const auto saved = editor.savedRow()) {
        lsv_Events->removeRow(index);
        lsv_Events->appendRow(*saved);
    }
    RewriteDay();
    LoadDayEvents();
}

void EventsWindow::mnu_MoveListItemsClick()
{
    openEditorForDrop(true);
}

void EventsWindow::mnu_CopyListItemsClick()
{
    openEditorForDrop(false);
}

// --- calendar file commands ---

void EventsWindow::mnu_SaveCalClick()
{
    unfloat();
    SaveCalendarEvents(this);
}

void EventsWindow::mnu_ImportCalClick()
{
    unfloat();
    if (ImportCalendarEvents(this))
        Grid1->update();
}

void EventsWindow::mnu_ImportIcalClick()
{
    unfloat();
    if (ImportIcalEvents(this))
        UpdateCalendar();
}

void EventsWindow::mnu_ExportIcalClick()
{
    unfloat();
    ExportIcalEvents(this);
}

void EventsWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedIcalFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void EventsWindow::dropEvent(QDropEvent* event)
{
    RunGuarded([&] {
        const QString file = DroppedIcalFile(event->mimeData());
        if (file.isEmpty())
            return;
        event->acceptProposedAction();
        unfloat();
        if (ImportIcalFile(this, file))
            UpdateCalendar();
    });
}

void EventsWindow::mnu_DeleteCalClick()
{
    unfloat();
    if (DeleteAllCalendarEvents(this))
        UpdateCalendar();
}

} // namespace punctora
