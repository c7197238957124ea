#pragma once

#include "holiday_store.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

namespace punctora {

// --- iCalendar (RFC 5545) files: the calendar moved in and out of other programs ---
//
// Events go out as VEVENTs in the user's time zone (its VTIMEZONE included), with a UID made
// from the event's frequency, day and time, so the same event has the same UID in every
// export. Icon numbers and day decorations ride along in X-PUNCTORA- properties.

inline const QString kIcalFileExtension = QStringLiteral("ics");
inline const QString kIcalFileFilter = QStringLiteral("iCalendar Files (*.ics)");
// Larger files are refused before they are read.
constexpr qint64 kMaxIcalFileBytes = 64 * 1024 * 1024;
// Longer physical lines are refused (no program writes them; folding keeps lines short).
constexpr int kMaxIcalLineLength = 10000;

struct IcalExportOptions
{
    bool includeHolidays = false; // holidays as all-day events
    QString timeZoneId;           // IANA id of the user's zone; empty: the system's
};

struct IcalExportResult
{
    int events = 0;
    int holidays = 0;
    // Stored events and holidays whose keys read under no format (a store repair keeps
    // what it cannot read as it is).
    int leftOut = 0;
    int holidaysLeftOut = 0;
    QString error; // empty on success
};
// What an export left out, in a sentence or two; empty when nothing was.
QString IcalLeftOutText(const IcalExportResult& result);

// The whole calendar as iCalendar text; empty with result->error set when the store could
// not be read completely.
QByteArray BuildIcalText(const IcalExportOptions& options, IcalExportResult* result);
// Writes that text to filePath; the old file stays untouched unless every byte was written.
bool ExportIcalFile(const QString& filePath, const IcalExportOptions& options,
                    IcalExportResult* result);

// --- import ---

enum class IcalRepeat
{
    None,
    Weekly,
    Monthly,
    Yearly,
    Unsupported, // a rule the store cannot hold; see IcalEvent::unsupportedReason
};

// One VEVENT of a file, its start already in the user's time zone.
struct IcalEvent
{
    int line = 0; // of its BEGIN:VEVENT
    QString summary;
    QString location;
    bool allDay = false;
    QDate date;
    QTime time; // invalid for an all-day event
    IcalRepeat repeat = IcalRepeat::None;
    QString unsupportedReason;
    std::optional<QDate> nextDate; // of an unsupported rule: the first occurrence from today
    std::optional<QTime> nextTime;
    std::array<bool, 4> reminders{}; // Day Before, Week Before, 2 Weeks Before, Month Before
    int iconNumber = 0;
    std::optional<int> dayIcon;
    std::optional<int> dayColor;
    bool holiday = false;   // written by this program as a holiday
    bool exception = false; // a changed single occurrence (RECURRENCE-ID)
    bool cancelled = false;
};

struct IcalReadContext
{
    QString timeZoneId; // the user's zone; empty: the system's
    QDate today;        // from which an unsupported rule's next occurrence is taken
};

struct IcalDocument
{
    QList<IcalEvent> events;
    QString error; // why the file cannot be imported, naming the line where it can
};

// Reads an iCalendar text. On any error (not iCalendar, truncated, a VEVENT without DTSTART,
// an unknown time zone, an overlong line) error is set and no events are returned.
IcalDocument ReadIcalText(const QByteArray& bytes, const IcalReadContext& context);
// The same from a file, or standard input for "-"; refuses files over kMaxIcalFileBytes.
IcalDocument ReadIcalFile(const QString& filePath, const IcalReadContext& context);

enum class IcalConflict
{
    Replace,  // the imported event replaces the stored one
    KeepBoth, // the imported one moves on by a minute until its time is free
    Skip,     // the stored one stays, the imported one is left out
};

struct IcalImportOptions
{
    QTime allDayTime = QTime(9, 0); // what an all-day event becomes
    bool allDayAsHolidays = false;
    bool skipUnsupported = false; // else an unsupported rule gives its next occurrence
    IcalConflict conflict = IcalConflict::KeepBoth;
    QDate today; // from which a repeating all-day event becomes its next holiday
};

// What an import will write.
struct IcalImportPlan
{
    struct Entry
    {
        QString dayKey;
        QString timeKey;
        IcalEvent event;       // its time and date as written may differ (a moved conflict)
        bool replaces = false; // a stored or earlier planned event has these keys
    };
    QList<Entry> entries;
    QList<Holiday> holidays;
    int total = 0;              // VEVENTs in the file
    int recurring = 0;          // kept as weekly, monthly or yearly
    int converted = 0;          // unsupported rules imported as their next occurrence
    int conflicts = 0;          // events whose day and time key were already taken
    QMap<QString, int> skipped; // reason -> count

    int skippedCount() const;
    // "12 events, of which 3 recurring, 1 converted, 2 skipped: ..." for the user.
    QString summaryText() const;
};

// Decides where every event goes; reads the store but writes nothing.
IcalImportPlan PlanIcalImport(const IcalDocument& document, const IcalImportOptions& options);
// Writes the plan in one transaction: all of it or, on StoreError, nothing.
void ApplyIcalImport(const IcalImportPlan& plan);

// Sets up libical once (errors not fatal, system time-zone data). Called by the functions
// above; exposed for tests that use libical directly.
void InitIcalLibrary();
// The user's zone: id when set, else the system's IANA id.
QString UserTimeZoneId(const QString& id);

} // namespace punctora
