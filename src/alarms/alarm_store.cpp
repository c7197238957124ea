/*
 * Reads and writes the alarms and their ringing states in the settings store, keyed by a date key
 * or "Daily" and valued by a time key. ListAlarms reads the whole alarm tree into AlarmRows and
 * keeps each stored name and value. ReplaceAlarms turns every row back into a key path, name and
 * value before it wipes and rewrites the tree. The ringing-state functions keep a parallel tree
 * under "Ringing Alarms" that is written only while the alarm itself is still stored. Deleting or
 * settling an alarm removes its value and then any key left empty, each inside one store
 * transaction.
 */
#include "alarm_store.h"

#include "date_format.h"
#include "settings_store.h"

#include <QHash>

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

// A row with an empty stored value, or one holding "|", is re-joined from its description and
// sound so edits take effect. A stored value without "|" is written back exactly as it was read.
PreparedWrite prepare(const AlarmRow& row)
{
    PreparedWrite write;
    const bool hasSeparator =
        row.storedValue.isEmpty() || row.storedValue.contains(kAlarmSeparator);
    write.value = hasSeparator ? JoinAlarmValue(row.description, row.sound) : row.storedValue;
    // A row read from the store goes back under the key and name it came from: nothing to
    // parse, and nothing lost when the formats changed since it was listed.
    if (!row.storedName.isEmpty()) {
        write.keyPath = AlarmKeyPath(row.dateText);
        write.name = row.storedName;
        return write;
    }
    // Parsing and re-rendering both keys stores the row under the current key formats, whatever
    // text the user typed.
    const std::optional<QTime> time = ParseTimeKey(row.timeText);
    const std::optional<QDate> date =
        row.isDaily() ? std::optional<QDate>() : ParseDateKey(row.dateText);
    // A daily row needs only its time to parse; a one-time row needs both its time and its date.
    if (time && (row.isDaily() || date)) {
        write.keyPath = AlarmKeyPath(row.isDaily() ? kDailyKey : DateKey(*date));
        write.name = TimeKey(*time);
    } else {
        // Texts that do not parse are kept as they stand rather than dropped.
        write.keyPath = AlarmKeyPath(row.dateText);
        write.name = row.timeText;
    }
    return write;
}

// Deletes the value timeKey of the key tree + "\" + dateKeyOrDaily, then that key when it was
// its last value, then tree when nothing is left below it either (the alarms' own key stays).
void deleteValueAndEmptyKeys(SettingsStore* store, const QString& tree,
                             const QString& dateKeyOrDaily, const QString& timeKey)
{
    const QString treePath = JoinKeyPath(kRootPath, tree);
    const QString datePath = JoinKeyPath(kRootPath, tree + u'\\' + dateKeyOrDaily);
    // An empty date key would make datePath the tree key itself. That case, like a key that is no
    // longer there, returns before anything is deleted.
    if (dateKeyOrDaily.isEmpty() || !store->keyExists(datePath))
        return;
    store->deleteValue(datePath, timeKey);
    if (store->keyIsEmpty(datePath))
        store->deleteKey(datePath);
    if (tree != kAlarmsKey && store->keyIsEmpty(treePath))
        store->deleteKey(treePath);
}

// A ringing state is kept as "rang at|snoozed until", each a local date and time in ISO 8601
// (the second one empty unless it snoozes), so it reads the same under every regional format.
const QString kRingingTimeFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss");

RingingState parseRingingState(const QString& value)
{
    // Without a bar the whole value is read as rangAt and snoozedUntil stays invalid. "A|" also
    // leaves snoozedUntil invalid, because an empty string does not parse.
    const qsizetype bar = value.indexOf(kAlarmSeparator);
    return {QDateTime::fromString(value.left(bar), kRingingTimeFormat),
            bar < 0 ? QDateTime() : QDateTime::fromString(value.mid(bar + 1), kRingingTimeFormat)};
}

void writeRingingState(const QString& dateKeyOrDaily, const QString& timeKey,
                       const RingingState& state)
{
    StoreTransaction transaction;
    // The alarm is checked inside the same transaction as the write, so an alarm deleted or
    // settled meanwhile gets no ringing state that points at nothing.
    if (LookUpAlarm(dateKeyOrDaily, timeKey).isEmpty())
        return;
    const QString until =
        state.snoozedUntil.isValid() ? state.snoozedUntil.toString(kRingingTimeFormat) : QString();
    WriteSetting(kRootPath, kRingingAlarmsKey + u'\\' + dateKeyOrDaily, timeKey,
                 state.rangAt.toString(kRingingTimeFormat) + kAlarmSeparator + until);
    transaction.commit();
}

} // namespace

QString AlarmRow::shownTime() const
{
    const std::optional<QTime> time = ParseTimeKey(storedName.isEmpty() ? timeText : storedName);
    return time ? ShortTimeText(*time) : timeText;
}

