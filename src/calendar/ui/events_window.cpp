// EventsWindow: construction, layout, showing and closing, navigation, refresh from the store.
#include "events_window.h"

#include "arrow_button.h"
#include "calendar_store.h"
#include "clock.h"
#include "colour_value.h"
#include "date_format.h"
#include "day_decoration.h"
#include "day_list.h"
#include "event_drag.h"
#include "event_editor.h"
#include "events_window_internal.h"
#include "guarded.h"
#include "readable_colors.h"
#include "settings_store.h"
#include "shell_services.h"
#include "store_changes.h"
#include "sync_scheduler.h"
#include "sync_status_label.h"
#include "window_placement.h"

#include <algorithm>
#include <optional>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace punctora {

using detail::kOnTopValue;
using detail::kPreferences;

namespace {

// Name under which the window's placement is restored on first show and saved on close.
const QString kPlacementKey = QStringLiteral("Events Window");

// The fallback covers a preference that is unset or does not parse as a colour.
int readColor(const QString& name, int fallback)
{
    return parseColorValue(ReadSetting(kRootPath, kPreferences, name)).value_or(fallback);
}

// Auto-fill makes the palette's Window colour, set by setPanelColors, paint the whole panel.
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

// RAII count of the window's modal runs.
struct BusyScope
{
    // The count drops again when the scope ends, even if the runner throws.
    explicit BusyScope(int& count) : m_count(count) { ++m_count; }
    ~BusyScope() { --m_count; }
    int& m_count;
};

} // namespace

EventsWindow::EventsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("EventsWindow"));
    setWindowTitle(tr("Events Calendar"));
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
    // Gives selectedDate a valid value before the first show; prepareToShow sets today again then.
    m_selectedDate = Clock::today();
}

EventsWindow::~EventsWindow() = default;

