#include "calendar_keys.h"

#include "calendar_store.h"
#include "key_formats.h"
#include "settings_store.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace punctora {

namespace {

const QDate kWeekdayAnchor(2000, 1, 1);

// "m/d" as settings write it: month, the date separator, day, no leading zeros.
std::optional<QDate> ReadYearDayKey(const QString& key, const FormatSettings& settings)
{
    const qsizetype separator = key.indexOf(settings.dateSeparator);
    if (separator < 1)
        return std::nullopt;
    bool monthOk = false;
    bool dayOk = false;
    const int month = QStringView(key).left(separator).toInt(&monthOk);
    const int day = QStringView(key).mid(separator + 1).toInt(&dayOk);
    const QDate date(2000, month, day);
    if (!monthOk || !dayOk || !date.isValid() || DayKey(date, kFormatYearly, settings) != key)
        return std::nullopt;
    return date;
}

QString EventsPath()
{
    return kRootPath + QStringLiteral("Events");
}

// One event of a day key: its values in the day key's subkeys, all named by its time key.
struct StoredSlot
{
    QString name;                                    // as written
    QList<std::pair<QString, QString>> subkeyValues; // subkey path below the day key, data
};

// Whether an event can go to name under the day key at base: Free when nothing of that
// name is there, Same when the same event already is.
enum class SlotState
{
    Free,
    Same,
    Taken
};

SlotState StateAt(const SettingsStore& store, const QString& base, const QString& name,
                  const StoredSlot& slot)
{
    bool any = store.valueExists(base + QStringLiteral("\\Events"), name);
    bool same = any;
    for (const auto& [subkey, data] : slot.subkeyValues) {
        const QString path = base + u'\\' + subkey;
        if (!store.valueExists(path, name)) {
            same = false;
            continue;
        }
        any = true;
        same = same && store.readValue(path, name) == data;
    }
    if (!any)
        return SlotState::Free;
    return same ? SlotState::Same : SlotState::Taken;
}

void WriteSlot(SettingsStore& store, const QString& base, const QString& name,
               const StoredSlot& slot)
{
    for (const auto& [subkey, data] : slot.subkeyValues)
        store.writeValue(base + u'\\' + subkey, name, data);
}

// Puts an event read from another key under meaning's key at time, or the next free minute
// (a one-time event may pass midnight into the next date; a repeating one stays on its key).
// False when a whole day of minutes is taken.
bool PlaceSlot(SettingsStore& store, const DayKeyMeaning& meaning, const QTime& time,
               const StoredSlot& slot)
{
    const bool oneTime = meaning.frequencyFormat == kFormatThisDayOnly;
    // Wall-clock minutes: no daylight-saving gap in between.
    QDateTime at(meaning.date, QTime(time.hour(), time.minute()), Qt::UTC);
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const QString base = EventsPath() + u'\\' + DayKey(at.date(), meaning.frequencyFormat);
        const QString name = TimeKey(at.time());
        switch (StateAt(store, base, name, slot)) {
        case SlotState::Free:
            WriteSlot(store, base, name, slot);
            return true;
        case SlotState::Same:
            return true; // already there: nothing is lost
        case SlotState::Taken:
            break;
        }
        at = at.addSecs(60);
        if (!oneTime)
            at.setDate(meaning.date);
    }
    return false;
}

// The events of one day key, in the order of the store, grouped by their time key.
QList<StoredSlot> SlotsOf(const QList<const SubtreeValue*>& values)
{
    QList<StoredSlot> stored;
    QHash<QString, qsizetype> byName;
    for (const SubtreeValue* value : values) {
        const qsizetype slash = value->keyPath.indexOf(u'\\');
        if (slash < 0)
            continue; // a value of the day key itself: its colour or icon
        const QString folded = value->name.toCaseFolded();
        auto it = byName.constFind(folded);
        if (it == byName.cend()) {
            it = byName.insert(folded, stored.size());
            stored.append({value->name, {}});
        }
        stored[*it].subkeyValues.append({value->keyPath.mid(slash + 1), value->data});
    }
    return stored;
}

