#pragma once

#include <QObject>

class QSocketNotifier;

namespace punctora {

// Tells when the system's wall clock is set (by hand, by the clock synchronisation, by a
// time server stepping it), so the scheduler looks at once rather than at its next minute: its
// timer runs on the steady clock and would otherwise wake at the old moment. A Linux timerfd
// that is cancelled when the clock is set; nothing is polled. Without one, nothing happens.
class ClockSetMonitor : public QObject
{
    Q_OBJECT
public:
    explicit ClockSetMonitor(QObject* parent = nullptr);
    ~ClockSetMonitor() override;

    bool isActive() const { return m_fd >= 0; }

Q_SIGNALS:
    void clockSet();

private:
    bool arm();
    void onReadable();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace punctora
