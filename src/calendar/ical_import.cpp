#include "calendar_store.h"
#include "date_format.h"
#include "ical_file.h"
#include "ical_support.h"
#include "settings_store.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QTimeZone>

namespace punctora {

namespace {

using ical::ComponentPtr;

// --- the line structure, checked before libical reads the text ---

struct LineScan
{
    QString error;
    QList<int> veventLines; // line of each BEGIN:VEVENT directly inside a calendar
};

// libical reads whatever it is given and reports nothing by line; this pass finds the faults
// a user can fix (wrong file, cut-off file, overlong line) and where the events begin.
LineScan ScanLines(const QByteArray& bytes)
{
    LineScan scan;
    struct Open
    {
        QByteArray name;
        int line;
    };
    QList<Open> open;
    bool seenContent = false;
    int lineNumber = 0;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        ++lineNumber;
        QByteArrayView line(bytes.constData() + from, end - from);
        from = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > kMaxIcalLineLength) {
            scan.error = QStringLiteral("Line %1 is longer than %2 characters.")
                             .arg(lineNumber)
                             .arg(QLocale(QLocale::English).toString(kMaxIcalLineLength));
            return scan;
        }
        if (line.trimmed().isEmpty() || line.startsWith(' ') || line.startsWith('\t'))
            continue; // blank, or the continuation of a folded line
        const QByteArray upper = line.trimmed().toByteArray().toUpper();
        if (!seenContent) {
            seenContent = true;
            if (upper != "BEGIN:VCALENDAR") {
                scan.error = QStringLiteral("This is not an iCalendar file: line %1 does not "
                                            "begin a calendar (BEGIN:VCALENDAR).")
                                 .arg(lineNumber);
                return scan;
            }
        }
        if (upper.startsWith("BEGIN:")) {
            const QByteArray name = upper.mid(6);
            if (name == "VEVENT" && open.size() == 1)
                scan.veventLines.append(lineNumber);
            open.append({name, lineNumber});
        } else if (upper.startsWith("END:")) {
            const QByteArray name = upper.mid(4);
            if (open.isEmpty() || open.constLast().name != name) {
                scan.error =
                    open.isEmpty()
                        ? QStringLiteral("Line %1: END:%2 closes nothing.")
                              .arg(lineNumber)
                              .arg(QString::fromUtf8(name))
                        : QStringLiteral("Line %1: END:%2 does not close the %3 begun on line %4.")
                              .arg(lineNumber)
                              .arg(QString::fromUtf8(name),
                                   QString::fromUtf8(open.constLast().name))
                              .arg(open.constLast().line);
                return scan;
            }
            open.removeLast();
        } else if (open.isEmpty()) {
            scan.error = QStringLiteral("Line %1 lies outside the calendar.").arg(lineNumber);
            return scan;
        }
    }
    if (!seenContent)
        scan.error = QStringLiteral("The file is empty.");
    else if (!open.isEmpty())
        scan.error = QStringLiteral("The file ends early (it may be cut off): the %1 begun on "
                                    "line %2 is not closed.")
                         .arg(QString::fromUtf8(open.constLast().name))
                         .arg(open.constLast().line);
    return scan;
}

// --- one event ---

struct Reader
{
    QTimeZone local;
    QDate today;
    icalcomponent* calendar = nullptr;

    // The zone a time property names; false when it names one that is not known.
    bool zoneOf(icalproperty* property, const icaltimetype& value, icaltimezone** zone,
                QString* unknown) const
    {
        *zone = nullptr;
        if (icalparameter* param =
                icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
            const char* tzid = icalparameter_get_tzid(param);
            *zone = icalcomponent_get_timezone(calendar, tzid);
            if (!*zone)
                *zone = ical::BuiltinZone(ical::FromUtf8(tzid));
            if (!*zone)
                *zone = icaltimezone_get_builtin_timezone_from_tzid(tzid);
            if (!*zone) {
                *unknown = ical::FromUtf8(tzid);
                return false;
            }
        } else if (icaltime_is_utc(value)) {
            *zone = icaltimezone_get_utc_timezone();
        }
        return true;
    }

    // A date-time as the user's wall clock reads it; a floating one is taken as it stands.
    QDateTime toLocal(const icaltimetype& t, icaltimezone* zone) const
    {
        const QDate date(t.year, t.month, t.day);
        if (t.is_date)
            return QDateTime(date, QTime(0, 0));
        if (!zone)
            return QDateTime(date, QTime(t.hour, t.minute, t.second));
        const QDateTime at =
            QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(t, zone), local);
        return QDateTime(at.date(), at.time());
    }
};

