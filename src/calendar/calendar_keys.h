#pragma once

// Reading the calendar's keys back: what a day key stands for, under the key format or under
// any format an older copy wrote it in, and the one-time repair of a store whose keys are in
// several formats.
#include "date_format.h"

#include <QDate>
#include <QString>

#include <optional>

namespace punctora {

class KnownKeyFormats;
class SettingsStore;

// What a day key stands for: the frequency format it was rendered with and a date it names.
// A weekday key names the first date of that weekday from 1 January 2000, a month-day key a
// day of January 2000 and a year-day key a day of 2000 (a leap year).
struct DayKeyMeaning
{
    QString frequencyFormat;
    QDate date;

    friend bool operator==(const DayKeyMeaning&, const DayKeyMeaning&) = default;
};

// The meaning of key when it is exactly a day key that settings write (names compared
// ignoring case, as the store compares them); nullopt otherwise.
std::optional<DayKeyMeaning>
ReadDayKey(const QString& key, const FormatSettings& settings = FormatSettings::storeKeys());

// The key-format day key of a day key written under any known format; nullopt when it reads
// under none.
std::optional<QString> DayKeyInKeyFormat(const QString& key, KnownKeyFormats& formats);

// What a repair did: entries moved to key-format keys, and entries (events, holidays,
// alarms) kept as they were because their keys read under no known format.
struct KeyRepairCount
{
    int moved = 0;
    int unreadable = 0;
};

// Moves every event and holiday whose day key or time key is written in another regional
// format to its key-format key. Events that then meet one at the same key and time go to the
// next free minute, as an iCalendar import does; a holiday meeting another of the same date
// keeps both names; day colours and icons already under the target key are kept. Run inside
// the caller's transaction.
void RepairCalendarKeys(SettingsStore& store, KnownKeyFormats& formats, KeyRepairCount& count);

} // namespace punctora
