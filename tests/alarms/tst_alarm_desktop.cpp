// The alarm windows on a real X server with a window manager: a ringing alarm comes up above
// a modal dialog and the user's click and keys reach it; the Alarm Manager's own windows stay
// above it when the user goes back to it.
#include "alarm_manager.h"
#include "alarm_notifier.h"
#include "alarm_store.h"
#include "alarm_window.h"
#include "app_fixture.h"
#include "time_zones_window.h"
#include "tray_shell.h"
#include "x_desktop.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

using namespace punctora;

namespace {

// The user's click at a point of a widget.
bool clickAt(const QWidget* widget, QPoint point)
{
    const QPoint global = widget->mapToGlobal(point);
    return test::RunXdotool({QStringLiteral("mousemove"), QString::number(global.x()),
                             QString::number(global.y()), QStringLiteral("click"),
                             QStringLiteral("1")});
}

TimeZonesWindow* newestTimeZones(const AlarmManager& manager, int count)
{
    const auto windows = manager.findChildren<TimeZonesWindow*>();
    return windows.size() == count ? windows.last() : nullptr;
}

} // namespace

class TestAlarmDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString reason = test::NoDesktopReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        AlarmNotifier::instance()->setEnabled(false);
    }

    void ringingAlarmOverAModalDialog_data()
    {
        QTest::addColumn<bool>("click"); // else the key
        QTest::newRow("a click on Silence") << true;
        QTest::newRow("Escape") << false;
    }
    void ringingAlarmOverAModalDialog()
    {
        QFETCH(bool, click);
        test::AppFixture home;
        home.now = QDateTime(QDate(2024, 6, 1), QTime(8, 0, 3));
        AddAlarm(QStringLiteral("6/1/24"), QStringLiteral("8:00 AM"), QStringLiteral("Tea|a.wav"));
        ToolWindowFactory noToolWindows;
        noToolWindows.create = [](ToolWindow, QWidget*) {
            return nullptr;
        };
        TrayShell main(noToolWindows);
        // A large modal dialog over the middle of the screen, where the alarm opens.
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.resize(900, 650);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        main.CheckAlarms();
        auto* alarm = qobject_cast<AlarmWindow*>(main.alarmWindows().value(0));
        QVERIFY(alarm);
        QCOMPARE(home.player.calls.last(), QStringLiteral("play ") + home.filePath("a.wav"));
        if (click) {
            QVERIFY(QTest::qWaitForWindowExposed(alarm));
            const QPushButton* silence = alarm->silenceButton;
            const QPoint point = silence->mapToGlobal(silence->rect().center());
            QVERIFY(test::RunXdotool({QStringLiteral("mousemove"), QString::number(point.x()),
                                      QString::number(point.y()), QStringLiteral("click"),
                                      QStringLiteral("1")}));
        } else {
            // The keys go to the window with the focus. Waiting for the window to be active is
            // not enough: a window counts as active while the dialog it belongs to is.
            QTRY_COMPARE(QApplication::activeWindow(), alarm);
            QVERIFY(test::RunXdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        }
        QTRY_COMPARE(home.player.calls.last(), QStringLiteral("stop"));
        QVERIFY(alarm->isVisible());
        QVERIFY(dialog.isVisible());
    }

    // Back in the Alarm Manager to open a second Time Zones window, the first stays in sight
    // above it: a click where the two overlap reaches the Time Zones window.
    void timeZonesStayAboveTheAlarmManager()
    {
        test::AppFixture home;
        AlarmManager manager;
        manager.show();
        QTRY_COMPARE(QApplication::activeWindow(), &manager);

        QVERIFY(clickAt(manager.zonesButton, manager.zonesButton->rect().center()));
        TimeZonesWindow* first = nullptr;
        QTRY_VERIFY((first = newestTimeZones(manager, 1)));
        QTRY_COMPARE(QApplication::activeWindow(), first);
        // Over the middle of the manager, clear of the description field and the buttons.
        const QPoint middle = manager.geometry().center();
        first->setGeometry(middle.x() - 150, middle.y() - 100, 300, 200);
        QTRY_VERIFY(manager.geometry().contains(first->geometry().center()));

        const QLineEdit* description = manager.descriptionEdit;
        QVERIFY(clickAt(description, QPoint(5, description->height() / 2)));
        QTRY_COMPARE(QApplication::activeWindow(), &manager);
        QVERIFY(clickAt(manager.zonesButton, manager.zonesButton->rect().center()));
        TimeZonesWindow* second = nullptr;
        QTRY_VERIFY((second = newestTimeZones(manager, 2)));
        QTRY_COMPARE(QApplication::activeWindow(), second);
        second->setGeometry(first->geometry().right() + 40, manager.y(), 200, 150);
        QTRY_VERIFY(!second->geometry().contains(first->geometry().center()));

        QVERIFY(clickAt(first, first->rect().center()));
        QTRY_COMPARE(QApplication::activeWindow(), first);
    }
};

PUNCTORA_DESKTOP_TEST_MAIN(TestAlarmDesktop)
#include "tst_alarm_desktop.moc"
