#include "calendar_keys.h"
#include "calendar_store.h"
#include "clock.h"
#include "date_format.h"
#include "event_changes.h"
#include "file_write.h"
#include "ical_file.h"
#include "ical_support.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace punctora {

namespace ical {

icaltimezone* BuiltinZone(const QString& ianaId)
{
    if (ianaId.isEmpty())
        return nullptr;
    const QByteArray id = ianaId.toUtf8();
    if (id == "UTC" || id == "Etc/UTC" || id == "Z")
        return icaltimezone_get_utc_timezone();
    return icaltimezone_get_builtin_timezone(id.constData());
}

} // namespace ical

void InitIcalLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A bad file must come back as an error property, never end the program.
        // Zones come from the system's zoneinfo, libical's default on Debian.
        icalerror_set_errors_are_fatal(0);
    });
}

QString UserTimeZoneId(const QString& id)
{
    return id.isEmpty() ? QString::fromUtf8(QTimeZone::systemTimeZoneId()) : id;
}

namespace {

using ical::ComponentPtr;

// One stored event with what its day key carries.
struct StoredEvent
{
    IcalRepeat repeat = IcalRepeat::None;
    QDate date; // the one-time date, or the first date of the rule from the anchor on
    QTime time;
    QString description;
    QString location;
    int icon = 0;
    std::array<bool, 4> reminders{};
    QString dayIcon;
    QString dayColor;
    QString uid;           // stored; empty for an event stored before events kept one
    QByteArray dayKeyFold; // its day key, folded: with order, where it stands among equals
    int order = 0;         // among the events of its day, in the store's order
};

// What a stored day key stands for; nullopt when it is no key of the key format.
std::optional<std::pair<IcalRepeat, QDate>> ReadStoredDayKey(const QString& key)
{
    const std::optional<DayKeyMeaning> meaning = ReadDayKey(key);
    if (!meaning)
        return std::nullopt;
    IcalRepeat repeat = IcalRepeat::None;
    if (meaning->frequencyFormat == kFormatWeekly)
        repeat = IcalRepeat::Weekly;
    else if (meaning->frequencyFormat == kFormatMonthly)
        repeat = IcalRepeat::Monthly;
    else if (meaning->frequencyFormat == kFormatYearly)
        repeat = IcalRepeat::Yearly;
    return std::pair(repeat, meaning->date);
}

// Every stored event, read in one consistent pass as the store walks its keys, a day at a
// time: neither the store's rows nor the file are held whole. False when a read failed.
bool ReadStoredEvents(std::deque<StoredEvent>& events, int& leftOut)
{
    SettingsStore* store = SettingsStore::current();
    if (!store)
        return false;
    const StoreReadTransaction snapshot(store);
    const ReadErrorScope errors(store);

    struct Day
    {
        QString key;
        QByteArray keyFold; // the order days came in before the walk: their folded keys
        QString calIndex;
        QString calColor;
        // subkey (folded) -> time key (folded) -> data
        QHash<QString, QHash<QString, QString>> subkeys;
        QList<std::pair<QString, QString>> events; // time key, description, in store order
    };
    static const QString eventsSub = QStringLiteral("events");
    static const QString locations = QStringLiteral("locations");
    static const QString icons = QStringLiteral("icons");
    static const QString uids = QStringLiteral("uids");
    std::array<QString, 4> reminderSubs;
    for (int kind = 0; kind < 4; ++kind)
        reminderSubs[kind] = (QStringLiteral("Reminders\\") + kReminderKinds[kind]).toCaseFolded();

    std::optional<Day> day;
    QHash<QString, QString>* subkeyValues = nullptr; // of the key being read, below its day
    bool inEvents = false;
    const auto finishDay = [&] {
        if (!day || day->events.isEmpty())
            return;
        // Recurring events start on their first date from 1 January 2000: a date long past,
        // so other programs show them on every date the calendar does, in a leap year for
        // 29 February.
        const auto meaning = ReadStoredDayKey(day->key);
        const QHash<QString, QString> none;
        const auto subkey = [&](const QString& name) -> const QHash<QString, QString>& {
            const auto it = day->subkeys.constFind(name);
            return it == day->subkeys.cend() ? none : *it;
        };
        int order = 0;
        for (const auto& [timeKey, description] : std::as_const(day->events)) {
            const std::optional<QTime> time = ParseTimeKey(timeKey);
            if (!meaning || !time || description.isEmpty()) {
                ++leftOut;
                continue;
            }
            const QString name = timeKey.toCaseFolded();
            StoredEvent event;
            event.repeat = meaning->first;
            event.date = meaning->second;
            event.time = QTime(time->hour(), time->minute());
            event.description = description;
            event.location = subkey(locations).value(name);
            event.icon = subkey(icons).value(name).toInt();
            for (int kind = 0; kind < 4; ++kind)
                event.reminders[kind] = !subkey(reminderSubs[kind]).value(name).isEmpty();
            event.uid = subkey(uids).value(name);
            event.dayIcon = day->calIndex;
            event.dayColor = day->calColor;
            event.dayKeyFold = day->keyFold;
            event.order = order++;
            events.push_back(std::move(event));
        }
    };
    const bool read = store->walkSubtree(
        kRootPath + QStringLiteral("Events"),
        [&](const QString& path) {
            const qsizetype slash = path.indexOf(u'\\');
            if (slash < 0) {
                finishDay();
                day.emplace();
                day->key = path;
                day->keyFold = path.toCaseFolded().toUtf8();
                subkeyValues = nullptr;
                inEvents = false;
                return;
            }
            const QString subkey = path.mid(slash + 1).toCaseFolded();
            inEvents = subkey == eventsSub;
            subkeyValues = inEvents ? nullptr : &day->subkeys[subkey];
        },
        [&](const QString& name, const QString& data) {
            if (!day)
                return; // a value of the Events key itself
            if (inEvents) {
                day->events.append({name, data});
            } else if (subkeyValues) {
                subkeyValues->insert(name.toCaseFolded(), data);
            } else if (name.compare(QStringLiteral("CalIndex"), Qt::CaseInsensitive) == 0) {
                day->calIndex = data;
            } else if (name.compare(QStringLiteral("CalColor"), Qt::CaseInsensitive) == 0) {
                day->calColor = data;
            }
        });
    finishDay();
    return read && !errors.failed();
}

// The event's own UID; an event stored before events kept one gets the UID earlier exports
// gave it.
QByteArray Uid(const StoredEvent& event)
{
    if (!event.uid.isEmpty())
        return event.uid.toUtf8();
    const QString format = event.repeat == IcalRepeat::Weekly    ? kFormatWeekly
                           : event.repeat == IcalRepeat::Monthly ? kFormatMonthly
                           : event.repeat == IcalRepeat::Yearly  ? kFormatYearly
                                                                 : kFormatThisDayOnly;
    return DerivedEventUid(format, event.date, event.time).toUtf8();
}

void AddText(icalcomponent* component, icalproperty* property)
{
    icalcomponent_add_property(component, property);
}

// A text whose line breaks are not all line feeds says which they are.
icalproperty* WithLineBreaks(icalproperty* property, const ical::WrittenText& text)
{
    if (!text.lineBreaks.isEmpty())
        icalproperty_set_parameter_from_string(property, ical::kLineBreaksParameter,
                                               text.lineBreaks.constData());
    return property;
}

void AddX(icalcomponent* component, const char* name, const QByteArray& value)
{
    icalproperty* property = icalproperty_new_x(value.constData());
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(component, property);
}

icaltimetype LocalTime(const QDate& date, const QTime& time)
{
    icaltimetype t = icaltime_null_time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = time.hour();
    t.minute = time.minute();
    t.is_date = 0;
    return t;
}

// Where times are written: the zone's VTIMEZONE under the plain IANA id, as calendars
// commonly name it; for UTC the times carry Z; with no zone known they are floating.
struct ZoneWriter
{
    icaltimezone* zone = nullptr;
    QByteArray tzid;
    bool utc = false;

