#include "tool_windows.h"

#include "alarm_manager.h"
#include "clock.h"
#include "date_format.h"
#include "event_editor.h"
#include "events_window.h"
#include "sync_scheduler.h"
#include "task_lists_window.h"
#include "task_sync_choice.h"

#include <QWidget>

// Plug a window in here: include its header, return it from CreateToolWindow, and add its
// library to the punctora_app link line in src/app/CMakeLists.txt. Nothing else changes.
//   Events Calendar: EventsWindow (src/calendar/ui/events_window.h)
//   Alarm Manager:   AlarmManager (src/alarms/ui/alarm_manager.h)
//   Task Lists:      TaskListsWindow (src/tasks/ui/task_lists_window.h)
//   New Event...:    EventEditor (src/calendar/ui/event_editor.h), in new mode, with
//                    setDateText(ShortDateText(now)) and setTimeText(ShortTimeText(now)), then
//                    exec().

namespace punctora {

QWidget* CreateToolWindow(ToolWindow kind, QWidget* owner)
{
    switch (kind) {
    case ToolWindow::EventsCalendar: {
        // No parent, so the window gets a taskbar button of its own; it still goes with
        // its owner.
        auto* window = new EventsWindow;
        if (owner)
            QObject::connect(owner, &QObject::destroyed, window, [window] { delete window; });
        return window;
    }
    case ToolWindow::AlarmManager: {
        auto* window = new AlarmManager;
        if (owner)
            QObject::connect(owner, &QObject::destroyed, window, [window] { delete window; });
        return window;
    }
    case ToolWindow::TaskLists: {
        auto* window = new TaskListsWindow;
        QObject::connect(window, &TaskListsWindow::tasksWritten, window, [] {
            if (SyncScheduler* scheduler = SyncScheduler::current();
                scheduler && ReadTaskListSyncChoice().which != TaskListSyncChoice::None)
                scheduler->noteLocalChange();
        });
        if (owner)
            QObject::connect(owner, &QObject::destroyed, window, [window] { delete window; });
        return window;
    }
    }
    return nullptr;
}

void RunNewEventDialog(QWidget* owner)
{
    // The Events window's pictures when it is open; otherwise the editor loads its own.
    const EventImageList* images = nullptr;
    if (ToolHost* host = ToolHost::current()) {
        if (auto* events =
                qobject_cast<EventsWindow*>(host->toolWindow(ToolWindow::EventsCalendar)))
            images = &events->images();
    }
    const QDateTime now = Clock::now();
    EventEditor editor(owner, std::nullopt, images);
    editor.setDateText(ShortDateText(now.date()));
    editor.setTimeText(ShortTimeText(now.time()));
    editor.exec();
}

void FillAlarmDraft(QWidget* alarmManager, const AlarmDraft& draft)
{
    if (auto* alarms = qobject_cast<AlarmManager*>(alarmManager))
        alarms->setDraft(draft);
}

void RefreshAlarmList(QWidget* alarmManager)
{
    if (auto* alarms = qobject_cast<AlarmManager*>(alarmManager))
        alarms->FillAlarmList();
}

} // namespace punctora
