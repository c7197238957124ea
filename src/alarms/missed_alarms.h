#pragma once

#include "alarm_scheduler.h"
#include "alarm_store.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

namespace punctora {

// An alarm whose minute passed without it ringing: the program was not running, the machine
// slept, or the clock jumped over it.
struct MissedAlarm
{
    QString dateKey; // as stored: a date key, or "Daily"
    QString timeKey; // as stored
    QDate date;      // the date it was due on (for a daily one, the date its minute passed)
    QTime time;
    QString description;
    QString sound;
    // Set when it rang and the program ended before the user had seen to it: it rang, or
    // snoozed (snoozedUntil valid), when the program was left.
    std::optional<RingingState> interrupted;

    bool isDaily() const;
    // What its Alarm window shows when it is rung now.
    DueAlarm due() const;
    // One row per stored alarm: a daily one missed on two dates is one row.
    bool sameAlarm(const MissedAlarm& other) const
    {
        return dateKey == other.dateKey && timeKey == other.timeKey;
    }
    friend bool operator==(const MissedAlarm&, const MissedAlarm&) = default;
};

// Both ranges are of wall-clock minutes, from (inclusive) to (exclusive), read as the local
// date and time the clock showed; the time spec of the arguments is ignored.
//
// One-time alarms due in the range, earliest first. A date or time key that reads in no
// format is skipped (it stays listed in the Alarm Manager), as is a value without "|", which
// never shows anything.
QList<MissedAlarm> GatherOneTimeAlarms(const QDateTime& from, const QDateTime& to);
// Daily alarms whose minute passed in the range, each once, in the order they passed.
QList<MissedAlarm> GatherDailyAlarms(const QDateTime& from, const QDateTime& to);
// The alarms that rang or snoozed when the program last ended (see RingingState), in the
// order they rang.
QList<MissedAlarm> GatherInterruptedAlarms();
// A one-time alarm leaves the store; a daily one stays for tomorrow.
void DismissMissedAlarm(const MissedAlarm& alarm);
// Whether the store still holds the alarm (it may have rung or been deleted meanwhile).
bool MissedAlarmStored(const MissedAlarm& alarm);
// How many days back missed one-time alarms are gathered; 0 turns the gathering off.
int MissedAlarmDays();

// What the clock did between two ticks.
enum class ClockStep
{
    Start,      // the first tick
    Normal,     // time went on (a change of daylight saving time is normal too)
    Slept,      // the machine was suspended: the boot-time clock jumped with the wall clock
    SetForward, // the wall clock was set forward against the boot-time clock
    SetBack,    // ... or back
    ZoneChanged // the offset changed without a transition of the zone in between
};

struct ClockReading
{
    QDateTime now;     // local time, with its offset from UTC
    qint64 bootMs = 0; // CLOCK_BOOTTIME
    QByteArray zoneId; // the system time zone's id
};

// Classifies the step from tick to tick.
class ClockWatch
{
public:
    struct Step
    {
        ClockStep kind = ClockStep::Start;
        QDateTime previous; // the previous tick's local time; invalid at the start
    };
    Step advance(const ClockReading& reading);

private:
    bool m_started = false;
    ClockReading m_last;
};

// The alarm decisions of one tick that knows what the clock did: it rings what the scheduler
// rings, except the wall-clock minutes a sleep or a jump of the clock passed over, and gathers
// those (and, at the start, the one-time alarms of the days before) as missed. At the start
// it also gathers the alarms an exit cut off while they rang or snoozed, whatever missedDays.
struct MissedTick
{
    AlarmScheduler::TickResult due;
    QList<MissedAlarm> missed;
};
MissedTick TickWithMissed(AlarmScheduler& scheduler, const ClockWatch::Step& step,
                          const QDateTime& now, int missedDays);

} // namespace punctora
