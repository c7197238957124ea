// Reading an iCalendar file into events, on any thread: the store and the regional formats
// are left to the plan.
#include "ical_file.h"
#include "ical_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTimeZone>

#include <cstring>

namespace punctora {

namespace {

using ical::ComponentPtr;

// Holds the test hook as a function-local static, built on first use and empty until
// SetIcalReadHookForTesting sets it; ReadIcalText calls it only when it holds a function.
std::function<void(IcalReadControl&)>& ReadHook()
{
    static std::function<void(IcalReadControl&)> hook;
    return hook;
}

// Work spent on finding next dates (days looked at and occurrences passed, see RuleWalker):
// an event gets this much at most, a whole file this much. A real file spends a few units
// an event.
constexpr qint64 kRuleWorkPerEvent = 200000;
// With every event spending its full kRuleWorkPerEvent, the file's budget runs out after 20000000
// / 200000 = 100 events; later events then get only what is left, down to nothing.
constexpr qint64 kRuleWorkPerFile = 20000000;
// Zone changes libical may expand for the whole file (see ZoneProblem).
constexpr qint64 kZoneChangesPerFile = 1000000;

// --- one event ---

struct Reader
{
    // The user's zone: every start, exception and extra date is turned into this zone's wall
    // clock.
    QTimeZone local;
    // Occurrences before this day are passed over when a next date is looked for.
    QDate today;
    // The VCALENDAR whose own VTIMEZONEs zoneOf looks up first; readZones sets it for each
    // calendar before that calendar's events are read.
    icalcomponent* calendar = nullptr;
    // Filled by readZones and cleared for each calendar, so a zone refused in one calendar does
    // not refuse a zone of the same TZID in another.
    QHash<QString, QString> refusedZones; // of this calendar: TZID -> why, naming its line
    // Shared by all events of the file; NextOccurrence lowers it by the work each event actually
    // spent.
    qint64 ruleWorkLeft = kRuleWorkPerFile;

    // The zone a time property names; an empty text when it is known, else what is wrong.
    QString zoneOf(icalproperty* property, const icaltimetype& value, icaltimezone** zone) const
    {
        *zone = nullptr;
        // Lookup order: a zone refused by readZones gives its reason at once; otherwise the
        // calendar's own VTIMEZONE, then ical::BuiltinZone, then libical's built-in zones are
        // tried, and the first that knows the TZID wins.
        if (icalparameter* param =
                icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
            const char* tzid = icalparameter_get_tzid(param);
            const QString name = ical::FromUtf8(tzid);
            if (const auto refused = refusedZones.constFind(name); refused != refusedZones.cend())
                return *refused;
            *zone = icalcomponent_get_timezone(calendar, tzid);
            if (!*zone)
                *zone = ical::BuiltinZone(name);
            if (!*zone)
                *zone = icaltimezone_get_builtin_timezone_from_tzid(tzid);
            if (!*zone)
                return QCoreApplication::translate("IcalImport",
                                                   "names the unknown time zone \"%1\"")
                    .arg(name);
        } else if (icaltime_is_utc(value)) {
            *zone = icaltimezone_get_utc_timezone();
        }
        // Without TZID and not UTC the time is floating: zone stays null and that is no error, so
        // the time is later taken as the user's wall clock.
        return {};
    }

    // A date-time as the user's wall clock reads it (as a UTC QDateTime, so that no zone of
    // the machine moves it); a floating one is taken as it stands. A time the clocks skipped
    // in its zone is read as the time after the gap.
    QDateTime toLocal(const icaltimetype& t, icaltimezone* zone, bool* skipped = nullptr) const
    {
        if (skipped)
            *skipped = false;
        const QDate date(t.year, t.month, t.day);
        // A date-only value needs no zone: it is held as midnight of that day.
        if (t.is_date)
            return QDateTime(date, QTime(0, 0), Qt::UTC);
        // A floating time keeps its fields, read as the user's own wall clock.
        if (!zone)
            return QDateTime(date, QTime(t.hour, t.minute, t.second), Qt::UTC);
        // InstantOf turns the wall time of zone into seconds since the epoch and reports through
        // skipped whether that time fell in a gap; fromSecsSinceEpoch in local then gives the
        // user's clock at that instant.
        const QDateTime at =
            QDateTime::fromSecsSinceEpoch(ical::InstantOf(t, zone, skipped), local);
        // Rebuilt with Qt::UTC so the fields stay as read and compare as plain wall clocks: in
        // winter, 10:00 in Europe/Berlin for a user in America/New_York becomes 04:00, held as
        // 04:00 UTC.
        return QDateTime(at.date(), at.time(), Qt::UTC);
    }

