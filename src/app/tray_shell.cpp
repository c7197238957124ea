#include "tray_shell.h"

#include "about_box.h"
#include "alarm_window.h"
#include "application.h"
#include "clock.h"
#include "clock_set_monitor.h"
#include "guarded.h"
#include "missed_alarms_window.h"
#include "preferences_dialog.h"
#include "reminder_window.h"
#include "shell_services.h"
#include "shell_settings.h"
#include "sized_icon.h"
#include "sleep_monitor.h"
#include "termination_signals.h"

#include <QAction>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTimeZone>

#include <algorithm>

namespace punctora {

namespace {

constexpr int kFirstTickMs = 10000;
// A little past the turn of the minute, so the clock reads the new minute for sure.
constexpr int kPastMinuteMs = 20;

int indexOf(ToolWindow kind)
{
    return static_cast<int>(kind);
}

// Every drawn size, so the tray and the menu pick the sharpest one for their size.
QIcon loadIcon(const QString& name)
{
    return SizedIcon(QStringLiteral(":/icons/%1-%2.png").arg(name, QStringLiteral("%1")),
                     {16, 22, 24, 32});
}

int millisecondsToTick()
{
    return MillisecondsToNextMinute(Clock::now()) + kPastMinuteMs;
}

} // namespace

TrayShell::TrayShell(ToolWindowFactory factory, Autostart autostart, QWidget* parent)
    : QWidget(parent), m_factory(std::move(factory)), m_autostart(std::move(autostart))
{
    setObjectName(QStringLiteral("Class_Punctora"));
    setWindowTitle(QStringLiteral("Class_Punctora"));

    icons = {loadIcon(QStringLiteral("events")), loadIcon(QStringLiteral("alarms")),
             loadIcon(QStringLiteral("tasks")), loadIcon(QStringLiteral("tray"))};
    buildMenu();

    // One timer wakes the process: the first tick comes ten seconds after start, every later
    // one just past the turn of a minute, when an alarm can fall due. Between them an idle
    // program sleeps.
    alarmCheckTimer = new QTimer(this);
    alarmCheckTimer->setObjectName(QStringLiteral("alarmCheckTimer"));
    alarmCheckTimer->setSingleShot(true);
    alarmCheckTimer->setTimerType(Qt::PreciseTimer);
    connect(alarmCheckTimer, &QTimer::timeout, this, [this] {
        armTick(); // first, so a failing tick never stops the ticks
        Q_EMIT ticking();
        RunGuarded([this] { CheckAlarms(); });
    });
    alarmCheckTimer->start(std::min(kFirstTickMs, millisecondsToTick()));

    // A clock that was set is looked at now: alarms of the minute it jumped to ring, those it
    // jumped over are listed as missed.
    m_clockSetMonitor = new ClockSetMonitor(this);
    connect(m_clockSetMonitor, &ClockSetMonitor::clockSet, this, Guarded(this, [this] {
                armTick();
                CheckAlarms();
            }));

    m_sleepMonitor = new SleepMonitor(this);
    connect(m_sleepMonitor, &SleepMonitor::aboutToSleep, this,
            Guarded(this, &TrayShell::onAboutToSleep));
    connect(m_sleepMonitor, &SleepMonitor::resumed, this, Guarded(this, &TrayShell::onResumed));

    m_remindersPending = true;
    // Added on the first turn of the event loop, once the start-up windows are up: making a
    // tray icon asks the session bus for a tray host, and the windows need none of it.
    QTimer::singleShot(0, this, Guarded(this, [this] { UpdateTrayIcon(true); }));
    ToolHost::setCurrent(this);
}

TrayShell::~TrayShell()
{
    if (ToolHost::current() == this)
        ToolHost::setCurrent(nullptr);
    closeToolWindows();
    UpdateTrayIcon(false);
}

void TrayShell::buildMenu()
{
    trayMenu = new QMenu(this);
    trayMenu->setObjectName(QStringLiteral("trayMenu"));
    const auto command = [this](const char* name, const QString& caption, auto slot) {
        QAction* action = trayMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, Guarded(this, slot));
        return action;
    };
    const auto separator = [this](const char* name) {
        QAction* action = trayMenu->addSeparator();
        action->setObjectName(QLatin1String(name));
        return action;
    };
    aboutAction = command("aboutAction", tr("About Punctora"), &TrayShell::openAboutBox);
    preferencesAction =
        command("preferencesAction", tr("Preferences"), &TrayShell::openPreferences);
    separatorBeforeCalendar = separator("separatorBeforeCalendar");
    eventsCalendarAction =
        command("eventsCalendarAction", tr("Events Calendar"), &TrayShell::openEventsCalendar);
    newEventAction = command("newEventAction", tr("New Event..."), &TrayShell::startNewEvent);
    separatorBeforeAlarms = separator("separatorBeforeAlarms");
    alarmManagerAction =
        command("alarmManagerAction", tr("Alarm Manager"), &TrayShell::openAlarmManager);
    taskListsAction = command("taskListsAction", tr("Task Lists"), &TrayShell::openTaskLists);
    separatorBeforeExit = separator("separatorBeforeExit");
    exitAction = command("exitAction", tr("Exit"), &TrayShell::exitProgram);
    eventsCalendarAction->setIcon(icons.at(0));
    alarmManagerAction->setIcon(icons.at(1));
    taskListsAction->setIcon(icons.at(2));
}

