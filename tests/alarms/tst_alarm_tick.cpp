// The hidden main window's tick: it asks the scheduler and opens Alarm and Reminder windows.
#include "alarm_notifier.h"
#include "alarm_store.h"
#include "alarm_window.h"
#include "app_fixture.h"
#include "calendar_store.h"
#include "fake_logind.h"
#include "missed_alarms_window.h"
#include "preferences.h"
#include "reminder_window.h"
#include "sleep_monitor.h"
#include "tray_shell.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTreeWidget>

using namespace punctora;

// Each test sets the fixture's wall clock (home.now) and, where needed, a boot-time clock
// (home.bootMs). It then calls TrayShell::CheckAlarms by hand and checks the Alarm, Missed Alarms
// and Reminder windows it opens.
class TestAlarmTick : public QObject
{
    Q_OBJECT

    static ToolWindowFactory noToolWindows()
    {
        // create returns nullptr for every tool window, so no tool window is opened during these
        // tests.
        ToolWindowFactory factory;
        factory.create = [](ToolWindow, QWidget*) {
            return nullptr;
        };
        return factory;
    }

    // Started once in initTestCase and reset in cleanupTestCase, so every test shares the same
    // instance.
    std::unique_ptr<test::FakeLogind> m_logind;
    QString m_noLogind; // why the stand-in logind could not start