    // The same for a wall-clock time of the event's zone held as a UTC QDateTime.
    QDateTime toLocal(const QDateTime& wall, bool allDay, icaltimezone* zone) const
    {
        // Walker occurrences are wall clocks of the event's zone; they are copied field by field
        // into a null icaltimetype so the conversion above applies to them unchanged.
        icaltimetype t = icaltime_null_time();
        t.year = wall.date().year();
        t.month = wall.date().month();
        t.day = wall.date().day();
        t.hour = wall.time().hour();
        t.minute = wall.time().minute();
        t.second = wall.time().second();
        t.is_date = allDay ? 1 : 0;
        return toLocal(t, zone);
    }
};

// libical ends each BY array with ICAL_RECURRENCE_ARRAY_MAX, so that marker in the first slot
// means the rule gives no values of that kind.
bool Empty(const short* array)
{
    return array[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

// Exactly one value: the first slot is used and the second holds the end marker.
bool Single(const short* array)
{
    return array[0] != ICAL_RECURRENCE_ARRAY_MAX && array[1] == ICAL_RECURRENCE_ARRAY_MAX;
}

// Which of the store's frequencies the rule is, for an event first on origin (in its own
// zone); Unsupported with the reason otherwise.
IcalRepeat MapRule(const icalrecurrencetype& rule, const icaltimetype& origin, QString* reason)
{
    //: How an event repeats, in "repeat %1"
    static const char* const kFreqNames[] = {QT_TRANSLATE_NOOP("IcalImport", "every second"),
                                             QT_TRANSLATE_NOOP("IcalImport", "every minute"),
                                             QT_TRANSLATE_NOOP("IcalImport", "hourly"),
                                             QT_TRANSLATE_NOOP("IcalImport", "daily"),
                                             QT_TRANSLATE_NOOP("IcalImport", "weekly"),
                                             QT_TRANSLATE_NOOP("IcalImport", "monthly"),
                                             QT_TRANSLATE_NOOP("IcalImport", "yearly")};
    // Anything but weekly, monthly or yearly is refused; kFreqNames is indexed by the frequency
    // value, and a value outside the named ones reads "irregularly".
    if (rule.freq < ICAL_WEEKLY_RECURRENCE || rule.freq > ICAL_YEARLY_RECURRENCE) {
        *reason = QCoreApplication::translate("IcalImport", "repeat %1")
                      .arg(QCoreApplication::translate(
                          "IcalImport", rule.freq >= ICAL_SECONDLY_RECURRENCE &&
                                                rule.freq <= ICAL_YEARLY_RECURRENCE
                                            ? kFreqNames[rule.freq]
                                            : QT_TRANSLATE_NOOP("IcalImport", "irregularly")));
        return IcalRepeat::Unsupported;
    }
    // Used only by the interval message just below.
    const QString unit =
        rule.freq == ICAL_WEEKLY_RECURRENCE    ? QCoreApplication::translate("IcalImport", "weeks")
        : rule.freq == ICAL_MONTHLY_RECURRENCE ? QCoreApplication::translate("IcalImport", "months")
                                               : QCoreApplication::translate("IcalImport", "years");
    // FREQ=WEEKLY;INTERVAL=2 gives "repeat every 2 weeks"; an interval of 0 or 1 passes as a plain
    // repeat.
    if (rule.interval > 1) {
        *reason = QCoreApplication::translate("IcalImport", "repeat every %1 %2")
                      .arg(rule.interval)
                      .arg(unit);
        return IcalRepeat::Unsupported;
    }
    // COUNT or UNTIL bounds the repeat, and the store's frequencies never end, so either one
    // refuses the rule.
    if (rule.count > 0 || !icaltime_is_null_time(rule.until)) {
        *reason = QCoreApplication::translate("IcalImport",
                                              "repeat a limited number of times or until a date");
        return IcalRepeat::Unsupported;
    }
    // These BY parts choose times or days the store has no field for, whichever frequency they
    // come with.
    if (!Empty(rule.by_second) || !Empty(rule.by_minute) || !Empty(rule.by_hour) ||
        !Empty(rule.by_year_day) || !Empty(rule.by_week_no) || !Empty(rule.by_set_pos)) {
        *reason =
            QCoreApplication::translate("IcalImport", "repeat by a rule the calendar cannot hold");
        return IcalRepeat::Unsupported;
    }
    // icaltime_day_of_week and icalrecurrencetype_day_day_of_week both number Sunday 1, so they
    // can be compared directly below.
    const int originWeekday = icaltime_day_of_week(origin); // Sunday is 1
    switch (rule.freq) {
    case ICAL_WEEKLY_RECURRENCE:
        // A weekly rule limited by month or day of month falls through to the general "several
        // days or another day" reason.
        if (!Empty(rule.by_month) || !Empty(rule.by_month_day))
            break;
        if (Empty(rule.by_day))
            return IcalRepeat::Weekly;
        // A single BYDAY without a position that names the start's own weekday changes nothing: a
        // start on a Tuesday with BYDAY=TU is weekly, while BYDAY=WE or BYDAY=MO,WE is refused.
        if (Single(rule.by_day) && icalrecurrencetype_day_position(rule.by_day[0]) == 0 &&
            int(icalrecurrencetype_day_day_of_week(rule.by_day[0])) == originWeekday)
            return IcalRepeat::Weekly;
        *reason = QCoreApplication::translate("IcalImport",
                                              "repeat on several weekdays or another weekday");
        return IcalRepeat::Unsupported;
    case ICAL_MONTHLY_RECURRENCE:
        // BYDAY in a monthly rule picks weekdays such as the second Tuesday, which the store
        // cannot hold.
        if (!Empty(rule.by_day)) {
            *reason = QCoreApplication::translate("IcalImport", "repeat on a weekday of the month");
            return IcalRepeat::Unsupported;
        }
        // Monthly only without BYMONTH and with BYMONTHDAY absent or equal to the start day: a
        // start on the 15th with BYMONTHDAY=15 passes, while BYMONTHDAY=-1 is refused.
        if (Empty(rule.by_month) &&
            (Empty(rule.by_month_day) ||
             (Single(rule.by_month_day) && rule.by_month_day[0] == origin.day)))
            return IcalRepeat::Monthly;
        break;
    // Only yearly reaches here, since every other frequency was refused above.
    default:
        if (!Empty(rule.by_day)) {
            *reason = QCoreApplication::translate("IcalImport", "repeat on a weekday of the year");
            return IcalRepeat::Unsupported;
        }
        // A start on 3 March with BYMONTH=3;BYMONTHDAY=3 is yearly; BYMONTH=4 or BYMONTHDAY=1,3 is
        // refused.
        if ((Empty(rule.by_month) || (Single(rule.by_month) && rule.by_month[0] == origin.month)) &&
            (Empty(rule.by_month_day) ||
             (Single(rule.by_month_day) && rule.by_month_day[0] == origin.day)))
            return IcalRepeat::Yearly;
        break;
    }
    *reason = QCoreApplication::translate("IcalImport", "repeat on several days or another day");
    return IcalRepeat::Unsupported;
}

// Gives the rule as RRULE text for the messages; the buffer libical returns is released with
// icalmemory_free_buffer once copied.
QString RuleText(icalrecurrencetype rule)
{
    char* text = icalrecurrencetype_as_string_r(&rule);
    const QString result = ical::FromUtf8(text);
    icalmemory_free_buffer(text);
    return result;
}

// The first occurrence on or after the reader's today, with exceptions and extra dates
// taken into account, or invalid when there is none; problem tells when it could not be
// worked out (a rule the walker cannot follow, or more work than the budget allows).
QDateTime NextOccurrence(Reader& reader, icalcomponent* event, const icaltimetype& start,
                         icaltimezone* zone, const QString& summary, int line, QString* problem)
{
    // EXDATEs go through the same conversion as candidates, so an excluded occurrence is matched
    // by equal user wall-clock values.
    QSet<QDateTime> excluded;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype t = icalproperty_get_exdate(p);
        icaltimezone* exZone = nullptr;
        // The problem text is ignored: an EXDATE in an unknown or refused zone is read in the
        // event's own zone instead.
        reader.zoneOf(p, t, &exZone); // an unknown one: the event's own zone
        excluded.insert(reader.toLocal(t, exZone ? exZone : zone));
    }
    // Stays invalid until consider meets an occurrence on or after today that is not excluded;
    // afterwards only an earlier one replaces it.
    QDateTime best;
    const auto consider = [&](const QDateTime& at) {
        if (at.date() >= reader.today && !excluded.contains(at) && (!best.isValid() || at < best))
            best = at;
    };
    // The start as its own zone's wall clock, which is what RuleWalker steps from.
    const QDateTime startWall(
        QDate(start.year, start.month, start.day),
        start.is_date ? QTime(0, 0) : QTime(start.hour, start.minute, start.second), Qt::UTC);
    // Zones differ by less than two days.
    const QDateTime fromWall(reader.today.addDays(-2), QTime(0, 0), Qt::UTC);
    // An event gets the smaller of its own limit and what the file has left: with 150000 left in
    // the file it gets 150000, not 200000.
    ical::RuleBudget budget{std::min(kRuleWorkPerEvent, reader.ruleWorkLeft)};
    // Kept so that the file is charged afterwards for the work spent, not for the work granted.
    const qint64 granted = budget.left;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        // UNTIL becomes a wall clock of the event's zone like the occurrences: a date-only UNTIL
        // covers its whole day to 23:59:59, a UTC one is turned into the zone's clock, and a
        // floating one is taken as it stands.
        std::optional<QDateTime> until;
        if (!icaltime_is_null_time(rule.until)) {
            const QDate untilDate(rule.until.year, rule.until.month, rule.until.day);
            if (rule.until.is_date)
                until = QDateTime(untilDate, QTime(23, 59, 59), Qt::UTC);
            else if (icaltime_is_utc(rule.until))
                until = ical::WallClockAt(ical::InstantOf(rule.until, nullptr), zone);
            else
                until = QDateTime(untilDate,
                                  QTime(rule.until.hour, rule.until.minute, rule.until.second),
                                  Qt::UTC);
        }
        ical::RuleWalker walker(rule, startWall, start.is_date, until);
        // A rule the walker cannot follow stops all rules of the event: the problem is set and no
        // date is given, even if another rule could have found one.
        if (!walker.unfollowable().isEmpty()) {
            *problem =
                QCoreApplication::translate(
                    "IcalImport", "Line %1: the next date of \"%2\" cannot be worked out: it "
                                  "repeats by the rule %3.")
                    .arg(line)
                    .arg(summary, RuleText(rule));
            break;
        }
        // The walk starts two days early in the event's zone; the first occurrence that lands on
        // or after today on the user's clock and is not excluded is offered, and that rule's walk
        // ends there.
        for (std::optional<QDateTime> at = walker.first(fromWall, budget); at;
             at = walker.next(budget)) {
            const QDateTime local = reader.toLocal(*at, start.is_date, zone);
            if (local.date() >= reader.today && !excluded.contains(local)) {
                consider(local);
                break;
            }
        }
        // A spent budget is reported as a problem rather than leaving the event without a date as
        // if it had no further occurrence.
        if (walker.exhausted()) {
            *problem = QCoreApplication::translate(
                           "IcalImport", "Line %1: the next date of \"%2\" takes more work to find "
                                         "than an import spends on one event (it repeats by the "
                                         "rule %3).")
                           .arg(line)
                           .arg(summary, RuleText(rule));
            break;
        }
    }
    // Charges only the work used; budget.left is floored at zero, so a walker that overdrew costs
    // at most the grant, e.g. granted 200000 and left 199990 charges 10.
    reader.ruleWorkLeft -= granted - std::max<qint64>(0, budget.left);
    // Any problem discards a date found by an earlier rule, so a next date is only given when
    // every rule was walked.
    if (!problem->isEmpty())
        return {};
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        // An RDATE holds either a date-time or a period; a period counts by its start, and one
        // giving neither is skipped.
        const icaltimetype t = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
        if (icaltime_is_null_time(t))
            continue;
        icaltimezone* rZone = nullptr;
        reader.zoneOf(p, t, &rZone);
        consider(reader.toLocal(t, rZone ? rZone : zone));
    }
    // Without RRULE (an event here only for its RDATEs or EXDATEs) the start is itself an
    // occurrence, subject to today and the exclusions like any other.
    if (!icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY))
        consider(reader.toLocal(start, zone));
    return best;
}