    icalproperty* stamp(icalproperty* property, const icaltimetype& local) const
    {
        if (utc) {
            icaltimetype t = local;
            t = icaltime_set_timezone(&t, icaltimezone_get_utc_timezone());
            icalproperty_set_value(property, icalvalue_new_datetime(t));
        } else {
            icalproperty_set_value(property, icalvalue_new_datetime(local));
            if (!tzid.isEmpty())
                icalproperty_add_parameter(property, icalparameter_new_tzid(tzid.constData()));
        }
        return property;
    }
};

ComponentPtr EventComponent(const StoredEvent& event, const ZoneWriter& zone,
                            const icaltimetype& now)
{
    auto* vevent = icalcomponent_new_vevent();
    AddText(vevent, icalproperty_new_uid(Uid(event).constData()));
    AddText(vevent, icalproperty_new_dtstamp(now));
    const icaltimetype start = LocalTime(event.date, event.time);
    // Events are points in time. Without DTEND (or DURATION) the event ends where it starts;
    // a DTEND equal to DTSTART is not allowed, and other programs refuse such events.
    AddText(vevent, zone.stamp(icalproperty_new_dtstart(start), start));
    const ical::WrittenText summary = ical::TextForWriting(event.description);
    AddText(vevent, WithLineBreaks(icalproperty_new_summary(summary.value.constData()), summary));
    if (!event.location.isEmpty()) {
        const ical::WrittenText location = ical::TextForWriting(event.location);
        AddText(vevent,
                WithLineBreaks(icalproperty_new_location(location.value.constData()), location));
    }
    if (event.repeat != IcalRepeat::None) {
        icalrecurrencetype rule;
        icalrecurrencetype_clear(&rule);
        // The day comes from DTSTART: a rule that names it again is refused by programs
        // that check it against the start in their own zone, where it may be the day before.
        rule.freq = event.repeat == IcalRepeat::Weekly    ? ICAL_WEEKLY_RECURRENCE
                    : event.repeat == IcalRepeat::Monthly ? ICAL_MONTHLY_RECURRENCE
                                                          : ICAL_YEARLY_RECURRENCE;
        AddText(vevent, icalproperty_new_rrule(rule));
    }
    for (int kind = 0; kind < 4; ++kind) {
        if (!event.reminders[kind])
            continue;
        icalcomponent* alarm = icalcomponent_new_valarm();
        AddText(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icaltriggertype trigger;
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_null_duration();
        trigger.duration.is_neg = 1;
        if (ical::kReminderDays[kind] % 7 == 0)
            trigger.duration.weeks = unsigned(ical::kReminderDays[kind] / 7);
        else
            trigger.duration.days = unsigned(ical::kReminderDays[kind]);
        AddText(alarm, icalproperty_new_trigger(trigger));
        AddText(alarm, icalproperty_new_description(summary.value.constData()));
        icalcomponent_add_component(vevent, alarm);
    }
    if (event.icon != 0)
        AddX(vevent, ical::kIconProperty, QByteArray::number(event.icon));
    if (!event.dayIcon.isEmpty())
        AddX(vevent, ical::kDayIconProperty, event.dayIcon.toUtf8());
    if (!event.dayColor.isEmpty())
        AddX(vevent, ical::kDayColorProperty, event.dayColor.toUtf8());
    return ComponentPtr(vevent);
}

ComponentPtr HolidayComponent(const Holiday& holiday, const icaltimetype& now)
{
    icalcomponent* vevent = icalcomponent_new_vevent();
    const QByteArray day = holiday.date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    AddText(vevent, icalproperty_new_uid(("holiday-" + day + "@punctora").constData()));
    AddText(vevent, icalproperty_new_dtstamp(now));
    icaltimetype start = icaltime_null_date();
    start.year = holiday.date.year();
    start.month = holiday.date.month();
    start.day = holiday.date.day();
    icalcomponent_set_dtstart(vevent, start);
    const QDate next = holiday.date.addDays(1);
    icaltimetype end = icaltime_null_date();
    end.year = next.year();
    end.month = next.month();
    end.day = next.day();
    icalcomponent_set_dtend(vevent, end);
    const ical::WrittenText name = ical::TextForWriting(holiday.name);
    AddText(vevent, WithLineBreaks(icalproperty_new_summary(name.value.constData()), name));
    AddText(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    AddX(vevent, ical::kHolidayProperty, "TRUE");
    return ComponentPtr(vevent);
}

ComponentPtr NewCalendar()
{
    ComponentPtr calendar(icalcomponent_new_vcalendar());
    AddText(calendar.get(), icalproperty_new_prodid("-//Punctora//Punctora Calendar//EN"));
    AddText(calendar.get(), icalproperty_new_version("2.0"));
    AddText(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    return calendar;
}

// Adds the user's zone to calendar; the writer of times in it.
ZoneWriter AddZone(icalcomponent* calendar, const QString& timeZoneId)
{
    ZoneWriter zone;
    const QString zoneId = UserTimeZoneId(timeZoneId);
    zone.zone = ical::BuiltinZone(zoneId);
    if (zone.zone == icaltimezone_get_utc_timezone()) {
        zone.utc = true;
    } else if (zone.zone) {
        zone.tzid = zoneId.toUtf8();
        icalcomponent* vtimezone = icalcomponent_new_clone(icaltimezone_get_component(zone.zone));
        icalproperty* tzid = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY);
        icalproperty_set_tzid(tzid, zone.tzid.constData());
        icalcomponent_add_component(calendar, vtimezone);
    }
    return zone;
}

icaltimetype NowStamp()
{
    const QDateTime nowUtc = Clock::now().toUTC();
    icaltimetype now = LocalTime(nowUtc.date(), nowUtc.time());
    now.second = nowUtc.time().second();
    return icaltime_set_timezone(&now, icaltimezone_get_utc_timezone());
}

} // namespace

QByteArray BuildEventIcalText(const EventEntry& entry, const QString& timeZoneId)
{
    InitIcalLibrary();
    const auto meaning = ReadStoredDayKey(entry.listedDayKey);
    const std::optional<QTime> time = ParseTimeKey(entry.timeKey);
    if (!meaning || !time || entry.description.isEmpty())
        return {};
    StoredEvent event;
    event.repeat = meaning->first;
    event.date = meaning->second;
    event.time = QTime(time->hour(), time->minute());
    event.description = entry.description;
    event.location = entry.location;
    event.icon = entry.iconNumber;
    for (int kind = 0; kind < 4; ++kind)
        event.reminders[kind] = !entry.reminders[kind].isEmpty();
    event.uid = entry.uid;
    ComponentPtr calendar = NewCalendar();
    const ZoneWriter zone = AddZone(calendar.get(), timeZoneId);
    icalcomponent_add_component(calendar.get(), EventComponent(event, zone, NowStamp()).release());
    return ical::ComponentText(calendar.get());
}

namespace {

QList<Holiday> AllHolidays(int& leftOut)
{
    QList<Holiday> holidays;
    const SettingsStore* store = SettingsStore::current();
    const QString holidaysPath = kRootPath + QStringLiteral("Holidays");
    for (const QString& year : store->subkeyNames(holidaysPath)) {
        bool ok = false;
        const int number = year.toInt(&ok);
        const QList<Holiday> listed = ok ? ListHolidays(number) : QList<Holiday>();
        holidays += listed;
        leftOut += int(store->subkeyNames(holidaysPath + u'\\' + year).size() - listed.size());
    }
    std::sort(holidays.begin(), holidays.end(),
              [](const Holiday& a, const Holiday& b) { return a.date < b.date; });
    return holidays;
}

} // namespace

namespace {

// Writes the calendar to write a component at a time, as libical would write it whole: its
// own lines and zone, each event's VEVENT as it is made, then its end. False, with
// out.error set, when the store could not be read completely; nothing is written then.
bool WriteIcalText(const IcalExportOptions& options, IcalExportResult& out,
                   const std::function<void(QByteArrayView)>& write)
{
    InitIcalLibrary();
    out = {};
    // A deque grows without moving what it holds: no second copy of the calendar at once.
    std::deque<StoredEvent> events;
    if (!ReadStoredEvents(events, out.leftOut)) {
        out.error =
            QCoreApplication::translate("IcalExport", "The calendar could not be read completely.");
        return false;
    }
    QList<Holiday> holidays;
    if (options.includeHolidays) {
        const ReadErrorScope errors;
        holidays = AllHolidays(out.holidaysLeftOut);
        if (errors.failed()) {
            out.error = QCoreApplication::translate("IcalExport",
                                                    "The holidays could not be read completely.");
            return false;
        }
    }
    // One-time events by date and time, then weekly, monthly and yearly ones; events of one
    // moment in the order of their day keys and the store.
    std::vector<const StoredEvent*> sorted;
    sorted.reserve(events.size());
    for (const StoredEvent& event : events)
        sorted.push_back(&event);
    std::sort(sorted.begin(), sorted.end(), [](const StoredEvent* a, const StoredEvent* b) {
        return std::tie(a->repeat, a->date, a->time, a->dayKeyFold, a->order) <
               std::tie(b->repeat, b->date, b->time, b->dayKeyFold, b->order);
    });

    ComponentPtr calendar = NewCalendar();
    AddText(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    const ZoneWriter zone = AddZone(calendar.get(), options.timeZoneId);
    QByteArray text = ical::ComponentText(calendar.get());
    static constexpr QByteArrayView end = "END:VCALENDAR\r\n";
    Q_ASSERT(text.endsWith(end));
    text.chop(end.size());
    write(text);
    const icaltimetype now = NowStamp();
    const auto writeComponent = [&write](const ComponentPtr& component) {
        char* bytes = icalcomponent_as_ical_string_r(component.get());
        write(QByteArrayView(bytes));
        icalmemory_free_buffer(bytes);
    };
    for (const StoredEvent* event : sorted)
        writeComponent(EventComponent(*event, zone, now));
    for (const Holiday& holiday : std::as_const(holidays))
        writeComponent(HolidayComponent(holiday, now));
    write(end);
    out.events = int(events.size());
    out.holidays = int(holidays.size());
    return true;
}

} // namespace

QByteArray BuildIcalText(const IcalExportOptions& options, IcalExportResult* result)
{
    IcalExportResult local;
    IcalExportResult& out = result ? *result : local;
    QByteArray text;
    if (!WriteIcalText(options, out, [&text](QByteArrayView bytes) { text += bytes; }))
        return {};
    return text;
}

QString IcalLeftOutText(const IcalExportResult& result)
{
    QStringList parts;
    if (result.leftOut > 0)
        parts << (result.leftOut == 1 ? QCoreApplication::translate("IcalExport", "1 event was")
                                      : QCoreApplication::translate("IcalExport", "%n events were",
                                                                    nullptr, result.leftOut));
    if (result.holidaysLeftOut > 0)
        parts << (result.holidaysLeftOut == 1
                      ? QCoreApplication::translate("IcalExport", "1 holiday was")
                      : QCoreApplication::translate("IcalExport", "%n holidays were", nullptr,
                                                    result.holidaysLeftOut));
    if (parts.isEmpty())
        return {};
    //: Joins "2 events were" and "1 holiday was"
    return parts.join(QCoreApplication::translate("IcalExport", " and ")) +
           QCoreApplication::translate(
               "IcalExport", " left out: their date or time reads in no regional format Punctora "
                             "knows.");
}

bool ExportIcalFile(const QString& filePath, const IcalExportOptions& options,
                    IcalExportResult* result)
{
    IcalExportResult local;
    IcalExportResult& out = result ? *result : local;
    AtomicFileWriter file;
    if (const std::optional<QString> failure = file.open(filePath)) {
        out = {};
        out.error = *failure;
        return false;
    }
    // Written as it is made; the writer drops the new file unless it is finished.
    if (!WriteIcalText(options, out, [&file](QByteArrayView bytes) { file.write(bytes); }))
        return false;
    if (const std::optional<QString> failure = file.finish()) {
        out.error = *failure;
        return false;
    }
    return true;
}

} // namespace punctora
