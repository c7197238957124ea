#pragma once

#include "alarm_scheduler.h"
#include "autostart.h"
#include "missed_alarms.h"
#include "missed_alarms_window.h"
#include "pending_work.h"
#include "tool_host.h"
#include "tool_windows.h"

#include <QList>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <array>

class QAction;
class QMenu;
class QTimer;

namespace punctora {

class Application;
class ClockSetMonitor;
class SleepMonitor;
class TerminationSignals;

// The hidden main window: owns the tray icon and its menu, the scheduler's timer and the one
// reference per tool window. It is created but never shown.
class TrayShell : public QWidget, public ToolHost
{
    Q_OBJECT
public:
    explicit TrayShell(ToolWindowFactory factory = {},
                       Autostart autostart = Autostart::forRunningProgram({}),
                       QWidget* parent = nullptr);
    ~TrayShell() override;

    // ToolHost
    QWidget* openToolWindow(ToolWindow kind) override { return OpenToolWindow(kind); }
    QWidget* toolWindow(ToolWindow kind) const override;
    void showAbout() override { openAboutBox(); }
    void draftAlarm(const AlarmDraft& draft) override;
    bool startsAtLogin() const override { return m_autostart.isEnabled(); }
    std::optional<QString> startAtLogin() override;

    QWidget* OpenToolWindow(ToolWindow kind);
    // What the user's own commands call: a window this build lacks is named in a message.
    QWidget* OpenToolWindowOrSay(ToolWindow kind);
    // Trays that speak StatusNotifierItem over D-Bus report one activation per click and never
    // a double click; there a single click does what a double click does elsewhere.
    void setClickActivates(bool clickActivates) { m_clickActivates = clickActivates; }
    bool remindersPending() const { return m_remindersPending; }
    // The Alarm and Reminder windows the ticks opened that are still open.
    QList<QWidget*> alarmWindows() const;
    QList<QWidget*> reminderWindows() const;
    // The one Missed Alarms window, while it is open (a closed one waits to be deleted).
    MissedAlarmsWindow* missedAlarmsWindow() const
    {
        return m_missedWindow && m_missedWindow->isVisible() ? m_missedWindow.data() : nullptr;
    }
    SleepMonitor* sleepMonitor() const { return m_sleepMonitor; }
    ClockSetMonitor* clockSetMonitor() const { return m_clockSetMonitor; }

    // The one way the program ends: every open window writes its pending work first
    // (SavePendingWork), then the tool windows vanish, the tray icon goes and the event loops
    // end. The windows are destroyed with this window afterwards, without their close
    // handling. An attended end the user called off changes nothing.
    void endProgram(ProgramEnd end);
    // Ends the program, unattended, when a termination signal comes or the session manager
    // asks the application to quit.
    void endOnRequest(TerminationSignals& termination, Application& app);
    // The end has begun (the event loops are ending).
    bool isEnding() const { return m_ending; }

    QMenu* trayMenu = nullptr;
    QAction* aboutAction = nullptr;
    QAction* preferencesAction = nullptr;
    QAction* separatorBeforeCalendar = nullptr;
    QAction* eventsCalendarAction = nullptr;
    QAction* newEventAction = nullptr;
    QAction* separatorBeforeAlarms = nullptr;
    QAction* alarmManagerAction = nullptr;
    QAction* taskListsAction = nullptr;
    QAction* separatorBeforeExit = nullptr;
    QAction* exitAction = nullptr;
    // The scheduler's tick: single-shot, set each time for the next moment something can fall
    // due (see the constructor).
    QTimer* alarmCheckTimer = nullptr;
    // Null until the event loop first runs (see the constructor).
    QSystemTrayIcon* trayIcon = nullptr;
    // 0-2: the menu images of the three tool windows; 3: the tray icon.
    QList<QIcon> icons;

public Q_SLOTS:
    // The start-up windows chosen in the preferences.
    void OpenStartupWindows();
    void runKeyCommand(QChar key);
    void onTrayActivated(QSystemTrayIcon::ActivationReason reason);
    void CheckAlarms();
    void openAboutBox();
    void openPreferences();
    void openEventsCalendar() { OpenToolWindowOrSay(ToolWindow::EventsCalendar); }
    void startNewEvent();
    void openAlarmManager() { OpenToolWindowOrSay(ToolWindow::AlarmManager); }
    void openTaskLists() { OpenToolWindowOrSay(ToolWindow::TaskLists); }
    // The tray menu's Exit: an attended end.
    void exitProgram() { endProgram(ProgramEnd::Attended); }

Q_SIGNALS:
    // A timer tick is about to look at the alarms: what else wants a look now and then (the
    // store watch, for file systems that report no writes) rides on this wake-up.
    void ticking();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenu();
    void UpdateTrayIcon(bool add);
    void openTrayWindow();
    void closeToolWindows();
    void armTick();
    // snoozeIndex >= 0 opens it already snoozing for that choice.
    void openAlarmWindow(const DueAlarm& alarm, int snoozeIndex = -1);
    void showMissedAlarms(const QList<MissedAlarm>& missed);
    void refreshAlarmManager();
    // A sleep delay lock while an Alarm window rings or snoozes.
    void updateSleepLock();
    void onAboutToSleep();
    void onResumed();
    void openReminderWindows(const QList<DueReminder>& reminders);

    ToolWindowFactory m_factory;
    bool m_clickActivates = false;
    Autostart m_autostart;
    std::array<QPointer<QWidget>, 3> m_tools;
    bool m_remindersPending = true;
    AlarmScheduler m_scheduler;
    ClockWatch m_clockWatch;
    QPointer<MissedAlarmsWindow> m_missedWindow;
    SleepMonitor* m_sleepMonitor = nullptr;
    ClockSetMonitor* m_clockSetMonitor = nullptr;
    // The Alarm windows that rang or snoozed when the machine went to sleep.
    QList<QPointer<QWidget>> m_ringingAtSleep;
    QList<QPointer<QWidget>> m_alarmWindows;
    QList<QPointer<QWidget>> m_reminderWindows;
    bool m_trayRemoved = false;
    bool m_ending = false;
};

} // namespace punctora
