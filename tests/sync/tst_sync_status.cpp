// When the program syncs (start, interval, local changes, Sync Now) and what the Events
// window shows of it: the status area during and after a sync, and the conflicts notice.
#include "events_window.h"
#include "password_vault.h"
#include "sync_scheduler.h"
#include "sync_settings_dialog.h"
#include "sync_status_label.h"
#include "test_home.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

using namespace punctora;

namespace {

// Counts its starts and runs until the test finishes it.
class FakeRunner : public SyncRunner
{
public:
    int starts = 0;
    bool running = false;
    bool isRunning() const override { return running; }
    bool start() override
    {
        if (running)
            return false;
        ++starts;
        running = true;
        return true;
    }
    // Ends the sync as the service does: the state in the store, then finished().
    void finish(const SyncSummary& summary, const QDateTime& at)
    {
        SyncState state;
        state.outcome = summary.ok() ? SyncOutcome::Succeeded : SyncOutcome::Failed;
        state.finishedAt = at.toUTC();
        state.conflicts = summary.conflicts;
        state.failure = summary.failure;
        WriteSyncState(state);
        running = false;
        Q_EMIT finished(summary);
    }
};

SyncSummary failedWith(const QString& reason)
{
    SyncSummary summary;
    summary.failure = reason;
    return summary;
}

void saveAccount(int intervalMinutes = 15)
{
    SyncAccount account;
    account.serverUrl = QUrl(QStringLiteral("https://dav.example.org/"));
    account.userName = QStringLiteral("ann");
    account.calendarUrl = QUrl(QStringLiteral("https://dav.example.org/cal/ann/home/"));
    account.calendarName = QStringLiteral("Home");
    account.intervalMinutes = intervalMinutes;
    account.passwordKeeping = PasswordKeeping::PrivateFile;
    SaveSyncAccount(account);
}

// A home with an account, a scheduler on a fake runner with short times, and a queue of
// local changes the test sets.
struct Fixture : test::TestHome
{
    FakeRunner runner;
    int queued = 0;
    SyncScheduler scheduler{&runner, [this] { return queued; },
                            SyncTiming{/*changeDelayMs=*/20, /*minuteMs=*/50}};

    Fixture()
    {
        now = QDateTime(QDate(2026, 12, 15), QTime(14, 5), Qt::UTC);
        saveAccount();
        SyncScheduler::setCurrent(&scheduler);
    }
    ~Fixture() { SyncScheduler::setCurrent(nullptr); }
    // A local change: the store's notice with one more change queued.
    void change()
    {
        ++queued;
        WriteSetting(kRootPath, QStringLiteral("Test"), QStringLiteral("Change"),
                     QString::number(queued));
    }
};

} // namespace

class TestSyncStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsOnceFromTheEventLoop()
    {
        Fixture f;
        f.scheduler.start();
        QCOMPARE(f.runner.starts, 0); // never in the caller's start-up
        QTRY_COMPARE(f.runner.starts, 1);
    }

    // The sync's own writes queue nothing and start nothing, also when it failed and left
    // changes queued; a new local change does, after the delay.
    void localChangesStartOneAfterTheDelay()
    {
        Fixture f;
        f.change();
        f.change();
        QTRY_COMPARE(f.runner.starts, 1); // a burst goes in one sync
        f.runner.finish(failedWith(QStringLiteral("server down")), f.now);
        QVERIFY(!f.scheduler.changeSyncPending());
        f.change();
        QVERIFY(f.scheduler.changeSyncPending());
        QTRY_COMPARE(f.runner.starts, 2);
    }

    // A task list written (no queue sees it) starts one after the delay; one written while a
    // sync ran, after what it read, starts the next when that one ends.
    void aTaskListWrittenStartsOneAfterTheDelay()
    {
        Fixture f;
        f.scheduler.noteLocalChange();
        f.scheduler.noteLocalChange();
        QTRY_COMPARE(f.runner.starts, 1);
        f.scheduler.noteLocalChange();
        QVERIFY(!f.scheduler.changeSyncPending());
        f.runner.finish(SyncSummary(), f.now);
        QVERIFY(f.scheduler.changeSyncPending());
        QTRY_COMPARE(f.runner.starts, 2);
        f.runner.finish(SyncSummary(), f.now);
        QVERIFY(!f.scheduler.changeSyncPending());
    }

    void everyIntervalAndNowAfterTheRunningOne()
    {
        Fixture f;
        saveAccount(2); // two of the test's 50 ms minutes
        f.scheduler.start();
        QTRY_COMPARE(f.runner.starts, 1);
        f.runner.finish({}, f.now);
        QTRY_COMPARE(f.runner.starts, 2);
        // Asked for while one runs: it follows that one.
        QVERIFY(f.scheduler.syncNow());
        QCOMPARE(f.runner.starts, 2);
        f.runner.finish({}, f.now);
        QTRY_COMPARE(f.runner.starts, 3);
    }

    // A keyring keeps the event loop going while the service reads the password; a sync
    // asked for meanwhile must not start a second run beside the first.
    void noSecondStartWhileThePasswordIsRead()
    {
        test::TestHome home;
        saveAccount();
        struct SlowVault : PasswordVault
        {
            std::function<void()> whileReading;
            PasswordKeeping keeping() const override { return PasswordKeeping::PrivateFile; }
            PasswordLookup readPassword(const SyncAccount&) override
            {
                if (const auto once = std::exchange(whileReading, {}))
                    once();
                return {std::nullopt, QStringLiteral("locked")};
            }
            std::optional<QString> storePassword(const SyncAccount&, const QString&) override
            {
                return std::nullopt;
            }
            std::optional<QString> forgetPassword(const SyncAccount&) override
            {
                return std::nullopt;
            }
        } vault;
        SyncService service(&vault);
        SyncServiceRunner runner(&service);
        bool secondStarted = true;
        vault.whileReading = [&] {
            secondStarted = runner.start();
        };
        QVERIFY(runner.start());
        QVERIFY(!secondStarted);
        QVERIFY(!runner.isRunning());
    }

    void statusArea()
    {
        Fixture f;
        EventsWindow window;
        window.show();
        QVERIFY(window.syncStatus->isVisible());
        QCOMPARE(window.syncStatus->text(), QStringLiteral("Not synced yet"));

        window.findChild<QAction*>(QStringLiteral("syncNowAction"))->trigger();
        QCOMPARE(f.runner.starts, 1);
        QCOMPARE(window.syncStatus->text(), QStringLiteral("Syncing..."));
        QVERIFY(window.syncStatus->progressBar->isVisible());
        Q_EMIT f.runner.progress(3, 10, QStringLiteral("pushing local changes"));
        QCOMPARE(window.syncStatus->progressBar->value(), 3);
        QCOMPARE(window.syncStatus->text(), QStringLiteral("Syncing: pushing local changes"));

        f.runner.finish({}, f.now);
        QVERIFY(!window.syncStatus->progressBar->isVisible());
        QCOMPARE(window.syncStatus->text(), QStringLiteral("Synced at 2:05 PM"));

        window.findChild<QAction*>(QStringLiteral("syncNowAction"))->trigger();
        f.runner.finish(failedWith(QStringLiteral("No server answers at "
                                                  "dav.example.org.")),
                        f.now);
        QCOMPARE(window.syncStatus->text(),
                 QStringLiteral("Sync failed: No server answers at dav.example.org."));

        // A failure longer than the window is wide is cut to fit, whole in the tool tip.
        const int width = window.width();
        const QString reason = QStringLiteral("The server answered 500 for ") +
                               QStringLiteral("https://dav.example.org/calendars/").repeated(20);
        window.findChild<QAction*>(QStringLiteral("syncNowAction"))->trigger();
        f.runner.finish(failedWith(reason), f.now);
        QCOMPARE(window.syncStatus->text(), QStringLiteral("Sync failed: ") + reason);
        QTRY_COMPARE(window.width(), width);
        QVERIFY(window.minimumSizeHint().width() <= width);
        const QLabel* shown = window.syncStatus->textLabel;
        QVERIFY(shown->text().startsWith(QLatin1String("Sync failed: The server")));
        QVERIFY(shown->text().size() < window.syncStatus->text().size());
        QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) <= shown->width());
        QCOMPARE(shown->toolTip(), window.syncStatus->text());

        // Conflicts: the notice lists them, and the status keeps a link to it.
        window.findChild<QAction*>(QStringLiteral("syncNowAction"))->trigger();
        SyncSummary conflicts;
        conflicts.conflicts = 1;
        conflicts.conflictNotes = {QStringLiteral("Dentist, 12/16/26 9:00 AM: your edit is at "
                                                  "9:01 AM")};
        f.runner.finish(conflicts, f.now);
        QCOMPARE(f.prompter.asked.size(), 1);
        QVERIFY(f.prompter.asked[0].contains(conflicts.conflictNotes[0]));
        QVERIFY(window.syncStatus->conflictsLink->isVisible());

        // A day later the day is named.
        f.now = f.now.addDays(1);
        window.syncStatus->refresh();
        QCOMPARE(window.syncStatus->text(), QStringLiteral("Synced at 12/15/26 2:05 PM"));
        QCOMPARE(window.syncStatus->textLabel->toolTip(), QString());
    }

    void syncNowWithoutAccountOpensTheSettings()
    {
        Fixture f;
        ForgetSyncAccount();
        EventsWindow window;
        QVERIFY(!window.syncStatus->isVisibleTo(&window));
        int dialogs = 0;
        window.setDialogRunner([&dialogs](QDialog& dialog) {
            dialogs += qobject_cast<SyncSettingsDialog*>(&dialog) != nullptr;
        });
        window.setSyncSettingsMaker([](QWidget* parent) {
            return std::make_unique<SyncSettingsDialog>(MakeCalDavCalendarFinder(),
                                                        QStringLiteral("none"), parent);
        });
        window.findChild<QAction*>(QStringLiteral("syncNowAction"))->trigger();
        QCOMPARE(dialogs, 1);
        QCOMPARE(f.runner.starts, 0);
    }
};

QTEST_MAIN(TestSyncStatus)
#include "tst_sync_status.moc"
