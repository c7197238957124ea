/*
 * Turns a parsed iCal document into an import plan, and then writes that plan into the settings
 * store. PlanIcalImport checks each event in turn and skips it, makes it a holiday, or makes it an
 * entry under a day key and time key. It checks each event against the events already stored and
 * against those planned earlier in the same file, using a case-folded "day\time" slot map that
 * grows as events are planned. Entries and holidays that a later event of the file replaces are
 * flagged and then removed at the end, and only the kept ones are counted. ApplyIcalImport writes
 * the finished plan in a single store transaction, and summaryText reports it.
 */
#include "calendar_store.h"
#include "date_format.h"
#include "event_changes.h"
#include "ical_file.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace punctora {

namespace {

// Slot keys are case-folded, so two day or time keys that differ only in case name the same slot
// in every lookup.
QString Slot(const QString& dayKey, const QString& timeKey)
{
    // For example, day key "Mon" and time key "09:00" give the slot "mon\09:00".
    return (dayKey + u'\\' + timeKey).toCaseFolded();
}

// Every day key and time key an event is stored under, with its description, read in one
// query.
QHash<QString, QString> StoredSlots()
{
    QHash<QString, QString> stored;
    // With no store open, the map is empty, so every slot counts as free.
    const SettingsStore* store = SettingsStore::current();
    if (!store)
        return stored;
    for (const SubtreeValue& value : store->subtreeValues(kRootPath + QStringLiteral("Events"))) {
        // The part of keyPath before its first backslash is taken as the day key. Only values
        // whose remaining path is exactly "Events", in any case, are kept, and each value's name
        // is the time key.
        const qsizetype slash = value.keyPath.indexOf(u'\\');
        if (slash > 0 && value.keyPath.mid(slash + 1).compare(QStringLiteral("Events"),
                                                              Qt::CaseInsensitive) == 0)
            stored.insert(Slot(value.keyPath.left(slash), value.name), value.data);
    }
    return stored;
}

QString FormatOf(IcalRepeat repeat)
{
    // None, Unsupported and any other rule fall to the this-day-only format.
    switch (repeat) {
    case IcalRepeat::Weekly:
        return kFormatWeekly;
    case IcalRepeat::Monthly:
        return kFormatMonthly;
    case IcalRepeat::Yearly:
        return kFormatYearly;
    default:
        return kFormatThisDayOnly;
    }
}

// The date of a repeating all-day event that becomes a holiday: its next yearly date, or
// for other rules the date it starts on.
QDate HolidayDate(const IcalEvent& event, const QDate& today)
{
    // An Unsupported rule with no next date gives an invalid date, which the caller skips.
    if (event.repeat == IcalRepeat::Unsupported)
        return event.nextDate.value_or(QDate());
    if (event.repeat != IcalRepeat::Yearly)
        return event.date;
    // This tries this year's date first, then moves on year by year while the date is invalid or
    // already past. A 29 February event seen on 2025-03-01 tries 2026 and 2027, which are invalid,
    // and ends at 2028-02-29. A 25 December event seen on 26 December moves to the next year.
    QDate date(today.year(), event.date.month(), event.date.day());
    for (int year = today.year(); !date.isValid() || date < today; ++year)
        date = QDate(year + 1, event.date.month(), event.date.day());
    return date;
}

// This is 1440 minutes; a minute index from 0 to 1439 is used as the position in MinuteKeys and
// DayMinutes.
constexpr int kMinutesPerDay = 24 * 60;
// Notes listed with the summary; more are counted.
constexpr qsizetype kNotesShown = 20;

// The time key of every minute of a day, as written and as compared.
struct MinuteKeys
{
    // Indexed by minute of the day, so keys.at(540) is the time key for 09:00. Both lists hold
    // 1440 items.
    QStringList keys;
    // The case-folded form matches the keys of the taken map, which Slot folds.
    QStringList folded;
    MinuteKeys()
    {
        for (int minute = 0; minute < kMinutesPerDay; ++minute) {
            keys.append(TimeKey(QTime(minute / 60, minute % 60)));
            folded.append(keys.constLast().toCaseFolded());
        }
    }
};

// Says that an event's start was a time the clocks skipped, and where it went.
QString SkippedTimeNote(const IcalEvent& event, const QDateTime& imported,
                        const FormatSettings& formats)
{
    const auto time = [&](const QTime& t) {
        return FormatDateTime(formats.shortTimeFormat, QDate(2000, 1, 1), t, formats);
    };
    QString text =
        QCoreApplication::translate("IcalImport",
                                    "Line %1: %2 on %3 does not exist in %4 (the clocks go forward "
                                    "over it); \"%5\" ")
            .arg(event.line)
            .arg(time(event.skippedStart->time()),
                 FormatDateTime(formats.shortDateFormat, event.skippedStart->date(), QTime(0, 0),
                                formats),
                 event.skippedStartZone, event.summary);
    // Without a recorded time after the gap, the imported time is used, and the shorter message
    // follows.
    const QDateTime after = event.skippedStartAfterGap.value_or(imported);
    if (after == imported)
        return text + QCoreApplication::translate("IcalImport",
                                                  "is imported at %1, the time after the gap.")
                          .arg(time(imported.time()));
    return text +
           QCoreApplication::translate(
               "IcalImport", "is read as %1 there, the time after the gap, and imported at %2.")
               .arg(time(after.time()), time(imported.time()));
}

// Day keys as rendered once: a large file has many events on few days.
class DayKeys
{
public:
    // Keys are cached per Julian day and repeat rule, because the repeat rule chooses the format.
    // The same date therefore gets one key for a weekly event and another for a single one.
    QString of(const QDate& date, IcalRepeat repeat)
    {
        const auto key = std::make_pair(date.toJulianDay(), int(repeat));
        auto it = m_keys.constFind(key);
        if (it == m_keys.cend())
            it = m_keys.insert(key, DayKey(date, FormatOf(repeat)));
        return *it;
    }

private:
    QHash<std::pair<qint64, int>, QString> m_keys;
};

// The minutes of one day key that are taken, and by which descriptions: where "Keep both"
// looks for a free minute, in a few steps however full the day is.
class DayMinutes
{
public:
    // The bit is set once, but the minute is added to the description's list every time, so one
    // minute can be listed under several descriptions.
    void take(int minute, const QString& description)
    {
        if (!taken(minute))
            m_bits[minute / 64] |= quint64(1) << (minute % 64);
        m_minutesOf[description].append(minute);
    }
    // The first free minute after minute, past midnight to the day's start; -1 when none.
    int nextFree(int minute) const
    {
        // Step starts at 1, so the minute itself is never returned. The scan wraps, so with 1439
        // taken and 0 free, nextFree(1439) is 0.
        for (int step = 1; step < kMinutesPerDay; ++step) {
            const int candidate = (minute + step) % kMinutesPerDay;
            if (!taken(candidate))
                return candidate;
        }
        return -1;
    }
    // Whether description is at a minute after minute and before free (the whole day when
    // free is -1).
    bool holdsBetween(const QString& description, int minute, int free) const
    {
        // This is the forward distance, wrapping at midnight. From 1430, minute 5 is 15 minutes
        // away.
        const auto distance = [minute](int other) {
            return (other - minute + kMinutesPerDay) % kMinutesPerDay;
        };
        const int end = free < 0 ? kMinutesPerDay : distance(free);
        const auto minutes = m_minutesOf.constFind(description);
        if (minutes == m_minutesOf.cend())
            return false;
        // The starting minute itself, at distance 0, does not count. For example, with minute 600
        // and free 603, a description at 601 or 602 matches, but not one at 603.
        return std::any_of(minutes->cbegin(), minutes->cend(),
                           [&](int other) { return distance(other) > 0 && distance(other) < end; });
    }

private:
    bool taken(int minute) const { return m_bits[minute / 64] & (quint64(1) << (minute % 64)); }

