// Reading the server's events and applying local edits to them with libical.
#include "server_events.h"

#include "calendar_keys.h"
#include "calendar_store.h"
#include "clock.h"
#include "ical_support.h"

#include <QTimeZone>

namespace punctora {

namespace {

// Walks the calendar's VEVENT children in order and returns the first one without a RECURRENCE-ID,
// so the repeating master wins over changed occurrences stored beside it; nullptr when there is no
// VEVENT or every one carries a RECURRENCE-ID.
icalcomponent* MainEvent(icalcomponent* calendar)
{
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        if (!icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY))
            return event;
    }
    return nullptr;
}

void SetText(icalcomponent* event, icalproperty_kind kind, const QString& text)
{
    // Each pass asks for the first remaining property again instead of stepping onward, so no pass
    // walks on from a property just removed and freed; every property of the kind goes, not just
    // the first.
    while (icalproperty* old = icalcomponent_get_first_property(event, kind)) {
        icalcomponent_remove_property(event, old);
        icalproperty_free(old);
    }
    // Empty text leaves the property removed, so clearing a field in the edit clears it on the
    // server too.
    if (text.isEmpty())
        return;
    icalproperty* property = icalproperty_new(kind);
    icalproperty_set_value(property, icalvalue_new_text(text.toUtf8().constData()));
    icalcomponent_add_property(event, property);
}

// The reminder kind (0..3) an alarm's trigger stands for, or -1.
int ReminderKindOf(icalcomponent* alarm)
{
    icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!trigger)
        return -1;
    const icaltriggertype value = icalproperty_get_trigger(trigger);
    // Only triggers relative to the start and before it count; an absolute trigger time or an
    // offset after the start gives -1.
    if (!icaltime_is_null_time(value.time) || !value.duration.is_neg)
        return -1;
    // A trigger of minus two days has is_neg set and days 2, so icaldurationtype_as_int gives
    // -172800, negated to 172800, which matches the kind whose kReminderDays entry is 2; an offset
    // that is not a whole number of days (36 hours) matches no kind.
    const int seconds = -icaldurationtype_as_int(value.duration);
    for (int kind = 0; kind < 4; ++kind) {
        if (seconds == ical::kReminderDays[kind] * 86400)
            return kind;
    }
    return -1;
}

void SetReminder(icalcomponent* event, int kind, bool on, const QString& summary)
{
    // Matching alarms are collected first and removed afterwards, so the component is not changed
    // while its alarms are being walked.
    QList<icalcomponent*> matching;
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
         alarm; alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        if (ReminderKindOf(alarm) == kind)
            matching.append(alarm);
    }
    // An alarm is added only when none of this kind exists, so turning a reminder on twice adds
    // one alarm; turning it on while one exists leaves that one as it is.
    if (on && matching.isEmpty()) {
        icalcomponent* alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        // The null time marks the trigger as a duration; the negated day count puts it that many
        // days before the start.
        icaltriggertype trigger;
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_null_duration();
        trigger.duration.is_neg = 1;
        trigger.duration.days = unsigned(ical::kReminderDays[kind]);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_property(alarm,
                                   icalproperty_new_description(summary.toUtf8().constData()));
        icalcomponent_add_component(event, alarm);
    } else if (!on) {
        for (icalcomponent* alarm : std::as_const(matching)) {
            icalcomponent_remove_component(event, alarm);
            icalcomponent_free(alarm);
        }
    }
}

