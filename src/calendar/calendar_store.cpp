#include "calendar_store.h"

#include "date_format.h"
#include "settings_store.h"
#include "shell_services.h"

#include <QDebug>
#include <QSet>
#include <QTime>

namespace punctora {

namespace {

const std::array<QString, 4> kListOrder = {kFormatThisDayOnly, kFormatWeekly, kFormatMonthly,
                                           kFormatYearly};
const QString kCalIndex = QStringLiteral("CalIndex");
const QString kCalColor = QStringLiteral("CalColor");
const QString kEventsSub = QStringLiteral("\\Events");
const QString kLocationsSub = QStringLiteral("\\Locations");
const QString kIconsSub = QStringLiteral("\\Icons");

std::function<void()>& WriteHook()
{
    static std::function<void()> hook;
    return hook;
}

// Full store path of "Events\" + day key.
QString DayPath(const QString& dayKey)
{
    return kRootPath + QStringLiteral("Events\\") + dayKey;
}

QString ReminderSub(int kind)
{
    return QStringLiteral("\\Reminders\\") + kReminderKinds[kind];
}

SettingsStore& Store()
{
    SettingsStore* store = SettingsStore::current();
    if (!store)
        throw StoreError(QStringLiteral("No settings store is open."));
    return *store;
}

// A stored number that is not a decimal integer counts as absent.
std::optional<int> ParseStoredInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The first value of name under the given day keys that reads as an integer.
std::optional<int> FirstStoredInt(const QDate& date, const QList<QString>& formats,
                                  const QString& name)
{
    const SettingsStore* store = SettingsStore::current();
    if (!store)
        return std::nullopt;
    for (const QString& format : formats) {
        const QString text = store->readValue(DayPath(DayKey(date, format)), name);
        if (text.isEmpty())
            continue;
        if (const auto value = ParseStoredInt(text))
            return value;
    }
    return std::nullopt;
}

// The subkeys of a day key that ListDayEvents reads, as paths below the day key.
const std::array<QString, 7> kDaySubkeys = {QStringLiteral("Events"),
                                            QStringLiteral("Locations"),
                                            QStringLiteral("Icons"),
                                            QStringLiteral("Reminders\\Day Before"),
                                            QStringLiteral("Reminders\\Week Before"),
                                            QStringLiteral("Reminders\\2 Weeks Before"),
                                            QStringLiteral("Reminders\\Month Before")};
constexpr int kEventsIndex = 0;
constexpr int kLocationsIndex = 1;
constexpr int kIconsIndex = 2;
constexpr int kRemindersIndex = 3;

// Index in kDaySubkeys (names compared as the store compares them); past its end for others.
int DaySubkey(const QString& keyPath)
{
    // Nearly always spelt as written here.
    for (size_t i = 0; i < kDaySubkeys.size(); ++i) {
        if (keyPath == kDaySubkeys[i])
            return int(i);
    }
    for (size_t i = 0; i < kDaySubkeys.size(); ++i) {
        if (keyPath.compare(kDaySubkeys[i], Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return int(kDaySubkeys.size());
}

// The data of the value named name: nearly always spelt as in the Events key, otherwise
// matched the store's case-insensitive way. A key holds a few values, so a scan is enough.
QString ValueNamed(const QList<const SubtreeValue*>& values, const QString& name)
{
    for (const SubtreeValue* value : values) {
        if (value->name == name)
            return value->data;
    }
    for (const SubtreeValue* value : values) {
        if (value->name.compare(name, Qt::CaseInsensitive) == 0)
            return value->data;
    }
    return {};
}

void WriteAndNotify(SettingsStore& store, const QString& keyPath, const QString& name,
                    const QString& value)
{
    store.writeValue(keyPath, name, value);
    if (WriteHook())
        WriteHook()();
}

} // namespace

void SetStoreWriteHookForTesting(std::function<void()> hook)
{
    WriteHook() = std::move(hook);
}

void NotifyStoreWriteForTesting()
{
    if (WriteHook())
        WriteHook()();
}

QString DayKey(const QDate& date, const QString& frequencyFormat, const FormatSettings& settings)
{
    return FormatDateTime(frequencyFormat, date, QTime(0, 0), settings);
}

QString HolidayKey(const QDate& date)
{
    return FormatDateTime(QStringLiteral("yyyy\\m/d"), date, QTime(0, 0),
                          FormatSettings::storeKeys());
}

QList<EventEntry> ListDayEvents(const QDate& date)
{
    QList<EventEntry> entries;
    SettingsStore* store = SettingsStore::current();
    if (!store)
        return entries;
    const QString dateKey = DayKey(date, kFormatThisDayOnly);
    // The four day keys as one state of the store, without holding up another copy's writes.
    const StoreReadTransaction snapshot(store);
    for (const QString& format : kListOrder) {
        const QString dayKey = format == kFormatThisDayOnly ? dateKey : DayKey(date, format);
        // The day key's whole subtree in one read, sorted here by the subkey each value is in.
        const QList<SubtreeValue> values = store->subtreeValues(DayPath(dayKey));
        std::array<QList<const SubtreeValue*>, kDaySubkeys.size()> bySubkey;
        QString lastKeyPath;
        int subkey = -1;
        for (const SubtreeValue& value : values) {
            // The values of one key share their path's text.
            if (subkey < 0 || (value.keyPath.constData() != lastKeyPath.constData() &&
                               value.keyPath != lastKeyPath)) {
                lastKeyPath = value.keyPath;
                subkey = DaySubkey(value.keyPath);
            }
            if (subkey < int(kDaySubkeys.size()))
                bySubkey[subkey].append(&value);
        }
        for (const SubtreeValue* event : std::as_const(bySubkey[kEventsIndex])) {
            const QString& name = event->name;
            EventEntry entry;
            entry.timeKey = name;
            entry.description = event->data;
            entry.location = ValueNamed(bySubkey[kLocationsIndex], name);
            entry.listedDayKey = dayKey;
            entry.iconNumber = ParseStoredInt(ValueNamed(bySubkey[kIconsIndex], name)).value_or(0);
            for (int kind = 0; kind < 4; ++kind)
                entry.reminders[kind] = ValueNamed(bySubkey[kRemindersIndex + kind], name);
            entry.frequencyFormat = format;
            entry.listedDateKey = dateKey;
            entries.append(std::move(entry));
        }
    }
    return entries;
}

bool EventExists(const QString& dayKey, const QString& timeKey)
{
    return !ReadSetting(kRootPath, QStringLiteral("Events\\") + dayKey + kEventsSub, timeKey)
                .isEmpty();
}

void AddEvent(const QDateTime& when, const QString& frequencyFormat, const QString& description,
              const QString& location, const std::array<bool, 4>& reminders, int iconNumber)
{
    SettingsStore& store = Store();
    const QString dayKey = DayKey(when.date(), frequencyFormat);
    const QString timeKey = TimeKey(when.time());
    const QString base = DayPath(dayKey);
    StoreTransaction transaction(&store);
    store.writeValue(base + kEventsSub, timeKey, description);
    store.writeValue(base + kLocationsSub, timeKey, location);
    for (int kind = 0; kind < 4; ++kind)
        store.writeValue(base + ReminderSub(kind), timeKey,
                         reminders[kind] ? QStringLiteral("Yes") : QString());
    if (iconNumber != 0) {
        store.writeValue(base + kIconsSub, timeKey, QString::number(iconNumber));
        store.writeValue(base, kCalIndex, QString::number(iconNumber));
    } else {
        store.deleteValue(base + kIconsSub, timeKey);
    }
    transaction.commit();
}

void RewriteDay(const QDate& date, const QList<EventEntry>& entries)
{
    SettingsStore& store = Store();
    const QString dateKey = DayKey(date, kFormatThisDayOnly);

    // Every entry gets its keys before anything is deleted.
    struct Target
    {
        const EventEntry* entry;
        QString dayKey;
        QString timeKey;
    };
    QList<Target> targets;
    targets.reserve(entries.size());
    int onThisDate = 0;
    for (const EventEntry& entry : entries) {
        // The listed date is near this one, so a two-digit year is read around it.
        const std::optional<QDate> listed =
            entry.listedDateKey == dateKey
                ? std::optional<QDate>(date)
                : ParseDateKey(entry.listedDateKey, FormatSettings::storeKeys(),
                               TwoDigitYears{date.year() - 50});
        const std::optional<QTime> time = ParseTimeKey(entry.timeKey);
        Target target{&entry, {}, {}};
        if (listed && time) {
            target.dayKey = DayKey(*listed, entry.frequencyFormat);
            target.timeKey = TimeKey(*time);
        }
        if (target.dayKey.isEmpty() || target.timeKey.isEmpty()) {
            // Keys that read under no format: kept where the entry was listed from.
            target.dayKey = entry.listedDayKey;
            target.timeKey = entry.timeKey;
        }
        if (target.dayKey.isEmpty()) {
            qWarning("Calendar: an event without a day key was not stored");
            continue;
        }
        targets.append(target);
        if (entry.listedDateKey == dateKey)
            ++onThisDate;
    }
    // An entry whose keys read differently now (written by hand or by an old copy) must not
    // replace another entry of the list: it then stays where it was listed.
    const auto slot = [](const QString& dayKey, const QString& timeKey) {
        return (dayKey + u'\\' + timeKey).toCaseFolded();
    };
    QSet<QString> taken;
    for (const Target& target : std::as_const(targets)) {
        if (target.dayKey == target.entry->listedDayKey && target.timeKey == target.entry->timeKey)
            taken.insert(slot(target.dayKey, target.timeKey));
    }
    for (Target& target : targets) {
        const EventEntry& entry = *target.entry;
        if (target.dayKey == entry.listedDayKey && target.timeKey == entry.timeKey)
            continue;
        if (taken.contains(slot(target.dayKey, target.timeKey)) && !entry.listedDayKey.isEmpty()) {
            target.dayKey = entry.listedDayKey;
            target.timeKey = entry.timeKey;
        }
        taken.insert(slot(target.dayKey, target.timeKey));
    }

    // The day's own icon, else the first entry's icon that is one; the day's colour.
    const auto keptDecoration = [&] {
        int icon =
            FirstStoredInt(date, {kFormatThisDayOnly, kFormatMonthly, kFormatYearly}, kCalIndex)
                .value_or(-1);
        for (const Target& target : std::as_const(targets)) {
            if (icon < 1)
                icon = target.entry->iconNumber;
        }
        const int color = ParseStoredInt(store.readValue(DayPath(dateKey), kCalColor)).value_or(-1);
        return std::pair(icon, color);
    };

    // Asked before the write lock is taken: a question open while the store is locked would
    // hold up every other copy of the program for as long as the user takes to answer.
    bool removeDecoration = false;
    if (onThisDate == 0 && keptDecoration().first > 0) {
        const QString text =
            FormatDateTime(QStringLiteral("dddd, mmmm d, yyyy "), date) +
            QStringLiteral(
                "does not contain any events. Do you want to remove the day's icon also?");
        removeDecoration = AskUser(text, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) == IDYES;
    }

    StoreTransaction transaction(&store);
    // Read again under the lock: another copy may have changed them while the user answered.
    auto [keptIcon, keptColor] = keptDecoration();
    if (removeDecoration) {
        keptIcon = 0;
        keptColor = 0;
    }
    for (const QString& format : {kFormatThisDayOnly, kFormatWeekly, kFormatYearly, kFormatMonthly})
        store.deleteKey(DayPath(DayKey(date, format)));
    for (const Target& target : std::as_const(targets)) {
        const EventEntry& entry = *target.entry;
        const QString base = DayPath(target.dayKey);
        const QString icon = QString::number(entry.iconNumber);
        WriteAndNotify(store, base + kEventsSub, target.timeKey, entry.description);
        WriteAndNotify(store, base + kLocationsSub, target.timeKey, entry.location);
        WriteAndNotify(store, base + kIconsSub, target.timeKey, icon);
        for (int kind = 0; kind < 4; ++kind)
            WriteAndNotify(store, base + ReminderSub(kind), target.timeKey, entry.reminders[kind]);
        WriteAndNotify(store, base, kCalIndex, icon);
    }
    if (keptIcon > 0)
        WriteAndNotify(store, DayPath(dateKey), kCalIndex, QString::number(keptIcon));
    if (keptColor > 0)
        WriteAndNotify(store, DayPath(dateKey), kCalColor, QString::number(keptColor));
    transaction.commit();
}

std::optional<int> ReadDayColor(const QDate& date)
{
    return FirstStoredInt(date, {kFormatThisDayOnly, kFormatWeekly, kFormatMonthly, kFormatYearly},
                          kCalColor);
}

void StoreDayColor(const QDate& date, int colorValue)
{
    constexpr int kWhite = 16777215;
    SettingsStore& store = Store();
    const QString datePath = DayPath(DayKey(date, kFormatThisDayOnly));
    StoreTransaction transaction(&store);
    if (colorValue == kWhite) {
        store.deleteValue(datePath, kCalColor);
        PruneDayKeys(date);
    } else {
        store.writeValue(datePath, kCalColor, QString::number(colorValue));
    }
    transaction.commit();
}

std::optional<int> ReadDayIcon(const QDate& date, bool withWeekday)
{
    if (withWeekday)
        return FirstStoredInt(
            date, {kFormatThisDayOnly, kFormatWeekly, kFormatMonthly, kFormatYearly}, kCalIndex);
    return FirstStoredInt(date, {kFormatThisDayOnly, kFormatMonthly, kFormatYearly}, kCalIndex);
}

void StoreDayIcon(const QDate& date, int iconNumber)
{
    SettingsStore& store = Store();
    const auto path = [&](const QString& format) {
        return DayPath(DayKey(date, format));
    };
    StoreTransaction transaction(&store);
    if (iconNumber != 0) {
        store.writeValue(path(kFormatThisDayOnly), kCalIndex, QString::number(iconNumber));
        for (const QString& format : {kFormatMonthly, kFormatWeekly, kFormatYearly})
            store.deleteValue(path(format), kCalIndex);
    } else {
        for (const QString& format : kListOrder)
            store.deleteValue(path(format), kCalIndex);
    }
    PruneDayKeys(date);
    transaction.commit();
}

void RemoveDayIcon(const QDate& date)
{
    SettingsStore& store = Store();
    StoreTransaction transaction(&store);
    for (const QString& format : kListOrder)
        store.deleteValue(DayPath(DayKey(date, format)), kCalIndex);
    transaction.commit();
}

void PruneDayKeys(const QDate& date)
{
    for (const QString& format : kListOrder)
        DeleteKeyIfEmpty(DayPath(DayKey(date, format)));
}

QString ReadHoliday(const QDate& date)
{
    return ReadSetting(kRootPath, QStringLiteral("Holidays\\") + HolidayKey(date), QString());
}

} // namespace punctora
