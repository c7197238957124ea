// Events window speed on a large calendar (50,000 events of all four frequencies, day
// colours and icons, holidays): a full paint of the month grid drawn offscreen, and the day
// list refill with its sort.
#include "calendar_store.h"
#include "clock.h"
#include "date_format.h"
#include "holiday_store.h"
#include "month_grid.h"
#include "settings_store.h"
#include "shell_services.h"
#include "Unt_events.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace punctora;

namespace {

const QDate kFirstDay(1995, 1, 1);
const QDate kLastDay(2024, 12, 31);
const QDate kBusyDay(2010, 6, 15); // nineteen events listed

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
        Clock::setSource([] { return QDateTime(kBusyDay, QTime(12, 0)); });
        Prompter::setCurrent(&prompter);
        SetApplicationDirectory(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("Event Images"));
        for (int n = 0; n < 44; ++n) {
            QImage image(16, 16, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(n * 8, 200, 200));
            image.save(dir.filePath(QStringLiteral("Event Images/Image%1.bmp").arg(n)), "BMP");
        }
        store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.db")));
        SettingsStore::setCurrent(store.get());

        StoreTransaction transaction(store.get());
        const int days = int(kFirstDay.daysTo(kLastDay)) + 1;
        auto add = [this](const QDate& date, int slot, const QString& format) {
            AddEvent(QDateTime(date, QTime(7, 0).addSecs(slot * 37 * 60)), format,
                     QStringLiteral("Event %1 with a description of ordinary length").arg(events),
                     events % 3 == 0 ? QStringLiteral("Room %1").arg(events % 50) : QString(),
                     {events % 4 == 0, false, false, false}, events % 5 == 0 ? 1 + events % 40 : 0);
            ++events;
        };
        for (int i = 0; i < 48000; ++i)
            add(kFirstDay.addDays(i % days), i / days, kFormatThisDayOnly);
        for (int slot = 5; slot < 10; ++slot) {
            for (int day = 0; day < 7; ++day)
                add(QDate(2024, 1, 1).addDays(day), slot, kFormatWeekly);
            for (int day = 1; day <= 31; ++day)
                add(QDate(2024, 1, day), slot, kFormatMonthly);
            for (int day = 0; day < 366; ++day)
                add(QDate(2024, 1, 1).addDays(day), slot, kFormatYearly);
        }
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
                StoreHoliday(QDate(year, month, 1 + month),
                             QStringLiteral("Holiday %1").arg(month));
        transaction.commit();
    }
};

BigCalendar& Calendar()
{
    static BigCalendar calendar;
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
    Tfrm_Events window;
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