QString AlarmRow::shownDate() const
{
    if (isDaily())
        return dateText;
    const std::optional<QDate> date = ParseDateKey(dateText);
    return date ? ShortDateText(*date) : dateText;
}

QString CleanAlarmDescription(const QString& description)
{
    QString clean = description;
    // Every separator is replaced, not only the first, so the first "|" of a joined value always
    // ends the description.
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

bool AddNewAlarm(const QString& dateKeyOrDaily, const QString& timeKey, const QString& value)
{
    StoreTransaction transaction;
    // The lookup and the write share one transaction, so the check still holds when the value is
    // written.
    if (!LookUpAlarm(dateKeyOrDaily, timeKey).isEmpty())
        return false;
    AddAlarm(dateKeyOrDaily, timeKey, value);
    transaction.commit();
    return true;
}

void DeleteAlarm(const QString& dateKeyOrDaily, const QString& timeKey)
{
    SettingsStore* store = SettingsStore::current();
    StoreTransaction transaction(store);
    deleteValueAndEmptyKeys(store, kAlarmsKey, dateKeyOrDaily, timeKey);
    // The ringing state goes together with the alarm, so GatherInterruptedAlarms cannot bring back
    // an alarm that was deleted.
    deleteValueAndEmptyKeys(store, kRingingAlarmsKey, dateKeyOrDaily, timeKey);
    transaction.commit();
}

std::optional<RingingState> ReadRingingState(const QString& dateKeyOrDaily, const QString& timeKey)
{
    const QString value =
        ReadSetting(kRootPath, kRingingAlarmsKey + u'\\' + dateKeyOrDaily, timeKey);
    if (value.isEmpty())
        return std::nullopt;
    return parseRingingState(value);
}

QList<RingingAlarm> ListRingingAlarms()
{
    QList<RingingAlarm> alarms;
    SettingsStore* store = SettingsStore::current();
    if (!store)
        return alarms;
    for (const SubtreeValue& value :
         store->subtreeValues(JoinKeyPath(kRootPath, kRingingAlarmsKey))) {
        // Only values directly below a date key or "Daily" count; a deeper keyPath contains a
        // backslash and is not a ringing alarm.
        if (!value.keyPath.contains(u'\\'))
            alarms.append({value.keyPath, value.name, parseRingingState(value.data)});
    }
    return alarms;
}

void MarkAlarmRinging(const QString& dateKeyOrDaily, const QString& timeKey, const QDateTime& now)
{
    writeRingingState(dateKeyOrDaily, timeKey, {now, {}});
}

void MarkAlarmSnoozed(const QString& dateKeyOrDaily, const QString& timeKey, const QDateTime& now,
                      const QDateTime& until)
{
    StoreTransaction transaction;
    // The first rangAt is kept across repeated snoozes; now is used only when no state was noted
    // before.
    const std::optional<RingingState> before = ReadRingingState(dateKeyOrDaily, timeKey);
    writeRingingState(dateKeyOrDaily, timeKey, {before ? before->rangAt : now, until});
    transaction.commit();
}

void SettleRungAlarm(const QString& dateKeyOrDaily, const QString& timeKey)
{
    // A one-time alarm is deleted outright, which removes its ringing state as well. A daily alarm
    // keeps its value and loses only its ringing state.
    if (dateKeyOrDaily != kDailyKey) {
        DeleteAlarm(dateKeyOrDaily, timeKey);
        return;
    }
    SettingsStore* store = SettingsStore::current();
    StoreTransaction transaction(store);
    deleteValueAndEmptyKeys(store, kRingingAlarmsKey, dateKeyOrDaily, timeKey);
    transaction.commit();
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
    // At most 1440 different names: each is parsed once.
    QHash<QString, QString> timeTexts;
    for (const SubtreeValue& value : values) {
        if (value.keyPath.contains(u'\\')) // deeper keys are no alarm dates
            continue;
        AlarmRow row;
        // Each distinct name is parsed once and re-rendered as a time key. A name that does not
        // parse is kept as its own text.
        auto known = timeTexts.constFind(value.name);
        if (known == timeTexts.cend()) {
            const std::optional<QTime> time = ParseTimeKey(value.name);
            known = timeTexts.insert(value.name, time ? TimeKey(*time) : value.name);
        }
        row.timeText = *known;
        row.dateText = value.keyPath;
        // A value without "|" leaves the description and sound empty. storedValue still keeps it,
        // so prepare writes it back unchanged.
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
    // All rows are prepared before the transaction begins, so the store is never left half
    // rewritten while names and values are still being built.
    for (const AlarmRow& row : rows)
        writes.append(prepare(row));

    SettingsStore* store = SettingsStore::current();
    StoreTransaction transaction(store);
    // Only the alarm tree is deleted; the "Ringing Alarms" tree is left as it is.
    store->deleteKey(fullAlarmsPath());
    for (const PreparedWrite& write : std::as_const(writes))
        store->writeValue(JoinKeyPath(kRootPath, write.keyPath), write.name, write.value);
    transaction.commit();
}

} // namespace punctora
