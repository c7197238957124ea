#include "tool_windows.h"

#include <QWidget>

// Plug a window in here: include its header, return it from CreateToolWindow, and add its
// library to the punctora_app link line in src/app/CMakeLists.txt. Nothing else changes.
//   Events Calendar: Tfrm_Events (src/calendar/ui/Unt_events.h)
//   New Event...:    Tfrm_NewEvent (src/calendar/ui/Unt_newevent.h), in new mode, with
//                    setDateText(DateKey(now)) and setTimeText(TimeKey(now)), then exec().

namespace punctora {

QWidget* CreateToolWindow(ToolWindow kind, QWidget* owner)
{
    Q_UNUSED(owner);
    switch (kind) {
    case ToolWindow::EventsCalendar:
        return nullptr;
    case ToolWindow::AlarmManager:
        return nullptr;
    case ToolWindow::TaskLists:
        return nullptr;
    }
    return nullptr;
}

void RunNewEventDialog(QWidget* owner)
{
    Q_UNUSED(owner);
}

} // namespace punctora
