#pragma once

// Pieces the iCalendar reader and writer share; not for other callers.
#include <QString>

#include <libical/ical.h>

#include <memory>

namespace punctora::ical {

struct ComponentFree
{
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

// The X- properties this program writes.
inline constexpr char kIconProperty[] = "X-PUNCTORA-ICON";
inline constexpr char kDayIconProperty[] = "X-PUNCTORA-DAY-ICON";
inline constexpr char kDayColorProperty[] = "X-PUNCTORA-DAY-COLOR";
inline constexpr char kHolidayProperty[] = "X-PUNCTORA-HOLIDAY";

// Reminder kinds as days before the start, in the order of the entry's flags. A month is
// written as four weeks: durations have no months, and the longest reminder several
// widely used calendars accept is four weeks.
inline constexpr int kReminderDays[4] = {1, 7, 14, 28};

// The zone libical knows by that IANA id (from the system's zoneinfo); null when none.
icaltimezone* BuiltinZone(const QString& ianaId);

inline QString FromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace punctora::ical
