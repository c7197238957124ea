#include "calendar_store.h"

#include "calendar_keys.h"
#include "date_format.h"
#include "event_changes.h"
#include "settings_store.h"
#include "shell_services.h"

#include <QCoreApplication>
#include <QHash>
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
const QString kUidsSub = QStringLiteral("\\UIDs");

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
const std::array<QString, 8> kDaySubkeys = {QStringLiteral("Events"),
                                            QStringLiteral("Locations"),
                                            QStringLiteral("Icons"),
                                            QStringLiteral("Reminders\\Day Before"),
                                            QStringLiteral("Reminders\\Week Before"),
                                            QStringLiteral("Reminders\\2 Weeks Before"),
                                            QStringLiteral("Reminders\\Month Before"),
                                            QStringLiteral("UIDs")};
constexpr int kEventsIndex = 0;
constexpr int kLocationsIndex = 1;
constexpr int kIconsIndex = 2;
constexpr int kRemindersIndex = 3;
constexpr int kUidsIndex = 7;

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

// Writes (or, for "", deletes) one value of an event, then runs the test hook.
void WriteAndNotify(SettingsStore& store, const QString& keyPath, const QString& name,
                    const QString& value)
{
    store.writeValue(keyPath, name, value);
    if (WriteHook())
        WriteHook()();
}

// What is stored for one event besides its keys.
struct EventFields
{
    QString description;
    QString location;
    int iconNumber = 0;
    std::array<QString, 4> reminders; // as stored: "Yes" or ""
};

EventFields FieldsOf(const EventEntry& entry)
{
    return {entry.description, entry.location, entry.iconNumber, entry.reminders};
}

// Stores one event under day key and time key, over whatever was stored there (an event
// overwritten there is queued as gone). The event's icon becomes its day key's icon when
// setDayIcon is on.
void WriteEvent(SettingsStore& store, const QString& dayKey, const QString& timeKey,
                const EventFields& fields, bool setDayIcon, const QString& uid)
{
    const QString base = DayPath(dayKey);
    if (!store.readValue(base + kEventsSub, timeKey).isEmpty()) {
        const QString overwritten = StoredEventUid(store, dayKey, timeKey);
        if (overwritten != uid)
            QueueEventChange(store, overwritten);
    }
    WriteAndNotify(store, base + kUidsSub, timeKey, uid);
    QueueEventChange(store, uid);
    WriteAndNotify(store, base + kEventsSub, timeKey, fields.description);
    WriteAndNotify(store, base + kLocationsSub, timeKey, fields.location);
    for (int kind = 0; kind < 4; ++kind)
        WriteAndNotify(store, base + ReminderSub(kind), timeKey, fields.reminders[kind]);
    WriteAndNotify(store, base + kIconsSub, timeKey,
                   fields.iconNumber != 0 ? QString::number(fields.iconNumber) : QString());
    if (setDayIcon)
        WriteAndNotify(store, base, kCalIndex, QString::number(fields.iconNumber));
}

// Whether the event listed as entry is stored now as it was listed.
ListedState StoredState(const SettingsStore& store, const EventEntry& entry)
{
    const QString base = DayPath(entry.listedDayKey);
    const QString description = store.readValue(base + kEventsSub, entry.timeKey);
    if (description.isEmpty())
        return ListedState::Gone;
    EventFields stored{description,
                       store.readValue(base + kLocationsSub, entry.timeKey),
                       ParseStoredInt(store.readValue(base + kIconsSub, entry.timeKey)).value_or(0),
                       {}};
    for (int kind = 0; kind < 4; ++kind)
        stored.reminders[kind] = store.readValue(base + ReminderSub(kind), entry.timeKey);
    const EventFields listed = FieldsOf(entry);
    const bool same =
        stored.description == listed.description && stored.location == listed.location &&
        stored.iconNumber == listed.iconNumber && stored.reminders == listed.reminders;
    return same ? ListedState::AsListed : ListedState::Changed;
}

