#include "settings_store.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

using namespace punctora;

namespace {

constexpr int kValueCount = 100000;

// Keys rendered as a United States locale would, without asking the machine's locale.
QString DateKey(const QDate& date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(date.month())
        .arg(date.day())
        .arg(date.year() % 100, 2, 10, QLatin1Char('0'));
}
QString YearDayKey(const QDate& date)
{
    return QStringLiteral("%1/%2").arg(date.month()).arg(date.day());
}
const QString kWeekdays[] = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                             QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                             QStringLiteral("Sun")};
QString EventsKey(const QString& dayKey)
{
    return QStringLiteral("Events\\") + dayKey;
}
QString TimeKey(int i)
{
    return QStringLiteral("%1:%2 %3")
        .arg(i % 12 + 1)
        .arg(i * 5 % 60, 2, 10, QLatin1Char('0'))
        .arg(i < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

const QDate kFirstDay(2010, 1, 1);

// A calendar of 100,000 values: every date from 2010 on has a colour, an icon and ten events
// with locations; the weekly, monthly and yearly keys hold a few more.
struct Calendar
{
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    int days = 0;

    Calendar()
    {
        store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.db")));
        SettingsStore::setCurrent(store.get());
        StoreTransaction group;
        int written = 0;
        auto write = [&](const QString& key, const QString& name, const QString& value) {
            store->writeValue(JoinKeyPath(kRootPath, key), name, value);
            ++written;
        };
        for (const QString& weekday : kWeekdays)
            write(EventsKey(weekday) + QStringLiteral("\\Events"), TimeKey(3),
                  QStringLiteral("Weekly meeting"));
        for (int day = 1; day <= 31; ++day)
            write(EventsKey(QString::number(day)) + QStringLiteral("\\Events"), TimeKey(5),
                  QStringLiteral("Monthly bill"));
        for (QDate date = kFirstDay; written < kValueCount; date = date.addDays(1), ++days) {
            const QString key = EventsKey(DateKey(date));
            write(key, QStringLiteral("CalColor"), QStringLiteral("16777215"));
            write(key, QStringLiteral("CalIndex"), QString::number(days % 40 + 1));
            for (int i = 0; i < 5 && written < kValueCount; ++i) {
                write(key + QStringLiteral("\\Events"), TimeKey(i), QStringLiteral("Event text"));
                write(key + QStringLiteral("\\Locations"), TimeKey(i), QStringLiteral("Office"));
            }
        }
        group.commit();
    }
};

Calendar& TheCalendar()
{
    static Calendar calendar;
    return calendar;
}

struct Lookup
{
    QString key;
    QString name;
};

std::vector<Lookup> Lookups(bool present)
{
    Calendar& calendar = TheCalendar();
    std::mt19937 random(42);
    std::uniform_int_distribution<int> day(0, calendar.days - 1);
    std::vector<Lookup> lookups;
    for (int i = 0; i < 1024; ++i) {
        const QString key = EventsKey(DateKey(kFirstDay.addDays(day(random))));
        if (present)
            lookups.push_back({key + QStringLiteral("\\Events"), TimeKey(i % 5)});
        else if (i % 2)
            lookups.push_back({key + QStringLiteral("\\Events"), TimeKey(20)});
        else
            lookups.push_back({key + QStringLiteral("\\Reminders\\Day Before"), TimeKey(1)});
    }
    return lookups;
}

void ReadLookups(benchmark::State& state, bool present)
{
    const std::vector<Lookup> lookups = Lookups(present);
    size_t i = 0;
    for (auto _ : state) {
        const Lookup& lookup = lookups[i++ % lookups.size()];
        QString value = ReadSetting(kRootPath, lookup.key, lookup.name);
        if (value.isEmpty() == present)
            state.SkipWithError("unexpected read result");
        benchmark::DoNotOptimize(value);
    }
}

void BM_ReadSettingPresent(benchmark::State& state)
{
    ReadLookups(state, true);
}
BENCHMARK(BM_ReadSettingPresent);

void BM_ReadSettingAbsent(benchmark::State& state)
{
    ReadLookups(state, false);
}
BENCHMARK(BM_ReadSettingAbsent);

// What drawing one month grid reads: colour and icon under the four day keys of 42 dates.
void BM_MonthGridPaint(benchmark::State& state)
{
    TheCalendar();
    QDate first(2015, 6, 1);
    first = first.addDays(1 - first.dayOfWeek());
    int reads = 0;
    for (auto _ : state) {
        for (int cell = 0; cell < 42; ++cell) {
            const QDate date = first.addDays(cell);
            for (const QString& dayKey : {DateKey(date), kWeekdays[date.dayOfWeek() - 1],
                                          QString::number(date.day()), YearDayKey(date)}) {
                const QString key = EventsKey(dayKey);
                benchmark::DoNotOptimize(ReadSetting(kRootPath, key, QStringLiteral("CalColor")));
                benchmark::DoNotOptimize(ReadSetting(kRootPath, key, QStringLiteral("CalIndex")));
                reads += 2;
            }
        }
    }
    state.counters["reads"] = benchmark::Counter(reads, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MonthGridPaint)->Unit(benchmark::kMicrosecond);

// One day key read whole, as the day listing does: its subtree of two subkeys with five
// values each, and its neighbours' keys sorting right beside it.
void BM_SubtreeValuesOfADay(benchmark::State& state)
{
    const Calendar& calendar = TheCalendar();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> day(0, calendar.days - 1);
    std::vector<QString> keys;
    for (int i = 0; i < 1024; ++i)
        keys.push_back(JoinKeyPath(kRootPath, EventsKey(DateKey(kFirstDay.addDays(day(random))))));
    size_t i = 0;
    for (auto _ : state) {
        const QList<SubtreeValue> values = calendar.store->subtreeValues(keys[i++ % keys.size()]);
        if (values.isEmpty())
            state.SkipWithError("unexpected subtree");
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_SubtreeValuesOfADay)->Unit(benchmark::kMicrosecond);

// A read group opened and closed around one read: the price of grouping.
void BM_ReadGroupAroundOneRead(benchmark::State& state)
{
    const std::vector<Lookup> lookups = Lookups(true);
    size_t i = 0;
    for (auto _ : state) {
        const Lookup& lookup = lookups[i++ % lookups.size()];
        const StoreReadTransaction group;
        benchmark::DoNotOptimize(ReadSetting(kRootPath, lookup.key, lookup.name));
    }
}
BENCHMARK(BM_ReadGroupAroundOneRead);

// A group write of one day's key: drop the day's events, write 20 anew, commit.
// The counters split the time between the writes and the one commit.
void BM_RewriteTwentyValues(benchmark::State& state)
{
    SettingsStore& store = *TheCalendar().store;
    const QString key = JoinKeyPath(kRootPath, EventsKey(DateKey(QDate(2016, 3, 14))));
    using Clock = std::chrono::steady_clock;
    double writeSeconds = 0;
    double commitSeconds = 0;
    int round = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("Event text %1").arg(round++);
        const auto start = Clock::now();
        StoreTransaction group(&store);
        store.deleteKey(key + QStringLiteral("\\Events"));
        for (int i = 0; i < 20; ++i)
            store.writeValue(key + QStringLiteral("\\Events"), TimeKey(i), text);
        const auto written = Clock::now();
        group.commit();
        const auto committed = Clock::now();
        writeSeconds += std::chrono::duration<double>(written - start).count();
        commitSeconds += std::chrono::duration<double>(committed - written).count();
    }
    state.counters["writes_us"] =
        benchmark::Counter(writeSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["commit_us"] =
        benchmark::Counter(commitSeconds * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RewriteTwentyValues)->Unit(benchmark::kMicrosecond);

// Start-up cost of the store: opening includes the integrity check of the whole file.
void BM_OpenStore(benchmark::State& state)
{
    const QString path = TheCalendar().store->filePath();
    for (auto _ : state) {
        SettingsStore store(path);
        benchmark::DoNotOptimize(store.recoveredFrom());
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

// First start on a fresh home: the file does not exist yet and the schema is made. The time
// includes closing (a checkpoint); open_ms is the opening alone, what start-up waits for.
void BM_OpenNewStore(benchmark::State& state)
{
    QTemporaryDir dir;
    int round = 0;
    double openSeconds = 0;
    for (auto _ : state) {
        const QString path = dir.filePath(QStringLiteral("new%1.db").arg(round++));
        const auto start = std::chrono::steady_clock::now();
        SettingsStore store(path);
        openSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(store.recoveredFrom());
    }
    state.counters["open_ms"] =
        benchmark::Counter(openSeconds * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenNewStore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
