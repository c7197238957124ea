/*
 * Moves stored alarms whose date or time keys are not in the key format onto key-format keys, and
 * runs the whole store repair once. RepairStoreKeys checks the format mark and opens a
 * transaction. It reads the mark again, runs the calendar repair and then RepairAlarmKeys with one
 * shared KnownKeyFormats and KeyRepairCount, then writes the mark and commits. PlaceAlarm finds
 * each moved alarm its minute or the next free one.
 */
#include "store_key_repair.h"

#include "alarm_store.h"
#include "calendar_keys.h"
#include "key_formats.h"
#include "preferences.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QDateTime>

namespace punctora {

namespace {

// Puts an alarm read from another key at its minute, or the next free one (a one-time alarm
// may pass midnight into the next date, a daily one stays daily). False when a whole day of
// minutes is taken.
bool PlaceAlarm(SettingsStore& store, const std::optional<QDate>& date, const QTime& time,
                const QString& value)
{
    // A daily alarm has no date, so the walk uses a fixed date only to step minutes, and its key
    // stays the daily key. For example, a one-time alarm at 23:59 whose minute is taken tries
    // 00:00 under the next date's key.
    QDateTime at(date.value_or(QDate(2000, 1, 1)), QTime(time.hour(), time.minute()), Qt::UTC);
    // There are at most 1440 tries, one per minute of a day; a daily alarm can only wrap back to
    // the minute it started from.
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const QString key =
            JoinKeyPath(kRootPath, AlarmKeyPath(date ? DateKey(at.date()) : kDailyKey));
        const QString name = TimeKey(at.time());
        const QString there = store.readValue(key, name);
        if (there.isEmpty()) {
            store.writeValue(key, name, value);
            return true;
        }
        // Nothing is written when that minute already holds this value, yet it counts as placed.
        if (there == value)
            return true; // the same alarm: nothing is lost
        at = at.addSecs(60);
    }
    return false;
}

} // namespace

void RepairAlarmKeys(SettingsStore& store, KnownKeyFormats& formats, KeyRepairCount& count)
{
    const QString alarms = JoinKeyPath(kRootPath, kAlarmsKey);
    for (const QString& subkey : store.subkeyNames(alarms)) {
        const QString source = alarms + u'\\' + subkey;
        // A subkey that is neither daily nor a key-format date is read with the known formats; if
        // none reads it, all its values stay and count as unreadable.
        const bool daily = subkey.compare(kDailyKey, Qt::CaseInsensitive) == 0;
        std::optional<QDate> date;
        bool moving = false;
        if (!daily) {
            date = ParseDateKey(subkey);
            if (!date) {
                date = formats.date(subkey);
                if (!date) {
                    count.unreadable += int(store.valueNames(source).size());
                    continue;
                }
                // The whole subkey is in another date format, so every value leaves it, even one
                // whose time key already parses.
                moving = true;
            }
        }
        for (const auto& [name, value] : store.values(source)) {
            std::optional<QTime> time = ParseTimeKey(name);
            // In a daily or key-format date subkey, only values whose time key does not parse need
            // moving.
            if (time && !moving)
                continue;
            if (!time)
                time = formats.time(name);
            if (!time) {
                ++count.unreadable;
                continue;
            }
            // The value is removed first and written back under its old name when no minute is
            // free, so a failed placement loses nothing and counts as unreadable.
            store.deleteValue(source, name);
            if (PlaceAlarm(store, date, *time, value)) {
                ++count.moved;
            } else {
                store.writeValue(source, name, value);
                ++count.unreadable;
            }
        }
        // Only an old-format subkey is dropped, and only once every value has left it.
        if (moving && store.keyIsEmpty(source))
            store.deleteKey(source);
    }
}

QString StoreKeyRepair::notice() const
{
    // %n is filled from unreadable and picks the plural form; zero gives an empty notice.
    if (unreadable == 0)
        return {};
    return QCoreApplication::translate(
        "StoreKeyRepair",
        "Some events, holidays or alarms (%n in all) have a date or time written in a "
        "regional format Punctora does not know. They were kept in the settings as they "
        "are, but the calendar and the Alarm Manager cannot show them, and exports "
        "leave them out.",
        nullptr, unreadable);
}

StoreKeyRepair RepairStoreKeys()
{
    StoreKeyRepair result;
    SettingsStore* store = SettingsStore::current();
    // With no store or a read-only one, this returns with ran false and an empty error.
    if (!store || !store->readOnlyReason().isEmpty())
        return result;
    // When the mark is already at the current version, this costs a single read and writes
    // nothing.
    if (ReadStoredPreference(kKeyFormat) == kKeyFormatVersion)
        return result;
    try {
        StoreTransaction transaction(store);
        // Read again under the write lock: another copy may have repaired it meanwhile.
        if (ReadStoredPreference(kKeyFormat) == kKeyFormatVersion)
            return result;
        KnownKeyFormats formats;
        KeyRepairCount count;
        RepairCalendarKeys(*store, formats, count);
        RepairAlarmKeys(*store, formats, count);
        // The mark is written in the same transaction as the moves, so both commit together.
        WritePreference(kKeyFormat, kKeyFormatVersion);
        transaction.commit();
        result.ran = true;
        result.moved = count.moved;
        result.unreadable = count.unreadable;
    } catch (const StoreError& error) {
        result.error = error.message();
    }
    return result;
}

} // namespace punctora
