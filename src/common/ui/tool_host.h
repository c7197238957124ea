#pragma once

class QWidget;

namespace punctora {

enum class ToolWindow { EventsCalendar, AlarmManager, TaskLists };

// What the windows may ask of the hidden main window, without depending on it: open or
// bring forward a tool window (the main window's menu commands), and the shared dialogs.
class ToolHost
{
public:
    virtual ~ToolHost() = default;
    // Afterwards the window exists and has the focus; nullptr when that kind has no window
    // yet in this build.
    virtual QWidget* openToolWindow(ToolWindow kind) = 0;
    virtual QWidget* toolWindow(ToolWindow kind) const = 0;
    virtual void showAbout() = 0;

    static ToolHost* current();
    static void setCurrent(ToolHost* host);
};

} // namespace punctora