// Removes the values of the event listed as entry and the keys that leaves empty. A weekday,
// month-day or year-day key loses the icon the event gave it when the event was its last:
// shared by many dates, it would go on showing the icon of an event that is gone.
void RemoveEvent(SettingsStore& store, const EventEntry& entry)
{
    const QString base = DayPath(entry.listedDayKey);
    QueueEventChange(store, StoredEventUid(store, entry.listedDayKey, entry.timeKey));
    for (const QString& sub : {kEventsSub, kLocationsSub, kIconsSub, kUidsSub})
        WriteAndNotify(store, base + sub, entry.timeKey, QString());
    for (int kind = 0; kind < 4; ++kind)
        WriteAndNotify(store, base + ReminderSub(kind), entry.timeKey, QString());
    if (entry.frequencyFormat != kFormatThisDayOnly && entry.iconNumber != 0 &&
        store.valueNames(base + kEventsSub).isEmpty() &&
        ParseStoredInt(store.readValue(base, kCalIndex)) == entry.iconNumber)
        WriteAndNotify(store, base, kCalIndex, QString());
    for (const QString& sub : kDaySubkeys)
        DeleteKeyIfEmpty(base + u'\\' + sub);
    DeleteKeyIfEmpty(base + QStringLiteral("\\Reminders"));
    DeleteKeyIfEmpty(base);
}

