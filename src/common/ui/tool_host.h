#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

class QWidget;

namespace punctora {

enum class ToolWindow
{
    EventsCalendar,
    AlarmManager,
    TaskLists
};

// An alarm to be set up in the Alarm Manager, handed over by another window (an event or a
// task to be reminded of); the user still presses Create there.
struct AlarmDraft
{
    QString description;
    QDate date;
    QTime time;
};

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
    // Opens the Alarm Manager and fills its fields from the draft.
    virtual void draftAlarm(const AlarmDraft& draft) = 0;
    // Whether the program starts when the user logs in (alarms ring only while it runs).
    // A host that cannot start anything at login says yes, so no one is asked to.
    virtual bool startsAtLogin() const { return true; }
    // Sets it to start at login; the reason when that failed.
    virtual std::optional<QString> startAtLogin() { return std::nullopt; }

    static ToolHost* current();
    static void setCurrent(ToolHost* host);
};

// Opens the tool window through the current host; where this build has no such window yet,
// says so in a short message instead of doing nothing. nullptr when nothing opened.
QWidget* OpenToolWindowOrSay(ToolWindow kind);
// The message shown for a window this build does not have.
QString NotAvailableMessage(ToolWindow kind);

} // namespace punctora
