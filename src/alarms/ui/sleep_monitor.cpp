#include "sleep_monitor.h"

#include "guarded.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

namespace punctora {

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
} // namespace

// The lock is held while this descriptor is open. QDBusUnixFileDescriptor shares its
// descriptor among copies (the pending reply keeps one), so the monitor keeps a duplicate
// of its own that it alone closes.
class SleepMonitor::LockFd
{
public:
    explicit LockFd(int fd) : m_fd(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {}
    ~LockFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LockFd(const LockFd&) = delete;
    LockFd& operator=(const LockFd&) = delete;
    bool isValid() const { return m_fd >= 0; }

private:
    int m_fd;
};

SleepMonitor::SleepMonitor(QObject* parent) : QObject(parent)
{
    // Connecting to the system bus and naming the signal's sender are round trips to the bus:
    // done once the event loop runs, so a first window never waits for them. A sleep before
    // then is seen all the same, by the tick's boot-time clock.
    QTimer::singleShot(0, this, &SleepMonitor::watchLogind);
}

void SleepMonitor::watchLogind()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // Naming the service makes the bus deliver PrepareForSleep only from logind itself.
    bus.connect(kService, kPath, kManager, QStringLiteral("PrepareForSleep"), this,
                SLOT(onPrepareForSleep(bool)));
    const QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                            QStringLiteral("/org/freedesktop/DBus"),
                                                            QStringLiteral("org.freedesktop.DBus"),
                                                            QStringLiteral("GetNameOwner"))
                             << kService;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (!finished->isError())
                    m_active = true;
            });
}

SleepMonitor::~SleepMonitor() = default;

bool SleepMonitor::holdsDelayLock() const
{
    return m_lock != nullptr;
}

void SleepMonitor::setDelayLockWanted(bool wanted)
{
    m_wanted = wanted;
    if (!wanted)
        m_lock.reset();
    else
        requestLock();
}

void SleepMonitor::requestLock()
{
    if (!m_wanted || m_sleeping || m_lock || m_requestPending)
        return;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Punctora")
         << QStringLiteral("Show a ringing alarm as missed after sleep") << QStringLiteral("delay");
    m_requestPending = true;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &SleepMonitor::onInhibitReply);
}

void SleepMonitor::onInhibitReply(QDBusPendingCallWatcher* watcher)
{
    watcher->deleteLater();
    m_requestPending = false;
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
    if (reply.isError())
        return; // no logind, or it refused: sleep goes on as it would anyway
    m_active = true;
    // The wish may have changed while logind answered; an unwanted lock closes right here.
    if (!m_wanted || m_sleeping || m_lock)
        return;
    auto lock = std::make_unique<LockFd>(reply.value().fileDescriptor());
    if (lock->isValid())
        m_lock = std::move(lock);
}

void SleepMonitor::onPrepareForSleep(bool start)
{
    m_active = true;
    if (start) {
        m_sleeping = true;
        // A slot that throws must still let the machine sleep.
        RunGuarded([this] { Q_EMIT aboutToSleep(); });
        m_lock.reset();
    } else {
        m_sleeping = false;
        RunGuarded([this] { Q_EMIT resumed(); });
        requestLock();
    }
}

} // namespace punctora
