// The occurrences of a repeat rule, found a day at a time within a bound of work.
#include "ical_support.h"

#include <algorithm>

namespace punctora::ical {

namespace {

// Indexed by the rule's frequency value, so it relies on libical numbering SECONDLY, MINUTELY and
// HOURLY as 0, 1 and 2.
constexpr qint64 kSecondsOfUnit[] = {1, 60, 3600}; // SECONDLY, MINUTELY, HOURLY
// More times a day than minutes in it are not followed (BYHOUR, BYMINUTE and BYSECOND).
constexpr qsizetype kMaxTimesOfDay = 24 * 60;

// libical counts weekdays from Sunday (1), Qt from Monday (1).
int QtWeekday(int icalWeekday)
{
    // Worked example: Sunday 1 gives (1+5)%7+1 = 7, Monday 2 gives 1, and Saturday 7 gives 6.
    return (icalWeekday + 5) % 7 + 1;
}

// Rounds toward minus infinity for a positive b, unlike C++ division. For example, -1 / 7 gives -1
// rather than 0, so days before the week start fall in period -1.
qint64 FloorDivide(qint64 a, qint64 b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

template <size_t N> bool Has(const short (&values)[N])
{
    // A list holds values when its first slot is not the end marker.
    return values[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

template <size_t N> bool AnyOrdinal(const short (&days)[N])
{
    // True when any BYDAY entry carries a position, as in 2MO or -1FR.
    for (qsizetype i = 0; i < ByCount(days); ++i) {
        if (icalrecurrencetype_day_position(days[i]) != 0)
            return true;
    }
    return false;
}

// The values of a BY list, or the one given when the list is empty.
template <size_t N> QList<int> ValuesOr(const short (&values)[N], int fallback)
{
    QList<int> list;
    for (qsizetype i = 0; i < ByCount(values); ++i)
        list.append(values[i]);
    if (list.isEmpty())
        list.append(fallback);
    return list;
}

} // namespace

RuleWalker::RuleWalker(const icalrecurrencetype& rule, const QDateTime& start,
                       [[maybe_unused]] bool allDay, const std::optional<QDateTime>& until)
    : m_rule(rule), m_start(start), m_until(until)
{
    const QString cannot = QStringLiteral("cannot follow");
    // Positioned weekdays are refused for daily and weekly rules, while monthly and yearly rules
    // follow them in dayMatches.
    const bool ordinals = AnyOrdinal(rule.by_day);
    switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE:
    case ICAL_MINUTELY_RECURRENCE:
    case ICAL_HOURLY_RECURRENCE:
        // Every so many seconds, minutes or hours, and nothing else: counted, not walked.
        if (Has(rule.by_second) || Has(rule.by_minute) || Has(rule.by_hour) || Has(rule.by_day) ||
            Has(rule.by_month_day) || Has(rule.by_year_day) || Has(rule.by_week_no) ||
            Has(rule.by_month) || Has(rule.by_set_pos))
            m_unfollowable = cannot;
        break;
    case ICAL_DAILY_RECURRENCE:
    case ICAL_WEEKLY_RECURRENCE:
        if (Has(rule.by_year_day) || Has(rule.by_week_no) || ordinals ||
            (rule.freq == ICAL_WEEKLY_RECURRENCE && Has(rule.by_month_day)))
            m_unfollowable = cannot;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        if (Has(rule.by_year_day) || Has(rule.by_week_no))
            m_unfollowable = cannot;
        break;
    case ICAL_YEARLY_RECURRENCE:
        if (Has(rule.by_week_no))
            m_unfollowable = cannot;
        break;
    default:
        m_unfollowable = cannot;
        break;
    }
    // Zero or negative intervals are refused here, so the modulo steps and period advances below
    // always divide by and add at least 1.
    if (rule.rscale || rule.interval < 1)
        m_unfollowable = cannot;
    if (!m_unfollowable.isEmpty() || subDaily())
        return;

    // All-day events take a single time, midnight, so each matched day yields one occurrence.
    if (allDay) {
        m_times = {0};
    } else {
        const QTime time = start.time();
        // Takes every combination of BYHOUR, BYMINUTE and BYSECOND, using the start's own hour,
        // minute or second for a list that is empty. For example, BYHOUR=9,17 with a start of
        // 08:30:00 gives 34200 and 63000.
        for (const int hour : ValuesOr(rule.by_hour, time.hour())) {
            for (const int minute : ValuesOr(rule.by_minute, time.minute())) {
                // Second 60, a leap second, is held at 59 so that a time never spills into the
                // next minute.
                for (const int second : ValuesOr(rule.by_second, time.second()))
                    m_times.append(hour * 3600 + minute * 60 + std::min(second, 59));
                // The size is checked after each minute's seconds are added, so too many
                // combinations refuse the whole rule rather than truncate it.
                if (m_times.size() > kMaxTimesOfDay) {
                    m_unfollowable = cannot;
                    return;
                }
            }
        }
        // Sorting and removing duplicates keeps m_times ascending, which fillPeriod relies on to
        // list each day's times in order.
        std::sort(m_times.begin(), m_times.end());
        m_times.erase(std::unique(m_times.begin(), m_times.end()), m_times.end());
    }
    const int weekStart = rule.week_start == ICAL_NO_WEEKDAY ? 1 : QtWeekday(rule.week_start);
    const QDate startDate = start.date();
    // Steps back to the week start on or before the start date. For example, with a Wednesday
    // start (3) and WKST=MO the step is (3-1+7)%7 = 2 days; with WKST=SU (7) it is 3 days.
    m_weekStart = startDate.addDays(-((startDate.dayOfWeek() - weekStart + 7) % 7));
}

bool RuleWalker::subDaily() const
{
    return m_rule.freq == ICAL_SECONDLY_RECURRENCE || m_rule.freq == ICAL_MINUTELY_RECURRENCE ||
           m_rule.freq == ICAL_HOURLY_RECURRENCE;
}

// Numbers periods from the start's own period, which is 0. For a monthly rule starting 2024-11,
// the date 2025-02 lies in period 12+2-11 = 3.
qint64 RuleWalker::periodOf(const QDate& date) const
{
    const QDate start = m_start.date();
    switch (m_rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        return start.daysTo(date);
    case ICAL_WEEKLY_RECURRENCE:
        return FloorDivide(m_weekStart.daysTo(date), 7);
    case ICAL_MONTHLY_RECURRENCE:
        return qint64(date.year() - start.year()) * 12 + date.month() - start.month();
    default:
        return date.year() - start.year();
    }
}

QDate RuleWalker::periodStart(qint64 period) const
{
    const QDate start = m_start.date();
    switch (m_rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        return start.addDays(period);
    case ICAL_WEEKLY_RECURRENCE:
        return m_weekStart.addDays(7 * period);
    case ICAL_MONTHLY_RECURRENCE:
        // Monthly periods begin on the first of the month, so days before the start's day still
        // belong to period 0 and are filtered later.
        return QDate(start.year(), start.month(), 1).addMonths(int(period));
    default:
        return QDate(int(start.year() + period), 1, 1);
    }
}

int RuleWalker::periodDays(qint64 period) const
{
    switch (m_rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        return 1;
    case ICAL_WEEKLY_RECURRENCE:
        return 7;
    case ICAL_MONTHLY_RECURRENCE:
        return periodStart(period).daysInMonth();
    default:
        return periodStart(period).daysInYear();
    }
}

// Whether a day of an active period is one of the rule's: every BY list it has must hold the
// day (a weekday with a number counts in its month, or in its year when the rule repeats
// yearly without months); without any list of days, the start's day is taken.
bool RuleWalker::dayMatches(const QDate& date) const
{
    const icalrecurrencetype& rule = m_rule;
    const auto anyOf = [](const auto& values, const auto& test) {
        for (qsizetype i = 0; i < ByCount(values); ++i) {
            if (test(int(values[i])))
                return true;
        }
        return false;
    };
    const int month = date.month();
    const int day = date.day();
    const int dayOfYear = date.dayOfYear();
    if (Has(rule.by_month) && !anyOf(rule.by_month, [&](int v) { return v == month; }))
        return false;
    if (Has(rule.by_year_day) && !anyOf(rule.by_year_day, [&](int v) {
            // A negative value counts from the year's end: -1 gives daysInYear, the last day.
            return v > 0 ? v == dayOfYear : date.daysInYear() + 1 + v == dayOfYear;
        }))
        return false;
    if (Has(rule.by_month_day) && !anyOf(rule.by_month_day, [&](int v) {
            return v > 0 ? v == day : date.daysInMonth() + 1 + v == day;
        }))
        return false;
    if (Has(rule.by_day)) {
        // A position counts within the month for monthly rules or when BYMONTH limits the months;
        // otherwise it counts within the year.
        const bool inMonth = rule.freq == ICAL_MONTHLY_RECURRENCE || Has(rule.by_month);
        const int index = inMonth ? day : dayOfYear;
        const int frame = inMonth ? date.daysInMonth() : date.daysInYear();
        return anyOf(rule.by_day, [&](int v) {
            if (QtWeekday(icalrecurrencetype_day_day_of_week(short(v))) != date.dayOfWeek())
                return false;
            const int position = icalrecurrencetype_day_position(short(v));
            if (position == 0)
                return true;
            // Positive positions count whole weeks from the front: day 15 gives 14/7+1 = 3, the
            // third such weekday. Negative positions count from the back: day 31 of a 31-day month
            // gives 0/7+1 = 1, the last.
            return position > 0 ? (index - 1) / 7 + 1 == position
                                : (frame - index) / 7 + 1 == -position;
        });
    }
    // Once the day lists above have passed the day, the start's weekday or month day is no longer
    // required.
    if (Has(rule.by_month_day) || Has(rule.by_year_day))
        return true;
    const QDate start = m_start.date();
    switch (rule.freq) {
    case ICAL_WEEKLY_RECURRENCE:
        return date.dayOfWeek() == start.dayOfWeek();
    case ICAL_MONTHLY_RECURRENCE:
        return day == start.day();
    case ICAL_YEARLY_RECURRENCE:
        // With BYMONTH, the start's day of the month applies in each listed month; without it,
        // only on the start's own month and day.
        return day == start.day() && (Has(rule.by_month) || month == start.month());
    default:
        return true;
    }
}

// Lists the occurrences of the next active period; false when the walk ends.
bool RuleWalker::fillPeriod(RuleBudget& budget)
{
    const QDate first = periodStart(m_period);
    // Stopping at year 9999 keeps the dates that periodStart builds within the range the walk
    // allows.
    if (!first.isValid() || first > m_horizon || first.year() > 9999 ||
        (m_until && first > m_until->date())) {
        m_ended = true;
        return false;
    }
    const int days = periodDays(m_period);
    // Days are paid for before they are looked at, and occurrences after, so a rule that seldom
    // matches still drains the budget.
    if (!budget.spend(days)) {
        m_exhausted = m_ended = true;
        return false;
    }
    QList<QDate> matched;
    for (int i = 0; i < days; ++i) {
        const QDate date = first.addDays(i);
        if (dayMatches(date))
            matched.append(date);
    }
    const qsizetype size = matched.size() * m_times.size();
    if (!budget.spend(size)) {
        m_exhausted = m_ended = true;
        return false;
    }
    const auto at = [&](qsizetype i) {
        // Entry i is day i / times and time i % times. For example, with three times a day, i = 4
        // is the second day's second time.
        return QDateTime(matched.at(i / m_times.size()), QTime(0, 0), Qt::UTC)
            .addSecs(m_times.at(i % m_times.size()));
    };
    m_pending.clear();
    m_pendingAt = 0;
    if (Has(m_rule.by_set_pos)) {
        QList<qsizetype> chosen;
        for (qsizetype i = 0; i < ByCount(m_rule.by_set_pos); ++i) {
            const int position = m_rule.by_set_pos[i];
            // BYSETPOS counts from 1 at the front and from -1 at the back: with 6 entries, -1
            // picks index 5. Zero and out-of-range positions are dropped.
            const qsizetype index = position > 0 ? position - 1 : size + position;
            if (position != 0 && index >= 0 && index < size)
                chosen.append(index);
        }
        // Sorting and removing duplicates keeps the chosen entries in time order, even when the
        // positions were listed out of order or named the same entry twice.
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        for (const qsizetype index : std::as_const(chosen))
            m_pending.append(at(index));
    } else {
        for (qsizetype i = 0; i < size; ++i)
            m_pending.append(at(i));
    }
    // Only every interval-th period is active, and first aligns m_period to such a period.
    m_period += m_rule.interval;
    return true;
}

std::optional<QDateTime> RuleWalker::first(const QDateTime& from, RuleBudget& budget)
{
    m_from = from;
    m_horizon = from.date().addYears(kHorizonYears);
    m_ended = m_exhausted = false;
    m_pending.clear();
    m_pendingAt = 0;
    m_emitted = 0;
    if (!m_unfollowable.isEmpty()) {
        m_ended = true;
        return std::nullopt;
    }
    if (subDaily()) {
        // No lists: the occurrences are the start and every step after it.
        const qint64 step = kSecondsOfUnit[m_rule.freq] * m_rule.interval;
        const qint64 ahead = m_start.secsTo(from);
        // Rounds up to the first step at or after from. For example, with a step of 3600 and from
        // 5400 seconds after the start, the index is 2, the start plus two hours.
        m_index = ahead > 0 ? (ahead + step - 1) / step : 0;
        return next(budget);
    }
    // The start is the first occurrence, whatever the rule says. Counted rules are walked
    // from their start; the others from the period that holds from.
    m_startPending = true;
    // COUNT limits occurrences from the start itself, so a counted rule must pass through every
    // earlier occurrence for m_emitted to be right.
    if (m_rule.count > 0) {
        m_period = 0;
    } else {
        m_period = std::max<qint64>(0, periodOf(std::max(from.date(), m_start.date())));
        if (m_period % m_rule.interval != 0)
            m_period += m_rule.interval - m_period % m_rule.interval;
    }
    return next(budget);
}

std::optional<QDateTime> RuleWalker::next(RuleBudget& budget)
{
    const auto past = [this](const QDateTime& at) {
        return (m_until && at > *m_until) || at.date() > m_horizon;
    };
    if (subDaily()) {
        const qint64 step = kSecondsOfUnit[m_rule.freq] * m_rule.interval;
        if (m_ended || (m_rule.count > 0 && m_index >= m_rule.count))
            return std::nullopt;
        if (!budget.spend(1)) {
            m_exhausted = m_ended = true;
            return std::nullopt;
        }
        // Far past the horizon: no arithmetic that could overflow.
        if (m_index > m_start.secsTo(QDateTime(m_horizon, QTime(0, 0), Qt::UTC)) / step + 1) {
            m_ended = true;
            return std::nullopt;
        }
        const QDateTime at = m_start.addSecs(m_index++ * step);
        if (past(at)) {
            m_ended = true;
            return std::nullopt;
        }
        return at;
    }
    while (!m_ended) {
        std::optional<QDateTime> candidate;
        if (m_startPending) {
            m_startPending = false;
            candidate = m_start;
        } else if (m_pendingAt < m_pending.size()) {
            candidate = m_pending.at(m_pendingAt++);
            // The start was already given out by m_startPending, so it is not emitted twice and
            // neither is anything before it.
            if (*candidate <= m_start)
                continue; // before the start, or the start again
        } else {
            // A failed fill sets m_ended and ends the loop. A fill with no entries leaves the
            // pending list empty, so the next pass fills the following active period.
            fillPeriod(budget);
            continue;
        }
        // Occurrences before from still count toward COUNT, so only those at or after from are
        // returned while the count stays exact.
        if (past(*candidate) || (m_rule.count > 0 && ++m_emitted > m_rule.count)) {
            m_ended = true;
            break;
        }
        if (*candidate >= m_from)
            return candidate;
    }
    return std::nullopt;
}

} // namespace punctora::ical