void EventsWindow::buildControls()
{
    previousYearButton =
        MakeArrowButton(this, QStringLiteral("previousYearButton"),
                        QStringLiteral("arrow-double-left.png"), Qt::UpArrow, tr("Previous year"));
    previousMonthButton =
        MakeArrowButton(this, QStringLiteral("previousMonthButton"),
                        QStringLiteral("arrow-left.png"), Qt::LeftArrow, tr("Previous month"));
    monthLabel = makePanel(this, QStringLiteral("monthLabel"));
    nextMonthButton =
        MakeArrowButton(this, QStringLiteral("nextMonthButton"), QStringLiteral("arrow-right.png"),
                        Qt::RightArrow, tr("Next month"));
    nextYearButton =
        MakeArrowButton(this, QStringLiteral("nextYearButton"),
                        QStringLiteral("arrow-double-right.png"), Qt::DownArrow, tr("Next year"));
    dayGrid = new MonthGrid(this);
    // Seven rows of at least 19 pixels, tall enough for the day numbers in the desktop's font;
    // a taller window gives the cells its extra height.
    const int rowHeight = std::max(19, fontMetrics().height() + 3);
    dayGrid->setMinimumHeight(7 * rowHeight + 6);
    dayGrid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    previousDayButton =
        MakeArrowButton(this, QStringLiteral("previousDayButton"), QStringLiteral("arrow-left.png"),
                        Qt::LeftArrow, tr("Previous day"));
    dayLabel = makePanel(this, QStringLiteral("dayLabel"));
    nextDayButton =
        MakeArrowButton(this, QStringLiteral("nextDayButton"), QStringLiteral("arrow-right.png"),
                        Qt::RightArrow, tr("Next day"));
    dayList = new DayList(this);
    dayList->setImages(&m_images);
    // The panel reads the date through this callback each time it needs it, so it follows every
    // later change of m_selectedDate.
    decorationPanel = new DayDecoration([this] { return m_selectedDate; }, this);

    auto makeButton = [this](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        return button;
    };
    customizeButton = makeButton(QStringLiteral("customizeButton"), tr("C&ustom"));
    deleteButton = makeButton(QStringLiteral("deleteButton"), tr("&Delete"));
    editButton = makeButton(QStringLiteral("editButton"), tr("&Edit"));
    newButton = makeButton(QStringLiteral("newButton"), tr("&New"));
    closeButton = makeButton(QStringLiteral("closeButton"), tr("C&lose"));

    auto* top = new QHBoxLayout;
    top->setSpacing(1);
    top->addWidget(previousYearButton);
    top->addWidget(previousMonthButton);
    top->addWidget(monthLabel, 1);
    top->addWidget(nextMonthButton);
    top->addWidget(nextYearButton);
    auto* day = new QHBoxLayout;
    day->setSpacing(1);
    day->addWidget(previousDayButton);
    day->addWidget(dayLabel, 1);
    day->addWidget(nextDayButton);
    m_listStack = new QStackedLayout;
    m_listStack->addWidget(dayList);
    m_listStack->addWidget(decorationPanel);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    buttons->addStretch(1);
    for (QPushButton* button :
         {customizeButton, deleteButton, editButton, newButton, closeButton}) {
        button->setMinimumWidth(48);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addLayout(top);
    // Extra height is shared 3:2 between the grid and the list stack; the rows of buttons and
    // panels keep their own height.
    layout->addWidget(dayGrid, 3);
    layout->addLayout(day);
    layout->addLayout(m_listStack, 2);
    layout->addLayout(buttons);
    // Shown only while a sync account is set.
    syncStatus = new SyncStatusLabel(SyncScheduler::current(), this);
    layout->addWidget(syncStatus);

    // Key presses on the list and grid go to dayListKey, and double-clicks on either panel go to
    // showToday, through eventFilter.
    monthLabel->installEventFilter(this);
    dayLabel->installEventFilter(this);
    dayList->installEventFilter(this);
    dayGrid->installEventFilter(this);

    connect(dayGrid, &MonthGrid::clicked, this,
            Guarded(this, &EventsWindow::selectCurrentCellDate));
    connect(dayGrid, &MonthGrid::rightPressed, this, Guarded(this, &EventsWindow::showGridMenu));
    connect(dayGrid, &MonthGrid::dropped, this,
            [this](const QMimeData* data, int column, int row, const QPoint& pos) {
                RunGuarded([&] {
                    dropOnGridCell(SourceOf(data), DroppedIconNumber(data), column, row, pos);
                });
            });
    connect(previousYearButton, &QToolButton::clicked, this,
            Guarded(this, &EventsWindow::showPreviousYear));
    connect(previousMonthButton, &QToolButton::clicked, this,
            Guarded(this, &EventsWindow::showPreviousMonth));
    connect(nextMonthButton, &QToolButton::clicked, this,
            Guarded(this, &EventsWindow::showNextMonth));
    connect(nextYearButton, &QToolButton::clicked, this,
            Guarded(this, &EventsWindow::showNextYear));
    connect(previousDayButton, &QToolButton::clicked, this,
            Guarded(this, &EventsWindow::showPreviousDay));
    connect(nextDayButton, &QToolButton::clicked, this, Guarded(this, &EventsWindow::showNextDay));
    connect(customizeButton, &QPushButton::clicked, this,
            Guarded(this, &EventsWindow::toggleDecorationPanel));
    connect(deleteButton, &QPushButton::clicked, this,
            Guarded(this, &EventsWindow::deleteSelectedEvent));
    connect(editButton, &QPushButton::clicked, this,
            Guarded(this, &EventsWindow::editSelectedEvent));
    connect(newButton, &QPushButton::clicked, this, Guarded(this, &EventsWindow::addNewEvent));
    connect(closeButton, &QPushButton::clicked, this, Guarded(this, &EventsWindow::closeWindow));
    connect(dayList, &QTreeWidget::itemDoubleClicked, this,
            Guarded(this, &EventsWindow::editSelectedEvent));
    connect(dayList, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        RunGuarded([&] { runPopup(*eventMenu, dayList->viewport()->mapToGlobal(pos)); });
    });
    connect(dayList, &DayList::mousePressed, this,
            [this](QMouseEvent* event) { m_listDrag.press(event->position().toPoint()); });
    connect(dayList, &DayList::mouseMoved, this, Guarded(this, &EventsWindow::onDayListMouseMove));
    connect(dayList, &DayList::mouseReleased, this, [this] { m_listDrag.clear(); });
    // A change in the Custom panel both repaints the grid and recolours the day panel.
    connect(decorationPanel, &DayDecoration::dayChanged, dayGrid, qOverload<>(&QWidget::update));
    connect(decorationPanel, &DayDecoration::dayChanged, this,
            Guarded(this, &EventsWindow::refreshDayPanel));
    // Each store change only queues a refresh; several in one event-loop turn give one refresh.
    connect(StoreChanges::instance(), &StoreChanges::changed, this,
            Guarded(this, &EventsWindow::scheduleRefresh));
}

