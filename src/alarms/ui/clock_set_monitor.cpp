#include "clock_set_monitor.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

namespace punctora {

ClockSetMonitor::ClockSetMonitor(QObject* parent) : QObject(parent)
{
    m_fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        return;
    if (!arm()) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ClockSetMonitor::onReadable);
}

ClockSetMonitor::~ClockSetMonitor()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ClockSetMonitor::arm()
{
    // A moment that never comes (the year 2096): the timer only ever ends by being cancelled.
    itimerspec never{};
    never.it_value.tv_sec = 4'000'000'000;
    return timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr) == 0;
}

void ClockSetMonitor::onReadable()
{
    std::uint64_t expirations = 0;
    if (::read(m_fd, &expirations, sizeof expirations) >= 0 || errno != ECANCELED)
        return;
    // Cancelled: the clock was set. Armed again for the next time.
    arm();
    Q_EMIT clockSet();
}

} // namespace punctora
