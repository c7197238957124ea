#pragma once

#include <QString>

namespace punctora {

// A value of the key "Preferences" that more than one window reads, with what its absence
// means. Every such name is spelled here once.
struct Preference
{
    QString name;
    QString defaultValue; // what an absent (or empty) value reads as
};

inline const QString kPreferencesKey = QStringLiteral("Preferences");

// Tray shell.
inline const Preference kOpenCalendar{QStringLiteral("Open Calendar"), QStringLiteral("Yes")};
inline const Preference kOpenAlarmManager{QStringLiteral("Open Alarm Manager"),
                                          QStringLiteral("No")};
inline const Preference kOpenTaskLists{QStringLiteral("Open Task Lists"), QStringLiteral("No")};
inline const Preference kTrayDoubleClick{QStringLiteral("Tray Double Click"), QStringLiteral("0")};
// Alarm window: the index of the last snooze length picked; absent selects "10 minutes".
inline const Preference kSnoozeIndex{QStringLiteral("Snooze Index"), QStringLiteral("5")};
// Missed alarms: how many dates back they are shown; "0" shows none and turns the window off.
inline const Preference kMissedAlarmDays{QStringLiteral("Missed Alarm Days"), QStringLiteral("7")};
inline constexpr int kMaxMissedAlarmDays = 365;
// Events Calendar.
inline const Preference kCalendarOnTop{QStringLiteral("Calendar OnTop"), QStringLiteral("No")};
inline const Preference kShowHolidays{QStringLiteral("Show Holidays"), QStringLiteral("Yes")};
// Task Lists.
inline const Preference kTaskListOnTop{QStringLiteral("Task List OnTop"), QStringLiteral("No")};
inline const Preference kLastTaskList{QStringLiteral("Last Task List"), QString()};
inline const Preference kLastPriority{QStringLiteral("Last Priority"), QString()};
// Time zones.
inline const Preference kLastZone{QStringLiteral("Last Zone"), QString()};
// The store's keys: "1" once every date and time key is in the key format (older copies
// wrote them in the regional format of their moment, and never read this value).
inline const Preference kKeyFormat{QStringLiteral("Key Format"), QString()};
inline const QString kKeyFormatVersion = QStringLiteral("1");

// The stored text, or the default when nothing is stored.
QString ReadPreference(const Preference& preference);
// The stored text as it is ("" when absent).
QString ReadStoredPreference(const Preference& preference);
// Writing "" deletes the value; a store failure throws StoreError.
void WritePreference(const Preference& preference, const QString& value);

} // namespace punctora
