// Task Lists speed: a list of 50,000 tasks read, shown in the list view and sorted (by task
// and by date), the same list written, and a tree of 2,000 folders and lists read from the
// disk and filled.
#include "date_format.h"
#include "shell_services.h"
#include "task_files.h"
#include "task_list_model.h"
#include "task_list_view.h"
#include "task_tree.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace punctora;

namespace {

// Rows in the big list.
constexpr int kTasks = 50000;

// A data directory holding "Task Folders" with the big list, and a tree of 200 folders
// (20 holding 9 folders each) with 1,800 lists spread over them: 2,000 nodes.
struct TaskData
{
    // Lives as long as the static TaskData, so the files stay for every benchmark in the run.
    QTemporaryDir dir;
    QString bigList;
    QList<TaskRow> rows;

    TaskData()
    {
        // Points the application directory at the temporary folder, so TaskRootDirectory below
        // lies inside it.
        SetApplicationDirectory(dir.path());
        // Fixed formats keep the written dates independent of the machine's settings.
        FormatSettings::setCurrent(FormatSettings::unitedStates());
        QDir().mkpath(TaskRootDirectory());
        for (int i = 0; i < kTasks; ++i) {
            // The multiplier scatters dates over 12,000 days: row 2 lands 15,838 % 12,000 = 3,838
            // days after the base date, so the list is not already in date order.
            const QDate date = QDate(1990, 1, 1).addDays((qint64(i) * 7919) % 12000);
            // 104,729 shares no factor with 50,000, so each number 0..49,999 appears once in
            // scrambled order; row 1 gets number 4,729.
            rows.append({QStringLiteral("Task number %1 of the big list")
                             .arg((qint64(i) * 104729) % kTasks),
                         DateKey(date), BuiltInPriorities().at(i % 8), i % 3 == 0});
        }
        bigList = TaskRootDirectory() + QStringLiteral("/Big.lst");
        WriteTaskList(bigList, rows);
        const QString tree = TaskRootDirectory() + QStringLiteral("/Tree");
        int lists = 0;
        // 20 areas with 9 projects each make 180 inner folders, and each one gets 10 lists until
        // the counter reaches 1,800.
        for (int a = 0; a < 20; ++a) {
            const QString outer = tree + QStringLiteral("/Area %1").arg(a);
            for (int b = 0; b < 9; ++b) {
                const QString inner = outer + QStringLiteral("/Project %1").arg(b);
                QDir().mkpath(inner);
                for (int c = 0; c < 10 && lists < 1800; ++c, ++lists)
                    WriteTextLines(inner + QStringLiteral("/List %1.lst").arg(c), {QString()});
            }
        }
    }
};

TaskData& Data()
{
    // Built once on first use and shared by every benchmark, so the 50,000-row file is written
    // once per run.
    static TaskData data;
    return data;
}

void BM_ReadFillSortList(benchmark::State& state)
{
    TaskData& data = Data();
    // Model and view are built outside the timed loop; each iteration only replaces the rows.
    TaskListModel model;
    TaskListView view(&model);
    view.resize(400, 300);
    const int column = int(state.range(0));
    for (auto _ : state) {
        model.setRows(ReadTaskList(data.bigList));
        // The second argument is true only for column 0, so the two runs differ in both column and
        // that flag.
        model.sortRows(column, column == 0);
        // Selecting the first row makes the view act on the new, sorted rows inside the timed
        // part.
        view.selectRow(0);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetLabel(column == 0 ? "by task" : "by date");
}
// Argument 0 gives the by-task run and argument 1 the by-date run.
BENCHMARK(BM_ReadFillSortList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WriteList(benchmark::State& state)
{
    TaskData& data = Data();
    const QString path = data.dir.filePath(QStringLiteral("Written.lst"));
    // Every iteration writes the same 50,000 rows to the same path.
    for (auto _ : state)
        WriteTaskList(path, data.rows);
}
BENCHMARK(BM_WriteList)->Unit(benchmark::kMillisecond);

void BM_FillTree(benchmark::State& state)
{
    // Called only so the tree exists on disk and the application directory is set before
    // TaskRootDirectory is read.
    Data();
    TaskTree tree;
    const QString root = TaskRootDirectory() + QStringLiteral("/Tree");
    for (auto _ : state) {
        // Both the disk read and the tree fill are timed.
        tree.fill(ReadTaskTree(root));
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
    // The label shows displayOrder's size less one.
    state.SetLabel(QStringLiteral("%1 nodes").arg(tree.displayOrder().size() - 1).toStdString());
}
BENCHMARK(BM_FillTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Defaults to offscreen unless the caller chose a platform, so the widgets need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Runs after QApplication has taken its own arguments from argc and argv, so only the
    // benchmark flags are left to parse.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
