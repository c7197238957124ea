// EventsWindow: the day list's commands, moving or copying dropped rows, drafting an alarm.
#include "events_window.h"

#include "calendar_store.h"
#include "date_format.h"
#include "day_decoration.h"
#include "day_list.h"
#include "event_editor.h"
#include "shell_services.h"
#include "tool_host.h"

#include <optional>

#include <QKeyEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QTime>

namespace punctora {

bool EventsWindow::dayListKey(QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Insert:
        addNewEvent();
        return true;
    case Qt::Key_Delete:
        if (event->isAutoRepeat() || !dayList->hasFocus())
            return false;
        deleteSelectedEvent();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!dayList->hasFocus())
            return false;
        editSelectedEvent();
        return true;
    // On the grid, Home goes to today as a double click on the month or day panel does.
    case Qt::Key_Home:
        if (!dayGrid->hasFocus())
            return false;
        showToday();
        return true;
    default:
        return false;
    }
}

void EventsWindow::addNewEvent()
{
    unfloat();
    EventEditor editor(this, std::nullopt, &m_images);
    editor.setDate(m_selectedDate);
    editor.setTimeText(ShortTimeText(QTime(0, 0)));
    runEditor(editor);
    dayGrid->update();
    LoadDayEvents();
}

void EventsWindow::editSelectedEvent()
{
    const std::optional<EventEntry> row = dayList->selectedEntry();
    if (!row) {
        AskUser(tr("Nothing selected to edit!"), MB_ICONINFORMATION);
        return;
    }
    EventEditor editor(this, row, &m_images);
    editor.setFieldsFromEntry(*row);
    runEditor(editor);
    // Cancel stores nothing: another writer's changes of the day stay as they are.
    if (const auto saved = editor.savedRow()) {
        ReplaceEvent(m_selectedDate, *row, *saved);
        // The event's icon may have become its day's; the editor no longer covers the grid.
        dayGrid->update();
    }
    LoadDayEvents();
}

void EventsWindow::deleteSelectedEvent()
{
    const std::optional<EventEntry> row = dayList->selectedEntry();
    if (!row)
        return;
    if (DeleteEvent(m_selectedDate, *row) == ListedState::Changed) {
        AskUser(tr("This event was changed by another program after it was listed, so it was "
                   "not deleted. The list now shows it as it is stored."),
                MB_ICONINFORMATION);
        refreshFromStore();
        return;
    }
    // The row goes at once; the refresh that follows the commit shows the rest of the day as
    // stored, with no row selected, so a second Delete takes nothing by surprise.
    dayList->removeRow(dayList->selectedIndex());
    dayGrid->update();
}

void EventsWindow::toggleDecorationPanel()
{
    if (decorationPanel->isVisible()) {
        m_listStack->setCurrentWidget(dayList);
        customizeButton->setText(tr("C&ustom"));
    } else {
        m_listStack->setCurrentWidget(decorationPanel);
        decorationPanel->raise();
        customizeButton->setText(tr("<-&Back"));
    }
}

void EventsWindow::draftAlarmForSelectedEvent()
{
    const std::optional<EventEntry> row = dayList->selectedEntry();
    ToolHost* host = ToolHost::current();
    if (!row || !host)
        return;
    const std::optional<QTime> time = ParseTimeKey(row->timeKey);
    host->draftAlarm({row->description, m_selectedDate, time.value_or(QTime())});
}

// --- moving or copying a row dropped on another day ---

void EventsWindow::openEditorForDrop(bool asMove)
{
    const std::optional<EventEntry> row = dayList->selectedEntry();
    if (!row)
        return;
    EventEditor editor(this, asMove ? row : std::nullopt, &m_images);
    editor.setFieldsFromEntry(*row);
    editor.setDate(m_dropDate);
    runEditor(editor);
    // A copy may give the target day an icon; the day list stays as it is.
    dayGrid->update();
    if (!asMove)
        return;
    if (const auto saved = editor.savedRow())
        ReplaceEvent(m_selectedDate, *row, *saved);
    LoadDayEvents();
}

void EventsWindow::moveDroppedEvent()
{
    openEditorForDrop(true);
}

void EventsWindow::copyDroppedEvent()
{
    openEditorForDrop(false);
}

} // namespace punctora