// Reminder flags from the VALARMs: about a day, a week, two weeks or a month before.
void ReadAlarms(icalcomponent* event, qint64 startSecs, std::array<bool, 4>& reminders)
{
    // The windows do not overlap, so one alarm sets at most one flag: a day is 18 to 30 hours, a
    // week 6 to 8 days, two weeks 13 to 15 days, a month 28 to 31 days, each end included.
    constexpr qint64 kHour = 3600;
    constexpr qint64 kDay = 24 * kHour;
    struct Range
    {
        qint64 from, to;
    };
    static const Range kRanges[4] = {{18 * kHour, 30 * kHour},
                                     {6 * kDay, 8 * kDay},
                                     {13 * kDay, 15 * kDay},
                                     {28 * kDay, 31 * kDay}};
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
         alarm; alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        icalproperty* property = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (!property)
            continue;
        const icaltriggertype trigger = icalproperty_get_trigger(property);
        // before is in seconds, positive when the alarm rings ahead of the start: an absolute
        // trigger is measured from startSecs, a relative one is its duration negated, so
        // TRIGGER:-P1D gives 86400 and sets Day Before.
        qint64 before = 0;
        if (!icaltime_is_null_time(trigger.time))
            before = startSecs -
                     icaltime_as_timet_with_zone(trigger.time, icaltimezone_get_utc_timezone());
        else
            before = -qint64(icaldurationtype_as_int(trigger.duration));
        // Several alarms may set several flags; an alarm outside every window sets none.
        for (int kind = 0; kind < 4; ++kind) {
            if (before >= kRanges[kind].from && before <= kRanges[kind].to)
                reminders[kind] = true;
        }
    }
}

