// The sync service: one run at a time, with the account and password of the moment.
#include "sync_service.h"

#include "password_vault.h"
#include "settings_store.h"
#include "shell_services.h"
#include "sync_run.h"
#include "task_sync_run.h"

#include <QCoreApplication>
#include <QPointer>

namespace punctora {

// Holds what every start needs and the two live runs. The QPointers go null when a run object is
// destroyed, and both finished handlers also clear them before emitting, so isRunning() is false
// by the time finished() reaches a listener, and a listener may start the next sync.
struct SyncService::Private
{
    PasswordVault* vault = nullptr;
    LargeDeletionCheck largeDeletionCheck;
    LargeDeletionCheck largeTaskDeletionCheck;
    // Milliseconds per request, until setRequestTimeout() changes it.
    int timeout = 30000;
    QPointer<SyncRun> run;
    QPointer<TaskSyncRun> taskRun;

    // The task lists' half, after the calendar's: one sync, one summary and one state.
    void syncTasks(SyncService* service, const SyncAccount& account, const QString& password,
                   const SyncSummary& events);
};

// Runs only after a calendar run that succeeded. Its handler merges the task counts into the
// calendar's summary, writes the combined state once, then emits finished(): calendar pulled 3 and
// tasks pulled 2 gives a summary and state with pulled 5.
void SyncService::Private::syncTasks(SyncService* service, const SyncAccount& account,
                                     const QString& password, const SyncSummary& events)
{
    taskRun = new TaskSyncRun(account, password, timeout, largeTaskDeletionCheck, service);
    QObject::connect(taskRun, &TaskSyncRun::progress, service, &SyncService::progress);
    QObject::connect(taskRun, &TaskSyncRun::finished, service,
                     [this, service, events](const SyncSummary& tasks) {
                         // deleteLater, not delete: this handler runs inside the run's own
                         // finished signal.
                         taskRun->deleteLater();
                         taskRun = nullptr;
                         SyncSummary summary = events;
                         summary.pulled += tasks.pulled;
                         summary.pushed += tasks.pushed;
                         summary.conflicts += tasks.conflicts;
                         summary.conflictNotes << tasks.conflictNotes;
                         summary.requests += tasks.requests;
                         // The failure comes from the task half alone; the calendar's was empty,
                         // or this handler would not exist.
                         summary.failure = tasks.failure;
                         // Read first, so that fields this handler does not set keep their stored
                         // values.
                         SyncState state = ReadSyncState();
                         state.outcome =
                             summary.ok() ? SyncOutcome::Succeeded : SyncOutcome::Failed;
                         state.pulled = summary.pulled;
                         state.pushed = summary.pushed;
                         state.conflicts = summary.conflicts;
                         state.failure = summary.failure;
                         // A failed state write becomes the summary's failure only when the sync
                         // had none, so the sync's own error is what the user sees.
                         try {
                             WriteSyncState(state);
                         } catch (const StoreError& error) {
                             if (summary.failure.isEmpty())
                                 summary.failure = error.message();
                         }
                         emit service->finished(summary);
                     });
    taskRun->start();
}

SyncService::SyncService(PasswordVault* vault, QObject* parent) : QObject(parent), d(new Private)
{
    d->vault = vault;
    // The question box defaults to No (the second button), so pressing Enter keeps the events.
    d->largeDeletionCheck = [](int removals, int localEvents) {
        const QString text =
            QCoreApplication::translate("SyncService",
                                        "The server no longer has %1 of your %2 events. Remove "
                                        "them here too?")
                .arg(removals)
                .arg(localEvents);
        return AskUser(text, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) == IDYES;
    };
    d->largeTaskDeletionCheck = [](int removals, int tasks) {
        const QString text =
            QCoreApplication::translate("SyncService",
                                        "This sync would remove %1 of your %2 synced tasks, here "
                                        "or on the server. Remove them?")
                .arg(removals)
                .arg(tasks);
        return AskUser(text, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) == IDYES;
    };
}

SyncService::~SyncService()
{
    delete d;
}

// One check decides both halves: it is copied into the calendar's slot first, and only then moved
// into the task slot.
void SyncService::setLargeDeletionCheck(LargeDeletionCheck check)
{
    d->largeDeletionCheck = check;
    d->largeTaskDeletionCheck = std::move(check);
}

void SyncService::setRequestTimeout(int milliseconds)
{
    d->timeout = milliseconds;
}

bool SyncService::isRunning() const
{
    // There is no gap between the halves: the calendar handler clears run and sets taskRun in the
    // same call.
    return !d->run.isNull() || !d->taskRun.isNull();
}

bool SyncService::start()
{
    if (isRunning())
        return false;
    const std::optional<SyncAccount> account = LoadSyncAccount();
    if (!account)
        return false;
    // Ends a start that failed before any run existed, in the same way a run would. It writes a
    // failed state, ignoring a store error, and emits finished() later from the event loop.
    const auto fail = [this](const QString& reason) {
        SyncSummary summary;
        summary.failure = reason;
        SyncState state;
        state.outcome = SyncOutcome::Failed;
        state.failure = reason;
        try {
            WriteSyncState(state);
        } catch (const StoreError&) {
        }
        // Answered from the event loop, as a run would be.
        QMetaObject::invokeMethod(
            this, [this, summary] { emit finished(summary); }, Qt::QueuedConnection);
        // True because finished() will still come, as start() promises for every true.
        return true;
    };
    if (!d->vault)
        return fail(QCoreApplication::translate("SyncService", "No password store is available."));
    // This read may spin the event loop while a keyring answers. d->run is still null during that
    // time; SyncServiceRunner's m_starting flag keeps timers from starting a second sync
    // meanwhile.
    const PasswordLookup password = d->vault->readPassword(*account);
    if (!password.failure.isEmpty())
        return fail(password.failure);
    if (!password.password)
        return fail(QCoreApplication::translate(
            "SyncService", "No password is stored for the sync account; enter it in Sync "
                           "Settings."));
    d->run = new SyncRun(*account, *password.password, d->timeout, d->largeDeletionCheck, this);
    connect(d->run, &SyncRun::progress, this, &SyncService::progress);
    connect(d->run, &SyncRun::finished, this,
            [this, account = *account, password = *password.password](const SyncSummary& summary) {
                d->run->deleteLater();
                d->run = nullptr;
                // A failed calendar run skips the task half and is reported as is.
                if (summary.ok())
                    d->syncTasks(this, account, password, summary);
                else
                    emit finished(summary);
            });
    d->run->start();
    return true;
}

} // namespace punctora