void TrayShell::UpdateTrayIcon(bool add)
{
    if (!add) {
        m_trayRemoved = true;
        if (trayIcon)
            trayIcon->hide();
        return;
    }
    // Once removed on the way out, it never comes back.
    if (trayIcon || m_trayRemoved)
        return;
    trayIcon = new QSystemTrayIcon(icons.at(3), this);
    trayIcon->setObjectName(QStringLiteral("trayIcon"));
    trayIcon->setToolTip(tr("Punctora"));
    // Desktops whose tray shows menus itself (StatusNotifierItem) take it from here.
    trayIcon->setContextMenu(trayMenu);
    connect(trayIcon, &QSystemTrayIcon::activated, this,
            Guarded(this, &TrayShell::onTrayActivated));
    // Without a tray the program runs on silently; only the command line reaches it then.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        trayIcon->show();
    // Asked without waiting: a round trip to the bus would hold up the first turn of the loop.
    if (QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface()) {
        auto* call = new QDBusPendingCallWatcher(
            bus->asyncCall(QStringLiteral("NameHasOwner"),
                           QStringLiteral("org.kde.StatusNotifierWatcher")),
            this);
        connect(call, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* finished) {
                    const QDBusPendingReply<bool> reply = *finished;
                    if (reply.isValid() && reply.value())
                        m_clickActivates = true;
                    finished->deleteLater();
                });
    }
}

void TrayShell::OpenStartupWindows()
{
    if (ReadPreference(kOpenCalendar) != QLatin1String("No"))
        OpenToolWindow(ToolWindow::EventsCalendar);
    if (ReadPreference(kOpenAlarmManager) == QLatin1String("Yes"))
        OpenToolWindow(ToolWindow::AlarmManager);
    if (ReadPreference(kOpenTaskLists) == QLatin1String("Yes"))
        OpenToolWindow(ToolWindow::TaskLists);
}

QWidget* TrayShell::toolWindow(ToolWindow kind) const
{
    return m_tools[indexOf(kind)];
}

void TrayShell::draftAlarm(const AlarmDraft& draft)
{
    if (QWidget* alarms = OpenToolWindowOrSay(ToolWindow::AlarmManager))
        m_factory.fillAlarmDraft(alarms, draft);
}

QWidget* TrayShell::OpenToolWindow(ToolWindow kind)
{
    QPointer<QWidget>& reference = m_tools[indexOf(kind)];
    // A window that was just closed lingers until its deferred deletion, hidden and with its
    // delete-on-close flag used up: a request arriving meanwhile gets a new window.
    if (reference && !reference->isVisible() && !reference->testAttribute(Qt::WA_DeleteOnClose))
        reference = nullptr;
    if (reference) {
        // Un-minimise only: a maximised window stays maximised.
        reference->setWindowState(reference->windowState() & ~Qt::WindowMinimized);
    } else {
        QWidget* window = m_factory.create ? m_factory.create(kind, this) : nullptr;
        if (!window)
            return nullptr;
        if (!window->isWindow())
            window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        reference = window;
    }
    reference->show();
    reference->raise();
    reference->activateWindow();
    return reference;
}

QWidget* TrayShell::OpenToolWindowOrSay(ToolWindow kind)
{
    QWidget* window = OpenToolWindow(kind);
    if (!window)
        AskUser(NotAvailableMessage(kind), MB_OK | MB_ICONINFORMATION);
    return window;
}

