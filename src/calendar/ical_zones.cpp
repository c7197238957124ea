// Time zones of a file: which ones libical may expand, and wall clock against moment.
#include "ical_support.h"

#include <QCoreApplication>
#include <QDate>

#include <algorithm>

namespace punctora::ical {

namespace {

// libical lists a zone's changes from each observance's start up to the year a time needs;
// real zones change twice a year at most. The whole file may expand this many changes (a
// zone of 1601 with two yearly rules, as one program writes it, expands 17,000 up to 9999).
constexpr qint64 kMaxZoneChanges = 100000;

bool RealDate(const icaltimetype& t)
{
    return !icaltime_is_null_time(t) && QDate(t.year, t.month, t.day).isValid() &&
           (t.is_date || QTime(t.hour, t.minute, t.second).isValid());
}

// How many changes one observance's rule makes, or -1 for a rule no zone has: anything but
// one change on one day of one month a year, or a day the month does not have.
qint64 RuleChanges(const icalrecurrencetype& rule, const icaltimetype& start)
{
    if (rule.freq != ICAL_YEARLY_RECURRENCE || rule.interval != 1 || rule.rscale ||
        ByCount(rule.by_second) || ByCount(rule.by_minute) || ByCount(rule.by_hour) ||
        ByCount(rule.by_year_day) || ByCount(rule.by_week_no) || ByCount(rule.by_set_pos) ||
        ByCount(rule.by_month) > 1 || ByCount(rule.by_day) > 1 || ByCount(rule.by_month_day) > 7)
        return -1;
    const int month = ByCount(rule.by_month) ? rule.by_month[0] : start.month;
    if (month < 1 || month > 12)
        return -1;
    const int days = QDate(2000, month, 1).daysInMonth(); // a leap year: 29 February is real
    for (qint64 i = 0; i < ByCount(rule.by_month_day); ++i) {
        if (rule.by_month_day[i] == 0 || std::abs(rule.by_month_day[i]) > days)
            return -1;
    }
    if (ByCount(rule.by_day) && std::abs(icalrecurrencetype_day_position(rule.by_day[0])) > 5)
        return -1;
    if (ByCount(rule.by_month_day) == 0 && ByCount(rule.by_day) == 0 && start.day > days)
        return -1;
    // Several month days without a weekday change on each of them.
    const qint64 perYear =
        ByCount(rule.by_day) ? 1 : std::max<qint64>(1, ByCount(rule.by_month_day));
    const int lastYear = icaltime_is_null_time(rule.until) ? 9999 : std::min(rule.until.year, 9999);
    qint64 years = std::max(0, lastYear - start.year + 1);
    if (rule.count > 0)
        years = std::min<qint64>(years, rule.count);
    return years * perYear;
}

} // namespace

QString ZoneProblem(icalcomponent* vtimezone, qint64& changesLeft)
{
    const QString unreadable = QCoreApplication::translate("IcalImport", "cannot be read");
    const QString tooMany =
        QCoreApplication::translate("IcalImport", "changes more often than any real time zone");
    qint64 changes = 0;
    for (icalcomponent* observance =
             icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT);
         observance; observance = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(observance);
        if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT)
            continue;
        const icaltimetype start = icalcomponent_get_dtstart(observance);
        if (!RealDate(start))
            return unreadable;
        changes += 1 + icalcomponent_count_properties(observance, ICAL_RDATE_PROPERTY);
        for (icalproperty* p = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(observance, ICAL_RRULE_PROPERTY)) {
            const qint64 ruleChanges = RuleChanges(icalproperty_get_rrule(p), start);
            if (ruleChanges < 0)
                return tooMany;
            changes += ruleChanges;
        }
        if (changes > std::min(kMaxZoneChanges, changesLeft))
            return tooMany;
    }
    changesLeft -= changes;
    return {};
}

namespace {

qint64 AsIfUtc(const icaltimetype& t)
{
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), Qt::UTC)
        .toSecsSinceEpoch();
}

icaltimetype UtcTime(qint64 instant)
{
    return UtcIcalTime(QDateTime::fromSecsSinceEpoch(instant, Qt::UTC));
}

} // namespace

qint64 InstantOf(const icaltimetype& wall, icaltimezone* zone, bool* skipped)
{
    if (skipped)
        *skipped = false;
    const qint64 asIfUtc = AsIfUtc(wall);
    if (!zone || zone == icaltimezone_get_utc_timezone())
        return asIfUtc;
    icaltimetype local = wall;
    local.zone = nullptr;
    int daylight = 0;
    const int offset = icaltimezone_get_utc_offset(zone, &local, &daylight);
    icaltimetype utc = UtcTime(asIfUtc - offset);
    const int offsetThen = icaltimezone_get_utc_offset_of_utc_time(zone, &utc, &daylight);
    if (offsetThen == offset)
        return asIfUtc - offset;
    // The two offsets are those on either side of the gap: the one before is the smaller.
    if (skipped)
        *skipped = true;
    return asIfUtc - std::min(offset, offsetThen);
}

QDateTime WallClockAt(qint64 instant, icaltimezone* zone)
{
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(instant, Qt::UTC);
    if (!zone || zone == icaltimezone_get_utc_timezone())
        return utc;
    icaltimetype t = UtcTime(instant);
    int daylight = 0;
    const int offset = icaltimezone_get_utc_offset_of_utc_time(zone, &t, &daylight);
    return utc.addSecs(offset);
}

icaltimetype UtcIcalTime(const QDateTime& moment)
{
    const QDateTime utc = moment.toUTC();
    icaltimetype t = icaltime_null_time();
    t.year = utc.date().year();
    t.month = utc.date().month();
    t.day = utc.date().day();
    t.hour = utc.time().hour();
    t.minute = utc.time().minute();
    t.second = utc.time().second();
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

} // namespace punctora::ical
