#pragma once

#include "date_format.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace punctora {

// Frequency formats: the day key an event is filed under.
inline const QString kFormatThisDayOnly = QStringLiteral("ddddd");
inline const QString kFormatWeekly = QStringLiteral("ddd");
inline const QString kFormatMonthly = QStringLiteral("d");
inline const QString kFormatYearly = QStringLiteral("m/d");

// Reminder kinds, in the order of the entry's flags.
inline const std::array<QString, 4> kReminderKinds = {
    QStringLiteral("Day Before"), QStringLiteral("Week Before"), QStringLiteral("2 Weeks Before"),
    QStringLiteral("Month Before")};

// One event as the day list holds it; the fields are the list's columns, in order.
struct EventEntry
{
    QString timeKey; // as stored; the day list shows it in the user's format
    QString description;
    QString location;
    QString listedDayKey; // the listed date rendered with the frequency format
    int iconNumber = 0;
    std::array<QString, 4> reminders; // "Yes" or ""
    QString frequencyFormat;
    QString listedDateKey; // the listed date rendered "ddddd"
    QString uid;           // lives as long as the event: kept by edit, move and drag

    friend bool operator==(const EventEntry&, const EventEntry&) = default;
};

// What a window's change to one event or holiday, as the window listed it, met in the store.
// Another process may write the store while a window shows it.
enum class ListedState
{
    AsListed, // stored as listed: the change was made
    Gone,     // no longer stored: another writer removed it
    Changed,  // stored otherwise now: another writer changed it
};

// The four day keys of a date: date key, weekday key, month-day key, year-day key. Keys are
// in the key format (FormatSettings::storeKeys()) unless other settings are given.
QString DayKey(const QDate& date, const QString& frequencyFormat,
               const FormatSettings& settings = FormatSettings::storeKeys());
QString HolidayKey(const QDate& date); // "yyyy\m/d"

QList<EventEntry> ListDayEvents(const QDate& date);
bool EventExists(const QString& dayKey, const QString& timeKey);
// Stores a new event with a new UID (over any event at its keys, which is then gone); returns
// the UID.
QString AddEvent(const QDateTime& when, const QString& frequencyFormat, const QString& description,
                 const QString& location, const std::array<bool, 4>& reminders, int iconNumber);
// True when a and b name the same stored event: the same listed day key and time key, as the
// store compares names.
bool IsSameEvent(const EventEntry& a, const EventEntry& b);
// The day list's Delete: removes the event listed as `listed` (on date) from what is stored
// now, in one transaction, when it is still stored as listed; one that another writer
// removed or changed meanwhile is left alone. The day icons stay, but for the icon the event
// gave a weekday, month-day or year-day key it was the last event of. When the deletion
// leaves date without events but with a day icon, asks (after the commit, so the question
// holds up no other writer) whether to remove the icon and the date's colour too.
ListedState DeleteEvent(const QDate& date, const EventEntry& listed);
// The editor's Save for a listed event (Edit, Move To): puts replacement, filed under its own
// listed day key and time key, in place of the event listed as `listed`, in one transaction.
// The listed event is removed only when it is still stored as listed; replacement is stored
// in any case (it is what the user typed), over any event at its day key and time key. Its
// icon becomes its day key's icon when the icon is new there. Asks as DeleteEvent does when
// the event left date and date is left without events. The event keeps its UID; where the
// listed one was changed by another writer and stays, the replacement is a new event.
ListedState ReplaceEvent(const QDate& date, const EventEntry& listed,
                         const EventEntry& replacement);
// --- for the sync, which writes events as the server has them ---
// Every stored event whose keys read as a date and time, each listed under its own day key
// (listedDateKey empty), with its UID. Inside the caller's read group, if any.
QList<EventEntry> ListAllEvents();
// Stores event under its listed day key and time key with its UID, over any event there;
// asks nothing. The caller holds the transaction.
void WriteEventAt(const EventEntry& event);
// Removes the event stored under day key and time key, if any; asks nothing.
void RemoveEventAt(const QString& dayKey, const QString& timeKey);

// Colour and icon readers: a value that is not a decimal integer counts as absent, and the
// next day key is consulted.
std::optional<int> ReadDayColor(const QDate& date);
void StoreDayColor(const QDate& date, int colorValue);
std::optional<int> ReadDayIcon(const QDate& date, bool withWeekday);
void StoreDayIcon(const QDate& date, int iconNumber);
void RemoveDayIcon(const QDate& date);
void PruneDayKeys(const QDate& date);
QString ReadHoliday(const QDate& date);

// Test seam: called after every value that an event's write or ImportKeyFile writes, so a
// test can end the process in the middle of one. Unset in the program.
void SetStoreWriteHookForTesting(std::function<void()> hook);
// Runs that hook; called by the calendar's own group writers.
void NotifyStoreWriteForTesting();

} // namespace punctora
