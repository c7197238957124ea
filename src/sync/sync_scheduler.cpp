#include "sync_scheduler.h"

#include "store_changes.h"

#include <QScopedValueRollback>

namespace punctora {

namespace {
SyncScheduler* g_current = nullptr;
}

SyncServiceRunner::SyncServiceRunner(SyncService* service, QObject* parent)
    : SyncRunner(parent), m_service(service)
{
    connect(service, &SyncService::progress, this, &SyncRunner::progress);
    connect(service, &SyncService::finished, this, &SyncRunner::finished);
}

bool SyncServiceRunner::isRunning() const
{
    return m_starting || m_service->isRunning();
}

bool SyncServiceRunner::start()
{
    if (isRunning())
        return false;
    const QScopedValueRollback<bool> starting(m_starting, true);
    return m_service->start();
}

SyncScheduler::SyncScheduler(SyncRunner* runner, std::function<int()> queuedChanges,
                             SyncTiming timing, QObject* parent)
    : QObject(parent), m_runner(runner), m_queuedChanges(std::move(queuedChanges)), m_timing(timing)
{
    m_queuedSeen = m_queuedChanges();
    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(m_timing.changeDelayMs);
    connect(&m_changeTimer, &QTimer::timeout, this, &SyncScheduler::syncNow);
    connect(&m_intervalTimer, &QTimer::timeout, this, &SyncScheduler::syncNow);
    connect(runner, &SyncRunner::progress, this, &SyncScheduler::progress);
    connect(runner, &SyncRunner::finished, this, &SyncScheduler::onFinished);
    connect(StoreChanges::instance(), &StoreChanges::changed, this, &SyncScheduler::onStoreChanged);
}

SyncScheduler::~SyncScheduler()
{
    if (g_current == this)
        g_current = nullptr;
}

SyncScheduler* SyncScheduler::current()
{
    return g_current;
}

void SyncScheduler::setCurrent(SyncScheduler* scheduler)
{
    g_current = scheduler;
}

void SyncScheduler::start()
{
    armInterval();
    QTimer::singleShot(0, this, &SyncScheduler::syncNow);
}

bool SyncScheduler::isSyncing() const
{
    return m_runner->isRunning();
}

bool SyncScheduler::syncNow()
{
    if (!SyncAccountIsSet())
        return false;
    if (m_runner->isRunning()) {
        m_again = true;
        return true;
    }
    m_changeTimer.stop();
    if (!m_runner->start())
        return false;
    Q_EMIT started();
    return true;
}

void SyncScheduler::onStoreChanged()
{
    // Follows a new interval from Sync Settings, in this copy or another.
    armInterval();
    const int queued = m_queuedChanges();
    const bool grew = queued > m_queuedSeen;
    m_queuedSeen = queued;
    // While a sync runs, its end looks again.
    if (grew && !m_runner->isRunning())
        m_changeTimer.start();
}

void SyncScheduler::noteLocalChange()
{
    if (m_runner->isRunning())
        m_changedWhileRunning = true; // after what this sync read: the next one takes it
    else
        m_changeTimer.start();
}

void SyncScheduler::onFinished(const SyncSummary& summary)
{
    // The interval counts from the last sync, whoever started it.
    m_intervalTimer.start();
    Q_EMIT finished(summary);
    if (m_again) {
        m_again = false;
        QTimer::singleShot(0, this, &SyncScheduler::syncNow);
    } else {
        // Changes made while it ran, after what it pushed, go a moment later; what a failed
        // sync left queued waits for the next change, the interval or the user.
        const int queued = m_queuedChanges();
        if (summary.ok() && (queued > 0 || m_changedWhileRunning))
            m_changeTimer.start();
        m_queuedSeen = queued;
        m_changedWhileRunning = false;
    }
}

void SyncScheduler::armInterval()
{
    const std::optional<SyncAccount> account = LoadSyncAccount();
    const int minutes = account ? qMax(1, account->intervalMinutes) : kDefaultSyncIntervalMinutes;
    const int interval = minutes * m_timing.minuteMs;
    if (m_intervalTimer.interval() != interval || !m_intervalTimer.isActive())
        m_intervalTimer.start(interval);
}

} // namespace punctora