bool Empty(const short* array)
{
    return array[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

bool Single(const short* array)
{
    return array[0] != ICAL_RECURRENCE_ARRAY_MAX && array[1] == ICAL_RECURRENCE_ARRAY_MAX;
}

// Which of the store's frequencies the rule is, for an event first on origin (in its own
// zone); Unsupported with the reason otherwise.
IcalRepeat MapRule(const icalrecurrencetype& rule, const icaltimetype& origin, QString* reason)
{
    static const char* const kFreqNames[] = {"every second", "every minute", "hourly", "daily",
                                             "weekly",       "monthly",      "yearly"};
    if (rule.freq < ICAL_WEEKLY_RECURRENCE || rule.freq > ICAL_YEARLY_RECURRENCE) {
        *reason = QStringLiteral("repeat %1")
                      .arg(QLatin1String(rule.freq >= ICAL_SECONDLY_RECURRENCE &&
                                                 rule.freq <= ICAL_YEARLY_RECURRENCE
                                             ? kFreqNames[rule.freq]
                                             : "irregularly"));
        return IcalRepeat::Unsupported;
    }
    const QString unit = rule.freq == ICAL_WEEKLY_RECURRENCE    ? QStringLiteral("weeks")
                         : rule.freq == ICAL_MONTHLY_RECURRENCE ? QStringLiteral("months")
                                                                : QStringLiteral("years");
    if (rule.interval > 1) {
        *reason = QStringLiteral("repeat every %1 %2").arg(rule.interval).arg(unit);
        return IcalRepeat::Unsupported;
    }
    if (rule.count > 0 || !icaltime_is_null_time(rule.until)) {
        *reason = QStringLiteral("repeat a limited number of times or until a date");
        return IcalRepeat::Unsupported;
    }
    if (!Empty(rule.by_second) || !Empty(rule.by_minute) || !Empty(rule.by_hour) ||
        !Empty(rule.by_year_day) || !Empty(rule.by_week_no) || !Empty(rule.by_set_pos)) {
        *reason = QStringLiteral("repeat by a rule the calendar cannot hold");
        return IcalRepeat::Unsupported;
    }
    const int originWeekday = icaltime_day_of_week(origin); // Sunday is 1
    switch (rule.freq) {
    case ICAL_WEEKLY_RECURRENCE:
        if (!Empty(rule.by_month) || !Empty(rule.by_month_day))
            break;
        if (Empty(rule.by_day))
            return IcalRepeat::Weekly;
        if (Single(rule.by_day) && icalrecurrencetype_day_position(rule.by_day[0]) == 0 &&
            int(icalrecurrencetype_day_day_of_week(rule.by_day[0])) == originWeekday)
            return IcalRepeat::Weekly;
        *reason = QStringLiteral("repeat on several weekdays or another weekday");
        return IcalRepeat::Unsupported;
    case ICAL_MONTHLY_RECURRENCE:
        if (!Empty(rule.by_day)) {
            *reason = QStringLiteral("repeat on a weekday of the month");
            return IcalRepeat::Unsupported;
        }
        if (Empty(rule.by_month) &&
            (Empty(rule.by_month_day) ||
             (Single(rule.by_month_day) && rule.by_month_day[0] == origin.day)))
            return IcalRepeat::Monthly;
        break;
    default:
        if (!Empty(rule.by_day)) {
            *reason = QStringLiteral("repeat on a weekday of the year");
            return IcalRepeat::Unsupported;
        }
        if ((Empty(rule.by_month) || (Single(rule.by_month) && rule.by_month[0] == origin.month)) &&
            (Empty(rule.by_month_day) ||
             (Single(rule.by_month_day) && rule.by_month_day[0] == origin.day)))
            return IcalRepeat::Yearly;
        break;
    }
    *reason = QStringLiteral("repeat on several days or another day");
    return IcalRepeat::Unsupported;
}

// The first occurrence on or after the reader's today, with exceptions and extra dates
// taken into account; invalid when there is none.
QDateTime NextOccurrence(const Reader& reader, icalcomponent* event, const icaltimetype& start,
                         icaltimezone* zone)
{
    QSet<QDateTime> excluded;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype t = icalproperty_get_exdate(p);
        icaltimezone* exZone = nullptr;
        QString unknown;
        reader.zoneOf(p, t, &exZone, &unknown); // an unknown one: the event's own zone
        excluded.insert(reader.toLocal(t, exZone ? exZone : zone));
    }
    QDateTime best;
    const auto consider = [&](const QDateTime& at) {
        if (at.date() >= reader.today && !excluded.contains(at) && (!best.isValid() || at < best))
            best = at;
    };
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        icalrecur_iterator* it = icalrecur_iterator_new(rule, start);
        if (!it)
            continue;
        // Jump close to today where the rule allows it (not with COUNT); zones differ by
        // less than two days.
        const QDate jump = reader.today.addDays(-2);
        if (rule.count == 0 && jump > QDate(start.year, start.month, start.day)) {
            icaltimetype from = start;
            from.year = jump.year();
            from.month = jump.month();
            from.day = jump.day();
            icalrecur_iterator_set_start(it, from);
        }
        // A bound for rules that never reach today (every second since 1970).
        for (int n = 0; n < 100000; ++n) {
            const icaltimetype next = icalrecur_iterator_next(it);
            if (icaltime_is_null_time(next))
                break;
            const QDateTime at = reader.toLocal(next, zone);
            if (at.date() >= reader.today && !excluded.contains(at)) {
                consider(at);
                break;
            }
        }
        icalrecur_iterator_free(it);
    }
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        const icaltimetype t = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
        if (icaltime_is_null_time(t))
            continue;
        icaltimezone* rZone = nullptr;
        QString unknown;
        reader.zoneOf(p, t, &rZone, &unknown);
        consider(reader.toLocal(t, rZone ? rZone : zone));
    }
    if (!icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY))
        consider(reader.toLocal(start, zone));
    return best;
}