void EventsWindow::setDragRunner(DragRunner runner)
{
    // Copied before the move below, so the window keeps a runner as well as the panel.
    m_dragRunner = runner;
    decorationPanel->setDragRunner(std::move(runner));
}

// --- showing and closing ---

void EventsWindow::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        QWidget::showEvent(event);
        // Only the first show prepares the window; later shows keep its state. Until then
        // refreshFromStore ignores store changes.
        if (!m_shown) {
            m_shown = true;
            prepareToShow();
        }
    });
}

void EventsWindow::prepareToShow()
{
    // Colours load before UpdateCalendar so the first paint uses them, and the images load before
    // the grid draws their icons; the grid fits its cells only once its month is set.
    dayList->setSortState(0, true);
    LoadCalendarPrefs();
    RestoreWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    LoadImages();
    m_selectedDate = Clock::today();
    UpdateCalendar();
    dayGrid->FitGridCells();
    dayGrid->setFocus(Qt::OtherFocusReason);
    // Stays unfloated unless the stored preference is exactly "Yes".
    if (ReadSetting(kRootPath, kPreferences, kOnTopValue) == QLatin1String("Yes"))
        toggleFloating();
}

void EventsWindow::closeEvent(QCloseEvent* event)
{
    RunGuarded([&] {
        // Column widths are saved on every close; LoadCalendarPrefs reads them back on the next
        // show.
        for (int n = 0; n < DayList::kVisibleColumns; ++n)
            WriteSetting(kRootPath, kPreferences, QStringLiteral("Column%1").arg(n),
                         QString::number(dayList->ownColumnWidth(n)));
        SaveWindowPlacement(kRootPath, this, kPlacementKey, true, true);
        event->accept();
    });
}

void EventsWindow::closeWindow()
{
    close();
}

bool EventsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A key dayListKey does not handle goes on to the watched widget as usual.
    if ((watched == dayList || watched == dayGrid) && event->type() == QEvent::KeyPress) {
        bool handled = false;
        RunGuarded([&] { handled = dayListKey(static_cast<QKeyEvent*>(event)); });
        if (handled)
            return true;
    }
    // A double-click on the month or day panel jumps to today and is consumed.
    if ((watched == monthLabel || watched == dayLabel) &&
        event->type() == QEvent::MouseButtonDblClick) {
        RunGuarded([this] { showToday(); });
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
    // Any value but "No", an unset one included, shows holidays.
    colors.showHolidays = ReadSetting(kRootPath, kPreferences, QStringLiteral("Show Holidays")) !=
                          QLatin1String("No");
    dayGrid->setColors(colors);
    setPanelColors(monthLabel, colors.weekday, colors.dayText);
    // refreshDayPanel reads its colours from the grid, so it has to follow setColors.
    refreshDayPanel();
    for (int n = 0; n < DayList::kVisibleColumns; ++n) {
        bool ok = false;
        const int width =
            ReadSetting(kRootPath, kPreferences, QStringLiteral("Column%1").arg(n)).toInt(&ok);
        // A width of 0 is applied; a negative or non-numeric value leaves the column as it is.
        if (ok && width >= 0)
            dayList->setColumnWidth(n, width);
    }
}

void EventsWindow::LoadImages()
{
    // The grid and the list keep a pointer to m_images, so each reload replaces the list in place.
    m_images = EventImageList::load(ApplicationDirectory());
    dayGrid->setImages(&m_images);
    decorationPanel->setImages(m_images);
}

// --- the month and its navigation ---

void EventsWindow::setSelectedDate(const QDate& date)
{
    // An invalid date changes nothing and redraws nothing.
    if (!date.isValid())
        return;
    // Beyond the dates a key holds the grid would show, and write, another century's days.
    const DateSpan storable = StorableDates();
    // Example: a date past storable.last becomes storable.last and is still shown. std::clamp
    // needs first not after last.
    m_selectedDate = std::clamp(date, storable.first, storable.last);
    UpdateCalendar();
}

