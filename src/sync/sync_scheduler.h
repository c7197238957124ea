#pragma once

// When the running program syncs: once at the start, every N minutes (the account's
// interval), a few seconds after a local change, and when the user asks. It only starts
// syncs; the sync itself runs asynchronously and never blocks a window or the alarm tick.
#include "sync_service.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace punctora {

// What the scheduler starts; the program's is the sync service, tests hand in a stand-in.
class SyncRunner : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isRunning() const = 0;
    // False when none started (no account, or one runs already).
    virtual bool start() = 0;

Q_SIGNALS:
    void progress(int done, int total, const QString& step);
    void finished(const punctora::SyncSummary& summary);
};

// The sync service as a runner.
class SyncServiceRunner : public SyncRunner
{
    Q_OBJECT
public:
    explicit SyncServiceRunner(SyncService* service, QObject* parent = nullptr);
    bool isRunning() const override;
    bool start() override;

private:
    SyncService* m_service;
    // The service reads the password before its run exists; a keyring keeps the event loop
    // going meanwhile, and a timer then must not start a second sync.
    bool m_starting = false;
};

struct SyncTiming
{
    // How long after the last local change a sync starts: a burst of edits goes in one sync.
    int changeDelayMs = 5000;
    // The length of one minute of the interval; tests shorten it.
    int minuteMs = 60000;
};

class SyncScheduler : public QObject
{
    Q_OBJECT
public:
    // queuedChanges counts the local changes waiting to be pushed. A store change starts the
    // delay only when that count grew: the sync's own writes (events pulled, its state) queue
    // nothing, so they never start another sync, also while the server is down.
    SyncScheduler(SyncRunner* runner, std::function<int()> queuedChanges, SyncTiming timing = {},
                  QObject* parent = nullptr);
    ~SyncScheduler() override;

    // Arms the interval and syncs once from the event loop: call after the first window is
    // shown, so the start never waits for the network.
    void start();
    // Starts a sync now, or right after the one running; false when no account is set.
    bool syncNow();
    // A change the settings store does not see (a task list written): syncs after the delay.
    void noteLocalChange();
    bool isSyncing() const;
    // Whether a local change waits for its delay to start a sync.
    bool changeSyncPending() const { return m_changeTimer.isActive(); }

    // The program's scheduler, for the windows' "Sync Now" and status; nullptr when none.
    static SyncScheduler* current();
    static void setCurrent(SyncScheduler* scheduler);

Q_SIGNALS:
    void started();
    void progress(int done, int total, const QString& step);
    void finished(const punctora::SyncSummary& summary);

private:
    void onStoreChanged();
    void onFinished(const SyncSummary& summary);
    void armInterval();

    SyncRunner* m_runner;
    std::function<int()> m_queuedChanges;
    int m_queuedSeen = 0;
    SyncTiming m_timing;
    QTimer m_intervalTimer;
    QTimer m_changeTimer;
    bool m_again = false;               // asked for while one ran
    bool m_changedWhileRunning = false; // noteLocalChange() while one ran
};

} // namespace punctora