void TrayShell::runKeyCommand(QChar key)
{
    switch (key.unicode()) {
    case u'C':
        OpenToolWindowOrSay(ToolWindow::EventsCalendar);
        break;
    case u'L':
        OpenToolWindowOrSay(ToolWindow::AlarmManager);
        break;
    case u'P': {
        auto* dialog = new PreferencesDialog(m_autostart);
        dialog->exec();
        break;
    }
    case u'T':
        OpenToolWindowOrSay(ToolWindow::TaskLists);
        break;
    case u'R': // the command line stored an alarm
        if (m_factory.refreshAlarmList && toolWindow(ToolWindow::AlarmManager))
            m_factory.refreshAlarmList(toolWindow(ToolWindow::AlarmManager));
        break;
    default:
        break;
    }
}

void TrayShell::keyPressEvent(QKeyEvent* event)
{
    RunGuarded([&] {
        if (!event->text().isEmpty())
            runKeyCommand(event->text().at(0));
        QWidget::keyPressEvent(event);
    });
}

void TrayShell::onTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        openTrayWindow();
        break;
    case QSystemTrayIcon::Trigger:
        if (m_clickActivates)
            openTrayWindow();
        break;
    case QSystemTrayIcon::Context:
        // Where the tray has already popped the menu up itself, leave it where it is.
        if (!trayMenu->isVisible())
            trayMenu->popup(QCursor::pos());
        break;
    default:
        break;
    }
}

void TrayShell::openTrayWindow()
{
    int index = 0;
    try {
        index = TrayDoubleClickSetting();
    } catch (const ConversionError& error) {
        Application::showError(QString::fromStdString(error.what()));
        return;
    }
    if (index >= 0 && index <= 2)
        OpenToolWindowOrSay(static_cast<ToolWindow>(index));
}

void TrayShell::armTick()
{
    alarmCheckTimer->start(millisecondsToTick());
}

void TrayShell::CheckAlarms()
{
    m_remindersPending = false;
    const QDateTime now = Clock::now();
    const ClockWatch::Step step =
        m_clockWatch.advance({now, Clock::bootMilliseconds(), QTimeZone::systemTimeZoneId()});
    const MissedTick tick = TickWithMissed(m_scheduler, step, now, MissedAlarmDays());
    for (const DueAlarm& alarm : tick.due.alarms)
        openAlarmWindow(alarm);
    if (!tick.missed.isEmpty())
        showMissedAlarms(tick.missed);
    if (tick.due.scanReminders)
        openReminderWindows(ScanReminders(Clock::today()));
}

void TrayShell::refreshAlarmManager()
{
    if (m_factory.refreshAlarmList && toolWindow(ToolWindow::AlarmManager))
        m_factory.refreshAlarmList(toolWindow(ToolWindow::AlarmManager));
}

void TrayShell::showMissedAlarms(const QList<MissedAlarm>& missed)
{
    if (!missedAlarmsWindow()) {
        // No parent, like the Alarm windows: a taskbar button of its own.
        m_missedWindow = new MissedAlarmsWindow;
        connect(this, &QObject::destroyed, m_missedWindow.data(),
                [window = m_missedWindow.data()] { delete window; });
        connect(m_missedWindow.data(), &MissedAlarmsWindow::ringRequested, this,
                [this](const DueAlarm& alarm, int snoozeIndex) {
                    openAlarmWindow(alarm, snoozeIndex);
                });
        connect(m_missedWindow.data(), &MissedAlarmsWindow::storeChanged, this,
                &TrayShell::refreshAlarmManager);
    }
    m_missedWindow->addAlarms(missed);
    m_missedWindow->show();
    m_missedWindow->raise();
    m_missedWindow->activateWindow();
}

std::optional<QString> TrayShell::startAtLogin()
{
    return m_autostart.enable();
}

void TrayShell::openAlarmWindow(const DueAlarm& alarm, int snoozeIndex)
{
    // No parent, so it has a taskbar button of its own; it still goes with this window.
    auto* window = new AlarmWindow;
    connect(this, &QObject::destroyed, window, [window] { delete window; });
    window->setAlarm(alarm.description, alarm.sound);
    window->setStoredAlarm(alarm.dateKey, alarm.timeKey);
    window->setSnoozeAtShow(snoozeIndex);
    connect(window, &AlarmWindow::ringingChanged, this, &TrayShell::updateSleepLock);
    connect(window, &QObject::destroyed, this, &TrayShell::updateSleepLock, Qt::QueuedConnection);
    // Silenced or cancelled, a one-time alarm leaves the store: the open list shows it so.
    connect(window, &AlarmWindow::storeChanged, this, &TrayShell::refreshAlarmManager);
    m_alarmWindows.removeAll(nullptr);
    m_alarmWindows.append(window);
    window->bringForward();
}

