#pragma once

#include <QObject>

#include <memory>

class QDBusPendingCallWatcher;

namespace punctora {

// Learns from systemd-logind on the system bus when the machine goes to sleep and wakes up,
// and holds a "sleep" delay lock while asked to: long enough for the program to note what
// was ringing before the machine sleeps, never long enough to keep it awake ("delay", never
// "block"). Every call is asynchronous; without a system bus or logind nothing happens and
// nothing waits.
class SleepMonitor : public QObject
{
    Q_OBJECT
public:
    explicit SleepMonitor(QObject* parent = nullptr); // system bus; inactive without logind
    ~SleepMonitor() override;

    bool isActive() const { return m_active; } // logind answered
    void setDelayLockWanted(bool wanted);      // hold a "sleep" delay lock while wanted
    bool holdsDelayLock() const;

Q_SIGNALS:
    void aboutToSleep(); // PrepareForSleep(true); the lock is dropped right after the slots return
    void resumed();      // PrepareForSleep(false); the lock is taken again if still wanted

private Q_SLOTS:
    // QtDBus delivers signals to slots named by signature, hence a slot of its own.
    void onPrepareForSleep(bool start);

private:
    class LockFd;

    void watchLogind();
    void requestLock();
    void onInhibitReply(QDBusPendingCallWatcher* watcher);

    bool m_active = false;
    bool m_wanted = false;
    bool m_sleeping = false; // between PrepareForSleep(true) and (false): take no lock
    bool m_requestPending = false;
    std::unique_ptr<LockFd> m_lock;
};

} // namespace punctora
