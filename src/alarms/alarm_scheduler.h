#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <utility>

namespace punctora {

// An alarm that rings at this tick: what its Alarm window shows and plays.
struct DueAlarm
{
    QString description;
    QString sound;   // bare file name in the data directory, may be ""
    QString dateKey; // where it is stored: its date key, or "Daily"
    QString timeKey;
    bool daily = false;

    friend bool operator==(const DueAlarm&, const DueAlarm&) = default;
};

// An event whose advance reminder falls due today.
struct DueReminder
{
    QString kind; // "Day Before", "Week Before", "2 Weeks Before", "Month Before"
    QDate targetDate;
    QString timeKey;
    QString description;

    friend bool operator==(const DueReminder&, const DueReminder&) = default;
};

// The scheduler's decisions, apart from any window: given the moment of a tick, which alarms
// ring (each noted as ringing in the store, where it stays until its window settles it) and
// whether the reminders are to be scanned. The main window's timer calls tick() and opens
// what it returns.
class AlarmScheduler
{
public:
    struct TickResult
    {
        QList<DueAlarm> alarms; // one-time first, then daily; each opens an Alarm window
        bool scanReminders = false;
    };

    // now: the local date and time of the tick (from the Clock seam in the program).
    // earliest: when valid, one-time alarms of wall-clock minutes before it do not ring (they
    // were jumped over and are left in the store to be shown as missed).
    TickResult tick(const QDateTime& now, const QDateTime& earliest = {});

    // The daily alarm times that have rung on the current date.
    const QList<std::pair<QDate, QString>>& firedDaily() const { return m_firedDaily; }

private:
    QList<DueAlarm> dueOneTime(const QDateTime& now, const QDateTime& earliest);
    QList<DueAlarm> dueDaily(const QDateTime& now);

    QList<std::pair<QDate, QString>> m_firedDaily; // (date, time key)
    QDate m_lastScanDate;
};

// The wall-clock minutes a tick at now looks at for one-time alarms: now's own minute, the
// minute before (also across midnight), and, right after the clocks went forward, the
// minutes the jump skipped. In that order, each as (date, time).
QList<std::pair<QDate, QTime>> AlarmMoments(const QDateTime& now);

// The dates whose events a reminder kind announces today. "Month Before" is the same day a
// month on, clamped to that month's end; on a month's last day it also covers the later days
// of the next month that no day of this month reaches (30 September: 30 and 31 October).
QList<QDate> ReminderTargets(const QString& kind, const QDate& today);

// Every reminder due today, in the order kinds × (date key, month-day key, year-day key) ×
// the store's order of each key's values.
QList<DueReminder> ScanReminders(const QDate& today);

// The wall-clock minute of moment (its local date and time, seconds dropped) as a UTC date and
// time, so minutes compare as the clock showed them whatever the offset did.
QDateTime WallClockMinute(const QDateTime& moment);

// Whether a one-time alarm of moment can still ring at now: its wall-clock minute is now's or
// a later one.
bool CanStillRing(const QDateTime& moment, const QDateTime& now);
// The next moment the clock shows time from now on: today's, unless its minute has passed,
// else tomorrow's.
QDateTime NextRingMoment(const QTime& time, const QDateTime& now);

// Milliseconds from now to the start of the next minute (at least 1).
int MillisecondsToNextMinute(const QDateTime& now);

} // namespace punctora
