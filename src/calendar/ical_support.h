#pragma once

// Pieces the iCalendar reader and writer share; not for other callers.
#include "ical_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <libical/ical.h>

#include <memory>
#include <optional>

namespace punctora::ical {

struct ComponentFree
{
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

// The X- properties and parameters this program writes.
inline constexpr char kIconProperty[] = "X-PUNCTORA-ICON";
inline constexpr char kDayIconProperty[] = "X-PUNCTORA-DAY-ICON";
inline constexpr char kDayColorProperty[] = "X-PUNCTORA-DAY-COLOR";
inline constexpr char kHolidayProperty[] = "X-PUNCTORA-HOLIDAY";
// On a text: which line breaks the "\n"s of its value stand for, CR LF or a lone CR; the
// value itself keeps the standard "\n", so that other programs show the lines.
inline constexpr char kLineBreaksParameter[] = "X-PUNCTORA-LINE-BREAKS";

// Reminder kinds as days before the start, in the order of the entry's flags. A month is
// written as four weeks: durations have no months, and the longest reminder several
// widely used calendars accept is four weeks.
inline constexpr int kReminderDays[4] = {1, 7, 14, 28};

// The zone libical knows by that IANA id (from the system's zoneinfo); null when none.
icaltimezone* BuiltinZone(const QString& ianaId);
// A moment as libical's UTC date-time, to the second (ical_zones.cpp).
icaltimetype UtcIcalTime(const QDateTime& moment);
// A component's text as libical writes it (ical_text.cpp).
QByteArray ComponentText(icalcomponent* component);

inline QString FromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// A text's line breaks as "\n" for libical, and the parameter value that gives them back
// (empty when every break is a plain line feed).
struct WrittenText
{
    QByteArray value;
    QByteArray lineBreaks;
};
WrittenText TextForWriting(const QString& text);
// The text again from a value and its line-break parameter. A parameter that does not fit
// the value (another program changed the text) is ignored.
QString TextAsWritten(const QString& value, const QByteArray& lineBreaks);

// --- the text of a file, as libical is given it (ical_text.cpp) ---

// What the line scan saw of a VEVENT directly inside a calendar.
struct ScannedEvent
{
    int line = 0;       // of its BEGIN:VEVENT
    int startLines = 0; // DTSTART properties, read or not
    int ruleLines = 0;  // RRULE properties, read or not
    // The values of its first SUMMARY and LOCATION as written (unfolded, escapes kept):
    // libical drops the blanks at either end of a value.
    std::optional<QByteArray> summary;
    std::optional<QByteArray> location;
};

struct ScannedText
{
    QString error;              // why the whole file is refused, naming the line
    QByteArray text;            // UTF-8 with LF line ends and no byte-order mark, for libical
    QList<ScannedEvent> events; // in the order libical lists them
    QList<int> zoneLines;       // of each VTIMEZONE directly inside a calendar, in order
    QList<int> strayEventLines; // of each VEVENT outside any calendar

    // Each calendar as libical may be given it a component at a time: its own lines with its
    // VTIMEZONEs (a small calendar of its own), and where each VEVENT directly inside it
    // lies in text. Only when every component lies in a calendar (componentwise).
    struct Calendar
    {
        QByteArray frame;
        QList<std::pair<qsizetype, qsizetype>> events; // [from, to) in text
    };
    QList<Calendar> calendars;
    bool componentwise = true;
};

// Decodes the file line by line (UTF-8 where a line is valid, Windows-1252 where it is not),
// takes CR LF, LF and lone CR as line ends, and checks the structure before libical sees it:
// a calendar first, every component closed by its own END, no nesting deeper than
// kMaxIcalNesting, no overlong line, no NUL byte.
ScannedText ScanIcalText(const QByteArray& bytes, IcalReadControl* control);

// A value with the blanks at either end that libical dropped given back from the raw value.
QString WithRawBlanks(const QString& parsed, const std::optional<QByteArray>& raw);

// --- time zones (ical_zones.cpp) ---

// Why libical must not be given this VTIMEZONE to expand, as "changes more often than any
// real time zone" (every minute: millions of changes) or "cannot be read"; empty when it
// may. changesLeft is what the file may still expand; a zone takes its share.
QString ZoneProblem(icalcomponent* vtimezone, qint64& changesLeft);

// The moment a wall-clock time of zone stands for, in seconds since 1970. A time the clocks
// skipped (they went forward over it) is read with the offset before the gap, so it lands
// after the gap as RFC 5545 says; skipped tells so.
qint64 InstantOf(const icaltimetype& wall, icaltimezone* zone, bool* skipped = nullptr);
// The wall clock of zone at a moment.
QDateTime WallClockAt(qint64 instant, icaltimezone* zone);

// --- repeat rules (ical_recurrence.cpp) ---

// How many values one of a rule's BY lists holds.
template <size_t N> qsizetype ByCount(const short (&values)[N])
{
    qsizetype n = 0;
    while (n < qsizetype(N) && values[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

// Work a read may spend on finding next dates: days looked at and occurrences passed.
struct RuleBudget
{
    qint64 left = 0;
    bool spend(qint64 units)
    {
        left -= units;
        return left >= 0;
    }
};

// The occurrences of a repeat rule in order, on the wall clock of the event's zone (times
// without a zone, as UTC QDateTimes). libical's own iterator can spend minutes inside one
// step on a rule that seldom or never matches (every second of February 30th); this walker
// looks at one day of the rule's periods at a time, never past a horizon of years after the
// date it is sought from, and stops when its budget is spent.
class RuleWalker
{
public:
    RuleWalker(const icalrecurrencetype& rule, const QDateTime& start, bool allDay,
               const std::optional<QDateTime>& until);
    // Empty when the walker follows the rule; else what it cannot follow.
    QString unfollowable() const { return m_unfollowable; }
    // The first occurrence at or after from; nullopt at the rule's end, past the horizon or
    // when budget ran out (exhausted()).
    std::optional<QDateTime> first(const QDateTime& from, RuleBudget& budget);
    std::optional<QDateTime> next(RuleBudget& budget);
    bool exhausted() const { return m_exhausted; }

    static constexpr int kHorizonYears = 50;

private:
    bool subDaily() const;
    qint64 periodOf(const QDate& date) const;
    QDate periodStart(qint64 period) const;
    int periodDays(qint64 period) const;
    bool dayMatches(const QDate& date) const;
    bool fillPeriod(RuleBudget& budget);

    icalrecurrencetype m_rule;
    QDateTime m_start;
    std::optional<QDateTime> m_until;
    QString m_unfollowable;
    QList<int> m_times; // seconds of the day, ascending
    QDate m_weekStart;  // of the week holding the start (weekly rules)
    // Walking state.
    QDateTime m_from;
    QDate m_horizon;
    qint64 m_period = 0;
    qint64 m_index = 0; // of the next sub-daily occurrence
    qint64 m_emitted = 0;
    QList<QDateTime> m_pending;
    qsizetype m_pendingAt = 0;
    bool m_startPending = false;
    bool m_ended = false;
    bool m_exhausted = false;
};

} // namespace punctora::ical