// The name is matched without regard to case; a property whose value is not an integer is skipped,
// and the first that parses wins.
std::optional<int> XNumber(icalcomponent* event, const char* name)
{
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        if (qstricmp(icalproperty_get_x_name(p), name) != 0)
            continue;
        bool ok = false;
        const int value = QByteArray(icalproperty_get_x(p)).trimmed().toInt(&ok);
        if (ok)
            return value;
    }
    return std::nullopt;
}

// Only the first property of that name decides: TRUE in any case, blanks trimmed, is true, and any
// other value false.
bool XFlag(icalcomponent* event, const char* name)
{
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        if (qstricmp(icalproperty_get_x_name(p), name) == 0)
            return qstricmp(QByteArray(icalproperty_get_x(p)).trimmed().constData(), "TRUE") == 0;
    }
    return false;
}

// A text property's value as the file has it: the blanks at its ends and the line breaks
// this program wrote given back.
QString TextOf(icalcomponent* vevent, icalproperty_kind kind, const std::optional<QByteArray>& raw)
{
    // raw is the value as the scanner found it in the text; when libical has no property, a raw
    // value of blanks only is given back as it was, and otherwise the text is empty.
    icalproperty* property = icalcomponent_get_first_property(vevent, kind);
    if (!property) // libical drops a value of blanks only
        return raw && raw->trimmed().isEmpty() ? QString::fromUtf8(*raw) : QString();
    const char* value = kind == ICAL_SUMMARY_PROPERTY ? icalproperty_get_summary(property)
                                                      : icalproperty_get_location(property);
    // Reads this program's line-break parameter (null when absent) so TextAsWritten can restore
    // the line breaks; the string is released just after.
    char* lineBreaks = icalproperty_get_parameter_as_string_r(property, ical::kLineBreaksParameter);
    const QString text =
        ical::TextAsWritten(ical::WithRawBlanks(ical::FromUtf8(value), raw), lineBreaks);
    icalmemory_free_buffer(lineBreaks);
    return text;
}

