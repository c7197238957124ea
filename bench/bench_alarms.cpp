// The alarm scheduler's tick, the Alarm Manager's list and a Delete with a large store:
// 10,000 one-time alarms and 1,000 daily ones.
#include "alarm_manager.h"
#include "alarm_scheduler.h"
#include "alarm_store.h"
#include "clock.h"
#include "date_format.h"
#include "fake_services.h"
#include "settings_store.h"
#include "shell_services.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

using namespace punctora;

namespace {

constexpr int kOneTime = 10000;
constexpr int kDaily = 1000;
const QDate kFirstDay(2024, 1, 1);

// One store for the whole run: ten alarms a day from the first day on, and daily alarms
// spread over the day.
struct AlarmHome
{
    AlarmHome()
    {
        FormatSettings::setCurrent(FormatSettings::unitedStates());
        SetApplicationDirectory(dir.path());
        store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.db")));
        SettingsStore::setCurrent(store.get());
        StoreTransaction transaction;
        for (int i = 0; i < kOneTime; ++i)
            AddAlarm(DateKey(kFirstDay.addDays(i / 10)), TimeKey(QTime(8 + i % 10, 7)),
                     JoinAlarmValue(QStringLiteral("Alarm %1").arg(i), QStringLiteral("Bell.wav")));
        for (int i = 0; i < kDaily; ++i)
            AddAlarm(kDailyKey, TimeKey(QTime(0, 0).addSecs(i * 60)),
                     JoinAlarmValue(QStringLiteral("Daily %1").arg(i), QStringLiteral("Beep.wav")));
        transaction.commit();
        Prompter::setCurrent(&prompter);
    }
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    test::ScriptedPrompter prompter;
};

AlarmHome& home()
{
    static AlarmHome h;
    return h;
}

// Ticks every ten seconds through a day that holds none of the alarms' minutes, so nothing
// is removed and every tick does the full set of lookups.
void BM_Tick(benchmark::State& state)
{
    home();
    AlarmScheduler scheduler;
    QDateTime now(QDate(2030, 1, 1), QTime(0, 0, 5));
    scheduler.tick(now); // the reminder scan of the first tick is not what is measured
    for (auto _ : state) {
        now = now.addSecs(10);
        benchmark::DoNotOptimize(scheduler.tick(now));
    }
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

void BM_FillAlarmList(benchmark::State& state)
{
    home();
    AlarmManager window;
    for (auto _ : state) {
        window.FillAlarmList();
        benchmark::DoNotOptimize(window.alarmList->topLevelItemCount());
    }
    state.counters["rows"] = window.alarmList->topLevelItemCount();
}
BENCHMARK(BM_FillAlarmList)->Unit(benchmark::kMillisecond);

// Delete of one row: that alarm leaves the store and the list is read again. The alarm is put
// back outside the timing, so every iteration deletes from the full store.
void BM_Delete(benchmark::State& state)
{
    home();
    AlarmManager window;
    window.FillAlarmList();
    for (auto _ : state) {
        window.alarmList->setCurrentItem(window.alarmList->topLevelItem(5000));
        window.deleteSelectedAlarm();
        state.PauseTiming();
        AddAlarm(DateKey(kFirstDay.addDays(500)), TimeKey(QTime(8, 7)), QStringLiteral("Back|"));
        window.FillAlarmList();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Delete)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SettingsStore::setCurrent(nullptr);
    return 0;
}
