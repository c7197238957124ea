// Calendar store speed on a large calendar: 50,000 events of all four frequencies over 30
// years, with day colours, day icons and 30 years of holidays.
#include "bench_calendar_data.h"
#include "calendar_file.h"
#include "calendar_store.h"
#include "holiday_store.h"
#include "settings_store.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

using namespace punctora;
using namespace punctora::bench;

namespace {

BigCalendar& Calendar()
{
    static BigCalendar calendar(QDateTime(QDate(2024, 6, 1), QTime(12, 0)),
                                BigCalendar::Reminders::BySlot);
    return calendar;
}

void BM_ListDayEvents(benchmark::State& state)
{
    Calendar();
    // Dates of a busy decade, so a faster run lists no emptier dates.
    const QDate first(2005, 1, 1);
    const QDate last(2014, 12, 31);
    QDate date = first;
    qsizetype listed = 0;
    for (auto _ : state) {
        const QList<EventEntry> entries = ListDayEvents(date);
        listed += entries.size();
        benchmark::DoNotOptimize(entries);
        date = date < last ? date.addDays(1) : first;
    }
    state.counters["entries/date"] = double(listed) / double(state.iterations());
}
BENCHMARK(BM_ListDayEvents)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// The store reads of one month-grid paint: 42 days of colour, icon and holiday.
void ReadMonthGrid(const QDate& first)
{
    for (int cell = 0; cell < 42; ++cell) {
        const QDate date = first.addDays(cell);
        benchmark::DoNotOptimize(ReadDayColor(date));
        benchmark::DoNotOptimize(ReadDayIcon(date, false));
        benchmark::DoNotOptimize(ReadHoliday(date));
    }
}

void BM_MonthGridReads(benchmark::State& state)
{
    Calendar();
    QDate first = QDate(2008, 1, 1);
    for (auto _ : state) {
        ReadMonthGrid(first);
        first = first.addMonths(1);
    }
}
BENCHMARK(BM_MonthGridReads)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// The same reads grouped in one read group, as a painter can do.
void BM_MonthGridReadsInOneReadGroup(benchmark::State& state)
{
    Calendar();
    QDate first = QDate(2008, 1, 1);
    for (auto _ : state) {
        const StoreReadTransaction snapshot;
        ReadMonthGrid(first);
        first = first.addMonths(1);
    }
}
BENCHMARK(BM_MonthGridReadsInOneReadGroup)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// An edit of one event of a date with 20 listed events (the Events window's Save), commit
// included; the event keeps its keys and toggles its description.
void BM_EditEventOfBusyDay(benchmark::State& state)
{
    Calendar();
    EventEntry listed = ListDayEvents(kBusyDay).first();
    EventEntry edited = listed;
    edited.description += QStringLiteral(" (edited)");
    for (auto _ : state) {
        ReplaceEvent(kBusyDay, listed, edited);
        std::swap(listed, edited);
    }
}
BENCHMARK(BM_EditEventOfBusyDay)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_ExportAll(benchmark::State& state)
{
    BigCalendar& calendar = Calendar();
    const QString file = calendar.dir.filePath("all.qcl");
    for (auto _ : state) {
        if (!ExportKeyFile(kEventsKeyPath, file))
            state.SkipWithError("export failed");
    }
    state.counters["events"] = calendar.events;
}
BENCHMARK(BM_ExportAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportIntoEmptyStore(benchmark::State& state)
{
    BigCalendar& calendar = Calendar();
    const QString file = calendar.dir.filePath("all.qcl");
    if (!QFile::exists(file))
        ExportKeyFile(kEventsKeyPath, file);
    int round = 0;
    ImportSummary summary;
    for (auto _ : state) {
        state.PauseTiming();
        auto empty = std::make_unique<SettingsStore>(
            calendar.dir.filePath(QString("empty%1.db").arg(round++)));
        SettingsStore::setCurrent(empty.get());
        state.ResumeTiming();
        if (!ImportKeyFile(kEventsKeyPath, file, &summary))
            state.SkipWithError("import failed");
        state.PauseTiming();
        SettingsStore::setCurrent(calendar.store.get());
        empty.reset();
        state.ResumeTiming();
    }
    state.counters["values"] = summary.valuesWritten;
}
BENCHMARK(BM_ImportIntoEmptyStore)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
