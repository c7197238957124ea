/*
 * Builds the shared benchmark calendar in its own temporary store. The constructor first fixes
 * en-US formats, a clock that always returns the given instant and the scripted prompter. It then
 * opens the store and makes it current before any write, because the store helpers below take no
 * store argument. Every event, day colour, day icon and holiday goes into one transaction that is
 * committed only at the end, so an exception before the commit leaves nothing written.
 */
#include "bench_calendar_data.h"

#include "calendar_store.h"
#include "clock.h"
#include "date_format.h"
#include "holiday_store.h"

#include <array>

namespace punctora::bench {

BigCalendar::BigCalendar(const QDateTime& now, Reminders reminders)
{
    FormatSettings::setCurrent(FormatSettings::unitedStates());
    // The lambda captures now by value, so every Clock read during the fill and the benchmarks
    // sees that one instant.
    Clock::setSource([now] { return now; });
    Prompter::setCurrent(&prompter);
    store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.db")));
    SettingsStore::setCurrent(store.get());

    StoreTransaction transaction(store.get());
    // Inclusive count: 1995-01-01 to 2024-12-31 gives 30*365 + 8 leap days = 10,958 days, so i %
    // days picks the date and i / days the slot, e.g. i = 10,958 lands on the first day in slot 1.
    const int days = int(kFirstDay.daysTo(kLastDay)) + 1;
    auto add = [this, reminders](const QDate& date, int slot, const QString& format) {
        // BySlot asks the first reminder on slots 0, 4 and 8 and the third on slots 1 and 9;
        // EveryFourthEvent keys off the running event count instead.
        const std::array<bool, 4> asked =
            reminders == Reminders::BySlot
                ? std::array<bool, 4>{slot % 4 == 0, false, slot % 8 == 1, false}
                : std::array<bool, 4>{events % 4 == 0, false, false, false};
        // Each slot adds 37 minutes to 7:00, so slot 10 starts at 13:10; every third event gets a
        // location and every fifth a value from 1 to 40.
        AddEvent(QDateTime(date, QTime(7, 0).addSecs(slot * 37 * 60)), format,
                 QStringLiteral("Event %1 with a description of ordinary length").arg(events),
                 events % 3 == 0 ? QStringLiteral("Room %1").arg(events % 50) : QString(), asked,
                 events % 5 == 0 ? 1 + events % 40 : 0);
        // Incremented after every call, whatever AddEvent did.
        ++events;
    };
    // 48,000 one-time events, four or five a day.
    for (int i = 0; i < 48000; ++i)
        add(kFirstDay.addDays(i % days), i / days, kFormatThisDayOnly);
    // Five weekly events per weekday, five monthly per day of month, five yearly per day of
    // the year.
    for (int slot = 5; slot < 10; ++slot) {
        for (int day = 0; day < 7; ++day)
            add(QDate(2024, 1, 1).addDays(day), slot, kFormatWeekly);
        for (int day = 1; day <= 31; ++day)
            add(QDate(2024, 1, day), slot, kFormatMonthly);
        // The 2024 anchor is a leap year, so 366 days cover February 29.
        for (int day = 0; day < 366; ++day)
            add(QDate(2024, 1, 1).addDays(day), slot, kFormatYearly);
    }
    // One more one-time event on the busy day, beside its four.
    add(kBusyDay, 10, kFormatThisDayOnly);
    // Colour every tenth day and icon every seventh, both counted from the first day.
    for (QDate date = kFirstDay; date <= kLastDay; date = date.addDays(1)) {
        const qint64 n = kFirstDay.daysTo(date);
        if (n % 10 == 0)
            StoreDayColor(date, int(0x00ff00 + n % 200));
        if (n % 7 == 0)
            StoreDayIcon(date, int(1 + n % 40));
    }
    // Twelve holidays a year, on day month + 1: January 2 through December 13.
    for (int year = kFirstDay.year(); year <= kLastDay.year(); ++year)
        for (int month = 1; month <= 12; ++month)
            StoreHoliday(QDate(year, month, 1 + month), QStringLiteral("Holiday %1").arg(month));
    transaction.commit();
}

} // namespace punctora::bench
