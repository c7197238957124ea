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

    friend bool operator==(const EventEntry&, const EventEntry&) = default;
};

// The four day keys of a date: date key, weekday key, month-day key, year-day key. Keys are
// in the key format (FormatSettings::storeKeys()) unless other settings are given.
QString DayKey(const QDate& date, const QString& frequencyFormat,
               const FormatSettings& settings = FormatSettings::storeKeys());
QString HolidayKey(const QDate& date); // "yyyy\m/d"

QList<EventEntry> ListDayEvents(const QDate& date);
bool EventExists(const QString& dayKey, const QString& timeKey);
void AddEvent(const QDateTime& when, const QString& frequencyFormat, const QString& description,
              const QString& location, const std::array<bool, 4>& reminders, int iconNumber);
// Stores the day list of date after an edit, a deletion or a move; may ask one question
// (before anything changes). All or nothing: one transaction. An entry whose date or time
// key does not parse is written back under the keys it was listed with.
void RewriteDay(const QDate& date, const QList<EventEntry>& entries);
// Colour and icon readers: a value that is not a decimal integer counts as absent, and the
// next day key is consulted.
std::optional<int> ReadDayColor(const QDate& date);
void StoreDayColor(const QDate& date, int colorValue);
std::optional<int> ReadDayIcon(const QDate& date, bool withWeekday);
void StoreDayIcon(const QDate& date, int iconNumber);
void RemoveDayIcon(const QDate& date);
void PruneDayKeys(const QDate& date);
QString ReadHoliday(const QDate& date);

// Test seam: called after every value that RewriteDay or ImportKeyFile writes, so a test can
// end the process in the middle of one. Unset in the program.
void SetStoreWriteHookForTesting(std::function<void()> hook);
// Runs that hook; called by the calendar's own group writers.
void NotifyStoreWriteForTesting();

} // namespace punctora