// Moves a one-time event's start to the edited date and time (in the user's zone), its end
// along with it. False when the original cannot take the move.
bool MoveStart(icalcomponent* event, const EventEntry& edited, const QString& timeZoneId)
{
    const std::optional<DayKeyMeaning> meaning = ReadDayKey(edited.listedDayKey);
    const std::optional<QTime> time = ParseTimeKey(edited.timeKey);
    // Refused before anything is changed when the edited keys do not parse, when the edit is not a
    // one-day entry, or when the original repeats through RRULE or RDATE.
    if (!meaning || !time || meaning->frequencyFormat != kFormatThisDayOnly ||
        icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) ||
        icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY))
        return false;
    const icaltimetype oldStart = icalcomponent_get_dtstart(event);
    const icaltimetype oldEnd = icalcomponent_get_dtend(event);
    // A zone id Qt does not know falls back to UTC rather than failing.
    const QTimeZone zone(UserTimeZoneId(timeZoneId).toUtf8());
    const QDateTime start(meaning->date, *time, zone.isValid() ? zone : QTimeZone::utc());
    const icaltimetype newStart = ical::UtcIcalTime(start);
    icalcomponent_set_dtstart(event, newStart);
    // The end moves only when a DTEND property is present and both old times are set; an event
    // that uses DURATION keeps its length without a change. Example: 10:00 to 11:30 gives a length
    // of 1h30, so a new start of 14:00 UTC gets an end of 15:30 UTC.
    if (icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY) &&
        !icaltime_is_null_time(oldStart) && !icaltime_is_null_time(oldEnd)) {
        const icaldurationtype length = icaltime_subtract(oldEnd, oldStart);
        icalcomponent_set_dtend(event, icaltime_add(newStart, length));
    }
    return true;
}

} // namespace

std::optional<IcalEvent> ReadServerEvent(const QByteArray& icalendar,
                                         const IcalReadContext& context)
{
    const IcalDocument document = ReadIcalText(icalendar, context);
    // The first event not flagged as an exception in the order ReadIcalText returns them, so a
    // resource whose events are all exceptions gives nullopt.
    for (const IcalEvent& event : document.events) {
        if (!event.exception)
            return event;
    }
    return std::nullopt;
}

QByteArray ApplyEditToOriginal(const QByteArray& original, const IcalEvent& read,
                               const EventEntry& edited, bool moved, const QString& timeZoneId)
{
    // The library is set up before the parser is called.
    InitIcalLibrary();
    ical::ComponentPtr calendar(icalparser_parse_string(original.constData()));
    icalcomponent* event = calendar ? MainEvent(calendar.get()) : nullptr;
    // A text that does not parse, has no main event, or cannot take the requested move is replaced
    // as a whole by the store's own version of the event.
    if (!event || (moved && !MoveStart(event, edited, timeZoneId)))
        return BuildEventIcalText(edited, timeZoneId);
    // Each field is compared with what read got from the original, not with the original's text,
    // so an untouched field keeps the server's exact form and parameters.
    if (edited.description != read.summary)
        SetText(event, ICAL_SUMMARY_PROPERTY, edited.description);
    if (edited.location != read.location)
        SetText(event, ICAL_LOCATION_PROPERTY, edited.location);
    // A reminder counts as on when its entry in edited is non-empty; an alarm is touched only when
    // that on/off state differs from read's.
    for (int kind = 0; kind < 4; ++kind) {
        const bool on = !edited.reminders[kind].isEmpty();
        if (on != read.reminders[kind])
            SetReminder(event, kind, on, edited.description);
    }
    // Every icon X-property is removed before at most one is added back, so duplicates on the
    // server end up as a single icon; icon number 0 leaves none.
    if (edited.iconNumber != read.iconNumber) {
        QList<icalproperty*> icons;
        for (icalproperty* x = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); x;
             x = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
            if (qstrcmp(icalproperty_get_x_name(x), ical::kIconProperty) == 0)
                icons.append(x);
        }
        for (icalproperty* icon : std::as_const(icons)) {
            icalcomponent_remove_property(event, icon);
            icalproperty_free(icon);
        }
        if (edited.iconNumber != 0) {
            icalproperty* icon =
                icalproperty_new_x(QByteArray::number(edited.iconNumber).constData());
            icalproperty_set_x_name(icon, ical::kIconProperty);
            icalcomponent_add_property(event, icon);
        }
    }
    const QDateTime now = Clock::now();
    // DTSTAMP is refreshed only when the original has one; none is added.
    if (icalproperty* stamp = icalcomponent_get_first_property(event, ICAL_DTSTAMP_PROPERTY))
        icalproperty_set_dtstamp(stamp, ical::UtcIcalTime(now));
    // The whole calendar is written, so overridden occurrences and other components pass through
    // unchanged; the _r variant returns a buffer the caller owns and frees.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

} // namespace punctora