bool HoldsEvent(const StoredSlot& slot)
{
    for (const auto& [subkey, data] : slot.subkeyValues) {
        if (subkey.compare(QStringLiteral("Events"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Parses each distinct time key once: a store has at most a few thousand.
class TimeKeyCache
{
public:
    explicit TimeKeyCache(KnownKeyFormats& formats) : m_formats(formats) {}
    // The time, and whether the key is already in the key format.
    std::pair<std::optional<QTime>, bool> read(const QString& name)
    {
        auto it = m_read.constFind(name);
        if (it == m_read.cend()) {
            std::optional<QTime> time = ParseTimeKey(name);
            const bool inKeyFormat = time.has_value();
            if (!time)
                time = m_formats.time(name);
            it = m_read.insert(name, {time, inKeyFormat});
        }
        return *it;
    }

private:
    KnownKeyFormats& m_formats;
    QHash<QString, std::pair<std::optional<QTime>, bool>> m_read;
};

void RepairDayKey(SettingsStore& store, const QString& dayKey,
                  const QList<const SubtreeValue*>& values, KnownKeyFormats& formats,
                  TimeKeyCache& times, KeyRepairCount& count)
{
    std::optional<DayKeyMeaning> meaning = ReadDayKey(dayKey);
    // Nearly always: a key-format day key whose events have key-format time keys.
    if (meaning && std::all_of(values.cbegin(), values.cend(), [&](const SubtreeValue* value) {
            return !value->keyPath.contains(u'\\') || times.read(value->name).second;
        }))
        return;
    const QList<StoredSlot> stored = SlotsOf(values);
    bool moving = false;
    if (!meaning) {
        meaning = formats.readFirst(
            [&](const FormatSettings& settings) { return ReadDayKey(dayKey, settings); });
        if (!meaning) {
            for (const StoredSlot& slot : stored)
                count.unreadable += HoldsEvent(slot) ? 1 : 0;
            return;
        }
        moving = true;
    }
    const QString source = EventsPath() + u'\\' + dayKey;
    for (const StoredSlot& slot : stored) {
        const auto [time, inKeyFormat] = times.read(slot.name);
        if (!time) {
            // Kept under the key it was found under.
            count.unreadable += HoldsEvent(slot) ? 1 : 0;
            continue;
        }
        if (!moving && inKeyFormat)
            continue;
        for (const auto& [subkey, data] : slot.subkeyValues)
            store.deleteValue(source + u'\\' + subkey, slot.name);
        if (!PlaceSlot(store, *meaning, *time, slot)) {
            WriteSlot(store, source, slot.name, slot);
            count.unreadable += HoldsEvent(slot) ? 1 : 0;
            continue;
        }
        count.moved += HoldsEvent(slot) ? 1 : 0;
    }
    if (!moving)
        return;
    // The day's colour and icon: those the key-format key has stay.
    const QString target = EventsPath() + u'\\' + DayKey(meaning->date, meaning->frequencyFormat);
    for (const auto& [name, data] : store.values(source)) {
        if (!store.valueExists(target, name))
            store.writeValue(target, name, data);
        store.deleteValue(source, name);
    }
    if (store.subtreeValues(source).isEmpty() && store.values(source).isEmpty())
        store.deleteKey(source);
}

void RepairHolidayKeys(SettingsStore& store, KnownKeyFormats& formats, KeyRepairCount& count)
{
    const QString holidays = kRootPath + QStringLiteral("Holidays");
    for (const QString& year : store.subkeyNames(holidays)) {
        bool ok = false;
        const int number = year.toInt(&ok);
        if (!ok)
            continue; // no year: never read as holidays, and left alone
        const QString yearPath = holidays + u'\\' + year;
        for (const QString& name : store.subkeyNames(yearPath)) {
            if (ReadYearDayKey(name, FormatSettings::storeKeys()))
                continue;
            const std::optional<QDate> read = formats.readFirst(
                [&](const FormatSettings& settings) { return ReadYearDayKey(name, settings); });
            const QDate date = read ? QDate(number, read->month(), read->day()) : QDate();
            if (!date.isValid()) {
                ++count.unreadable;
                continue;
            }
            const QString source = yearPath + u'\\' + name;
            const QString target = yearPath + u'\\' + DayKey(date, kFormatYearly);
            for (const auto& [valueName, data] : store.values(source)) {
                const QString there = store.readValue(target, valueName);
                if (there.isEmpty())
                    store.writeValue(target, valueName, data);
                else if (valueName.isEmpty() && there != data)
                    store.writeValue(target, valueName, there + QStringLiteral(" / ") + data);
                store.deleteValue(source, valueName);
            }
            if (store.keyIsEmpty(source))
                store.deleteKey(source);
            ++count.moved;
        }
    }
}

} // namespace

std::optional<DayKeyMeaning> ReadDayKey(const QString& key, const FormatSettings& settings)
{
    for (int day = 0; day < 7; ++day) {
        if (key.compare(settings.shortDayNames.value(day), Qt::CaseInsensitive) == 0) {
            // Sunday first in the names; Qt counts Monday as 1.
            const int qtDay = day == 0 ? 7 : day;
            QDate date = kWeekdayAnchor;
            while (date.dayOfWeek() != qtDay)
                date = date.addDays(1);
            return DayKeyMeaning{kFormatWeekly, date};
        }
    }
    bool ok = false;
    const int monthDay = key.toInt(&ok, 10);
    if (ok) {
        const QDate date(2000, 1, monthDay);
        if (!date.isValid() || DayKey(date, kFormatMonthly, settings) != key)
            return std::nullopt;
        return DayKeyMeaning{kFormatMonthly, date};
    }
    if (const std::optional<QDate> date = ReadYearDayKey(key, settings))
        return DayKeyMeaning{kFormatYearly, *date};
    if (const std::optional<QDate> date = ParseDateKey(key, settings))
        return DayKeyMeaning{kFormatThisDayOnly, *date};
    return std::nullopt;
}

std::optional<QString> DayKeyInKeyFormat(const QString& key, KnownKeyFormats& formats)
{
    const std::optional<DayKeyMeaning> meaning = formats.readFirst(
        [&](const FormatSettings& settings) { return ReadDayKey(key, settings); });
    if (!meaning)
        return std::nullopt;
    return DayKey(meaning->date, meaning->frequencyFormat);
}

void RepairCalendarKeys(SettingsStore& store, KnownKeyFormats& formats, KeyRepairCount& count)
{
    // The whole calendar in one read; only day keys with something to move are touched.
    const QList<SubtreeValue> values = store.subtreeValues(EventsPath());
    QStringList dayKeys;
    QHash<QString, QList<const SubtreeValue*>> byDayKey;
    for (const SubtreeValue& value : values) {
        const QString dayKey = value.keyPath.section(u'\\', 0, 0);
        const QString folded = dayKey.toCaseFolded();
        auto it = byDayKey.find(folded);
        if (it == byDayKey.end()) {
            it = byDayKey.insert(folded, {});
            dayKeys.append(dayKey);
        }
        it->append(&value);
    }
    TimeKeyCache times(formats);
    for (const QString& dayKey : std::as_const(dayKeys))
        RepairDayKey(store, dayKey, byDayKey.value(dayKey.toCaseFolded()), formats, times, count);
    RepairHolidayKeys(store, formats, count);
}

} // namespace punctora