// Reminder flags from the VALARMs: about a day, a week, two weeks or a month before.
void ReadAlarms(icalcomponent* event, qint64 startSecs, std::array<bool, 4>& reminders)
{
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
        qint64 before = 0;
        if (!icaltime_is_null_time(trigger.time))
            before = startSecs -
                     icaltime_as_timet_with_zone(trigger.time, icaltimezone_get_utc_timezone());
        else
            before = -qint64(icaldurationtype_as_int(trigger.duration));
        for (int kind = 0; kind < 4; ++kind) {
            if (before >= kRanges[kind].from && before <= kRanges[kind].to)
                reminders[kind] = true;
        }
    }
}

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

bool XFlag(icalcomponent* event, const char* name)
{
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        if (qstricmp(icalproperty_get_x_name(p), name) == 0)
            return qstricmp(QByteArray(icalproperty_get_x(p)).trimmed().constData(), "TRUE") == 0;
    }
    return false;
}

// Fills event from vevent; an error names the line.
QString ReadEvent(const Reader& reader, icalcomponent* vevent, IcalEvent& event)
{
    const QString where = QStringLiteral("Line %1: ").arg(event.line);
    event.summary = ical::FromUtf8(icalcomponent_get_summary(vevent)).trimmed();
    event.location = ical::FromUtf8(icalcomponent_get_location(vevent)).trimmed();
    icalproperty* dtstart = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
    if (!dtstart)
        return where +
               QStringLiteral("the event \"%1\" has no start (DTSTART).").arg(event.summary);
    const icaltimetype start = icalproperty_get_dtstart(dtstart);
    // libical takes any digits, as month 65 or hour 27; no calendar has such a day.
    const bool realStart =
        QDate(start.year, start.month, start.day).isValid() &&
        (start.is_date || QTime(start.hour, start.minute, start.second).isValid());
    if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start) || !realStart)
        return where +
               QStringLiteral("the event \"%1\" has a start that is no date.").arg(event.summary);
    icaltimezone* zone = nullptr;
    QString unknown;
    if (!reader.zoneOf(dtstart, start, &zone, &unknown))
        return where + QStringLiteral("the event \"%1\" names the unknown time zone \"%2\".")
                           .arg(event.summary, unknown);

    event.allDay = start.is_date;
    const QDateTime at = reader.toLocal(start, zone);
    event.date = at.date();
    if (!event.allDay)
        event.time = QTime(at.time().hour(), at.time().minute());
    event.exception = icalcomponent_get_first_property(vevent, ICAL_RECURRENCEID_PROPERTY);
    event.cancelled = icalcomponent_get_status(vevent) == ICAL_STATUS_CANCELLED;
    event.holiday = XFlag(vevent, ical::kHolidayProperty);
    event.iconNumber = XNumber(vevent, ical::kIconProperty).value_or(0);
    event.dayIcon = XNumber(vevent, ical::kDayIconProperty);
    event.dayColor = XNumber(vevent, ical::kDayColorProperty);
    const qint64 startSecs =
        zone ? qint64(icaltime_as_timet_with_zone(start, zone)) : at.toSecsSinceEpoch();
    ReadAlarms(vevent, startSecs, event.reminders);

    const int rules = icalcomponent_count_properties(vevent, ICAL_RRULE_PROPERTY);
    const bool extraDates = icalcomponent_get_first_property(vevent, ICAL_RDATE_PROPERTY) ||
                            icalcomponent_get_first_property(vevent, ICAL_EXDATE_PROPERTY);
    if (rules == 0 && !extraDates)
        return {};
    if (rules == 1 && !extraDates) {
        const icalrecurrencetype rule =
            icalproperty_get_rrule(icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY));
        event.repeat = MapRule(rule, start, &event.unsupportedReason);
    } else {
        event.repeat = IcalRepeat::Unsupported;
        event.unsupportedReason = rules > 1 ? QStringLiteral("have several repeat rules")
                                            : QStringLiteral("have left-out or extra dates");
    }
    if (event.repeat == IcalRepeat::Unsupported) {
        const QDateTime next = NextOccurrence(reader, vevent, start, zone);
        if (next.isValid()) {
            event.nextDate = next.date();
            if (!event.allDay)
                event.nextTime = QTime(next.time().hour(), next.time().minute());
        }
    }
    return {};
}

