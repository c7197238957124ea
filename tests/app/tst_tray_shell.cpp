/*
 * Drives the tray shell through Qt Test, using a StandInWindows factory that builds plain widgets
 * and records each kind the shell asks for, so the tests see which tool windows open without the
 * real ones. Before every test, init builds a fresh AppFixture, factory and shell, then waits for
 * the tray icon. After every test, cleanup tears them down in the reverse order. Several tests
 * swap the Clock source to fix the time that the shell's single-shot minute timer is computed
 * from, and restore it before the captured time goes out of scope. The rest cover the tray menu,
 * tray activations, start-up and key commands, reuse and rebuilding of tool windows, Exit, and
 * SizedIcon's choice of picture.
 */
#include "app_fixture.h"
#include "clock.h"
#include "clock_set_monitor.h"
#include "preferences_dialog.h"
#include "sized_icon.h"
#include "tray_shell.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using namespace punctora;
using namespace punctora::test;

// Registers the activation enum as a metatype so it can be a QTest data column and be read back
// with QFETCH in otherClicksDoNothing.
Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)

namespace {

// Plain widgets in place of the tool windows; records what the shell asked for.
class StandInWindows
{
public:
    // Each created window is named after its kind and logged in created, so tests can compare the
    // order of creation and find the window with findChild. New-event requests are never turned
    // into windows; only their owner is logged.
    ToolWindowFactory factory()
    {
        ToolWindowFactory f;
        f.create = [this](ToolWindow kind, QWidget* owner) -> QWidget* {
            auto* window = new PlacementWindow(owner);
            // The kind's integer value indexes names, so the order of names must follow the
            // ToolWindow enumerators.
            window->setObjectName(names[static_cast<int>(kind)]);
            created << names[static_cast<int>(kind)];
            return window;
        };
        f.runNewEvent = [this](QWidget* owner) {
            newEventOwners << owner;
        };
        return f;
    }

    // Saves a placement when closed, as the real windows do.
    class PlacementWindow : public QWidget
    {
    public:
        // The Qt::Window flag makes the widget a top-level window even though it has a parent. It
        // is still destroyed with its owner, and isWindow() is true, which startupWindows checks.
        explicit PlacementWindow(QWidget* owner) : QWidget(owner, Qt::Window) {}

    protected:
        void closeEvent(QCloseEvent* event) override
        {
            // This placement value is how tests tell a real close apart from the teardown on Exit:
            // after a close it reads "1", and after Exit it stays empty.
            WriteSetting(kRootPath, QStringLiteral("Placement"), objectName(), QStringLiteral("1"));
            QWidget::closeEvent(event);
        }
    };

    // Indexed by ToolWindow value: events calendar, alarm manager, task lists.
    const QStringList names{QStringLiteral("Events"), QStringLiteral("Alarms"),
                            QStringLiteral("Tasks")};
    // Object names of the windows built, in the order create was called; a window built twice
    // appears twice.
    QStringList created;
    // Owners passed to runNewEvent, one entry per request.
    QList<QWidget*> newEventOwners;
};

// A fixed executable path with no arguments, so every shell in these tests gets the same autostart
// entry.
Autostart testAutostart()
{
    return Autostart(QStringLiteral("/usr/bin/punctora"), {});
}

} // namespace

