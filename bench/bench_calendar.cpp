// Calendar store speed on a large calendar: 50,000 events of all four frequencies over 30
// years, with day colours, day icons and 30 years of holidays.
#include "calendar_file.h"
#include "calendar_store.h"
#include "clock.h"
#include "date_format.h"
#include "holiday_store.h"
#include "settings_store.h"
#include "shell_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace punctora;

namespace {

const QDate kFirstDay(1995, 1, 1);
const QDate kLastDay(2024, 12, 31);
// The date RewriteDay works on: 20 events listed.
const QDate kBusyDay(2010, 6, 15);

class NoPrompter : public Prompter
{
public:
    int ask(const QString&, unsigned) override { return IDNO; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    std::optional<int> chooseColor(QWidget*, int, QStringList&) override { return std::nullopt; }
};

struct BigCalendar
{
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    NoPrompter prompter;
    int events = 0;

    BigCalendar()
    {
        FormatSettings::setCurrent(FormatSettings::unitedStates());
        Clock::setSource([] { return QDateTime(QDate(2024, 6, 1), QTime(12, 0)); });
        Prompter::setCurrent(&prompter);
        store = std::make_unique<SettingsStore>(dir.filePath("settings.db"));
        SettingsStore::setCurrent(store.get());

        StoreTransaction transaction(store.get());
        const int days = int(kFirstDay.daysTo(kLastDay)) + 1;
        auto add = [this](const QDate& date, int slot, const QString& format) {
            const std::array<bool, 4> reminders = {slot % 4 == 0, false, slot % 8 == 1, false};
            AddEvent(QDateTime(date, QTime(7, 0).addSecs(slot * 37 * 60)), format,
                     QString("Event %1 with a description of ordinary length").arg(events),
                     events % 3 == 0 ? QString("Room %1").arg(events % 50) : QString(), reminders,
                     events % 5 == 0 ? 1 + events % 40 : 0);
            ++events;
        };
        // 48,000 one-time events, four or five a day.
        for (int i = 0; i < 48000; ++i)
            add(kFirstDay.addDays(i % days), i / days, kFormatThisDayOnly);
        // Five weekly events per weekday, five monthly per day of month, five yearly per day
        // of the year.
        for (int slot = 5; slot < 10; ++slot) {
            for (int day = 0; day < 7; ++day)
                add(QDate(2024, 1, 1).addDays(day), slot, kFormatWeekly);
            for (int day = 1; day <= 31; ++day)
                add(QDate(2024, 1, day), slot, kFormatMonthly);
            for (int day = 0; day < 366; ++day)
                add(QDate(2024, 1, 1).addDays(day), slot, kFormatYearly);
        }
        // The busy day's four one-time events and fifteen recurring ones make nineteen.
        add(kBusyDay, 10, kFormatThisDayOnly);
        for (QDate date = kFirstDay; date <= kLastDay; date = date.addDays(1)) {
            const qint64 n = kFirstDay.daysTo(date);
            if (n % 10 == 0)
                StoreDayColor(date, int(0x00ff00 + n % 200));
            if (n % 7 == 0)
                StoreDayIcon(date, int(1 + n % 40));
        }
        for (int year = kFirstDay.year(); year <= kLastDay.year(); ++year)
            for (int month = 1; month <= 12; ++month)
                StoreHoliday(QDate(year, month, 1 + month), QString("Holiday %1").arg(month));
        transaction.commit();
    }
};

BigCalendar& Calendar()
{
    static BigCalendar calendar;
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
void BM_MonthGridReads(benchmark::State& state)
{
    Calendar();
    QDate first = QDate(2008, 1, 1);
    for (auto _ : state) {
        for (int cell = 0; cell < 42; ++cell) {
            const QDate date = first.addDays(cell);
            benchmark::DoNotOptimize(ReadDayColor(date));
            benchmark::DoNotOptimize(ReadDayIcon(date, false));
            benchmark::DoNotOptimize(ReadHoliday(date));
        }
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
        for (int cell = 0; cell < 42; ++cell) {
            const QDate date = first.addDays(cell);
            benchmark::DoNotOptimize(ReadDayColor(date));
            benchmark::DoNotOptimize(ReadDayIcon(date, false));
            benchmark::DoNotOptimize(ReadHoliday(date));
        }
        first = first.addMonths(1);
    }
}
BENCHMARK(BM_MonthGridReadsInOneReadGroup)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Rewrites a date with 20 listed events, commit included.
void BM_RewriteDay20(benchmark::State& state)
{
    Calendar();
    const QList<EventEntry> entries = ListDayEvents(kBusyDay);
    state.counters["entries"] = double(entries.size());
    for (auto _ : state)
        RewriteDay(kBusyDay, entries);
}
BENCHMARK(BM_RewriteDay20)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