    // 23 words of 64 bits cover the 1440 minutes; bits past 1439 are never used.
    std::array<quint64, (kMinutesPerDay + 63) / 64> m_bits{};
    QHash<QString, QList<int>> m_minutesOf;
};

} // namespace

int IcalImportPlan::skippedCount() const
{
    int count = 0;
    // Each reason's count is added in, so the total equals the number of skip calls made while
    // planning.
    for (const int n : skipped)
        count += n;
    return count;
}

QString IcalImportPlan::summaryText() const
{
    QString text =
        QCoreApplication::translate("IcalImport",
                                    "%1 in the file: %2 to import (%3 recurring, %4 "
                                    "converted to their next date), %5 as holidays, %6 skipped.")
            .arg(total == 1
                     ? QCoreApplication::translate("IcalImport", "1 event")
                     : QCoreApplication::translate("IcalImport", "%n events", nullptr, int(total)))
            .arg(entries.size())
            .arg(recurring)
            .arg(converted)
            .arg(holidays.size())
            .arg(skippedCount());
    for (auto it = skipped.cbegin(); it != skipped.cend(); ++it)
        text += u'\n' + QCoreApplication::translate("IcalImport", "    Skipped %1: %2")
                            .arg(it.value())
                            .arg(it.key());
    if (conflicts > 0)
        text += u'\n' + QCoreApplication::translate(
                            "IcalImport", "%n events fall on a date and time already taken.",
                            nullptr, int(conflicts));
    // At most kNotesShown notes are listed; the rest are counted on the next line.
    for (qsizetype i = 0; i < std::min<qsizetype>(notes.size(), kNotesShown); ++i)
        text += u'\n' + notes.at(i);
    if (notes.size() > kNotesShown)
        text += u'\n' + QCoreApplication::translate("IcalImport", "(and %1 more like these)")
                            .arg(notes.size() - kNotesShown);
    return text;
}

