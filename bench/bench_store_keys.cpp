// The store-key repair on the large calendar: what every start pays once the store is
// repaired, and what the one repair of a store already in the key format costs.
#include "bench_calendar_data.h"
#include "preferences.h"
#include "settings_store.h"
#include "store_key_repair.h"

#include <benchmark/benchmark.h>

using namespace punctora;
using namespace punctora::bench;

namespace {

BigCalendar& Calendar()
{
    static BigCalendar calendar(QDateTime(QDate(2024, 6, 1), QTime(12, 0)),
                                BigCalendar::Reminders::BySlot);
    return calendar;
}

// Every start: the store carries the mark.
void BM_RepairOfARepairedStore(benchmark::State& state)
{
    Calendar();
    RepairStoreKeys();
    for (auto _ : state)
        benchmark::DoNotOptimize(RepairStoreKeys());
}
BENCHMARK(BM_RepairOfARepairedStore)->Unit(benchmark::kMicrosecond);

// The first start of a store whose keys are all in the key format: the walk finds nothing
// to move.
void BM_RepairOfAStoreInKeyFormat(benchmark::State& state)
{
    Calendar();
    for (auto _ : state) {
        state.PauseTiming();
        WritePreference(kKeyFormat, QString());
        state.ResumeTiming();
        const StoreKeyRepair repair = RepairStoreKeys();
        if (!repair.ran || repair.moved != 0)
            state.SkipWithError("the repair did not run, or moved something");
    }
}
BENCHMARK(BM_RepairOfAStoreInKeyFormat)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