// Years 1 to 9999, a date the calendar has (20240230 fails) and, unless date-only, a real time of
// day; a null time fails as well.
bool RealTime(const icaltimetype& t)
{
    return !icaltime_is_null_time(t) && t.year >= 1 && t.year <= 9999 &&
           QDate(t.year, t.month, t.day).isValid() &&
           (t.is_date || QTime(t.hour, t.minute, t.second).isValid());
}

// Fills event from vevent; returns why the event cannot be imported, naming the line, or
// an empty text.
QString ReadEvent(Reader& reader, icalcomponent* vevent, const ical::ScannedEvent& scanned,
                  IcalEvent& event)
{
    // Every reason below begins with this, so each one names the line of its BEGIN:VEVENT.
    const QString where = QCoreApplication::translate("IcalImport", "Line %1: ").arg(event.line);
    if (const char* uid = icalcomponent_get_uid(vevent))
        event.uid = QString::fromUtf8(uid).trimmed();
    event.summary = TextOf(vevent, ICAL_SUMMARY_PROPERTY, scanned.summary);
    event.location = TextOf(vevent, ICAL_LOCATION_PROPERTY, scanned.location);
    icalproperty* dtstart = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
    // The scanner saw DTSTART lines that libical kept none of: the start is there but unreadable,
    // which is told apart from a missing start below.
    if (!dtstart && scanned.startLines > 0)
        return where + QCoreApplication::translate(
                           "IcalImport", "the start (DTSTART) of the event \"%1\" cannot be read.")
                           .arg(event.summary);
    if (!dtstart)
        return where +
               QCoreApplication::translate("IcalImport", "the event \"%1\" has no start (DTSTART).")
                   .arg(event.summary);
    const icaltimetype start = icalproperty_get_dtstart(dtstart);
    // libical takes any digits, as month 65 or hour 27; no calendar has such a day.
    if (!RealTime(start))
        return where + QCoreApplication::translate("IcalImport",
                                                   "the event \"%1\" has a start that is no date.")
                           .arg(event.summary);
    icaltimezone* zone = nullptr;
    // An unknown or refused zone makes the event unreadable rather than guessing at its time.
    if (const QString problem = reader.zoneOf(dtstart, start, &zone); !problem.isEmpty())
        //: %2 is why the zone of the start is of no use, e.g. "names the unknown time zone "X""
        return where + QCoreApplication::translate("IcalImport", "the event \"%1\" %2.")
                           .arg(event.summary, problem);
    // Counted before any rule is read, so an event with too many rules costs no walking.
    const int rules = icalcomponent_count_properties(vevent, ICAL_RRULE_PROPERTY);
    if (rules > kMaxIcalRulesPerEvent)
        return where + QCoreApplication::translate(
                           "IcalImport", "the event \"%1\" has %2 repeat rules; an event has one, "
                                         "and the calendar reads no more than %3.")
                           .arg(event.summary)
                           .arg(rules)
                           .arg(kMaxIcalRulesPerEvent);

    // Only hours and minutes are kept below; seconds of the start are dropped.
    event.allDay = start.is_date;
    bool skipped = false;
    const QDateTime at = reader.toLocal(start, zone, &skipped);
    event.date = at.date();
    if (!event.allDay)
        event.time = QTime(at.time().hour(), at.time().minute());
    // skippedStart keeps the start as the file wrote it and skippedStartAfterGap that moment on
    // the zone's clock, both cut to minutes for the latter; date and time above already hold the
    // moment after the gap.
    if (skipped) {
        event.skippedStart = QDateTime(QDate(start.year, start.month, start.day),
                                       QTime(start.hour, start.minute, start.second), Qt::UTC);
        const QDateTime after = ical::WallClockAt(ical::InstantOf(start, zone), zone);
        event.skippedStartAfterGap =
            QDateTime(after.date(), QTime(after.time().hour(), after.time().minute()), Qt::UTC);
        icalparameter* tzid = icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER);
        // The zone is named as the file's TZID writes it; without a TZID the zone's own id is
        // used.
        event.skippedStartZone = tzid ? ical::FromUtf8(icalparameter_get_tzid(tzid))
                                      : ical::FromUtf8(icaltimezone_get_tzid(zone));
    }
    // RECURRENCE-ID marks a changed single occurrence; only its presence is recorded.
    event.exception = icalcomponent_get_first_property(vevent, ICAL_RECURRENCEID_PROPERTY);
    event.cancelled = icalcomponent_get_status(vevent) == ICAL_STATUS_CANCELLED;
    event.holiday = XFlag(vevent, ical::kHolidayProperty);
    event.iconNumber = XNumber(vevent, ical::kIconProperty).value_or(0);
    event.dayIcon = XNumber(vevent, ical::kDayIconProperty);
    event.dayColor = XNumber(vevent, ical::kDayColorProperty);
    // The start as seconds since the epoch, against which absolute alarm triggers are measured; a
    // floating start uses the user's wall clock taken as UTC.
    const qint64 startSecs = zone ? ical::InstantOf(start, zone)
                                  : QDateTime(at.date(), at.time(), Qt::UTC).toSecsSinceEpoch();
    ReadAlarms(vevent, startSecs, event.reminders);

    // The scanner counts RRULE lines in the text; more than libical kept means one was dropped,
    // and the event is still returned, as unsupported with no next date.
    if (scanned.ruleLines > rules) {
        // libical drops a rule it cannot read (INTERVAL=99999999): not a one-time event.
        event.repeat = IcalRepeat::Unsupported;
        event.unsupportedReason =
            QCoreApplication::translate("IcalImport", "repeat by a rule that cannot be read");
        event.nextDateProblem =
            where +
            QCoreApplication::translate("IcalImport", "the repeat rule of \"%1\" cannot be read.")
                .arg(event.summary);
        return {};
    }
    const bool extraDates = icalcomponent_get_first_property(vevent, ICAL_RDATE_PROPERTY) ||
                            icalcomponent_get_first_property(vevent, ICAL_EXDATE_PROPERTY);
    // Neither rules nor extra dates: a one-time event, repeat stays None.
    if (rules == 0 && !extraDates)
        return {};
    // Only a single rule without RDATE or EXDATE can map to one of the store's frequencies;
    // anything else is unsupported from the start.
    if (rules == 1 && !extraDates) {
        const icalrecurrencetype rule =
            icalproperty_get_rrule(icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY));
        event.repeat = MapRule(rule, start, &event.unsupportedReason);
    } else {
        event.repeat = IcalRepeat::Unsupported;
        event.unsupportedReason =
            rules > 1 ? QCoreApplication::translate("IcalImport", "have several repeat rules")
                      : QCoreApplication::translate("IcalImport", "have left-out or extra dates");
    }
    // Only an unsupported repeat needs a next date; when none is found, nextDate stays unset and
    // nextDateProblem may say why.
    if (event.repeat == IcalRepeat::Unsupported) {
        const QDateTime next = NextOccurrence(reader, vevent, start, zone, event.summary,
                                              event.line, &event.nextDateProblem);
        if (next.isValid()) {
            event.nextDate = next.date();
            if (!event.allDay)
                event.nextTime = QTime(next.time().hour(), next.time().minute());
        }
    }
    return {};
}