IcalImportPlan PlanIcalImport(IcalDocument document, const IcalImportOptions& options)
{
    IcalImportPlan plan;
    // This snapshot of the store stays unchanged, so it can later tell whether an entry overwrites
    // a stored event. The taken map, copied from it, also collects the slots this import fills.
    const QHash<QString, QString> storedSlots = StoredSlots();
    QHash<QString, QString> taken = storedSlots; // and those this import fills
    MinuteKeys minuteKeys;
    DayKeys dayKeys;
    QHash<QString, DayMinutes> days; // folded day key -> its taken minutes
    const auto dayOf = [&](const QString& dayKey) -> DayMinutes& {
        const QString folded = dayKey.toCaseFolded();
        auto it = days.find(folded);
        if (it == days.end()) {
            it = days.insert(folded, DayMinutes{});
            const QString prefix = folded + u'\\';
            for (int minute = 0; minute < kMinutesPerDay; ++minute) {
                const auto there = taken.constFind(prefix + minuteKeys.folded.at(minute));
                if (there != taken.cend())
                    it->take(minute, *there);
            }
        }
        return *it;
    };
    QHash<QString, qsizetype> plannedSlots;  // slot -> index in entries
    // These flags run parallel to plan.entries. Flagged entries are removed after the loop, so
    // indexes in plannedSlots stay valid until then.
    QList<bool> dropped;                     // of entries replaced by a later one
    QHash<QDate, qsizetype> plannedHolidays; // date -> index in holidays
    QList<bool> droppedHolidays;
    // Each translated reason is a key of plan.skipped, so repeated skips for one reason add up
    // under a single line.
    const auto skip = [&plan](const QString& reason) {
        ++plan.skipped[reason];
    };
    const FormatSettings& formats = FormatSettings::current();
    const DateSpan storable = StorableDates();

    for (IcalEvent& source : document.events) {
        ++plan.total;
        if (!source.unreadable.isEmpty()) {
            skip(QCoreApplication::translate("IcalImport", "events that cannot be read"));
            plan.notes.append(source.unreadable);
            continue;
        }
        if (source.exception) {
            skip(QCoreApplication::translate("IcalImport",
                                             "changed single occurrences of a repeating event"));
            continue;
        }
        if (source.cancelled) {
            skip(QCoreApplication::translate("IcalImport", "cancelled events"));
            continue;
        }
        // The event is moved out of the document only after the early skips; the document's events
        // are cleared after the loop.
        IcalEvent event = std::move(source);
        // Every entry and holiday needs a description to store and compare, so an empty summary
        // gets a placeholder title.
        if (event.summary.isEmpty())
            event.summary = QStringLiteral("(No title)");
        // When skipUnsupported is set, these events are not counted here. They are skipped later
        // with their unsupported reason instead.
        const bool unworkable = event.repeat == IcalRepeat::Unsupported &&
                                !event.nextDateProblem.isEmpty() && !options.skipUnsupported;
        if (unworkable) {
            skip(QCoreApplication::translate(
                "IcalImport", "repeating events whose next date cannot be worked out"));
            plan.notes.append(event.nextDateProblem);
            continue;
        }

        if (event.holiday || (event.allDay && options.allDayAsHolidays)) {
            const QDate date = HolidayDate(event, options.today);
            if (!date.isValid()) {
                skip(QCoreApplication::translate("IcalImport",
                                                 "holidays with no date from today on"));
                continue;
            }
            // A holiday planned earlier in this file takes precedence over the stored one for this
            // date; an empty name counts as no holiday.
            const auto planned = plannedHolidays.constFind(date);
            const QString stored = planned != plannedHolidays.cend()
                                       ? plan.holidays.at(*planned).name
                                       : ReadHoliday(date);
            // A holiday with the same name is a duplicate, even under Replace.
            if (stored == event.summary) {
                skip(QCoreApplication::translate("IcalImport", "holidays already in the calendar"));
                continue;
            }
            if (!stored.isEmpty()) {
                ++plan.conflicts;
                // A date holds one holiday, so every choice except Replace, KeepBoth included,
                // skips it.
                if (options.conflict != IcalConflict::Replace) {
                    skip(QCoreApplication::translate("IcalImport",
                                                     "holidays on a date that has one"));
                    continue;
                }
            }
            // Under Replace, an earlier holiday of this file on the same date is flagged and
            // dropped at the end.
            if (planned != plannedHolidays.cend()) {
                droppedHolidays[*planned] = true;
                skip(QCoreApplication::translate("IcalImport",
                                                 "holidays replaced by a later one of the file"));
            }
            plannedHolidays.insert(date, plan.holidays.size());
            plan.holidays.append({date, event.summary});
            droppedHolidays.append(false);
            continue;
        }

        QDate date = event.date;
        // An all-day event takes the time chosen in the options.
        QTime time = event.allDay ? options.allDayTime : event.time;
        IcalRepeat repeat = event.repeat;
        const bool converted = repeat == IcalRepeat::Unsupported;
        // An event with an unsupported rule becomes a single event on its next date. A timed event
        // also takes its next time when one is given.
        if (converted) {
            if (options.skipUnsupported) {
                skip(QCoreApplication::translate("IcalImport", "events that %1")
                         .arg(event.unsupportedReason));
                continue;
            }
            if (!event.nextDate) {
                skip(QCoreApplication::translate("IcalImport",
                                                 "repeating events with no date from today on"));
                continue;
            }
            date = *event.nextDate;
            if (!event.allDay)
                time = event.nextTime.value_or(time);
            repeat = IcalRepeat::None;
        }
        // Its date key would read back a century off (9999 as 1999).
        if (repeat == IcalRepeat::None && !storable.contains(date)) {
            skip(QCoreApplication::translate("IcalImport",
                                             "events on dates the calendar cannot hold"));
            plan.notes.append(
                QCoreApplication::translate("IcalImport",
                                            "Line %1: the event \"%2\" falls on %3, outside the "
                                            "dates the calendar holds (%4).")
                    .arg(QString::number(event.line), event.summary, date.toString(Qt::ISODate),
                         StorableDatesText()));
            continue;
        }
        // Seconds and milliseconds are dropped so that the minute index matches a precomputed time
        // key.
        time = QTime(time.hour(), time.minute());
        const QString dayKey = dayKeys.of(date, repeat);
        int minute = time.hour() * 60 + time.minute();
        QString timeKey = minuteKeys.keys.at(minute);
        QString slot = Slot(dayKey, timeKey);
        // Under Replace the same event is written again and counted as a conflict.
        const auto there = taken.constFind(slot);
        if (there != taken.cend() && *there == event.summary &&
            options.conflict != IcalConflict::Replace) {
            // The same event, as when a file is imported twice: not doubled.
            skip(QCoreApplication::translate("IcalImport", "events already in the calendar"));
            continue;
        }
        if (there != taken.cend()) {
            if (options.conflict == IcalConflict::KeepBoth) {
                // The next free minute of the same day, after midnight from its start; a
                // repeating event stays on its day key. The same event met on the way was
                // moved there when this file was imported before.
                const DayMinutes& day = dayOf(dayKey);
                // For example, with 09:00 and 09:01 taken and 09:02 free, free is 542. If the
                // summary is found at 541, the event counts as imported before; otherwise it moves
                // to 09:02.
                const int free = day.nextFree(minute);
                if (day.holdsBetween(event.summary, minute, free)) {
                    skip(QCoreApplication::translate("IcalImport",
                                                     "events already in the calendar"));
                    continue;
                }
                if (free < 0) {
                    ++plan.conflicts;
                    skip(QCoreApplication::translate("IcalImport",
                                                     "events on a day with no free minute left"));
                    continue;
                }
                minute = free;
                time = QTime(free / 60, free % 60);
                timeKey = minuteKeys.keys.at(free);
                slot = Slot(dayKey, timeKey);
            }
            // Moved events and those under Replace are counted as conflicts too.
            ++plan.conflicts;
            if (options.conflict == IcalConflict::Skip) {
                skip(QCoreApplication::translate("IcalImport",
                                                 "events on a date and time already taken"));
                continue;
            }
        }
        // A later event of the file with the same keys replaces an earlier one wholly; only
        // the later one is written and reported.
        if (const auto earlier = plannedSlots.constFind(slot); earlier != plannedSlots.cend()) {
            dropped[*earlier] = true;
            skip(QCoreApplication::translate("IcalImport",
                                             "events replaced by a later one of the file"));
        }
        // Recording the slot and the minute lets later events of the file see this one as taken.
        taken.insert(slot, event.summary);
        if (const auto day = days.find(dayKey.toCaseFolded()); day != days.end())
            day->take(minute, event.summary);
        if (event.skippedStart && !converted)
            plan.notes.append(SkippedTimeNote(event, QDateTime(date, time, Qt::UTC), formats));
        event.date = date;
        event.time = time;
        event.repeat = repeat;
        plannedSlots.insert(slot, plan.entries.size());
        plan.entries.append(
            {dayKey, timeKey, std::move(event), storedSlots.contains(slot), converted});
        dropped.append(false);
    }

    document.events = {};
    QList<IcalImportPlan::Entry> kept;
    // Converted and recurring counts are taken only from kept entries, so the summary matches what
    // is written.
    for (qsizetype i = 0; i < plan.entries.size(); ++i) {
        if (dropped.at(i))
            continue;
        IcalImportPlan::Entry& entry = plan.entries[i];
        if (entry.converted)
            ++plan.converted;
        else if (entry.event.repeat != IcalRepeat::None)
            ++plan.recurring;
        kept.append(std::move(entry));
    }
    plan.entries = std::move(kept);
    QList<Holiday> keptHolidays;
    for (qsizetype i = 0; i < plan.holidays.size(); ++i) {
        if (!droppedHolidays.at(i))
            keptHolidays.append(plan.holidays.at(i));
    }
    plan.holidays = std::move(keptHolidays);
    return plan;
}

