// A ringing alarm on a real X server with a window manager, while a modal dialog is open: it
// comes up above the dialog, and the user's click and keys reach it.
#include "alarm_notifier.h"
#include "alarm_store.h"
#include "alarm_window.h"
#include "app_fixture.h"
#include "tray_shell.h"
#include "x_desktop.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

using namespace punctora;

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
};

PUNCTORA_DESKTOP_TEST_MAIN(TestAlarmDesktop)
#include "tst_alarm_desktop.moc"