QString TooLargeError(qint64 size)
{
    return QStringLiteral("The file is too large (%1 MB); files of more than %2 MB are not read.")
        .arg(size / (1024 * 1024))
        .arg(kMaxIcalFileBytes / (1024 * 1024));
}

QByteArray ToUtf8(const QByteArray& bytes)
{
    if (QUtf8StringView(bytes).isValidUtf8())
        return bytes;
    // Older programs wrote their own code page; the Windows one is the likely one.
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes).toUtf8();
    return QString(decoder(bytes)).toUtf8();
}

} // namespace

IcalDocument ReadIcalText(const QByteArray& raw, const IcalReadContext& context)
{
    InitIcalLibrary();
    IcalDocument document;
    if (raw.size() > kMaxIcalFileBytes) {
        document.error = TooLargeError(raw.size());
        return document;
    }
    const QByteArray bytes = ToUtf8(raw);
    const LineScan scan = ScanLines(bytes);
    if (!scan.error.isEmpty()) {
        document.error = scan.error;
        return document;
    }
    ComponentPtr root(icalparser_parse_string(bytes.constData()));
    if (!root) {
        document.error = QStringLiteral("This is not an iCalendar file.");
        return document;
    }
    QList<icalcomponent*> calendars;
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendars.append(root.get());
    } else {
        for (icalcomponent* c =
                 icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
             c; c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            calendars.append(c);
    }
    Reader reader;
    const QString zoneId = UserTimeZoneId(context.timeZoneId);
    reader.local = QTimeZone(zoneId.toUtf8());
    if (!reader.local.isValid())
        reader.local = QTimeZone::systemTimeZone();
    reader.today = context.today;
    int index = 0;
    for (icalcomponent* calendar : std::as_const(calendars)) {
        reader.calendar = calendar;
        for (icalcomponent* vevent =
                 icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             vevent; vevent = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            IcalEvent event;
            event.line = scan.veventLines.value(index++);
            const QString error = ReadEvent(reader, vevent, event);
            if (!error.isEmpty()) {
                document.error = error;
                document.events.clear();
                return document;
            }
            document.events.append(std::move(event));
        }
    }
    return document;
}

IcalDocument ReadIcalFile(const QString& filePath, const IcalReadContext& context)
{
    IcalDocument document;
    QFile file;
    const bool standardInput = filePath == QLatin1String("-");
    const bool opened = standardInput
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(filePath), file.open(QIODevice::ReadOnly));
    if (!opened) {
        document.error = file.errorString();
        return document;
    }
    if (!standardInput && file.size() > kMaxIcalFileBytes) {
        document.error = TooLargeError(file.size());
        return document;
    }
    // One byte more than allowed tells a file that is too large.
    const QByteArray bytes = file.read(kMaxIcalFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        document.error = file.errorString();
        return document;
    }
    return ReadIcalText(bytes, context);
}

} // namespace punctora
