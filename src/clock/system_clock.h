#pragma once

#include <QDateTime>
#include <QString>

namespace punctora {

// What the system's time service says about keeping the clock in step by itself.
struct TimeServiceState
{
    bool known = false;        // false: no time service answered
    bool ntp = false;          // automatic synchronisation is switched on
    bool synchronised = false; // and the clock is in step now
};

// Sets the machine's clock. The program uses the system one; tests install a recorder, so no
// test ever touches the real clock.
class ClockSetter
{
public:
    virtual ~ClockSetter() = default;
    // "" when the clock was set, else why not (for "The system clock could not be set: ...").
    virtual QString setUtc(const QDateTime& utc) = 0;
    virtual TimeServiceState timeService() = 0;

    // The one installed, else the system's own.
    static ClockSetter* current();
    static void setCurrent(ClockSetter* setter);
};

// clock_settime where the process may; otherwise systemd-timedated's SetTime over the system
// bus, interactive, so polkit can ask the user for permission. The event loop keeps running
// while the user answers.
class SystemClockSetter : public ClockSetter
{
public:
    QString setUtc(const QDateTime& utc) override;
    TimeServiceState timeService() override;
};

} // namespace punctora
