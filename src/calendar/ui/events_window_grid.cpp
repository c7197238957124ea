// EventsWindow: the month grid's clicks, menu and drops, and files dropped on the window.
#include "events_window.h"

#include "calendar_store.h"
#include "colour_value.h"
#include "date_format.h"
#include "day_decoration.h"
#include "day_list.h"
#include "event_drag.h"
#include "event_file_commands.h"
#include "grid_menu.h"
#include "guarded.h"
#include "ical_file.h"
#include "settings_store.h"

#include <optional>

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace punctora {

namespace {

// The first iCalendar file among dropped files; the window imports it.
QString DroppedIcalFile(const QMimeData* data)
{
    // Only local files whose suffix matches kIcalFileExtension, ignoring case, count. The loop
    // stops at the first match, so when two such files are dropped only the earlier one in the URL
    // list is imported.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile())
                                         .suffix()
                                         .compare(kIcalFileExtension, Qt::CaseInsensitive) == 0)
            return url.toLocalFile();
    }
    // An empty result means no iCalendar file is present; dragEnterEvent and dropEvent both treat
    // it as a refusal.
    return {};
}

} // namespace

// --- clicks on the grid ---

CellDay EventsWindow::CellDate(int column, int row) const
{
    return dayGrid->CellDate(column, row);
}

void EventsWindow::selectCurrentCellDate()
{
    // While m_updating is set, current-cell changes are not taken as a pick of a new day.
    if (m_updating)
        return;
    const CellDay cell = CellDate(dayGrid->currentColumn(), dayGrid->currentRow());
    m_selectedDate = cell.date;
    // A day of the shown month reloads its list and shows its stored colour, or white when none is
    // read. A day outside the month goes through UpdateCalendar instead.
    if (cell.inMonth) {
        LoadDayEvents();
        decorationPanel->setActiveColor(ReadDayColor(cell.date).value_or(kColorWhite));
    } else {
        UpdateCalendar();
    }
    // The icon panel shows the day's icon, or 0 when none is read.
    decorationPanel->showIcon(ReadDayIcon(cell.date, true).value_or(0));
}

// --- the grid's right-click menu ---

void EventsWindow::showGridMenu(int column, int row, const QPoint& globalPos)
{
    // A row below 1 opens no menu.
    if (row < 1)
        return;
    // m_popupDate keeps the clicked day, because onGridMenuItemChosen and removePopupDayIcon run
    // later and read it.
    m_popupDate = CellDate(column, row).date;
    gridMenu->build(m_popupDate, dayGrid->colors().showHolidays);
    runPopup(*gridMenu->menu(), globalPos);
}

void EventsWindow::onGridMenuItemChosen(QAction* item)
{
    // A null action and Cancel do nothing; the day is not even selected.
    if (!item || item->objectName() == QLatin1String("gridCancelAction"))
        return;
    // The clicked day is selected first, so addNewEvent and the row search below work on that
    // day's list.
    setSelectedDate(m_popupDate);
    if (item == gridMenu->newEventAction) {
        addNewEvent();
        return;
    }
    // Only event items carry a time key, so the holiday item stops here.
    const QString timeKey = GridMenu::timeKeyOf(item);
    if (timeKey.isEmpty())
        return;
    const QList<EventEntry> rows = dayList->entries();
    // The first row with the chosen time key is edited. When no row matches, the menu choice does
    // nothing.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).timeKey == timeKey) {
            dayList->selectRow(i);
            editSelectedEvent();
            return;
        }
    }
}

void EventsWindow::removePopupDayIcon()
{
    RemoveDayIcon(m_popupDate);
    dayGrid->update();
}

// --- dragging rows and icons onto the grid ---

void EventsWindow::onDayListMouseMove(QMouseEvent* event)
{
    // m_listDrag decides when a press has become a drag; until it does, moves are ignored.
    if (!m_listDrag.move(event->position().toPoint(), event->buttons().testFlag(Qt::LeftButton)))
        return;
    // The drop reads the selected row, so the row under the press is made the selected one.
    const int row = dayList->pressedRow();
    if (row < 0)
        return;
    dayList->selectRow(row);
    m_dragRunner(dayList, MakeEventRowMimeData());
}

void EventsWindow::dropOnGridCell(DropSource source, int iconNumber, int column, int row,
                                  const QPoint& globalPos)
{
    // As with the menu, a row below 1 takes no drop.
    if (row < 1)
        return;
    const QDate date = CellDate(column, row).date;
    if (source == DropSource::DayIcon) {
        // setCurrentCell takes the row first, then the column.
        StoreDayIcon(date, iconNumber);
        // One move of the current cell, acting as one grid click on the dropped day.
        dayGrid->setCurrentCell(row, column);
        dayGrid->update();
        return;
    }
    if (source != DropSource::EventRow)
        return;
    m_dropDate = date;
    // A row dropped on another day asks move or copy through dropMenu; the chosen action reads
    // m_dropDate.
    if (m_dropDate != m_selectedDate) {
        runPopup(*dropMenu, globalPos);
        return;
    }
    const std::optional<EventEntry> selected = dayList->selectedEntry();
    if (!selected)
        return;
    // A row dropped on its own day makes that row's icon number the day's icon, written under the
    // day's key below Events.
    WriteSetting(kRootPath, QStringLiteral("Events\\") + DateKey(m_selectedDate),
                 QStringLiteral("CalIndex"), QString::number(selected->iconNumber));
    dayGrid->update();
}

// --- iCalendar files dropped on the window ---

void EventsWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry an iCalendar file are accepted, so any other drag shows as refused.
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
        // The calendar is rebuilt only when the import reports success.
        if (ImportIcalFile(this, file))
            UpdateCalendar();
    });
}

} // namespace punctora