// A line-by-line source of the text for libical's parser, which stops at a cancel and tells
// how far it got.
struct ParserInput
{
    // The whole text; position is the offset of the next byte to hand out.
    const QByteArray* text = nullptr;
    qsizetype position = 0;
    IcalReadControl* control = nullptr;
    // The position at which progress was last reported.
    qsizetype reported = 0;

    // libical calls this for each piece of input and ends parsing when it returns null; at most
    // size - 1 bytes are copied, so a longer line is handed out over several calls.
    static char* nextLine(char* out, size_t size, void* data)
    {
        auto* input = static_cast<ParserInput*>(data);
        const QByteArray& text = *input->text;
        // With size below 2 there is no room for one byte and its terminator.
        if (input->position >= text.size() || size < 2)
            return nullptr;
        if (IcalReadControl* control = input->control) {
            // A cancel ends the input as if the text had ended; the caller tells the two apart
            // through cancelled().
            if (control->cancelled())
                return nullptr;
            // Progress is reported once per 64 KiB, spread over 100 to 500 thousandths: halfway
            // through the text gives 100 + 200 = 300.
            if (input->position - input->reported > 65536) {
                input->reported = input->position;
                control->setProgress(100 + int(400 * input->position / text.size()));
            }
        }
        qsizetype end = text.indexOf('\n', input->position);
        // A line includes its newline; the last line may end without one at the end of the text.
        end = end < 0 ? text.size() : end + 1;
        const qsizetype length = std::min<qsizetype>(end - input->position, qsizetype(size) - 1);
        std::memcpy(out, text.constData() + input->position, size_t(length));
        out[length] = '\0';
        input->position += length;
        return out;
    }
};

