#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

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
// Adds the alarm unless one is stored under the same key and name now, in one transaction;
// false when there is one (nothing is written then).
bool AddNewAlarm(const QString& dateKeyOrDaily, const QString& timeKey, const QString& value);
// Deletes the alarm (and its ringing state) in one transaction, whatever else is stored now; a
// date's key goes with its last alarm. Nothing happens when it is no longer stored.
void DeleteAlarm(const QString& dateKeyOrDaily, const QString& timeKey);

// An alarm that rang and was neither silenced nor cancelled yet: its window rings or snoozes.
// The alarm itself stays as it was until the user has seen to it, so an exit, a crash or a
// logout meanwhile cannot lose it; what the window does is noted beside the alarms, below
// "Ringing Alarms" (a key per date key or "Daily", a value per time key, as the alarms are
// kept), where copies of the program that do not know it never look.
inline const QString kRingingAlarmsKey = QStringLiteral("Ringing Alarms");
struct RingingState
{
    QDateTime rangAt;       // when it last began to ring (local wall-clock time)
    QDateTime snoozedUntil; // invalid unless it snoozes

    friend bool operator==(const RingingState&, const RingingState&) = default;
};
struct RingingAlarm
{
    QString dateKey; // as stored: a date key, or "Daily"
    QString timeKey;
    RingingState state;
};
std::optional<RingingState> ReadRingingState(const QString& dateKeyOrDaily, const QString& timeKey);
// Every alarm noted as ringing or snoozing, in the store's order.
QList<RingingAlarm> ListRingingAlarms();
// Notes that the alarm rings from now, or snoozes until a moment. Nothing is noted for an
// alarm that is no longer stored (deleted, or seen to meanwhile).
void MarkAlarmRinging(const QString& dateKeyOrDaily, const QString& timeKey, const QDateTime& now);
void MarkAlarmSnoozed(const QString& dateKeyOrDaily, const QString& timeKey, const QDateTime& now,
                      const QDateTime& until);
// The user has seen to a rung alarm (silenced, cancelled or dismissed it): a one-time alarm
// leaves the store, a daily one stays for tomorrow; either way its ringing state goes.
void SettleRungAlarm(const QString& dateKeyOrDaily, const QString& timeKey);

// Every alarm, in the store's order (date keys, then "Daily" among them as listed).
QList<AlarmRow> ListAlarms();
// Replaces every alarm with rows, in one transaction: each row is prepared before anything is
// deleted, so a failure leaves the old alarms whole. An empty list leaves no "Alarms" key. Not
// for windows: what they list may be stale, so they change one alarm at a time (see above).
void ReplaceAlarms(const QList<AlarmRow>& rows);

} // namespace punctora