void ApplyIcalImport(const IcalImportPlan& plan)
{
    SettingsStore* store = SettingsStore::current();
    // Writing needs an open store; without one, a StoreError is thrown.
    if (!store)
        throw StoreError(QStringLiteral("No settings store is open."));
    StoreTransaction transaction(store);
    SettingsStore::BulkWriter writer(store);
    const auto write = [&writer](const QString& path, const QString& name, const QString& value) {
        writer.write(path, name, value);
        NotifyStoreWriteForTesting();
    };
    // Uids already stored are loaded only when there are entries, so that an event never reuses
    // one.
    QSet<QString> takenUids;
    if (!plan.entries.isEmpty()) {
        for (const StoredEventPlace& place : ListStoredEventPlaces(*store))
            takenUids.insert(place.uid);
    }
    for (const IcalImportPlan::Entry& entry : plan.entries) {
        const IcalEvent& event = entry.event;
        const QString base = kRootPath + QStringLiteral("Events\\") + entry.dayKey;
        QString uid;
        if (entry.replaces) {
            // A replaced event keeps the uid stored at its slot, and its UIDs value is not written
            // again.
            uid = StoredEventUid(*store, entry.dayKey, entry.timeKey);
        } else {
            // The file's uid is used unless it is empty or already taken in the store or by an
            // earlier entry, in which case a new one is made.
            uid = event.uid.isEmpty() || takenUids.contains(event.uid) ? NewEventUid() : event.uid;
            write(base + QStringLiteral("\\UIDs"), entry.timeKey, uid);
        }
        // Adding the uid here makes a later entry with the same file uid get a new one.
        takenUids.insert(uid);
        QueueEventChange(*store, uid);
        // An empty value is a deletion: needed only where a stored event is replaced.
        const auto set = [&](const QString& path, const QString& value) {
            // For a replaced event, empty values are written too, so the old event's location,
            // reminders and icon do not remain.
            if (!value.isEmpty() || entry.replaces)
                write(path, entry.timeKey, value);
        };
        write(base + QStringLiteral("\\Events"), entry.timeKey, event.summary);
        set(base + QStringLiteral("\\Locations"), event.location);
        // There are four reminder kinds, indexed to match kReminderKinds; each one is set to "Yes"
        // or cleared.
        for (int kind = 0; kind < 4; ++kind)
            set(base + QStringLiteral("\\Reminders\\") + kReminderKinds[kind],
                event.reminders[kind] ? QStringLiteral("Yes") : QString());
        set(base + QStringLiteral("\\Icons"),
            event.iconNumber != 0 ? QString::number(event.iconNumber) : QString());
        // When both an icon number and a day icon are set, CalIndex is written twice, with the day
        // icon last.
        if (event.iconNumber != 0)
            write(base, QStringLiteral("CalIndex"), QString::number(event.iconNumber));
        if (event.dayIcon)
            write(base, QStringLiteral("CalIndex"), QString::number(*event.dayIcon));
        if (event.dayColor)
            write(base, QStringLiteral("CalColor"), QString::number(*event.dayColor));
    }
    // Each holiday is written as the unnamed value of its date key under Holidays.
    for (const Holiday& holiday : plan.holidays)
        write(kRootPath + QStringLiteral("Holidays\\") + HolidayKey(holiday.date), QString(),
              holiday.name);
    // The commit comes only after every entry and holiday has been written.
    transaction.commit();
}

} // namespace punctora