// Sizes are whole megabytes rounded down: 70000000 bytes reads as 66 MB.
QString TooLargeError(qint64 size)
{
    return QCoreApplication::translate(
               "IcalImport",
               "The file is too large (%1 MB); files of more than %2 MB are not read.")
        .arg(size / (1024 * 1024))
        .arg(kMaxIcalFileBytes / (1024 * 1024));
}

QString CancelledError()
{
    return QCoreApplication::translate("IcalImport", "The import was cancelled.");
}

} // namespace

IcalDocument ReadIcalText(const QByteArray& raw, const IcalReadContext& context,
                          IcalReadControl* control)
{
    InitIcalLibrary();
    // Lets the code below use control unconditionally; nothing cancels this one, so a read without
    // a caller's control runs to its end.
    IcalReadControl ownControl;
    if (!control)
        control = &ownControl;
    // Runs before any work, on this thread, with the control the read will check.
    if (ReadHook())
        ReadHook()(*control);
    IcalDocument document;
    // A cancel discards the events read so far, leaving only the error.
    const auto cancelled = [&] {
        if (!control->cancelled())
            return false;
        document = IcalDocument{};
        document.error = CancelledError();
        return true;
    };
    if (raw.size() > kMaxIcalFileBytes) {
        document.error = TooLargeError(raw.size());
        return document;
    }
    // The scan checks the whole file first (nesting, line lengths, NUL bytes) and records the
    // lines and offsets of its calendars, zones and events for the reads below.
    const ical::ScannedText scan = ical::ScanIcalText(raw, control);
    if (cancelled())
        return document;
    if (!scan.error.isEmpty()) {
        document.error = scan.error;
        return document;
    }
    Reader reader;
    const QString zoneId = UserTimeZoneId(context.timeZoneId);
    // An id Qt does not know falls back on the system's zone.
    reader.local = QTimeZone(zoneId.toUtf8());
    if (!reader.local.isValid())
        reader.local = QTimeZone::systemTimeZone();
    reader.today = context.today;
    // Shared by all calendars of the file; ZoneProblem lowers it as zones are expanded.
    qint64 zoneChangesLeft = kZoneChangesPerFile;
    qsizetype eventIndex = 0;
    qsizetype zoneIndex = 0;
    const qsizetype eventCount = scan.events.size();
    // Zones first: one that would expand to millions of changes is never given to libical,
    // and its events are left out.
    const auto readZones = [&](icalcomponent* calendar) {
        // Zone lookups and refusals apply within one calendar only, so both are reset for each.
        reader.calendar = calendar;
        reader.refusedZones.clear();
        for (icalcomponent* zone =
                 icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
             zone; zone = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
            // Zones are matched to scanned lines by order; value() gives 0 should libical see more
            // zones than the scan did.
            const int line = scan.zoneLines.value(zoneIndex++);
            const QString problem = ical::ZoneProblem(zone, zoneChangesLeft);
            icalproperty* tzid = icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
            const QString name = tzid ? ical::FromUtf8(icalproperty_get_tzid(tzid)) : QString();
            // A refused zone without a TZID is not recorded, as no time property can name it.
            if (!problem.isEmpty() && !name.isEmpty())
                reader.refusedZones.insert(
                    name, QCoreApplication::translate(
                              "IcalImport", "uses the time zone \"%1\" of line %2, which %3")
                              .arg(name)
                              .arg(line)
                              .arg(problem));
        }
    };
    const auto readEvent = [&](icalcomponent* vevent) {
        static const ical::ScannedEvent kNotScanned;
        const ical::ScannedEvent& scanned =
            eventIndex < scan.events.size() ? scan.events.at(eventIndex) : kNotScanned;
        ++eventIndex;
        IcalEvent event;
        event.line = scanned.line;
        const QString problem = ReadEvent(reader, vevent, scanned, event);
        // An unreadable event keeps only its line, summary and reason, so no half-read field is
        // ever planned.
        if (!problem.isEmpty()) {
            IcalEvent unreadable;
            unreadable.line = event.line;
            unreadable.summary = event.summary;
            unreadable.unreadable = problem;
            event = std::move(unreadable);
        }
        document.events.append(std::move(event));
        // Events fill progress from 500 to 1000 thousandths: the third of four events gives 500 +
        // 375 = 875.
        control->setProgress(500 + int(500 * eventIndex / std::max<qsizetype>(1, eventCount)));
    };

    // A component at a time: each calendar's own lines and zones make a small calendar, and
    // each VEVENT is parsed, read and freed in its turn, so no tree of the whole file is
    // ever built. False when libical reads a part otherwise than the scan expected: the whole
    // file is read at once then, as before.
    const auto readComponentwise = [&] {
        for (const ical::ScannedText::Calendar& part : scan.calendars) {
            // part.frame holds the calendar's own lines and zones without its events, parsed as a
            // small calendar of its own.
            ComponentPtr calendar(icalparser_parse_string(part.frame.constData()));
            if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT)
                return false;
            readZones(calendar.get());
            for (const auto& [from, to] : part.events) {
                // Returns true, not false, so that the caller's cancelled() check ends the read
                // instead of starting a whole-file read.
                if (control->cancelled())
                    return true;
                // The event's bytes are cut out of the scanned text by the offsets the scan
                // recorded.
                const QByteArray block = scan.text.sliced(from, to - from);
                ComponentPtr vevent(icalparser_parse_string(block.constData()));
                if (!vevent || icalcomponent_isa(vevent.get()) != ICAL_VEVENT_COMPONENT)
                    return false;
                // Read as a component of its calendar, as in a tree of the whole file.
                icalcomponent_add_component(calendar.get(), vevent.get());
                readEvent(vevent.get());
                // Taken out again before the next block is parsed, so the calendar holds at most
                // one event at a time.
                icalcomponent_remove_component(calendar.get(), vevent.get());
            }
        }
        return true;
    };
    // A componentwise read that fails part way falls back on reading the whole file at once.
    if (scan.componentwise && readComponentwise()) {
        if (cancelled())
            return document;
    } else {
        // Everything the failed componentwise read used is reset, so the whole-file read starts
        // from nothing: its events, both budgets and both indices.
        document.events.clear();
        reader.ruleWorkLeft = kRuleWorkPerFile;
        zoneChangesLeft = kZoneChangesPerFile;
        eventIndex = 0;
        zoneIndex = 0;
        ComponentPtr root;
        {
            // The parser is fed from ParserInput line by line, so a cancel or progress reaches it;
            // the braces end the parser's life as soon as the tree is built.
            ParserInput input{&scan.text, 0, control, 0};
            icalparser* parser = icalparser_new();
            icalparser_set_gen_data(parser, &input);
            root.reset(icalparser_parse(parser, &ParserInput::nextLine));
            icalparser_free(parser);
        }
        if (cancelled())
            return document;
        // Nothing parsed at all means the text was not iCalendar.
        if (!root) {
            document.error =
                QCoreApplication::translate("IcalImport", "This is not an iCalendar file.");
            return document;
        }
        QList<icalcomponent*> calendars;
        // The root is either the one VCALENDAR itself or holds several, which are then taken from
        // inside it in order.
        if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
            calendars.append(root.get());
        } else {
            for (icalcomponent* c =
                     icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
                 c; c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
                calendars.append(c);
        }
        for (icalcomponent* calendar : std::as_const(calendars)) {
            readZones(calendar);
            for (icalcomponent* vevent =
                     icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
                 vevent;
                 vevent = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
                if (cancelled())
                    return document;
                readEvent(vevent);
            }
        }
    }
    // Both read paths end here: events the scan found after END:VCALENDAR are added last, each
    // unreadable, naming its line.
    for (const int line : scan.strayEventLines) {
        IcalEvent stray;
        stray.line = line;
        stray.unreadable = QCoreApplication::translate(
                               "IcalImport", "Line %1: the event begun there lies outside the "
                                             "calendar, after its end (END:VCALENDAR).")
                               .arg(line);
        document.events.append(std::move(stray));
    }
    // The read is complete only here; a cancel returned earlier with progress left where it stood.
    control->setProgress(1000);
    return document;
}

// An empty function removes the hook again.
void SetIcalReadHookForTesting(std::function<void(IcalReadControl&)> hook)
{
    ReadHook() = std::move(hook);
}

IcalDocument ReadIcalFile(const QString& filePath, const IcalReadContext& context,
                          IcalReadControl* control)
{
    IcalDocument document;
    QFile file;
    const bool standardInput = filePath == QLatin1String("-");
    // "-" opens standard input through QFile; any other path is opened as a file.
    const bool opened = standardInput
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(filePath), file.open(QIODevice::ReadOnly));
    if (!opened) {
        document.error = file.errorString();
        return document;
    }
    // Standard input has no size to check beforehand; the read limit below covers it.
    if (!standardInput && file.size() > kMaxIcalFileBytes) {
        document.error = TooLargeError(file.size());
        return document;
    }
    // One byte more than allowed tells a file that is too large.
    const QByteArray bytes = file.read(kMaxIcalFileBytes + 1);
    // A read error is reported as the file's own error text, and nothing is parsed.
    if (file.error() != QFileDevice::NoError) {
        document.error = file.errorString();
        return document;
    }
    return ReadIcalText(bytes, context, control);
}

} // namespace punctora