void TrayShell::updateSleepLock()
{
    bool wanted = false;
    for (QWidget* widget : alarmWindows()) {
        const auto* alarm = qobject_cast<const AlarmWindow*>(widget);
        wanted = wanted || (alarm && (alarm->isRinging() || alarm->isSnoozing()));
    }
    m_sleepMonitor->setDelayLockWanted(wanted);
}

void TrayShell::onAboutToSleep()
{
    // A last tick marks the moment: what falls after it and before the wake is missed.
    CheckAlarms();
    m_ringingAtSleep.clear();
    for (QWidget* widget : alarmWindows()) {
        const auto* alarm = qobject_cast<const AlarmWindow*>(widget);
        if (alarm && (alarm->isRinging() || alarm->isSnoozing()))
            m_ringingAtSleep.append(widget);
    }
}

void TrayShell::onResumed()
{
    // The tick sees the boot-time clock's jump and gathers what the sleep passed over. The
    // timer's clock stood still in the sleep: it is set to the next minute again.
    armTick();
    CheckAlarms();
    // An alarm that rang into the sleep comes to the front again; a snooze that ended in it
    // rings at the clock face's next second.
    for (const QPointer<QWidget>& window : std::as_const(m_ringingAtSleep)) {
        auto* alarm = qobject_cast<AlarmWindow*>(window.data());
        if (alarm && alarm->isRinging())
            alarm->bringForward();
    }
    m_ringingAtSleep.clear();
}

void TrayShell::openReminderWindows(const QList<DueReminder>& reminders)
{
    const int captionHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    m_reminderWindows.removeAll(nullptr);
    int count = 0;
    for (const DueReminder& reminder : reminders) {
        auto* window = new ReminderWindow;
        connect(this, &QObject::destroyed, window, [window] { delete window; });
        window->setReminder(reminder);
        window->adjustSize();
        window->move((screenWidth - window->width()) / 2, count * captionHeight);
        m_reminderWindows.append(window);
        window->show();
        ++count;
    }
}

QList<QWidget*> TrayShell::alarmWindows() const
{
    QList<QWidget*> open;
    for (const QPointer<QWidget>& window : m_alarmWindows) {
        if (window)
            open.append(window);
    }
    return open;
}

QList<QWidget*> TrayShell::reminderWindows() const
{
    QList<QWidget*> open;
    for (const QPointer<QWidget>& window : m_reminderWindows) {
        if (window)
            open.append(window);
    }
    return open;
}

void TrayShell::openAboutBox()
{
    auto* about = new AboutBox();
    about->exec();
}

void TrayShell::openPreferences()
{
    auto* dialog = new PreferencesDialog(m_autostart);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void TrayShell::startNewEvent()
{
    if (m_factory.runNewEvent)
        m_factory.runNewEvent(this);
}

void TrayShell::closeToolWindows()
{
    // Destroyed without their close handling, so their placements are not saved.
    for (QPointer<QWidget>& window : m_tools)
        delete window.data();
}

void TrayShell::endProgram(ProgramEnd end)
{
    if (!SavePendingWork(end))
        return;
    m_ending = true;
    // Exit may be chosen while a tool window waits in a modal dialog of its own (the tray
    // menu still works then). Destroying that window now would pull it from under its
    // running handler, so the windows only vanish here; they are destroyed with this window
    // once every event loop has ended, still without their close handling.
    for (QPointer<QWidget>& window : m_tools) {
        if (window)
            window->hide();
    }
    UpdateTrayIcon(false);
    QCoreApplication::exit(0);
}

void TrayShell::endOnRequest(TerminationSignals& termination, Application& app)
{
    const auto endUnattended = [this] {
        RunGuarded([this] { endProgram(ProgramEnd::Unattended); });
    };
    connect(&termination, &TerminationSignals::terminationRequested, this, endUnattended);
    connect(&app, &Application::quitRequested, this, endUnattended);
}

} // namespace punctora
