#pragma once

#include "holiday_store.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

namespace punctora {

struct EventEntry;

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
// Components nest three deep in real files (VCALENDAR > VEVENT > VALARM); deeper nesting is
// refused before libical reads the file (it frees its tree recursively).
constexpr int kMaxIcalNesting = 8;
// More repeat rules in one event are refused (the standard asks for one).
constexpr int kMaxIcalRulesPerEvent = 20;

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

// One stored event (see ListAllEvents) as a VCALENDAR of its own, as BuildIcalText writes it,
// for the sync; empty when its keys read as no date or time. Day icons and colours stay out.
QByteArray BuildEventIcalText(const EventEntry& event, const QString& timeZoneId);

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
    QString uid;
    QString summary;
    QString location;
    // Why the event cannot be imported, naming its line; empty when it can. Such an event
    // is counted among the skipped, and the other events of the file are imported.
    QString unreadable;
    bool allDay = false;
    QDate date;
    QTime time; // invalid for an all-day event
    // A start the clocks skipped in its zone (they went forward over it), as the file gives
    // it and as that zone's clock reads after the gap; date and time above are that moment.
    std::optional<QDateTime> skippedStart;
    std::optional<QDateTime> skippedStartAfterGap;
    QString skippedStartZone;
    IcalRepeat repeat = IcalRepeat::None;
    QString unsupportedReason;
    std::optional<QDate> nextDate; // of an unsupported rule: the first occurrence from today
    std::optional<QTime> nextTime;
    // Of an unsupported rule whose next date could not be worked out: why, naming the line.
    QString nextDateProblem;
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
    QList<IcalEvent> events; // also those that cannot be imported (IcalEvent::unreadable)
    QString error;           // why the file cannot be imported, naming the line where it can
};

// Lets another thread follow a read and stop it. The reader checks cancelled() often and
// then returns an empty document with error set.
class IcalReadControl
{
public:
    void cancel()
    {
        m_cancelled.store(true);
        m_cancelled.notify_all();
    }
    bool cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    void waitUntilCancelled() const { m_cancelled.wait(false); }
    // How far the read is, in thousandths.
    int progress() const { return m_progress.load(std::memory_order_relaxed); }
    void setProgress(int permille) { m_progress.store(permille, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_cancelled = false;
    std::atomic<int> m_progress = 0;
};

// Reads an iCalendar text. On an error of the whole file (not iCalendar, truncated, nested
// too deep, an overlong line, a NUL byte) error is set and no events are returned; an event
// that cannot be read is returned with IcalEvent::unreadable set. Touches neither the
// settings store nor the regional formats, so it may run on any thread.
IcalDocument ReadIcalText(const QByteArray& bytes, const IcalReadContext& context,
                          IcalReadControl* control = nullptr);
// The same from a file, or standard input for "-"; refuses files over kMaxIcalFileBytes.
IcalDocument ReadIcalFile(const QString& filePath, const IcalReadContext& context,
                          IcalReadControl* control = nullptr);
// Called at the start of every read, on the reading thread; tests hold a read there.
void SetIcalReadHookForTesting(std::function<void(IcalReadControl&)> hook);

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
        IcalEvent event;        // its time and date as written may differ (a moved conflict)
        bool replaces = false;  // a stored event has these keys
        bool converted = false; // an unsupported rule imported as its next occurrence
    };
    QList<Entry> entries;
    QList<Holiday> holidays;
    int total = 0;              // VEVENTs in the file
    int recurring = 0;          // kept as weekly, monthly or yearly
    int converted = 0;          // unsupported rules imported as their next occurrence
    int conflicts = 0;          // events whose day and time key were already taken
    QMap<QString, int> skipped; // reason -> count
    QStringList notes;          // events skipped or changed one by one, each naming its line

    int skippedCount() const;
    // "12 events in the file: 9 to import (...), 2 skipped." and the reasons and notes, for
    // the user.
    QString summaryText() const;
};

// Decides where every event goes; reads the store but writes nothing. What it reports is
// what ApplyIcalImport stores: no entry is overwritten by a later one of the same plan. The
// events move into the plan: a caller done with the document passes it with std::move, so
// that no event is held twice.
IcalImportPlan PlanIcalImport(IcalDocument document, const IcalImportOptions& options);
// Writes the plan in one transaction: all of it or, on StoreError, nothing. A new event keeps
// the file's UID unless a stored event has it; a replaced one keeps the stored event's.
void ApplyIcalImport(const IcalImportPlan& plan);

// Sets up libical once (errors not fatal, system time-zone data). Called by the functions
// above; exposed for tests that use libical directly.
void InitIcalLibrary();
// The user's zone: id when set, else the system's IANA id.
QString UserTimeZoneId(const QString& id);

} // namespace punctora
