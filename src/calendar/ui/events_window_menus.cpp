// EventsWindow: the menu bar and its commands: print, calendar and iCalendar files, float.
#include "events_window.h"

#include "calendar_preferences_dialog.h"
#include "day_list.h"
#include "event_file_commands.h"
#include "event_print_dialog.h"
#include "events_window_internal.h"
#include "grid_menu.h"
#include "guarded.h"
#include "holiday_editor.h"
#include "secret_service_vault.h"
#include "settings_store.h"
#include "shell_services.h"
#include "sync_scheduler.h"
#include "sync_settings_dialog.h"
#include "sync_status_label.h"
#include "tool_host.h"
#include "window_placement.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

namespace punctora {

using detail::kOnTopValue;
using detail::kPreferences;

// Builds the menu bar with the Calendar, Tools and Help menus, plus three popups: the event menu,
// the drop menu and the grid menu. Every command goes through the add helper.
void EventsWindow::buildMenus()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    layout()->setMenuBar(menuBar);
    // The slot is a generic parameter so member pointers and lambdas both fit. Each one is wrapped
    // by Guarded before connecting. The action is returned so a caller can keep it, as floatAction
    // does.
    auto add = [this](QMenu* menu, const QString& caption, const QString& name, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, Guarded(this, slot));
        return action;
    };

    QMenu* calendar = menuBar->addMenu(tr("&Calendar"));
    calendar->setObjectName(QStringLiteral("calendarMenu"));
    // Commands that open a dialog first call unfloat, which turns floating off and stores No for
    // it.
    add(calendar, tr("&Calendar Preferences"), QStringLiteral("calendarPreferencesAction"), [this] {
        unfloat();
        CalendarPreferencesDialog prefs(this);
        prefs.exec();
        // Preferences are reloaded after the dialog closes, so the repaint and the day panel use
        // what was just set.
        LoadCalendarPrefs();
        dayGrid->update();
        LoadDayEvents(); // the day panel names a holiday only while holidays are shown
    });
    add(calendar, tr("&Holiday Editor"), QStringLiteral("holidayEditorAction"), [this] {
        unfloat();
        HolidayEditor editor(this);
        editor.exec();
        // Holidays added or removed show at once, in the grid and above the day list.
        dayGrid->update();
        LoadDayEvents();
    });
    calendar->addSeparator();
    add(calendar, tr("&Print List of Events..."), QStringLiteral("printAction"),
        &EventsWindow::printEvents);
    calendar->addSeparator();
    add(calendar, tr("&Save Calendar Events"), QStringLiteral("saveCalendarAction"),
        &EventsWindow::saveCalendar);
    add(calendar, tr("&Import Calendar Events..."), QStringLiteral("importCalendarAction"),
        &EventsWindow::importCalendar);
    add(calendar, tr("Import iCalendar &File..."), QStringLiteral("importIcalAction"),
        &EventsWindow::importIcal);
    add(calendar, tr("&Export iCalendar File..."), QStringLiteral("exportIcalAction"),
        &EventsWindow::exportIcal);
    calendar->addSeparator();
    add(calendar, tr("Sync &Now"), QStringLiteral("syncNowAction"), &EventsWindow::syncNow);
    add(calendar, tr("S&ync Settings..."), QStringLiteral("syncSettingsAction"),
        &EventsWindow::openSyncSettings);
    calendar->addSeparator();
    add(calendar, tr("&Delete All Calendar Events"), QStringLiteral("deleteAllEventsAction"),
        &EventsWindow::deleteAllEvents);
    calendar->addSeparator();
    // Exit simply closes the window.
    add(calendar, tr("E&xit"), QStringLiteral("exitAction"), &QWidget::close);

    QMenu* tools = menuBar->addMenu(tr("&Tools"));
    tools->setObjectName(QStringLiteral("toolsMenu"));
    add(tools, tr("&Alarm Manager"), QStringLiteral("alarmManagerAction"),
        [] { OpenToolWindowOrSay(ToolWindow::AlarmManager); });
    add(tools, tr("&Task Lists"), QStringLiteral("taskListsAction"),
        [] { OpenToolWindowOrSay(ToolWindow::TaskLists); });
    // The separator and the Float item are hidden, but the action still exists. Its check state is
    // what isFloating and unfloat read.
    tools->addSeparator()->setVisible(false);
    floatAction = add(tools, tr("Float Events Calendar Window"), QStringLiteral("floatAction"),
                      &EventsWindow::toggleFloating);
    floatAction->setCheckable(true);
    floatAction->setVisible(false);

    QMenu* help = menuBar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    add(help, tr("Punctora Help"), QStringLiteral("helpContentsAction"), [this] {
        unfloat();
        ShowHelpTopic(QStringLiteral("Contents"));
    });
    help->addSeparator();
    add(help, tr("&About Punctora"), QStringLiteral("aboutAction"), [this] {
        unfloat();
        if (ToolHost* host = ToolHost::current())
            host->showAbout();
    });

    // Each popup ends with a Cancel item that has no connection, so choosing it only closes the
    // menu.
    eventMenu = new QMenu(this);
    eventMenu->setObjectName(QStringLiteral("eventMenu"));
    add(eventMenu, tr("Create Alarm to remind me of this event..."),
        QStringLiteral("eventCreateAlarmAction"), &EventsWindow::draftAlarmForSelectedEvent);
    eventMenu->addSeparator();
    add(eventMenu, tr("New"), QStringLiteral("eventNewAction"), &EventsWindow::addNewEvent);
    add(eventMenu, tr("Edit"), QStringLiteral("eventEditAction"), &EventsWindow::editSelectedEvent);
    eventMenu->addSeparator();
    add(eventMenu, tr("Delete"), QStringLiteral("eventDeleteAction"),
        &EventsWindow::deleteSelectedEvent);
    eventMenu->addSeparator();
    eventMenu->addAction(tr("Cancel Menu"))->setObjectName(QStringLiteral("eventCancelAction"));

    dropMenu = new QMenu(this);
    dropMenu->setObjectName(QStringLiteral("dropMenu"));
    add(dropMenu, tr("Move To"), QStringLiteral("dropMoveAction"), &EventsWindow::moveDroppedEvent);
    add(dropMenu, tr("Copy To"), QStringLiteral("dropCopyAction"), &EventsWindow::copyDroppedEvent);
    dropMenu->addSeparator();
    dropMenu->addAction(tr("Cancel Menu"))->setObjectName(QStringLiteral("dropCancelAction"));

    // The grid menu reports its items through itemChosen, except Remove Day's Icon, which is
    // connected directly to its own handler.
    gridMenu = new GridMenu(this);
    connect(gridMenu, &GridMenu::itemChosen, this,
            Guarded(this, &EventsWindow::onGridMenuItemChosen));
    connect(gridMenu->removeDayIconAction, &QAction::triggered, this,
            Guarded(this, &EventsWindow::removePopupDayIcon));
}

