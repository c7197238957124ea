// iCalendar export and import of the large calendar: 50,000 events of all four frequencies
// over 30 years. Targets: export at most 2 s, import (read, plan, write) at most 4 s.
#include "bench_calendar_data.h"
#include "ical_file.h"
#include "settings_store.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

using namespace punctora;
using namespace punctora::bench;

namespace {

const QString kZone = QStringLiteral("Europe/Berlin");

// A function-local static, so the big calendar is built once, on the first benchmark that calls
// it, and shared by both.
BigCalendar& Calendar()
{
    static BigCalendar calendar(QDateTime(QDate(2024, 6, 1), QTime(12, 0)),
                                BigCalendar::Reminders::BySlot);
    return calendar;
}

void BM_ExportIcs(benchmark::State& state)
{
    BigCalendar& calendar = Calendar();
    const QString file = calendar.dir.filePath("all.ics");
    IcalExportResult result;
    for (auto _ : state) {
        // Rewrites the same file every iteration; the import benchmark reuses it.
        if (!ExportIcalFile(file, {true, kZone}, &result))
            state.SkipWithError("export failed");
    }
    // The counters only reflect the last iteration's result and file.
    state.counters["events"] = result.events;
    state.counters["MB"] = double(QFile(file).size()) / (1024 * 1024);
}
BENCHMARK(BM_ExportIcs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportIcsIntoEmptyStore(benchmark::State& state)
{
    BigCalendar& calendar = Calendar();
    const QString file = calendar.dir.filePath("all.ics");
    // Makes the import runnable on its own, when the export benchmark was filtered out.
    if (!QFile::exists(file))
        ExportIcalFile(file, {true, kZone}, nullptr);
    int round = 0;
    qsizetype written = 0;
    // Processor seconds of each step, summed over the rounds: the machine may be shared.
    double readCpu = 0, planCpu = 0, writeCpu = 0;
    // std::clock counts processor time of this process, not wall time.
    const auto cpu = [] {
        return double(std::clock()) / CLOCKS_PER_SEC;
    };
    for (auto _ : state) {
        state.PauseTiming();
        // A new file name each round, so no round imports into a store an earlier round already
        // filled.
        auto empty = std::make_unique<SettingsStore>(
            calendar.dir.filePath(QString("empty-ics%1.db").arg(round++)));
        SettingsStore::setCurrent(empty.get());
        state.ResumeTiming();
        double at = cpu();
        const IcalDocument document = ReadIcalFile(file, {kZone, QDate(2024, 6, 1)});
        if (!document.error.isEmpty())
            state.SkipWithError(qPrintable(document.error));
        // Each step's processor time is added even if the read reported an error.
        readCpu += cpu() - at;
        at = cpu();
        IcalImportOptions options;
        options.today = QDate(2024, 6, 1);
        const IcalImportPlan plan = PlanIcalImport(document, options);
        planCpu += cpu() - at;
        at = cpu();
        ApplyIcalImport(plan);
        writeCpu += cpu() - at;
        // Overwritten each round; the counter shows what the last round planned to write.
        written = plan.entries.size() + plan.holidays.size();
        state.PauseTiming();
        // The big store becomes current again before the empty one is destroyed, so the current
        // pointer never refers to a deleted store.
        SettingsStore::setCurrent(calendar.store.get());
        empty.reset();
        state.ResumeTiming();
    }
    state.counters["imported"] = double(written);
    // With three iterations, each cpu counter is the per-round average of its step.
    const double rounds = double(state.iterations());
    state.counters["read_cpu_s"] = readCpu / rounds;
    state.counters["plan_cpu_s"] = planCpu / rounds;
    state.counters["write_cpu_s"] = writeCpu / rounds;
}
BENCHMARK(BM_ImportIcsIntoEmptyStore)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
