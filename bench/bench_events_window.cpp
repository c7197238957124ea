// Events window speed on a large calendar (50,000 events of all four frequencies, day
// colours and icons, holidays): a full paint of the month grid drawn offscreen, and the day
// list refill with its sort.
#include "bench_calendar_data.h"
#include "calendar_store.h"
#include "month_grid.h"
#include "shell_services.h"
#include "events_window.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace punctora;
using namespace punctora::bench;

namespace {

// The big calendar with the data directory's 44 event pictures, today on the busy day.
struct WindowCalendar : BigCalendar
{
    WindowCalendar() : BigCalendar(QDateTime(kBusyDay, QTime(12, 0)), Reminders::EveryFourthEvent)
    {
        SetApplicationDirectory(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("Event Images"));
        for (int n = 0; n < 44; ++n) {
            QImage image(16, 16, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(n * 8, 200, 200));
            image.save(dir.filePath(QStringLiteral("Event Images/Image%1.bmp").arg(n)), "BMP");
        }
    }
};

WindowCalendar& Calendar()
{
    static WindowCalendar calendar;
    return calendar;
}

void BM_MonthGridFullPaint(benchmark::State& state)
{
    Calendar();
    const EventImageList images = EventImageList::load(ApplicationDirectory());
    MonthGrid grid;
    grid.setImages(&images);
    grid.resize(273, 139);
    grid.FitGridCells();
    grid.setDisplayedMonth(kBusyDay.year(), kBusyDay.month());
    grid.setCurrentCell(3, 2);
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        grid.paintGrid(painter);
    }
}
BENCHMARK(BM_MonthGridFullPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_LoadDayEvents(benchmark::State& state)
{
    Calendar();
    EventsWindow window;
    window.setSelectedDate(kBusyDay);
    for (auto _ : state)
        window.LoadDayEvents();
    state.counters["rows"] = double(ListDayEvents(kBusyDay).size());
}
BENCHMARK(BM_LoadDayEvents)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