class Tst_tray_shell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fresh objects for every test, so created lists and stored preferences never carry over.
    void init()
    {
        fixture = std::make_unique<AppFixture>();
        windows = std::make_unique<StandInWindows>();
        // The factory's lambdas capture the StandInWindows object, so windows must outlive main.
        main = std::make_unique<TrayShell>(windows->factory(), testAutostart());
        // The tray icon comes with the first turn of the event loop.
        QTRY_VERIFY(main->trayIcon);
    }
    void cleanup()
    {
        main.reset();
        // Runs pending deferred deletions while the fixture still exists. Without this, windows
        // closed with deleteLater would be destroyed after the settings they use are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Dropped only after the shell, whose factory lambdas point at it.
        windows.reset();
        fixture.reset();
    }

    void hiddenMainWindowWiring()
    {
        // The hidden main window is known by this fixed object name and title.
        QCOMPARE(main->objectName(), QStringLiteral("Class_Punctora"));
        QCOMPARE(main->windowTitle(), QStringLiteral("Class_Punctora"));
        QVERIFY(!main->isVisible());
        QCOMPARE(main->trayIcon->toolTip(), QStringLiteral("Punctora"));
        // The alarm timer is already armed at construction, and reminders count as pending until
        // its first tick.
        QVERIFY(main->alarmCheckTimer->isActive());
        QVERIFY(main->remindersPending());
        // While a shell lives it is the current ToolHost; destroying it clears the pointer to null
        // rather than leaving it dangling.
        QCOMPARE(ToolHost::current(), static_cast<ToolHost*>(main.get()));
        main.reset();
        QCOMPARE(ToolHost::current(), nullptr);
    }

    // One single-shot timer wakes the program: the first tick at most ten seconds after the
    // start (sooner when a minute turns before), each later one just past the next minute.
    void tickTimer_data()
    {
        // Time when the shell is built, which the first interval is computed from.
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("firstTickMs");
        // Time the fake clock shows when the first tick fires, which the second interval is
        // computed from.
        QTest::addColumn<QTime>("afterFirst");
        QTest::addColumn<int>("nextTickMs");
        // 9:00:00 is 60 s from the minute, so the ten-second cap wins: 10000 ms. At 9:00:10 the
        // next minute is 50 s away, plus 20 ms past it: 50020.
        QTest::newRow("minute far") << QTime(9, 0, 0) << 10000 << QTime(9, 0, 10) << 50020;
        // At 9:00:55 the minute turns in 5 s, before the cap: 5000 + 20 = 5020. Ticking at
        // 9:01:00.020 leaves exactly 60000 to 9:02:00.020.
        QTest::newRow("minute turns first")
            << QTime(9, 0, 55) << 5020 << QTime(9, 1, 0, 20) << 60000;
        // 500 ms to midnight plus 20 gives 520. The first tick lands after midnight, on the next
        // day.
        QTest::newRow("before midnight")
            << QTime(23, 59, 59, 500) << 520 << QTime(0, 0, 0, 20) << 60000;
    }
    void tickTimer()
    {
        QFETCH(QTime, start);
        QFETCH(int, firstTickMs);
        QFETCH(QTime, afterFirst);
        QFETCH(int, nextTickMs);
        QDateTime now(QDate(2024, 3, 14), start);
        // The source captures the local now by reference, so later assignments to now move the
        // shell's clock.
        Clock::setSource([&now] { return now; });
        // Built after the source is set, so the first interval is computed from the fake time.
        auto shell = std::make_unique<TrayShell>(windows->factory(), testAutostart());
        QTimer* timer = shell->alarmCheckTimer;
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), firstTickMs);

        QSignalSpy ticking(shell.get(), &TrayShell::ticking);
        // A time earlier than the start means midnight was crossed, so the date moves one day
        // forward. In the midnight row this turns 00:00:00.020 into the next day.
        now = QDateTime(afterFirst < start ? now.date().addDays(1) : now.date(), afterFirst);
        // Emits the timer's timeout directly instead of waiting the interval out in real time.
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(ticking.count(), 1);
        QVERIFY(!shell->remindersPending());
        QVERIFY(timer->isActive());
        // After firing, the single-shot timer has been rearmed with the interval to just past the
        // next minute.
        QCOMPARE(timer->interval(), nextTickMs);
        // The shell goes before the source is cleared, and both go before the captured now leaves
        // scope. An empty source restores the ordinary clock.
        shell.reset();
        Clock::setSource({});
    }

    // A clock that was set wakes the scheduler at once and moves its next tick to the new
    // minute's end: the timer runs on the steady clock and would wake at the old moment.
    void clockSetLooksAtOnce()
    {
        QDateTime now(QDate(2024, 3, 14), QTime(9, 0, 30));
        Clock::setSource([&now] { return now; });
        auto shell = std::make_unique<TrayShell>(windows->factory(), testAutostart());
        // Before the clock-set signal, reminders are still pending from construction.
        QVERIFY(shell->remindersPending());
        now = QDateTime(QDate(2024, 3, 14), QTime(10, 15, 40));
        // Stands in for the system announcing that the wall clock was changed.
        Q_EMIT shell->clockSetMonitor()->clockSet();
        QVERIFY(!shell->remindersPending());
        // At 10:15:40 the next minute is 20 s away: 20000 + 20 = 20020.
        QCOMPARE(shell->alarmCheckTimer->interval(), 20020);
        shell.reset();
        Clock::setSource({});
    }

    void menuEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<bool>("image");
        // Row tags are the indices "0" to "9", which menuEntries turns into a position in the
        // menu's action list.
        QTest::newRow("0") << "aboutAction"
                           << "About Punctora" << false << false;
        QTest::newRow("1") << "preferencesAction"
                           << "Preferences" << false << false;
        // Separators have empty text and no icon.
        QTest::newRow("2") << "separatorBeforeCalendar"
                           << "" << true << false;
        QTest::newRow("3") << "eventsCalendarAction"
                           << "Events Calendar" << false << true;
        QTest::newRow("4") << "newEventAction"
                           << "New Event..." << false << false;
        QTest::newRow("5") << "separatorBeforeAlarms"
                           << "" << true << false;
        QTest::newRow("6") << "alarmManagerAction"
                           << "Alarm Manager" << false << true;
        QTest::newRow("7") << "taskListsAction"
                           << "Task Lists" << false << true;
        QTest::newRow("8") << "separatorBeforeExit"
                           << "" << true << false;
        QTest::newRow("9") << "exitAction"
                           << "Exit" << false << false;
    }
    void menuEntries()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, separator);
        QFETCH(bool, image);
        // The menu must hold exactly these ten actions, in this order.
        const QList<QAction*> actions = main->trayMenu->actions();
        QCOMPARE(actions.size(), 10);
        // Parses the row tag, for example "3", to pick the action at that position.
        QAction* action = actions.at(QString::fromLatin1(QTest::currentDataTag()).toInt());
        QCOMPARE(action->objectName(), name);
        QCOMPARE(action->isSeparator(), separator);
        QCOMPARE(action->text(), caption);
        // Only the three tool window entries carry an icon.
        QCOMPARE(!action->icon().isNull(), image);
        QVERIFY(action->isEnabled());
        QVERIFY(action->isVisible());
    }

    void menuCommandsOpenTheirWindows()
    {
        main->taskListsAction->trigger();
        main->alarmManagerAction->trigger();
        main->eventsCalendarAction->trigger();
        // Creation order follows trigger order, one window per command.
        QCOMPARE(windows->created, (QStringList{"Tasks", "Alarms", "Events"}));
        main->newEventAction->trigger();
        // New Event goes through runNewEvent with the shell as owner; create is never called for
        // it.
        QCOMPARE(windows->newEventOwners, (QList<QWidget*>{main.get()}));
    }

    void trayDoubleClick_data()
    {
        // The text stored under the "Tray Double Click" preference, where an empty string means it
        // is absent.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<bool>("error");
        // An absent value acts like 0 and opens the events calendar.
        QTest::newRow("absent") << "" << QStringList{"Events"} << false;
        QTest::newRow("0") << "0" << QStringList{"Events"} << false;
        QTest::newRow("1") << "1" << QStringList{"Alarms"} << false;
        QTest::newRow("2") << "2" << QStringList{"Tasks"} << false;
        // Numbers outside 0 to 2 open nothing and are not reported.
        QTest::newRow("7") << "7" << QStringList{} << false;
        QTest::newRow("-1") << "-1" << QStringList{} << false;
        // Only text that is not a number is reported, with the value quoted in the error.
        QTest::newRow("abc") << "abc" << QStringList{} << true;
    }
    void trayDoubleClick()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, opened);
        QFETCH(bool, error);
        fixture->setPreference(QStringLiteral("Tray Double Click"), stored);
        Q_EMIT main->trayIcon->activated(QSystemTrayIcon::DoubleClick);
        QCOMPARE(windows->created, opened);
        // The fixture collects reported errors; none may appear unless the row expects one.
        QCOMPARE(fixture->errors.size(), error ? 1 : 0);
        if (error)
            QVERIFY(fixture->errors.constFirst().contains(QStringLiteral("'abc'")));
    }

    void otherClicksDoNothing_data()
    {
        QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
        QTest::newRow("single click") << QSystemTrayIcon::Trigger;
        QTest::newRow("middle click") << QSystemTrayIcon::MiddleClick;
        QTest::newRow("unknown") << QSystemTrayIcon::Unknown;
    }
    void otherClicksDoNothing()
    {
        QFETCH(QSystemTrayIcon::ActivationReason, reason);
        // With click activation off, a single click is ignored just like the other
        // non-double-click reasons.
        main->setClickActivates(false);
        Q_EMIT main->trayIcon->activated(reason);
        QVERIFY(windows->created.isEmpty());
        QVERIFY(!main->trayMenu->isVisible());
    }

    void clickOnANotifierTrayActsAsDoubleClick()
    {
        fixture->setPreference(QStringLiteral("Tray Double Click"), QStringLiteral("2"));
        // With click activation on, a single click (Trigger) runs the double-click command, here
        // preference 2, the task lists. A middle click still does nothing, so created stays at one
        // entry.
        main->setClickActivates(true);
        Q_EMIT main->trayIcon->activated(QSystemTrayIcon::Trigger);
        QCOMPARE(windows->created, QStringList{"Tasks"});
        Q_EMIT main->trayIcon->activated(QSystemTrayIcon::MiddleClick);
        QCOMPARE(windows->created, QStringList{"Tasks"});
    }

    void rightClickShowsMenu()
    {
        // Context activation pops up the tray menu and opens no window.
        Q_EMIT main->trayIcon->activated(QSystemTrayIcon::Context);
        QVERIFY(main->trayMenu->isVisible());
        // A second context activation (the tray already showed it) keeps the one menu.
        Q_EMIT main->trayIcon->activated(QSystemTrayIcon::Context);
        QVERIFY(main->trayMenu->isVisible());
        // Hidden so the menu is not left on screen after the test.
        main->trayMenu->hide();
        QVERIFY(windows->created.isEmpty());
    }

    void startupWindows_data()
    {
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QString>("alarms");
        QTest::addColumn<QString>("tasks");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("nothing stored") << ""
                                        << ""
                                        << "" << QStringList{"Events"};
        // "Yes" opens all three, in calendar, alarm manager, task list order.
        QTest::newRow("all yes") << "Yes"
                                 << "Yes"
                                 << "Yes" << QStringList{"Events", "Alarms", "Tasks"};
        QTest::newRow("all no") << "No"
                                << "No"
                                << "No" << QStringList{};
        // The calendar is on by default and the others are off by default, so only an explicit
        // "No" or "Yes" changes them.
        QTest::newRow("calendar off, tasks on") << "No"
                                                << ""
                                                << "Yes" << QStringList{"Tasks"};
        // Anything but "No" opens the calendar; anything but "Yes" keeps the others shut.
        QTest::newRow("odd values") << "no"
                                    << "yes"
                                    << "1" << QStringList{"Events"};
    }
    void startupWindows()
    {
        QFETCH(QString, calendar);
        QFETCH(QString, alarms);
        QFETCH(QString, tasks);
        QFETCH(QStringList, opened);
        fixture->setPreference(QStringLiteral("Open Calendar"), calendar);
        fixture->setPreference(QStringLiteral("Open Alarm Manager"), alarms);
        fixture->setPreference(QStringLiteral("Open Task Lists"), tasks);
        // Called directly, so these preferences are read now rather than when the shell was built.
        main->OpenStartupWindows();
        QCOMPARE(windows->created, opened);
        for (const QString& name : opened) {
            // Each opened window must be found as a child of the shell by its kind's name, be
            // shown, and be top-level.
            auto* window = main->findChild<QWidget*>(name);
            QVERIFY(window && window->isVisible() && window->isWindow());
        }
    }

    void keyCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<bool>("preferences");
        // Only the uppercase letters C, L, T and P act; lowercase letters and other letters do
        // nothing.
        QTest::newRow("C") << "C" << QStringList{"Events"} << false;
        QTest::newRow("L") << "L" << QStringList{"Alarms"} << false;
        QTest::newRow("T") << "T" << QStringList{"Tasks"} << false;
        QTest::newRow("P") << "P" << QStringList{} << true;
        QTest::newRow("c") << "c" << QStringList{} << false;
        QTest::newRow("l") << "l" << QStringList{} << false;
        QTest::newRow("p") << "p" << QStringList{} << false;
        QTest::newRow("t") << "t" << QStringList{} << false;
        QTest::newRow("A") << "A" << QStringList{} << false;
    }
    void keyCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, opened);
        QFETCH(bool, preferences);
        // The modal preferences dialog is closed as soon as it runs.
        bool sawPreferences = false;
        // For P, this zero-delay timer fires inside the dialog's modal event loop, because the key
        // event does not return until the dialog ends. For other keys it stays pending until the
        // processEvents at the end of the test.
        QTimer::singleShot(0, this, [&sawPreferences] {
            if (auto* dialog =
                    qobject_cast<PreferencesDialog*>(QApplication::activeModalWidget())) {
                sawPreferences = true;
                dialog->closeButton->click();
            }
        });
        // Key code 0 with only the text set, so the shell must act on the character rather than
        // the key code.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(main.get(), &press);
        QCOMPARE(windows->created, opened);
        QCOMPARE(sawPreferences, preferences);
        // Closing the modal dialog stored its start-up rows.
        QCOMPARE(fixture->preference(QStringLiteral("Open Calendar")),
                 preferences ? QStringLiteral("Yes") : QString());
        // Runs the still-pending zero-delay timer now, so it cannot fire during a later test after
        // sawPreferences is gone.
        QCoreApplication::processEvents();
    }

    void toolWindowExistsOnce()
    {
        // Opening a kind returns its window, or null when the factory gives none.
        QWidget* first = main->OpenToolWindow(ToolWindow::EventsCalendar);
        QVERIFY(first);
        first->setWindowState(Qt::WindowMinimized);
        // A second open of the same kind returns the existing window, restores it from minimized
        // and shows it, instead of building another.
        QWidget* again = main->OpenToolWindow(ToolWindow::EventsCalendar);
        QCOMPARE(again, first);
        QVERIFY(!(again->windowState() & Qt::WindowMinimized));
        QVERIFY(again->isVisible());
        QCOMPARE(windows->created, QStringList{"Events"});
        QCOMPARE(main->toolWindow(ToolWindow::EventsCalendar), first);
        // toolWindow only looks a kind up; it returns null for a kind never opened and creates
        // nothing.
        QCOMPARE(main->toolWindow(ToolWindow::TaskLists), nullptr);
    }

    void closedToolWindowIsMadeAnew()
    {
        QPointer<QWidget> first = main->OpenToolWindow(ToolWindow::AlarmManager);
        // Tool windows delete themselves when closed, so closing one really ends it.
        QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
        first->close();
        // Carries out the deleteLater scheduled by the close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        // Once the window is deleted, the shell reports no window for that kind, and the next open
        // builds a new one.
        QCOMPARE(main->toolWindow(ToolWindow::AlarmManager), nullptr);
        QVERIFY(main->OpenToolWindow(ToolWindow::AlarmManager));
        QCOMPARE(windows->created, (QStringList{"Alarms", "Alarms"}));
        // Its own close saved its placement; the shell stays alive with no window open.
        QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Placement"), QStringLiteral("Alarms")),
                 QStringLiteral("1"));
    }

    // A request that arrives between a window's close and its deferred deletion.
    void reopenBeforeTheClosedWindowIsGone()
    {
        QPointer<QWidget> closed = main->OpenToolWindow(ToolWindow::TaskLists);
        closed->close();
        // After close, the window is hidden but not yet deleted; the delete is still queued.
        QVERIFY(closed);
        QWidget* opened = main->OpenToolWindow(ToolWindow::TaskLists);
        // The window on its way out is not reused; a second one is built.
        QVERIFY(opened != closed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull());
        // Deleting the old window must not clear the entry that already points at its replacement.
        QCOMPARE(main->toolWindow(ToolWindow::TaskLists), opened);
        QVERIFY(opened->isVisible());
        QCOMPARE(windows->created, (QStringList{"Tasks", "Tasks"}));
    }

    void missingWindowKindOpensNothing()
    {
        // Only create is set; runNewEvent stays empty.
        ToolWindowFactory none;
        none.create = [](ToolWindow, QWidget*) -> QWidget* {
            return nullptr;
        };
        TrayShell shell(none, testAutostart());
        // A null from the factory is returned as is, and nothing is recorded for the kind.
        QCOMPARE(shell.OpenToolWindow(ToolWindow::TaskLists), nullptr);
        // The T key command also copes with the missing window.
        shell.runKeyCommand(u'T');
        QCOMPARE(shell.toolWindow(ToolWindow::TaskLists), nullptr);
    }

    void toolHostShowsAbout()
    {
        QString title;
        // Fires inside the about box's modal loop, records the box's object name and closes it so
        // showAbout returns.
        QTimer::singleShot(0, this, [&title] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                title = box->objectName();
                box->close();
            }
        });
        // Reached through the ToolHost pointer rather than the shell directly.
        ToolHost::current()->showAbout();
        QCOMPARE(title, QStringLiteral("AboutBox"));
    }

    // Last: leaving ends every event loop of the process, nested ones included.
    // Exit chosen from the tray while a tool window waits in its own modal dialog (a child
    // on its stack, as the event editor is): the dialog's loop ends, the handler returns into
    // a window that still exists, and the window goes with the main window.
    void exitDuringAToolWindowsModalDialog()
    {
        QPointer<QWidget> events = main->OpenToolWindow(ToolWindow::EventsCalendar);
        // Queued on the shell, so Exit runs from inside the dialog's exec loop below.
        QTimer::singleShot(0, main.get(), [this] { main->exitAction->trigger(); });
        int result = 0;
        {
            QDialog editor(events);
            // exec returns only after Exit ends this nested loop.
            result = editor.exec();
        }
        // The dialog ended without being accepted.
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(events);
        // Exit hid the tool window without closing it, so its closeEvent never wrote a placement.
        QVERIFY(!events->isVisible());
        main.reset();
        // The tool window is a child of the shell, so it goes with it.
        QVERIFY(events.isNull());
        QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Placement"), QStringLiteral("Events")),
                 QString());
    }

    void exitSavesNoPlacement()
    {
        QPointer<QWidget> alarms = main->OpenToolWindow(ToolWindow::AlarmManager);
        QPointer<QWidget> tasks = main->OpenToolWindow(ToolWindow::TaskLists);
        // Exit hides every tool window and the tray icon but destroys nothing; both windows are
        // deleted only with the shell below.
        main->exitAction->trigger();
        QVERIFY(!alarms->isVisible());
        QVERIFY(!tasks->isVisible());
        QVERIFY(!main->trayIcon->isVisible());
        main.reset();
        QVERIFY(alarms.isNull());
        QVERIFY(tasks.isNull());
        // No placement was written: Exit hides windows without the close that would save one.
        QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Placement"), QStringLiteral("Alarms")),
                 QString());
    }

    // Also last. An Exit chosen before the event loop first ran (a command from the command
    // line) must not be followed by a tray icon that keeps a closed program in the tray.
    void exitBeforeTheTrayIconCame()
    {
        // Built on the stack and never given an event loop turn, so its tray icon does not exist
        // yet.
        TrayShell early(windows->factory(), testAutostart());
        early.exitAction->trigger();
        // Runs the turn that would normally create the tray icon; after an Exit it must not
        // appear.
        QCoreApplication::processEvents();
        QVERIFY(!early.trayIcon);
    }

    // Icons read per size: each request gets the smallest picture at least as large, scaled
    // down to fit, or the largest picture when none is.
    void sizedIconPicksItsPicture_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("expectedSize");
        QTest::addColumn<QColor>("expectedColor");
        // A 16-pixel request matches the red 16 picture exactly.
        QTest::newRow("exact") << QSize(16, 16) << QSize(16, 16) << QColor(Qt::red);
        // 24 has no exact picture; 32 is the smallest at least 24, so the green picture is scaled
        // down to 24.
        QTest::newRow("between, scaled down")
            << QSize(24, 24) << QSize(24, 24) << QColor(Qt::green);
        // No picture reaches 64, so the largest, 48 blue, is used at its own size.
        QTest::newRow("larger than all") << QSize(64, 64) << QSize(48, 48) << QColor(Qt::blue);
        // 32 is narrower than 40, so 48 is picked. Scaled to fit 40 by 20 while staying square, it
        // becomes 20 by 20.
        QTest::newRow("not square") << QSize(40, 20) << QSize(20, 20) << QColor(Qt::blue);
    }
    void sizedIconPicksItsPicture()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, expectedSize);
        QFETCH(QColor, expectedColor);
        // The folder and its pictures are removed when dir goes out of scope.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QList<std::pair<int, QColor>> pictures = {
            {16, Qt::red}, {32, Qt::green}, {48, Qt::blue}};
        for (const auto& [edge, color] : pictures) {
            QImage image(edge, edge, QImage::Format_RGB32);
            image.fill(color);
            QVERIFY(image.save(dir.filePath(QStringLiteral("icon-%1.png").arg(edge))));
        }
        // %1 in the pattern is replaced by each size. The sizes are given out of order, yet
        // availableSizes lists them ascending.
        const QIcon icon = SizedIcon(dir.filePath(QStringLiteral("icon-%1.png")), {32, 16, 48});
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
        QCOMPARE(icon.actualSize(asked), expectedSize);
        const QPixmap normal = icon.pixmap(asked);
        QCOMPARE(normal.size(), expectedSize);
        // The centre pixel's colour shows which source picture was used.
        QCOMPARE(normal.toImage().pixelColor(normal.width() / 2, normal.height() / 2),
                 expectedColor);
        // Other icon modes follow the same choice of size.
        QCOMPARE(icon.pixmap(asked, QIcon::Disabled).size(), expectedSize);
        // A picture that cannot be read draws nothing rather than failing.
        QVERIFY(SizedIcon(dir.filePath(QStringLiteral("missing-%1.png")), {16})
                    .pixmap(QSize(16, 16))
                    .isNull());
    }

private:
    // Rebuilt by init and released by cleanup in every test, in the reverse of their construction
    // order.
    std::unique_ptr<AppFixture> fixture;
    std::unique_ptr<StandInWindows> windows;
    // Named main and used as the shell in most tests; tests that reset it early leave cleanup a
    // null to reset.
    std::unique_ptr<TrayShell> main;
};

PUNCTORA_APP_TEST_MAIN(Tst_tray_shell)
#include "tst_tray_shell.moc"
