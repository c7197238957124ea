#include "calendar_store.h"
#include "date_format.h"
#include "ical_file.h"
#include "settings_store.h"

#include <QHash>

namespace punctora {

namespace {

QString Slot(const QString& dayKey, const QString& timeKey)
{
    return (dayKey + u'\\' + timeKey).toCaseFolded();
}

// Every day key and time key an event is stored under, with its description, read in one
// query.
QHash<QString, QString> StoredSlots()
{
    QHash<QString, QString> stored;
    const SettingsStore* store = SettingsStore::current();
    if (!store)
        return stored;
    for (const SubtreeValue& value : store->subtreeValues(kRootPath + QStringLiteral("Events"))) {
        const qsizetype slash = value.keyPath.indexOf(u'\\');
        if (slash > 0 && value.keyPath.mid(slash + 1).compare(QStringLiteral("Events"),
                                                              Qt::CaseInsensitive) == 0)
            stored.insert(Slot(value.keyPath.left(slash), value.name), value.data);
    }
    return stored;
}

QString FormatOf(IcalRepeat repeat)
{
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
    if (event.repeat == IcalRepeat::Unsupported)
        return event.nextDate.value_or(QDate());
    if (event.repeat != IcalRepeat::Yearly)
        return event.date;
    QDate date(today.year(), event.date.month(), event.date.day());
    for (int year = today.year(); !date.isValid() || date < today; ++year)
        date = QDate(year + 1, event.date.month(), event.date.day());
    return date;
}

} // namespace

int IcalImportPlan::skippedCount() const
{
    int count = 0;
    for (const int n : skipped)
        count += n;
    return count;
}

QString IcalImportPlan::summaryText() const
{
    QString text =
        QStringLiteral("%1 in the file: %2 to import (%3 recurring, %4 "
                       "converted to their next date), %5 as holidays, %6 skipped.")
            .arg(total == 1 ? QStringLiteral("1 event") : QStringLiteral("%1 events").arg(total))
            .arg(entries.size())
            .arg(recurring)
            .arg(converted)
            .arg(holidays.size())
            .arg(skippedCount());
    for (auto it = skipped.cbegin(); it != skipped.cend(); ++it)
        text += QStringLiteral("\n    Skipped %1: %2").arg(it.value()).arg(it.key());
    if (conflicts > 0)
        text += QStringLiteral("\n%1 events fall on a date and time already taken.").arg(conflicts);
    return text;
}

IcalImportPlan PlanIcalImport(const IcalDocument& document, const IcalImportOptions& options)
{
    IcalImportPlan plan;
    QHash<QString, QString> taken = StoredSlots(); // and those this import fills
    QHash<QDate, QString> holidayNames;            // planned so far
    const auto skip = [&plan](const QString& reason) {
        ++plan.skipped[reason];
    };

    for (const IcalEvent& source : document.events) {
        ++plan.total;
        if (source.exception) {
            skip(QStringLiteral("changed single occurrences of a repeating event"));
            continue;
        }
        if (source.cancelled) {
            skip(QStringLiteral("cancelled events"));
            continue;
        }
        IcalEvent event = source;
        if (event.summary.isEmpty())
            event.summary = QStringLiteral("(No title)");

        if (event.holiday || (event.allDay && options.allDayAsHolidays)) {
            const QDate date = HolidayDate(event, options.today);
            if (!date.isValid()) {
                skip(QStringLiteral("holidays with no date from today on"));
                continue;
            }
            const QString stored =
                holidayNames.contains(date) ? holidayNames.value(date) : ReadHoliday(date);
            if (stored == event.summary) {
                skip(QStringLiteral("holidays already in the calendar"));
                continue;
            }
            if (!stored.isEmpty()) {
                ++plan.conflicts;
                if (options.conflict != IcalConflict::Replace) {
                    skip(QStringLiteral("holidays on a date that has one"));
                    continue;
                }
            }
            holidayNames.insert(date, event.summary);
            plan.holidays.append({date, event.summary});
            continue;
        }

        QDate date = event.date;
        QTime time = event.allDay ? options.allDayTime : event.time;
        IcalRepeat repeat = event.repeat;
        if (repeat == IcalRepeat::Unsupported) {
            if (options.skipUnsupported) {
                skip(QStringLiteral("events that %1").arg(event.unsupportedReason));
                continue;
            }
            if (!event.nextDate) {
                skip(QStringLiteral("repeating events with no date from today on"));
                continue;
            }
            date = *event.nextDate;
            if (!event.allDay)
                time = event.nextTime.value_or(time);
            repeat = IcalRepeat::None;
        }
        const QString format = FormatOf(repeat);
        QString dayKey = DayKey(date, format);
        QString timeKey = TimeKey(time);
        const auto there = taken.constFind(Slot(dayKey, timeKey));
        if (there != taken.cend() && *there == event.summary &&
            options.conflict != IcalConflict::Replace) {
            // The same event, as when a file is imported twice: not doubled.
            skip(QStringLiteral("events already in the calendar"));
            continue;
        }
        if (there != taken.cend()) {
            if (options.conflict == IcalConflict::KeepBoth) {
                // A minute later until free; a repeating event stays on its day key. The same
                // event met on the way was moved there when this file was imported before.
                QDateTime at(date, time);
                bool movedBefore = false;
                for (int minute = 0;
                     minute < 24 * 60 && !movedBefore && taken.contains(Slot(dayKey, timeKey));
                     ++minute) {
                    at = at.addSecs(60);
                    if (repeat == IcalRepeat::None)
                        date = at.date();
                    time = at.time();
                    dayKey = DayKey(date, format);
                    timeKey = TimeKey(time);
                    movedBefore = taken.value(Slot(dayKey, timeKey)) == event.summary;
                }
                if (movedBefore) {
                    skip(QStringLiteral("events already in the calendar"));
                    continue;
                }
            }
            ++plan.conflicts;
            if (options.conflict == IcalConflict::Skip) {
                skip(QStringLiteral("events on a date and time already taken"));
                continue;
            }
        }
        const QString slot = Slot(dayKey, timeKey);
        // Also an event planned earlier from this file: none of its fields may stay behind.
        const bool replaces = taken.contains(slot);
        taken.insert(slot, event.summary);
        if (repeat != event.repeat)
            ++plan.converted;
        else if (repeat != IcalRepeat::None)
            ++plan.recurring;
        event.date = date;
        event.time = time;
        event.repeat = repeat;
        plan.entries.append({dayKey, timeKey, std::move(event), replaces});
    }
    return plan;
}

void ApplyIcalImport(const IcalImportPlan& plan)
{
    SettingsStore* store = SettingsStore::current();
    if (!store)
        throw StoreError(QStringLiteral("No settings store is open."));
    const auto write = [store](const QString& path, const QString& name, const QString& value) {
        store->writeValue(path, name, value);
        NotifyStoreWriteForTesting();
    };
    StoreTransaction transaction(store);
    for (const IcalImportPlan::Entry& entry : plan.entries) {
        const IcalEvent& event = entry.event;
        const QString base = kRootPath + QStringLiteral("Events\\") + entry.dayKey;
        // An empty value is a deletion: needed only where a stored event is replaced.
        const auto set = [&](const QString& path, const QString& value) {
            if (!value.isEmpty() || entry.replaces)
                write(path, entry.timeKey, value);
        };
        write(base + QStringLiteral("\\Events"), entry.timeKey, event.summary);
        set(base + QStringLiteral("\\Locations"), event.location);
        for (int kind = 0; kind < 4; ++kind)
            set(base + QStringLiteral("\\Reminders\\") + kReminderKinds[kind],
                event.reminders[kind] ? QStringLiteral("Yes") : QString());
        set(base + QStringLiteral("\\Icons"),
            event.iconNumber != 0 ? QString::number(event.iconNumber) : QString());
        if (event.iconNumber != 0)
            write(base, QStringLiteral("CalIndex"), QString::number(event.iconNumber));
        if (event.dayIcon)
            write(base, QStringLiteral("CalIndex"), QString::number(*event.dayIcon));
        if (event.dayColor)
            write(base, QStringLiteral("CalColor"), QString::number(*event.dayColor));
    }
    for (const Holiday& holiday : plan.holidays)
        write(kRootPath + QStringLiteral("Holidays\\") + HolidayKey(holiday.date), QString(),
              holiday.name);
    transaction.commit();
}

} // namespace punctora
