#include "alarm_scheduler.h"

#include "alarm_store.h"
#include "calendar_store.h"
#include "date_format.h"
#include "settings_store.h"

#include <QTimeZone>

namespace punctora {

namespace {

// Bounds the walk over a forward jump of the clocks (one hour almost everywhere).
constexpr int kMaxSkippedMinutes = 180;

DueAlarm dueAlarm(const QString& value, const QString& dateKey, const QString& timeKey)
{
    const qsizetype bar = value.indexOf(kAlarmSeparator);
    return DueAlarm{value.left(bar), value.mid(bar + 1), dateKey, timeKey, dateKey == kDailyKey};
}

} // namespace

QDateTime WallClockMinute(const QDateTime& moment)
{
    const QTime t = moment.time();
    return QDateTime(moment.date(), QTime(t.hour(), t.minute()), Qt::UTC);
}

QList<std::pair<QDate, QTime>> AlarmMoments(const QDateTime& now)
{
    QList<std::pair<QDate, QTime>> moments;
    // Wall-clock minutes, compared as if in UTC so a change of offset shows as a gap.
    const QDateTime current = WallClockMinute(now);
    const QDateTime before = WallClockMinute(now.addSecs(-60));
    moments.append({current.date(), current.time()});
    if (before != current)
        moments.append({before.date(), before.time()});
    const qint64 skipped = before.secsTo(current) / 60 - 1;
    if (skipped > 0 && skipped <= kMaxSkippedMinutes) {
        for (qint64 m = 1; m <= skipped; ++m) {
            const QDateTime minute = before.addSecs(60 * m);
            moments.append({minute.date(), minute.time()});
        }
    }
    return moments;
}

AlarmScheduler::TickResult AlarmScheduler::tick(const QDateTime& now, const QDateTime& earliest)
{
    TickResult result;
    result.alarms = dueOneTime(now, earliest);
    result.alarms += dueDaily(now);
    // The first tick, and the first of each new date when the program runs across midnight.
    if (m_lastScanDate != now.date()) {
        m_lastScanDate = now.date();
        result.scanReminders = true;
    }
    return result;
}

QList<DueAlarm> AlarmScheduler::dueOneTime(const QDateTime& now, const QDateTime& earliest)
{
    QList<DueAlarm> due;
    const QDateTime floor = earliest.isValid() ? WallClockMinute(earliest) : QDateTime();
    for (const auto& [date, time] : AlarmMoments(now)) {
        if (floor.isValid() && QDateTime(date, time, Qt::UTC) < floor)
            continue;
        const QString dateKey = DateKey(date);
        const QString timeKey = TimeKey(time);
        const QString value = LookUpAlarm(dateKey, timeKey);
        // One that rang already (the minute before is looked at again) waits in its window.
        if (value.isEmpty() || ReadRingingState(dateKey, timeKey))
            continue;
        // A value without "|" shows nothing, so no window would ever settle it.
        if (!value.contains(kAlarmSeparator)) {
            DeleteAlarm(dateKey, timeKey);
            continue;
        }
        MarkAlarmRinging(dateKey, timeKey, now);
        due.append(dueAlarm(value, dateKey, timeKey));
    }
    return due;
}

QList<DueAlarm> AlarmScheduler::dueDaily(const QDateTime& now)
{
    const QDate today = now.date();
    // Each daily alarm rings once every date, also when the program runs for days. Within a
    // date a time rings once, even when the clocks go back and its minute comes twice; the
    // day before is kept too, so a clock set back over midnight rings nothing twice.
    m_firedDaily.removeIf([&today](const auto& fired) { return fired.first < today.addDays(-1); });
    const QString timeKey = TimeKey(now.time());
    const QString value = LookUpAlarm(kDailyKey, timeKey);
    if (value.isEmpty() || m_firedDaily.contains(std::pair{today, timeKey}))
        return {};
    m_firedDaily.append({today, timeKey});
    if (!value.contains(kAlarmSeparator))
        return {};
    MarkAlarmRinging(kDailyKey, timeKey, now);
    return {dueAlarm(value, kDailyKey, timeKey)};
}

QList<QDate> ReminderTargets(const QString& kind, const QDate& today)
{
    if (kind == kReminderKinds[0])
        return {today.addDays(1)};
    if (kind == kReminderKinds[1])
        return {today.addDays(7)};
    if (kind == kReminderKinds[2])
        return {today.addDays(14)};
    if (kind != kReminderKinds[3])
        return {};
    QList<QDate> targets{today.addMonths(1)}; // QDate clamps to the month's last day
    if (today.day() == today.daysInMonth()) {
        const QDate next = today.addMonths(1);
        for (int day = today.day() + 1; day <= next.daysInMonth(); ++day)
            targets.append(QDate(next.year(), next.month(), day));
    }
    return targets;
}

QList<DueReminder> ScanReminders(const QDate& today)
{
    QList<DueReminder> due;
    SettingsStore* store = SettingsStore::current();
    if (!store)
        return due;
    StoreReadTransaction reads(store);
    for (const QString& kind : kReminderKinds) {
        for (const QDate& target : ReminderTargets(kind, today)) {
            for (const QString& format : {kFormatThisDayOnly, kFormatMonthly, kFormatYearly}) {
                const QString dayKey = QStringLiteral("Events\\") + DayKey(target, format);
                const QString remindersPath =
                    JoinKeyPath(kRootPath, dayKey + QStringLiteral("\\Reminders\\") + kind);
                if (!store->keyExists(remindersPath))
                    continue;
                for (const auto& [name, flag] : store->values(remindersPath)) {
                    if (flag != QLatin1String("Yes"))
                        continue;
                    due.append({kind, target, name,
                                ReadSetting(kRootPath, dayKey + QStringLiteral("\\Events"), name)});
                }
            }
        }
    }
    return due;
}

bool CanStillRing(const QDateTime& moment, const QDateTime& now)
{
    return WallClockMinute(moment) >= WallClockMinute(now);
}

QDateTime NextRingMoment(const QTime& time, const QDateTime& now)
{
    const QDateTime today(now.date(), QTime(time.hour(), time.minute()));
    return CanStillRing(today, now) ? today : QDateTime(now.date().addDays(1), today.time());
}

int MillisecondsToNextMinute(const QDateTime& now)
{
    const QTime t = now.time();
    const int intoMinute = t.second() * 1000 + t.msec();
    return std::max(1, 60000 - intoMinute);
}

} // namespace punctora
