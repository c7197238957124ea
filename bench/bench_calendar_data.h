#pragma once

// The large calendar the calendar benchmarks run on: 50,000 events of all four frequencies
// over 30 years, with day colours, day icons and 30 years of holidays.
#include "fake_services.h"
#include "settings_store.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

namespace punctora::bench {

inline const QDate kFirstDay(1995, 1, 1);
inline const QDate kLastDay(2024, 12, 31);
// A date with twenty events listed: five one-time and fifteen recurring.
inline const QDate kBusyDay(2010, 6, 15);

// A store of its own in a temporary folder, made current and filled with the calendar, with
// en-US formats, the clock fixed at now and a prompter that answers No.
struct BigCalendar
{
    // Which reminders the events ask for. Empty reminders store no value, so this changes
    // the keys too; each benchmark keeps its own so its figures stay comparable over time.
    enum class Reminders
    {
        BySlot,           // day before on slots 0, 4 and 8; two weeks before on slot 1 and 9
        EveryFourthEvent, // day before on every fourth event
    };

    BigCalendar(const QDateTime& now, Reminders reminders);

    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    test::ScriptedPrompter prompter;
    int events = 0; // how many AddEvent calls made it
};

} // namespace punctora::bench