    // Joins the first three columns (time, date, description) with spaces, e.g. "7:00 AM 6/3/24
    // Seven". Returns an empty list when no Missed Alarms window is open.
    static QStringList missedRows(const TrayShell& main)
    {
        QStringList rows;
        if (const MissedAlarmsWindow* window = main.missedAlarmsWindow()) {
            const QTreeWidget* list = window->missedList;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = list->topLevelItem(i);
                rows << item->text(0) + u' ' + item->text(1) + u' ' + item->text(2);
            }
        }
        return rows;
    }
    // The descriptions of the open Alarm windows, in the order alarmWindows returns them.
    static QStringList ringing(const TrayShell& main)
    {
        QStringList shown;
        for (QWidget* w : main.alarmWindows())
            shown << qobject_cast<AlarmWindow*>(w)->descriptionLabel->text();
        return shown;
    }
    // This morning's alarms, and a daily one, for a start at 9:00 on 3 June 2024.
    static void morningAlarms()
    {
        // At a 9:00:05 start, 8:59 AM is the alarm that rings, while 7:00 AM and 8:30 AM are
        // listed as missed.
        AddAlarm("6/3/24", "7:00 AM", "Seven|a.wav");
        AddAlarm("6/3/24", "8:30 AM", "Half past eight|a.wav");
        AddAlarm("6/3/24", "8:59 AM", "Minute before|a.wav");
        AddAlarm(kDailyKey, "7:00 AM", "Daily seven|b.wav");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Turned off for the whole test case, before any TrayShell is built.
        AlarmNotifier::instance()->setEnabled(false);
        // Before any window asks for the system bus.
        m_logind = std::make_unique<test::FakeLogind>();
        // start returns an empty string on success. Otherwise it returns the reason, and
        // sleepThroughAnAlarmShowsItAtWake skips with that reason.
        m_noLogind = m_logind->start();
    }
    void cleanupTestCase() { m_logind.reset(); }

    void oneTimeAndDailyOpenTwoWindows()
    {
        test::AppFixture home;
        // Three seconds past 8:00, so both 8:00 AM alarms are due on the first tick.
        home.now = QDateTime(QDate(2024, 6, 1), QTime(8, 0, 3));
        AddAlarm(QStringLiteral("6/1/24"), QStringLiteral("8:00 AM"), QStringLiteral("Once|a.wav"));
        AddAlarm(kDailyKey, QStringLiteral("8:00 AM"), QStringLiteral("Daily|b.wav"));
        TrayShell main(noToolWindows());
        main.CheckAlarms();
        const QList<QWidget*> windows = main.alarmWindows();
        QCOMPARE(windows.size(), 2);
        QStringList shown;
        for (QWidget* w : windows) {
            auto* alarm = qobject_cast<AlarmWindow*>(w);
            QVERIFY(alarm && alarm->isVisible());
            shown << alarm->descriptionLabel->text() + u'/' + alarm->soundFileLabel->text();
        }
        // The dated alarm's window comes before the daily one's.
        QCOMPARE(shown, (QStringList{"Once/a.wav", "Daily/b.wav"}));
        // Opened together at the one stored place, they cascade.
        const int step = windows.at(1)->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        QCOMPARE(windows.at(1)->geometry().topLeft() - windows.at(0)->geometry().topLeft(),
                 QPoint(step, step));
        main.CheckAlarms(); // ten seconds later nothing new rings
        // A second tick within the same minute opens no second window for either alarm.
        QCOMPARE(main.alarmWindows().size(), 2);
    }

    // A modal dialog blocks every window outside it and stays above them: a ringing alarm
    // comes up inside it, whether it was open before the ring or opened during it.
    void ringingAlarmTakesClicksOverAModalDialog_data()
    {
        QTest::addColumn<bool>("dialogFirst");
        QTest::addColumn<bool>("nested"); // a second modal dialog, opened from the first
        QTest::newRow("dialog open at the ring") << true << false;
        QTest::newRow("dialog opened while it rings") << false << false;
        QTest::newRow("a dialog over a dialog") << true << true;
    }
    void ringingAlarmTakesClicksOverAModalDialog()
    {
        QFETCH(bool, dialogFirst);
        QFETCH(bool, nested);
        test::AppFixture home;
        home.now = QDateTime(QDate(2024, 6, 1), QTime(8, 0, 3));
        AddAlarm(QStringLiteral("6/1/24"), QStringLiteral("8:00 AM"), QStringLiteral("Tea|a.wav"));
        TrayShell main(noToolWindows());
        // Held in unique_ptr so that reset() destroys each dialog at a chosen point of the test.
        auto dialog = std::make_unique<QDialog>();
        // The inner dialog is a child of the outer one, so it is modal over a modal.
        auto inner = std::make_unique<QDialog>(dialog.get());
        // Makes the dialog application-modal, shows it, and reports whether it was exposed.
        const auto open = [](QDialog* modal) {
            modal->setWindowModality(Qt::ApplicationModal);
            modal->show();
            return QTest::qWaitForWindowExposed(modal);
        };
        if (dialogFirst)
            QVERIFY(open(dialog.get()));
        if (nested)
            QVERIFY(open(inner.get()));
        main.CheckAlarms();
        // QPointer turns null if the window is deleted along with a dialog, so the checks below
        // would catch that.
        QPointer<AlarmWindow> alarm = qobject_cast<AlarmWindow*>(main.alarmWindows().value(0));
        QVERIFY(alarm);
        if (!dialogFirst)
            QVERIFY(open(dialog.get()));
        // A click reaches the window (at once, or once it has moved into the dialog).
        const auto click = [&alarm](QPushButton* button) {
            // Clicks the centre of the button, mapped into the alarm's coordinates and sent to its
            // window handle, as a real click would arrive.
            QTest::mouseClick(alarm->windowHandle(), Qt::LeftButton, {},
                              button->mapTo(alarm, button->rect().center()));
        };
        // The comma operator clicks again on each retry, until the player's last call is "stop".
        QTRY_VERIFY((click(alarm->silenceButton), home.player.calls.last() == "stop"));
        // The inner dialog goes: the window moves on into the one still open.
        inner.reset();
        click(alarm->snoozeButton);
        // After the inner dialog has gone, the alarm still takes clicks inside the outer one.
        QVERIFY(alarm->isSnoozing());
        // The dialog goes; the alarm stays, a window of its own again.
        dialog.reset();
        QVERIFY(alarm);
        QVERIFY(alarm->isVisible());
        // Once the last dialog has gone, the alarm window has no parent again.
        QVERIFY(!alarm->parentWidget());
    }

    // The program ends (an exit, a logout) while an alarm rings or snoozes: the next start on
    // the same home shows it among the missed alarms, saying how it was left.
    void alarmCutOffByAnExitShowsAtTheNextStart_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("missed");
        QTest::addColumn<QString>("tip");
        // The tip gives 8:10 AM as the snooze end for a snooze started at 8:00:03.
        QTest::newRow("snoozed") << "6/3/24"
                                 << "snooze" << QStringList{"8:00 AM 6/3/24 Tea (was snoozing)"}
                                 << "Tea\nIt was snoozing until 8:10 AM when Punctora ended.";
        QTest::newRow("snoozed, daily")
            << "Daily"
            << "snooze" << QStringList{"8:00 AM Daily Tea (was snoozing)"}
            << "Tea\nIt was snoozing until 8:10 AM when Punctora ended.";
        QTest::newRow("ringing") << "6/3/24"
                                 << "" << QStringList{"8:00 AM 6/3/24 Tea (was ringing)"}
                                 << "Tea\nIt was still ringing when Punctora ended.";
        // A silenced alarm is settled, so no missed row appears and its one-time alarm is deleted.
        QTest::newRow("silenced") << "6/3/24"
                                  << "silence" << QStringList{} << "";
    }
    void alarmCutOffByAnExitShowsAtTheNextStart()
    {
        QFETCH(QString, date);
        QFETCH(QString, action);
        QFETCH(QStringList, missed);
        QFETCH(QString, tip);
        test::AppFixture home;
        home.now = QDateTime(QDate(2024, 6, 3), QTime(8, 0, 3));
        AddAlarm(date, QStringLiteral("8:00 AM"), QStringLiteral("Tea|a.wav"));
        {
            TrayShell main(noToolWindows());
            main.CheckAlarms();
            auto* alarm = qobject_cast<AlarmWindow*>(main.alarmWindows().value(0));
            QVERIFY(alarm);
            if (action == QLatin1String("snooze"))
                alarm->snoozeButton->click();
            else if (action == QLatin1String("silence"))
                alarm->silenceButton->click();
        }
        // Started again on the same home, two minutes later.
        home.closeStore();
        home.openStore();
        home.now = home.now.addSecs(120);
        TrayShell main(noToolWindows());
        main.CheckAlarms();
        QCOMPARE(missedRows(main), missed);
        if (!missed.isEmpty())
            QCOMPARE(main.missedAlarmsWindow()->missedList->topLevelItem(0)->toolTip(2), tip);
        // A cut-off alarm is shown only among the missed alarms; no Alarm window opens again.
        QVERIFY(main.alarmWindows().isEmpty());
        // A one-time alarm listed as missed stays stored, and a daily one stays in every case.
        // Only the silenced one-time alarm is gone.
        QCOMPARE(LookUpAlarm(date, QStringLiteral("8:00 AM")).isEmpty(),
                 missed.isEmpty() && date != kDailyKey);
    }

    void remindersStackByCaptionHeightAtStartAndNewDate()
    {
        test::AppFixture home;
        // Five seconds before midnight, the day before the first three reminders.
        home.now = QDateTime(QDate(2024, 6, 15), QTime(23, 59, 55));
        const QStringList texts{"One", "Two", "Three"};
        // Three events, at 9:00, 9:01 and 9:02 on the next day.
        for (int i = 0; i < texts.size(); ++i)
            AddEvent(QDateTime(QDate(2024, 6, 16), QTime(9, i)), kFormatThisDayOnly, texts.at(i),
                     {}, {true, false, false, false}, 0);
        AddEvent(QDateTime(QDate(2024, 6, 17), QTime(10, 0)), kFormatThisDayOnly,
                 QStringLiteral("Later"), {}, {true, false, false, false}, 0);
        TrayShell main(noToolWindows());
        // The first tick already shows the next day's three reminders; the "Later" event, two days
        // ahead, does not appear yet.
        main.CheckAlarms();
        const QList<QWidget*> reminders = main.reminderWindows();
        QCOMPARE(reminders.size(), 3);
        const int caption = main.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        for (int i = 0; i < 3; ++i) {
            // Each reminder sits one title-bar height below the one before, starting at the top.
            QCOMPARE(reminders.at(i)->pos().y(), i * caption);
            QVERIFY(reminders.at(i)->isVisible());
        }
        QVERIFY(!main.remindersPending());
        // The program runs on past midnight: the new date's reminders appear.
        home.now = home.now.addSecs(10);
        main.CheckAlarms();
        QCOMPARE(main.reminderWindows().size(), 4);
        auto* later = qobject_cast<ReminderWindow*>(main.reminderWindows().last());
        QVERIFY(later);
        QCOMPARE(later->descriptionLabel->text(), QStringLiteral("Later"));
        // A reminder opened on a later tick starts again at the top rather than below the earlier
        // three.
        QCOMPARE(later->pos().y(), 0);
    }

    void startShowsEarlierOneTimeAlarmsOnce()
    {
        test::AppFixture home;
        home.now = QDateTime(QDate(2024, 6, 3), QTime(9, 0, 5));
        morningAlarms();
        TrayShell main(noToolWindows());
        main.CheckAlarms();
        // The 8:59 AM alarm rings. The earlier one-time alarms are offered as missed, and the
        // daily 7:00 AM is not among them.
        QCOMPARE(ringing(main), QStringList{"Minute before"});
        QCOMPARE(missedRows(main),
                 (QStringList{"7:00 AM 6/3/24 Seven", "8:30 AM 6/3/24 Half past eight"}));
        QVERIFY(main.missedAlarmsWindow()->isVisible());
        main.missedAlarmsWindow()->close();
        // Closing the window clears the shell's pointer to it.
        QVERIFY(!main.missedAlarmsWindow());
        // Closed without a choice: they stay, and the ticks that follow do not ask again.
        home.now = home.now.addSecs(10);
        main.CheckAlarms();
        QVERIFY(!main.missedAlarmsWindow());
        QCOMPARE(LookUpAlarm("6/3/24", "7:00 AM"), QStringLiteral("Seven|a.wav"));
    }

    void dismissRingAndSnooze()
    {
        test::AppFixture home;
        home.now = QDateTime(QDate(2024, 6, 3), QTime(9, 0, 5));
        morningAlarms();
        AddAlarm("6/3/24", "6:00 AM", "Six|c.wav");
        {
            TrayShell main(noToolWindows());
            main.CheckAlarms();
            MissedAlarmsWindow* window = main.missedAlarmsWindow();
            // The rows are 6:00 AM, 7:00 AM and 8:30 AM, in time order. Each choice removes its
            // row, so later indexes refer to the rows that move up.
            QCOMPARE(window->alarms().size(), 3);
            // Dismissing deletes the alarm from the store.
            window->dismissButton(1)->click(); // Seven
            QCOMPARE(LookUpAlarm("6/3/24", "7:00 AM"), QString());
            // After Seven's row has gone, row 0 is Six; ringing it opens an Alarm window that
            // plays c.wav.
            window->ringButton(0)->click(); // Six
            QCOMPARE(ringing(main), (QStringList{"Minute before", "Six"}));
            auto* six = qobject_cast<AlarmWindow*>(main.alarmWindows().last());
            QVERIFY(six->isRinging());
            QCOMPARE(six->soundFileLabel->text(), QStringLiteral("c.wav"));
            // It rings: stored until it is silenced.
            QCOMPARE(LookUpAlarm("6/3/24", "6:00 AM"), QStringLiteral("Six|c.wav"));
            // A ringing state is recorded for it, as for any alarm that rings.
            QVERIFY(ReadRingingState("6/3/24", "6:00 AM"));
            // Snooze... offers the Alarm window's lengths; "5 minutes" opens it snoozing.
            QMenu* lengths = window->snoozeButton(0)->menu();
            QCOMPARE(lengths->actions().size(), AlarmWindow::snoozeChoices().size());
            lengths->actions().at(4)->trigger();
            // Once the last row has been handled, the Missed Alarms window closes itself.
            QVERIFY(!main.missedAlarmsWindow()); // nothing left: it closed
            auto* snoozed = qobject_cast<AlarmWindow*>(main.alarmWindows().last());
            QCOMPARE(snoozed->descriptionLabel->text(), QStringLiteral("Half past eight"));
            QVERIFY(snoozed->isSnoozing() && !snoozed->isRinging());
            // Because it opens already snoozed, no sound is played for it; only the two ringing
            // windows called play.
            QCOMPARE(snoozed->snoozeMinutes(), 5);
            // Minute before and Six played; the snoozed one did not.
            QCOMPARE(home.player.calls.filter(QStringLiteral("play ")).size(), 2);
            // Silencing Minute before settles it, so the next start does not list it.
            qobject_cast<AlarmWindow*>(main.alarmWindows().first())->silence();
        }
        // The next start asks only about those left ringing or snoozing.
        TrayShell main(noToolWindows());
        main.CheckAlarms();
        // Six was left ringing and Half past eight was left snoozing when the shell was destroyed.
        QCOMPARE(missedRows(main), (QStringList{"6:00 AM 6/3/24 Six (was ringing)",
                                                "8:30 AM 6/3/24 Half past eight (was snoozing)"}));
        // The snooze ends at 9:05 AM, five minutes after the 9:00:05 tick.
        QVERIFY(main.missedAlarmsWindow()->missedList->topLevelItem(1)->toolTip(2).contains(
            QStringLiteral("until 9:05 AM")));
    }

    void dismissAllAsksWithNoAsDefault_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("dismissed");
        // The answer the prompter returns to the Dismiss All question.
        QTest::newRow("yes") << int(IDYES) << true;
        QTest::newRow("no") << int(IDNO) << false;
    }
    void dismissAllAsksWithNoAsDefault()
    {
        QFETCH(int, answer);
        QFETCH(bool, dismissed);
        test::AppFixture home;
        home.now = QDateTime(QDate(2024, 6, 3), QTime(9, 0, 5));
        morningAlarms();
        TrayShell main(noToolWindows());
        main.CheckAlarms();
        // The queued answer is returned by the next prompt.
        home.prompter.answers = {answer};
        main.missedAlarmsWindow()->dismissAllButton->click();
        QCOMPARE(home.prompter.flags.size(), 1);
        // MB_DEFBUTTON2 makes the second button (No) the default.
        QVERIFY(home.prompter.flags.first() & MB_DEFBUTTON2);
        QCOMPARE(LookUpAlarm("6/3/24", "7:00 AM").isEmpty(), dismissed);
        QCOMPARE(LookUpAlarm("6/3/24", "8:30 AM").isEmpty(), dismissed);
        // The window closes only when the alarms were dismissed.
        QCOMPARE(bool(main.missedAlarmsWindow()), !dismissed);
        // The daily alarm is never among those dismissed.
        QCOMPARE(LookUpAlarm(kDailyKey, "7:00 AM"), QStringLiteral("Daily seven|b.wav"));
    }

    void clockSetForwardAnHourRingsNoneOfIt()
    {
        test::AppFixture home;
        home.now = QDateTime(QDate(2024, 6, 3), QTime(6, 59, 55));
        // The boot-time clock, in milliseconds, lets the shell tell a wall-clock jump from time
        // that really passed.
        home.bootMs = 1'000'000;
        morningAlarms();
        AddAlarm("6/3/24", "7:30 AM", "Half past seven|a.wav");
        TrayShell main(noToolWindows());
        main.CheckAlarms();
        QVERIFY(!main.missedAlarmsWindow());
        // The wall clock jumps by about an hour while the boot clock moves only 10 seconds.
        home.now = QDateTime(QDate(2024, 6, 3), QTime(8, 0, 5));
        *home.bootMs += 10'000;
        main.CheckAlarms();
        QVERIFY(main.alarmWindows().isEmpty());
        // Everything the jump skipped, including the daily 7:00 AM, is listed as missed and none
        // of it rings. 8:30 and 8:59 are still ahead.
        QCOMPARE(missedRows(main),
                 (QStringList{"7:00 AM 6/3/24 Seven", "7:30 AM 6/3/24 Half past seven",
                              "7:00 AM Daily Daily seven"}));
    }

    void clockSetBackAnHourRingsNothingTwice()
    {
        test::AppFixture home;
        home.bootMs = 1'000'000;
        AddAlarm("6/3/24", "8:30 AM", "Once|a.wav");
        AddAlarm(kDailyKey, "8:45 AM", "Daily|b.wav");
        TrayShell main(noToolWindows());
        // Steps the wall clock and the boot clock together, 10 seconds per tick, up to the time
        // given.
        const auto runFrom = [&](const QTime& from, const QTime& to) {
            for (home.now = QDateTime(QDate(2024, 6, 3), from); home.now.time() <= to;
                 home.now = home.now.addSecs(10)) {
                *home.bootMs += 10'000;
                main.CheckAlarms();
            }
        };
        runFrom(QTime(8, 0, 5), QTime(9, 0, 5));
        QCOMPARE(ringing(main), (QStringList{"Once", "Daily"}));
        // The wall clock goes back an hour while the boot clock keeps moving forward.
        runFrom(QTime(8, 0, 15), QTime(9, 0, 5)); // set back an hour
        // Both alarms pass their times again without opening a second window each.
        QCOMPARE(ringing(main), (QStringList{"Once", "Daily"}));
        QVERIFY(!main.missedAlarmsWindow());
    }

    void preferenceZeroShowsNothing()
    {
        test::AppFixture home;
        home.now = QDateTime(QDate(2024, 6, 3), QTime(9, 0, 5));
        morningAlarms();
        // With the preference at "0", no missed alarm is offered.
        WritePreference(kMissedAlarmDays, QStringLiteral("0"));
        TrayShell main(noToolWindows());
        main.CheckAlarms();
        home.now = home.now.addSecs(3600); // a sleep of an hour
        main.CheckAlarms();
        // No window appears, neither at the start nor after the hour-long gap.
        QVERIFY(!main.missedAlarmsWindow());
    }

    void sleepThroughAnAlarmShowsItAtWake()
    {
        if (!m_noLogind.isEmpty())
            QSKIP(qPrintable(m_noLogind));
        test::AppFixture home;
        home.now = QDateTime(QDate(2024, 6, 3), QTime(6, 49, 55));
        AddAlarm("6/3/24", "6:50 AM", "Before the sleep|a.wav");
        AddAlarm("6/3/24", "7:00 AM", "Seven|a.wav");
        AddAlarm(kDailyKey, "7:10 AM", "Daily ten past|b.wav");
        TrayShell main(noToolWindows());
        SleepMonitor* monitor = main.sleepMonitor();
        QTRY_VERIFY(monitor->isActive());
        // Ticks at 6:49:55 and 6:50:05, so the 6:50 AM alarm rings on the second one.
        main.CheckAlarms();
        home.now = home.now.addSecs(10);
        main.CheckAlarms();
        QCOMPARE(ringing(main), QStringList{"Before the sleep"});
        // Ringing: a delay lock is held, so the sleep waits for the program to note it.
        QTRY_VERIFY(monitor->holdsDelayLock());
        QSignalSpy asleep(monitor, &SleepMonitor::aboutToSleep);
        QSignalSpy awake(monitor, &SleepMonitor::resumed);
        // Announces the start of a sleep on the system bus; the monitor reacts with aboutToSleep.
        QVERIFY(m_logind->sendPrepareForSleep(true));
        QTRY_COMPARE(asleep.size(), 1);
        // The boot-time clock follows the wall clock through the sleep.
        home.now = QDateTime(QDate(2024, 6, 3), QTime(7, 20, 0));
        // Announces the end of the sleep; on resumed, the shell checks the time that passed.
        QVERIFY(m_logind->sendPrepareForSleep(false));
        QTRY_COMPARE(awake.size(), 1);
        // The alarms that fell in the sleep, one-time and daily, are listed as missed.
        QCOMPARE(missedRows(main),
                 (QStringList{"7:00 AM 6/3/24 Seven", "7:10 AM Daily Daily ten past"}));
        // The alarm that was ringing before the sleep keeps its window.
        QCOMPARE(ringing(main), QStringList{"Before the sleep"});
        QTRY_VERIFY(monitor->holdsDelayLock()); // still ringing
        main.alarmWindows().first()->close();
        // Once no alarm rings, the delay lock is released.
        QTRY_VERIFY(!monitor->holdsDelayLock());
    }
};

PUNCTORA_APP_TEST_MAIN(TestAlarmTick)
#include "tst_alarm_tick.moc"
