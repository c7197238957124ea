#include "tool_windows.h"

#include "clock.h"
#include "date_format.h"
#include "Unt_alarms.h"
#include "Unt_events.h"
#include "Unt_newevent.h"
#include "Unt_task.h"

#include <QWidget>

// Plug a window in here: include its header, return it from CreateToolWindow, and add its
// library to the punctora_app link line in src/app/CMakeLists.txt. Nothing else changes.
//   Events Calendar: Tfrm_Events (src/calendar/ui/Unt_events.h)
//   Alarm Manager:   Tfrm_Alarms (src/alarms/ui/Unt_alarms.h)
//   Task Lists:      Tfrm_Task (src/tasks/ui/Unt_task.h)
//   New Event...:    Tfrm_NewEvent (src/calendar/ui/Unt_newevent.h), in new mode, with
//                    setDateText(DateKey(now)) and setTimeText(TimeKey(now)), then exec().

namespace punctora {

QWidget* CreateToolWindow(ToolWindow kind, QWidget* owner)
{
    switch (kind) {
    case ToolWindow::EventsCalendar: {
        // No parent, so the window gets a taskbar button of its own; it still goes with
        // its owner.
        auto* window = new Tfrm_Events;
        if (owner)
            QObject::connect(owner, &QObject::destroyed, window, [window] { delete window; });
        return window;
    }
    case ToolWindow::AlarmManager: {
        auto* window = new Tfrm_Alarms;
        if (owner)
            QObject::connect(owner, &QObject::destroyed, window, [window] { delete window; });
        return window;
    }
    case ToolWindow::TaskLists: {
        auto* window = new Tfrm_Task;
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
        if (auto* events = qobject_cast<Tfrm_Events*>(host->toolWindow(ToolWindow::EventsCalendar)))
            images = &events->images();
    }
    const QDateTime now = Clock::now();
    Tfrm_NewEvent editor(owner, std::nullopt, images);
    editor.setDateText(DateKey(now.date()));
    editor.setTimeText(TimeKey(now.time()));
    editor.exec();
}

void FillAlarmDraft(QWidget* alarmManager, const AlarmDraft& draft)
{
    if (auto* alarms = qobject_cast<Tfrm_Alarms*>(alarmManager))
        alarms->setDraft(draft);
}

void RefreshAlarmList(QWidget* alarmManager)
{
    if (auto* alarms = qobject_cast<Tfrm_Alarms*>(alarmManager))
        alarms->FillAlarmList();
}

} // namespace punctora