// --- printing ---

QList<EventPrintRow> EventsWindow::printRows() const
{
    // Copies the text of the first four columns of each top-level row, in the order the list shows
    // them.
    QList<EventPrintRow> rows;
    for (int i = 0; i < dayList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = dayList->topLevelItem(i);
        rows.append({item->text(0), item->text(1), item->text(2), item->text(3)});
    }
    return rows;
}

void EventsWindow::printEvents()
{
    unfloat();
    EventPrintDialog dialog(*this, this);
    runDialog(dialog);
}

// --- floating ---

bool EventsWindow::isFloating() const
{
    return floatAction->isChecked();
}

void EventsWindow::toggleFloating()
{
    // The check state is flipped here in code, applied to the window, then stored as Yes or No
    // under Preferences, where the next first show reads it.
    const bool on = !floatAction->isChecked();
    floatAction->setChecked(on);
    setFloating(on);
    WriteSetting(kRootPath, kPreferences, kOnTopValue,
                 on ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void EventsWindow::setFloating(bool on)
{
    SetWindowFloating(this, on);
}

void EventsWindow::unfloat()
{
    // Acts only while floating is on; when it is off, nothing is written.
    if (floatAction->isChecked())
        toggleFloating();
}

// --- calendar file commands ---

void EventsWindow::saveCalendar()
{
    unfloat();
    SaveCalendarEvents(this);
}

void EventsWindow::importCalendar()
{
    unfloat();
    // A successful calendar import only repaints the grid.
    if (ImportCalendarEvents(this))
        dayGrid->update();
}

void EventsWindow::importIcal()
{
    unfloat();
    // An iCalendar import rebuilds the calendar through UpdateCalendar, as a dropped iCalendar
    // file does.
    if (ImportIcalEvents(this))
        UpdateCalendar();
}

void EventsWindow::exportIcal()
{
    unfloat();
    ExportIcalEvents(this);
}

void EventsWindow::deleteAllEvents()
{
    unfloat();
    // The calendar is rebuilt only when the delete-all command reports that it went ahead.
    if (DeleteAllCalendarEvents(this))
        UpdateCalendar();
}

void EventsWindow::openSyncSettings()
{
    unfloat();
    // When m_syncSettingsMaker is set, it makes the dialog. Otherwise the dialog gets a CalDAV
    // calendar finder and the reason the secret-service vault is unavailable.
    std::unique_ptr<SyncSettingsDialog> dialog =
        m_syncSettingsMaker
            ? m_syncSettingsMaker(this)
            : std::make_unique<SyncSettingsDialog>(MakeCalDavCalendarFinder(),
                                                   SecretServicePasswordVault::unavailableReason(),
                                                   this);
    runDialog(*dialog);
    // The status label is refreshed after the dialog closes, whatever the dialog's result.
    syncStatus->refresh();
}

void EventsWindow::syncNow()
{
    // Without an account there is nothing to sync yet: the settings are where to start.
    if (!SyncAccountIsSet()) {
        // Opening the settings is what Sync Now does while no account is set.
        openSyncSettings();
        return;
    }
    // With no current scheduler, Sync Now does nothing.
    if (SyncScheduler* scheduler = SyncScheduler::current())
        scheduler->syncNow();
}

} // namespace punctora
