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
    default:
        return false;
    }
}

void EventsWindow::RewriteDay()
{
    try {
        punctora::RewriteDay(m_selectedDate, dayList->entries());
    } catch (...) {
        // The rewrite is all or nothing: the list shows again what the store still holds.
        LoadDayEvents();
        throw;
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
    const int index = dayList->selectedIndex();
    if (index < 0) {
        AskUser(QStringLiteral("Nothing selected to edit!"), MB_ICONINFORMATION);
        return;
    }
    const EventEntry row = *dayList->selectedEntry();
    EventEditor editor(this, row, &m_images);
    editor.setFieldsFromEntry(row);
    runEditor(editor);
    if (const auto saved = editor.savedRow()) {
        dayList->removeRow(index);
        dayList->appendRow(*saved);
    }
    RewriteDay();
    // The rewrite can change day icons; the editor no longer covers the grid to force a paint.
    dayGrid->update();
    LoadDayEvents();
}

void EventsWindow::deleteSelectedEvent()
{
    const int index = dayList->selectedIndex();
    if (index < 0)
        return;
    dayList->removeRow(index);
    RewriteDay();
    dayGrid->update();
}

void EventsWindow::toggleDecorationPanel()
{
    if (decorationPanel->isVisible()) {
        m_listStack->setCurrentWidget(dayList);
        customizeButton->setText(QStringLiteral("C&ustom"));
    } else {
        m_listStack->setCurrentWidget(decorationPanel);
        decorationPanel->raise();
        customizeButton->setText(QStringLiteral("<-&Back"));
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
    const int index = dayList->selectedIndex();
    if (index < 0)
        return;
    const EventEntry row = *dayList->selectedEntry();
    EventEditor editor(this, asMove ? std::optional<EventEntry>(row) : std::nullopt, &m_images);
    editor.setFieldsFromEntry(row);
    editor.setDate(m_dropDate);
    runEditor(editor);
    // A copy may give the target day an icon; the day list stays as it is.
    dayGrid->update();
    if (!asMove)
        return;
    if (const auto saved = editor.savedRow()) {
        dayList->removeRow(index);
        dayList->appendRow(*saved);
    }
    RewriteDay();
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
