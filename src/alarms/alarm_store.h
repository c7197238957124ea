#pragma once

#include <QList>
#include <QString>

namespace punctora {

// The alarms live in the settings store below "Alarms": one key per date that has one-time
// alarms ("Alarms\" + date key) and "Alarms\Daily"; one value per alarm, named by its time
// key, holding description + "|" + the bare name of a wave file in the data directory.
inline const QString kAlarmsKey = QStringLiteral("Alarms");
inline const QString kDailyKey = QStringLiteral("Daily");
inline const QChar kAlarmSeparator = u'|';

// One alarm as the Alarm Manager lists it.
struct AlarmRow
{
    QString timeText; // the time key, re-rendered "t" (in the key format)
    QString dateText; // the date key, or "Daily"
    QString description;
    QString sound;
    // Where the row was read from, so a row that cannot be parsed again (a format changed
    // meanwhile, or a value without "|") is written back as it was.
    QString storedName;
    QString storedValue;

    bool isDaily() const { return dateText == kDailyKey; }
    // The time and date as the user reads them; a key that reads under no format as it is.
    QString shownTime() const;
    QString shownDate() const;
    friend bool operator==(const AlarmRow&, const AlarmRow&) = default;
};

// description + "|" + sound; a "|" in the description would cut it there when read back and
// turn its tail into a sound name, so it is replaced by a broken bar.
QString JoinAlarmValue(const QString& description, const QString& sound);
QString CleanAlarmDescription(const QString& description);

// The key of a date's one-time alarms, or of the daily ones for "Daily"; below the root.
QString AlarmKeyPath(const QString& dateKeyOrDaily);
// "" when there is no alarm at that date key (or "Daily") and time key.
QString LookUpAlarm(const QString& dateKeyOrDaily, const QString& timeKey);
void AddAlarm(const QString& dateKeyOrDaily, const QString& timeKey, const QString& value);
// Deletes a one-time alarm that has rung; the date's key stays (empty).
void RemoveFiredAlarm(const QString& dateKey, const QString& timeKey);

// Every alarm, in the store's order (date keys, then "Daily" among them as listed).
QList<AlarmRow> ListAlarms();
// Replaces every alarm with rows, in one transaction: each row is prepared before anything is
// deleted, so a failure leaves the old alarms whole. An empty list leaves no "Alarms" key.
void ReplaceAlarms(const QList<AlarmRow>& rows);

} // namespace punctora
