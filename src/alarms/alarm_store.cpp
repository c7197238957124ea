#include "alarm_store.h"

#include "date_format.h"
#include "settings_store.h"

#include <utility>

namespace punctora {

namespace {

QString fullAlarmsPath()
{
    return JoinKeyPath(kRootPath, kAlarmsKey);
}

struct PreparedWrite
{
    QString keyPath; // below the root
    QString name;
    QString value;
};

PreparedWrite prepare(const AlarmRow& row)
{
    PreparedWrite write;
    const bool hasSeparator =
        row.storedValue.isEmpty() || row.storedValue.contains(kAlarmSeparator);
    write.value = hasSeparator ? JoinAlarmValue(row.description, row.sound) : row.storedValue;
    const std::optional<QTime> time = ParseTime(row.timeText);
    if (row.isDaily()) {
        write.keyPath = AlarmKeyPath(kDailyKey);
        write.name = time ? TimeKey(*time) : QString();
    } else {
        const std::optional<QDate> date = ParseDate(row.dateText);
        write.keyPath = AlarmKeyPath(date && time ? DateKey(*date) : row.dateText);
        write.name = date && time ? TimeKey(*time) : QString();
    }
    // Texts that no longer parse go back under the key and name they were read from.
    if (write.name.isEmpty()) {
        write.keyPath = AlarmKeyPath(row.dateText);
        write.name = row.storedName.isEmpty() ? row.timeText : row.storedName;
    }
    return write;
}

} // namespace

QString CleanAlarmDescription(const QString& description)
{
    QString clean = description;
    clean.replace(kAlarmSeparator, QChar(0x00A6)); // broken bar
    return clean;
}

QString JoinAlarmValue(const QString& description, const QString& sound)
{
    return CleanAlarmDescription(description) + kAlarmSeparator + sound;
}

QString AlarmKeyPath(const QString& dateKeyOrDaily)
{
    return kAlarmsKey + u'\\' + dateKeyOrDaily;
}

QString LookUpAlarm(const QString& dateKeyOrDaily, const QString& timeKey)
{
    return ReadSetting(kRootPath, AlarmKeyPath(dateKeyOrDaily), timeKey);
}

void AddAlarm(const QString& dateKeyOrDaily, const QString& timeKey, const QString& value)
{
    WriteSetting(kRootPath, AlarmKeyPath(dateKeyOrDaily), timeKey, value);
}

void RemoveFiredAlarm(const QString& dateKey, const QString& timeKey)
{
    SettingsStore* store = SettingsStore::current();
    const QString path = JoinKeyPath(kRootPath, AlarmKeyPath(dateKey));
    store->createKey(path);
    store->deleteValue(path, timeKey);
}

QList<AlarmRow> ListAlarms()
{
    QList<AlarmRow> rows;
    SettingsStore* store = SettingsStore::current();
    if (!store)
        return rows;
    // One query for the whole tree: ten thousand alarms list in milliseconds.
    const QList<SubtreeValue> values = store->subtreeValues(fullAlarmsPath());
    rows.reserve(values.size());
    for (const SubtreeValue& value : values) {
        if (value.keyPath.contains(u'\\')) // deeper keys are no alarm dates
            continue;
        AlarmRow row;
        const std::optional<QTime> time = ParseTime(value.name);
        row.timeText = time ? TimeKey(*time) : value.name;
        row.dateText = value.keyPath;
        const qsizetype bar = value.data.indexOf(kAlarmSeparator);
        if (bar >= 0) {
            row.description = value.data.left(bar);
            row.sound = value.data.mid(bar + 1);
        }
        row.storedName = value.name;
        row.storedValue = value.data;
        rows.append(std::move(row));
    }
    return rows;
}

void ReplaceAlarms(const QList<AlarmRow>& rows)
{
    QList<PreparedWrite> writes;
    writes.reserve(rows.size());
    for (const AlarmRow& row : rows)
        writes.append(prepare(row));

    SettingsStore* store = SettingsStore::current();
    StoreTransaction transaction(store);
    store->deleteKey(fullAlarmsPath());
    for (const PreparedWrite& write : std::as_const(writes))
        store->writeValue(JoinKeyPath(kRootPath, write.keyPath), write.name, write.value);
    transaction.commit();
}

} // namespace punctora
