#include "missed_alarms.h"

#include "alarm_store.h"
#include "date_format.h"
#include "preferences.h"

#include <QTimeZone>

#include <algorithm>

namespace punctora {

namespace {

// A tick comes every ten seconds; two minutes of both clocks without one is a sleep.
constexpr qint64 kSleepMs = 2 * 60 * 1000;
// The wall clock moving a minute against the boot-time clock was set; less is a correction.
constexpr qint64 kSetMs = 60 * 1000;

QDateTime wallMinute(const QDate& date, const QTime& time)
{
    return QDateTime(date, QTime(time.hour(), time.minute()), Qt::UTC);
}

MissedAlarm missedFrom(const AlarmRow& row, const QDate& date, const QTime& time)
{
    return MissedAlarm{row.dateText, row.storedName, date, time, row.description, row.sound, {}};
}

bool showsSomething(const AlarmRow& row)
{
    return row.storedValue.contains(kAlarmSeparator);
}

} // namespace

bool MissedAlarm::isDaily() const
{
    return dateKey == kDailyKey;
}

DueAlarm MissedAlarm::due() const
{
    return DueAlarm{description, sound, dateKey, timeKey, isDaily()};
}

QList<MissedAlarm> GatherOneTimeAlarms(const QDateTime& from, const QDateTime& to)
{
    const QDateTime first = WallClockMinute(from);
    const QDateTime end = WallClockMinute(to);
    QList<std::pair<QDateTime, MissedAlarm>> found;
    for (const AlarmRow& row : ListAlarms()) {
        if (row.isDaily() || !showsSomething(row))
            continue;
        const std::optional<QDate> date = ParseDateKey(row.dateText);
        const std::optional<QTime> time = ParseTimeKey(row.storedName);
        if (!date || !time)
            continue;
        const QDateTime minute = wallMinute(*date, *time);
        if (minute >= first && minute < end)
            found.append({minute, missedFrom(row, *date, *time)});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<MissedAlarm> missed;
    for (const auto& [minute, alarm] : std::as_const(found))
        missed.append(alarm);
    return missed;
}

QList<MissedAlarm> GatherDailyAlarms(const QDateTime& from, const QDateTime& to)
{
    const QDateTime first = WallClockMinute(from);
    const QDateTime end = WallClockMinute(to);
    QList<std::pair<QDateTime, MissedAlarm>> found;
    if (first >= end)
        return {};
    for (const AlarmRow& row : ListAlarms()) {
        if (!row.isDaily() || !showsSomething(row))
            continue;
        const std::optional<QTime> time = ParseTimeKey(row.storedName);
        if (!time)
            continue;
        // The first time its minute came in the range; one row however many days it spans.
        QDateTime minute = wallMinute(first.date(), *time);
        if (minute < first)
            minute = minute.addDays(1);
        if (minute < end)
            found.append({minute, missedFrom(row, minute.date(), *time)});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<MissedAlarm> missed;
    for (const auto& [minute, alarm] : std::as_const(found))
        missed.append(alarm);
    return missed;
}

QList<MissedAlarm> GatherInterruptedAlarms()
{
    QList<MissedAlarm> found;
    for (const RingingAlarm& ringing : ListRingingAlarms()) {
        const QString value = LookUpAlarm(ringing.dateKey, ringing.timeKey);
        const qsizetype bar = value.indexOf(kAlarmSeparator);
        if (bar < 0)
            continue; // gone meanwhile, or never shown
        MissedAlarm alarm;
        alarm.dateKey = ringing.dateKey;
        alarm.timeKey = ringing.timeKey;
        // Keys that no longer parse are still shown: at the time it rang.
        const QDateTime rang = ringing.state.rangAt;
        const std::optional<QDate> date =
            ringing.dateKey == kDailyKey ? std::nullopt : ParseDate(ringing.dateKey);
        const std::optional<QTime> time = ParseTime(ringing.timeKey);
        alarm.date = date ? *date : rang.date();
        alarm.time = time ? *time : rang.time();
        alarm.description = value.left(bar);
        alarm.sound = value.mid(bar + 1);
        alarm.interrupted = ringing.state;
        found.append(alarm);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.interrupted->rangAt < b.interrupted->rangAt;
    });
    return found;
}

void DismissMissedAlarm(const MissedAlarm& alarm)
{
    SettleRungAlarm(alarm.dateKey, alarm.timeKey);
}

bool MissedAlarmStored(const MissedAlarm& alarm)
{
    return !LookUpAlarm(alarm.dateKey, alarm.timeKey).isEmpty();
}

int MissedAlarmDays()
{
    bool ok = false;
    const int days = ReadPreference(kMissedAlarmDays).toInt(&ok);
    if (!ok)
        return kMissedAlarmDays.defaultValue.toInt();
    return std::clamp(days, 0, kMaxMissedAlarmDays);
}

ClockWatch::Step ClockWatch::advance(const ClockReading& reading)
{
    Step step;
    if (m_started) {
        step.previous = QDateTime(m_last.now.date(), m_last.now.time(), Qt::UTC);
        const qint64 wallMs = m_last.now.msecsTo(reading.now);
        const qint64 bootMs = reading.bootMs - m_last.bootMs;
        const qint64 drift = wallMs - bootMs;
        const int offsetBefore = m_last.now.offsetFromUtc();
        const int offsetNow = reading.now.offsetFromUtc();
        // Daylight saving time is a transition of the zone: the current zone gave the previous
        // instant the offset it had then. Another offset for it means the zone was changed.
        const QTimeZone zone(reading.zoneId);
        const bool offsetWithoutTransition = offsetBefore != offsetNow && zone.isValid() &&
                                             zone.offsetFromUtc(m_last.now) != offsetBefore;
        if (reading.zoneId != m_last.zoneId || offsetWithoutTransition)
            step.kind = ClockStep::ZoneChanged;
        else if (bootMs > kSleepMs && wallMs > kSleepMs)
            step.kind = ClockStep::Slept;
        else if (drift > kSetMs)
            step.kind = ClockStep::SetForward;
        else if (drift < -kSetMs)
            step.kind = ClockStep::SetBack;
        else
            step.kind = ClockStep::Normal;
    }
    m_started = true;
    m_last = reading;
    return step;
}

MissedTick TickWithMissed(AlarmScheduler& scheduler, const ClockWatch::Step& step,
                          const QDateTime& now, int missedDays)
{
    // What the clock passed over, unless gathering is turned off (then the scheduler's own
    // rules alone, as if nothing were ever missed).
    QList<MissedAlarm> passed;
    QDateTime earliest;
    const QDateTime nowMinute = WallClockMinute(now);
    // Whole dates back: 1 is yesterday and today.
    const QDateTime oldest(nowMinute.date().addDays(-missedDays), QTime(0, 0), Qt::UTC);
    switch (missedDays > 0 ? step.kind : ClockStep::Normal) {
    case ClockStep::Start:
        // The tick itself rings this minute and the one before.
        passed = GatherOneTimeAlarms(oldest, nowMinute.addSecs(-60));
        break;
    case ClockStep::Slept:
    case ClockStep::SetForward:
    case ClockStep::ZoneChanged: {
        const QDateTime previousMinute = WallClockMinute(step.previous);
        if (previousMinute >= nowMinute)
            break; // the wall clock went back: nothing was passed over
        const QDateTime from = std::max(previousMinute.addSecs(60), oldest);
        passed = GatherOneTimeAlarms(from, nowMinute) + GatherDailyAlarms(from, nowMinute);
        // Only this minute rings; the ones passed over, the one before included, are missed.
        earliest = nowMinute;
        break;
    }
    case ClockStep::Normal:
    case ClockStep::SetBack:
        break;
    }
    // Rung and never seen to: shown whatever the days, as nothing else brings them back; one
    // row per alarm, saying it was cut off.
    MissedTick result;
    if (step.kind == ClockStep::Start)
        result.missed = GatherInterruptedAlarms();
    for (const MissedAlarm& alarm : std::as_const(passed)) {
        if (std::none_of(result.missed.cbegin(), result.missed.cend(),
                         [&alarm](const MissedAlarm& cut) { return cut.sameAlarm(alarm); }))
            result.missed.append(alarm);
    }
    result.due = scheduler.tick(now, earliest);
    // What the tick rang (a daylight-saving gap at the start) is not missed.
    const QList<DueAlarm>& rang = result.due.alarms;
    result.missed.removeIf([&rang](const MissedAlarm& alarm) {
        return !MissedAlarmStored(alarm) ||
               std::any_of(rang.cbegin(), rang.cend(), [&alarm](const DueAlarm& due) {
                   return due.dateKey == alarm.dateKey && due.timeKey == alarm.timeKey;
               });
    });
    return result;
}

} // namespace punctora