void EventsWindow::UpdateCalendar()
{
    const int d = m_selectedDate.day();
    //: Date pattern of the month above the grid: mmmm month name, yyyy year.
    monthLabel->setText(FormatDateTime(tr("mmmm yyyy"), m_selectedDate));
    dayGrid->setDisplayedMonth(m_selectedDate.year(), m_selectedDate.month());
    const int w = 2 - dayGrid->gridOffset();
    m_updating = true;
    // The cell comes from d minus the grid offset: the first value grows by one every seven days,
    // the second cycles through 0 to 6. Example: offset 3 and day 10 give 10 - 3 = 7, so (7 / 7 +
    // 1, 7 % 7) = (2, 0).
    dayGrid->setCurrentCell((d + w - 2) / 7 + 1, (d + w - 2) % 7);
    dayGrid->update();
    LoadDayEvents();
    m_updating = false;
}

// QDate::addMonths keeps the day number and clamps it to the length of the target month.
void EventsWindow::showPreviousYear()
{
    // Example: 29 February 2024 becomes 28 February 2023.
    setSelectedDate(m_selectedDate.addMonths(-12));
}

void EventsWindow::showPreviousMonth()
{
    setSelectedDate(m_selectedDate.addMonths(-1));
}

void EventsWindow::showNextMonth()
{
    setSelectedDate(m_selectedDate.addMonths(1));
}

void EventsWindow::showNextYear()
{
    setSelectedDate(m_selectedDate.addMonths(12));
}

void EventsWindow::showPreviousDay()
{
    setSelectedDate(m_selectedDate.addDays(-1));
}

void EventsWindow::showNextDay()
{
    // Crossing a month's end moves the grid to the next month, since UpdateCalendar redraws from
    // the new date.
    setSelectedDate(m_selectedDate.addDays(1));
}

void EventsWindow::showToday()
{
    setSelectedDate(Clock::today());
}

// --- the day panel and the refresh from the store ---

void EventsWindow::LoadDayEvents()
{
    dayList->load(ListDayEvents(m_selectedDate));
    refreshDayPanel();
}

void EventsWindow::refreshDayPanel()
{
    const CalendarColors& colors = dayGrid->colors();
    // The holiday is read only while holidays are shown, so an empty name picks the plain branch
    // below.
    const QString holiday = colors.showHolidays ? ReadHoliday(m_selectedDate) : QString();
    // The selected day's own colour, or the weekday colour once it has none ("Default").
    const int background = ReadDayColor(m_selectedDate).value_or(colors.weekday);
    if (!holiday.isEmpty()) {
        //: Date pattern before a holiday's name: ddddd is the short date.
        dayLabel->setText(FormatDateTime(tr("ddddd - "), m_selectedDate) + holiday);
        // The holiday colour is kept even where it reads poorly on the background.
        setPanelColors(dayLabel, background, colors.holiday, true);
    } else {
        //: Date pattern of the day panel: dddd weekday, d day, mmmm month name.
        dayLabel->setText(FormatDateTime(tr("dddd, mmmm d"), m_selectedDate));
        setPanelColors(dayLabel, background, colors.dayText);
    }
    // The day's events are listed under the day panel, which names them.
    dayList->setAccessibleName(dayLabel->text());
}

void EventsWindow::scheduleRefresh()
{
    // Clearing the flag at the start of refreshFromStore lets a change made during a refresh queue
    // another one.
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(this, Guarded(this, &EventsWindow::refreshFromStore),
                              Qt::QueuedConnection);
}

void EventsWindow::refreshFromStore()
{
    m_refreshQueued = false;
    // While a modal run is open, the refresh is remembered and refreshIfDeferred queues it once
    // the runs return.
    if (m_busy > 0) {
        m_refreshAfterBusy = true;
        return;
    }
    // Before the first show the change is dropped, since prepareToShow loads everything anyway.
    if (!m_shown)
        return;
    dayGrid->update();
    dayList->reload(ListDayEvents(m_selectedDate));
    refreshDayPanel();
    // With no colour stored the panel shows white, and with no icon stored it shows icon 0.
    decorationPanel->setActiveColor(ReadDayColor(m_selectedDate).value_or(kColorWhite));
    decorationPanel->showIcon(ReadDayIcon(m_selectedDate, true).value_or(0));
}

// --- modal runs: a refresh waits until they return ---

void EventsWindow::runDialog(QDialog& dialog)
{
    {
        // Kept in an inner block so m_busy drops before refreshIfDeferred checks it.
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
    // With nested runs, only the return of the outermost one finds m_busy at 0 and queues the
    // deferred refresh.
    if (m_busy == 0 && m_refreshAfterBusy) {
        m_refreshAfterBusy = false;
        scheduleRefresh();
    }
}

} // namespace punctora
