// The hidden main window's tick: it asks the scheduler and opens Alarm and Reminder windows.
#include "alarm_notifier.h"
#include "alarm_store.h"
#include "app_fixture.h"
#include "calendar_store.h"
#include "Unt_alarm.h"
#include "Unt_main.h"
#include "Unt_reminder.h"

#include <QLabel>
#include <QStyle>

using namespace punctora;

class TestAlarmTick : public QObject
{
    Q_OBJECT

    static ToolWindowFactory noToolWindows()
    {
        ToolWindowFactory factory;
        factory.create = [](ToolWindow, QWidget*) {
            return nullptr;
        };
        return factory;
    }

private Q_SLOTS:
    void initTestCase() { AlarmNotifier::instance()->setEnabled(false); }

    void oneTimeAndDailyOpenTwoWindows()
    {
        test::AppFixture home;
        home.now = QDateTime(QDate(2024, 6, 1), QTime(8, 0, 3));
        AddAlarm(QStringLiteral("6/1/24"), QStringLiteral("8:00 AM"), QStringLiteral("Once|a.wav"));
        AddAlarm(kDailyKey, QStringLiteral("8:00 AM"), QStringLiteral("Daily|b.wav"));
        TClass_Punctora main(noToolWindows());
        main.CheckAlarms();
        const QList<QWidget*> windows = main.alarmWindows();
        QCOMPARE(windows.size(), 2);
        QStringList shown;
        for (QWidget* w : windows) {
            auto* alarm = qobject_cast<Tfrm_Alarm*>(w);
            QVERIFY(alarm && alarm->isVisible());
            shown << alarm->Label2->text() + u'/' + alarm->Label3->text();
        }
        QCOMPARE(shown, (QStringList{"Once/a.wav", "Daily/b.wav"}));
        main.CheckAlarms(); // ten seconds later nothing new rings
        QCOMPARE(main.alarmWindows().size(), 2);
    }

    void remindersStackByCaptionHeightAtStartAndNewDate()
    {
        test::AppFixture home;
        home.now = QDateTime(QDate(2024, 6, 15), QTime(23, 59, 55));
        const QStringList texts{"One", "Two", "Three"};
        for (int i = 0; i < texts.size(); ++i)
            AddEvent(QDateTime(QDate(2024, 6, 16), QTime(9, i)), kFormatThisDayOnly, texts.at(i),
                     {}, {true, false, false, false}, 0);
        AddEvent(QDateTime(QDate(2024, 6, 17), QTime(10, 0)), kFormatThisDayOnly,
                 QStringLiteral("Later"), {}, {true, false, false, false}, 0);
        TClass_Punctora main(noToolWindows());
        main.CheckAlarms();
        const QList<QWidget*> reminders = main.reminderWindows();
        QCOMPARE(reminders.size(), 3);
        const int caption = main.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(reminders.at(i)->pos().y(), i * caption);
            QVERIFY(reminders.at(i)->isVisible());
        }
        QVERIFY(!main.remindersPending());
        // The program runs on past midnight: the new date's reminders appear.
        home.now = home.now.addSecs(10);
        main.CheckAlarms();
        QCOMPARE(main.reminderWindows().size(), 4);
        auto* later = qobject_cast<Tfrm_Reminder*>(main.reminderWindows().last());
        QVERIFY(later);
        QCOMPARE(later->Label4->text(), QStringLiteral("Later"));
        QCOMPARE(later->pos().y(), 0);
    }
};

PUNCTORA_APP_TEST_MAIN(TestAlarmTick)
#include "tst_alarm_tick.moc"