// After an event left date: a date left without events that still shows a day icon is asked
// about, outside any transaction. Yes removes the icon and the date's colour, unless another
// writer gave the date an event meanwhile.
void OfferToClearEmptyDay(SettingsStore& store, const QDate& date)
{
    if (!ListDayEvents(date).isEmpty() || ReadDayIcon(date, false).value_or(0) < 1)
        return;
    const QString text =
        QCoreApplication::translate(
            "CalendarStore", "%1 does not contain any events. Do you want to remove the day's "
                             "icon also?")
            .arg(FormatDateTime(
                //: The date in the question about a day's icon: d, dd, ddd, dddd are the day,
                //: mmm, mmmm the month's short and long name, yyyy the year.
                QCoreApplication::translate("CalendarStore", "dddd, mmmm d, yyyy"), date));
    if (AskUser(text, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    StoreTransaction transaction(&store);
    if (ListDayEvents(date).isEmpty()) {
        for (const QString& format : {kFormatThisDayOnly, kFormatMonthly, kFormatYearly})
            store.deleteValue(DayPath(DayKey(date, format)), kCalIndex);
        store.deleteValue(DayPath(DayKey(date, kFormatThisDayOnly)), kCalColor);
        PruneDayKeys(date);
    }
    transaction.commit();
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
            entry.uid = ValueNamed(bySubkey[kUidsIndex], name);
            if (entry.uid.isEmpty())
                entry.uid = DerivedEventUid(format, date, ParseTimeKey(name).value_or(QTime()));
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

// A date key holds a two-digit year: a date outside its span would be filed a century off.
void RequireStorableDate(const QDate& date)
{
    if (!StorableDates().contains(date))
        throw StoreError(
            QCoreApplication::translate("CalendarStore",
                                        "%1 cannot be stored: the calendar holds dates from %2.")
                .arg(date.toString(Qt::ISODate), StorableDatesText()));
}

QString AddEvent(const QDateTime& when, const QString& frequencyFormat, const QString& description,
                 const QString& location, const std::array<bool, 4>& reminders, int iconNumber)
{
    SettingsStore& store = Store();
    if (frequencyFormat == kFormatThisDayOnly)
        RequireStorableDate(when.date());
    const QString dayKey = DayKey(when.date(), frequencyFormat);
    const QString timeKey = TimeKey(when.time());
    EventFields fields{description, location, iconNumber, {}};
    for (int kind = 0; kind < 4; ++kind)
        fields.reminders[kind] = reminders[kind] ? QStringLiteral("Yes") : QString();
    const QString uid = NewEventUid();
    StoreTransaction transaction(&store);
    WriteEvent(store, dayKey, timeKey, fields, iconNumber != 0, uid);
    transaction.commit();
    return uid;
}

bool IsSameEvent(const EventEntry& a, const EventEntry& b)
{
    return a.listedDayKey.toCaseFolded() == b.listedDayKey.toCaseFolded() &&
           a.timeKey.toCaseFolded() == b.timeKey.toCaseFolded();
}

ListedState DeleteEvent(const QDate& date, const EventEntry& listed)
{
    SettingsStore& store = Store();
    StoreTransaction transaction(&store);
    const ListedState state = StoredState(store, listed);
    if (state == ListedState::AsListed)
        RemoveEvent(store, listed);
    transaction.commit();
    if (state == ListedState::AsListed)
        OfferToClearEmptyDay(store, date);
    return state;
}

ListedState ReplaceEvent(const QDate& date, const EventEntry& listed, const EventEntry& replacement)
{
    SettingsStore& store = Store();
    StoreTransaction transaction(&store);
    const ListedState state = StoredState(store, listed);
    const bool inPlace = IsSameEvent(listed, replacement);
    const bool leaves = state == ListedState::AsListed && !inPlace;
    // Another writer's version stays beside the replacement, which is then an event of its own.
    QString uid;
    if (state == ListedState::Changed && !inPlace)
        uid = NewEventUid();
    else if (state != ListedState::Gone)
        uid = StoredEventUid(store, listed.listedDayKey, listed.timeKey);
    if (uid.isEmpty())
        uid = !listed.uid.isEmpty() ? listed.uid : NewEventUid();
    if (leaves)
        RemoveEvent(store, listed);
    // An edit that keeps the event's icon leaves its day's icon as the user may have set it.
    const bool sameIcon =
        inPlace && state == ListedState::AsListed && listed.iconNumber == replacement.iconNumber;
    WriteEvent(store, replacement.listedDayKey, replacement.timeKey, FieldsOf(replacement),
               replacement.iconNumber != 0 && !sameIcon, uid);
    transaction.commit();
    if (leaves)
        OfferToClearEmptyDay(store, date);
    return state;
}

QList<EventEntry> ListAllEvents()
{
    QList<EventEntry> entries;
    SettingsStore* store = SettingsStore::current();
    if (!store)
        return entries;
    const StoreReadTransaction snapshot(store);
    const QList<SubtreeValue> values = store->subtreeValues(kRootPath + QStringLiteral("Events"));
    // day key (folded) -> subkey index -> time key (folded) -> data
    QHash<QString, std::array<QHash<QString, QString>, kDaySubkeys.size()>> days;
    QList<std::pair<QString, const SubtreeValue*>> events; // day key as written, event
    for (const SubtreeValue& value : values) {
        const qsizetype slash = value.keyPath.indexOf(u'\\');
        if (slash < 0)
            continue;
        const QString dayKey = value.keyPath.left(slash);
        const int subkey = DaySubkey(value.keyPath.mid(slash + 1));
        if (subkey >= int(kDaySubkeys.size()))
            continue;
        if (subkey == kEventsIndex && !value.data.isEmpty())
            events.append({dayKey, &value});
        days[dayKey.toCaseFolded()][subkey].insert(value.name.toCaseFolded(), value.data);
    }
    for (const auto& [dayKey, event] : std::as_const(events)) {
        const std::optional<DayKeyMeaning> meaning = ReadDayKey(dayKey);
        const std::optional<QTime> time = ParseTimeKey(event->name);
        if (!meaning || !time)
            continue;
        const auto& day = days[dayKey.toCaseFolded()];
        const QString name = event->name.toCaseFolded();
        EventEntry entry;
        entry.timeKey = event->name;
        entry.description = event->data;
        entry.location = day[kLocationsIndex].value(name);
        entry.listedDayKey = dayKey;
        entry.iconNumber = ParseStoredInt(day[kIconsIndex].value(name)).value_or(0);
        for (int kind = 0; kind < 4; ++kind)
            entry.reminders[kind] = day[kRemindersIndex + kind].value(name);
        entry.frequencyFormat = meaning->frequencyFormat;
        entry.uid = day[kUidsIndex].value(name);
        if (entry.uid.isEmpty())
            entry.uid = DerivedEventUid(meaning->frequencyFormat, meaning->date, *time);
        entries.append(std::move(entry));
    }
    return entries;
}

void WriteEventAt(const EventEntry& event)
{
    WriteEvent(Store(), event.listedDayKey, event.timeKey, FieldsOf(event), false, event.uid);
}

void RemoveEventAt(const QString& dayKey, const QString& timeKey)
{
    SettingsStore& store = Store();
    const QString description = store.readValue(DayPath(dayKey) + kEventsSub, timeKey);
    if (description.isEmpty())
        return;
    EventEntry entry;
    entry.listedDayKey = dayKey;
    entry.timeKey = timeKey;
    entry.iconNumber =
        ParseStoredInt(store.readValue(DayPath(dayKey) + kIconsSub, timeKey)).value_or(0);
    const std::optional<DayKeyMeaning> meaning = ReadDayKey(dayKey);
    entry.frequencyFormat = meaning ? meaning->frequencyFormat : kFormatThisDayOnly;
    RemoveEvent(store, entry);
}

std::optional<int> ReadDayColor(const QDate& date)
{
    return FirstStoredInt(date, {kFormatThisDayOnly, kFormatWeekly, kFormatMonthly, kFormatYearly},
                          kCalColor);
}

void StoreDayColor(const QDate& date, int colorValue)
{
    constexpr int kWhite = 16777215;
    RequireStorableDate(date);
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
    RequireStorableDate(date);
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
