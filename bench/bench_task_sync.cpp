// The task lists' sync against a real Radicale: the first sync of a collection of 5,000 tasks
// into an empty task tree, then a sync with nothing to do, beside python3-caldav fetching the
// same collection in the same run.
#include "bench_sync_support.h"
#include "caldav_client.h"
#include "settings_store.h"
#include "shell_services.h"
#include "sync_account.h"
#include "task_files.h"
#include "task_sync_choice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace punctora;
using test::RadicaleServer;

namespace {

// Number of VTODO files written; item i gets the uid task-i.
constexpr int kTasks = 5000;

// An empty calendar for the account, and the task collection's items written straight into
// Radicale's storage before it starts.
bool FillCollections(const QString& collections)
{
    // The alice folder under collection-root is what the /alice/ URLs used by the benchmark point
    // to.
    const QString root = collections + QStringLiteral("/collection-root/alice");
    const QString tasks = root + QStringLiteral("/tasks");
    // The calendar collection takes only VEVENT and the task collection only VTODO; the display
    // name Bench Tasks is the name the benchmark later reads back as Bench Tasks.lst.
    if (!bench::MakeCollection(
            root + QStringLiteral("/calendar"),
            R"({"C:supported-calendar-component-set": "VEVENT", "tag": "VCALENDAR"})") ||
        !bench::MakeCollection(
            tasks,
            R"({"C:supported-calendar-component-set": "VTODO", "D:displayname": "Bench Tasks", "tag": "VCALENDAR"})"))
        return false;
    for (int i = 0; i < kTasks; ++i) {
        const QByteArray uid = "task-" + QByteArray::number(i);
        // Due dates cycle through one year: task 400 is due 400 % 365 = 35 days after the base
        // date.
        const QDate due = QDate(2024, 1, 1).addDays(i % 365);
        QByteArray todo = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VTODO\r\n"
                          "UID:" +
                          uid + "\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Task " +
                          QByteArray::number(i) +
                          "\r\nDUE;VALUE=DATE:" + due.toString("yyyyMMdd").toLatin1() +
                          "\r\nPRIORITY:" + QByteArray::number(1 + i % 9) + "\r\n";
        // Every fourth task, starting with task 0, is completed: 1,250 of the 5,000.
        if (i % 4 == 0)
            todo += "STATUS:COMPLETED\r\nCOMPLETED:20240101T000000Z\r\n";
        todo += "END:VTODO\r\nEND:VCALENDAR\r\n";
        // Each item is its own file named after its uid; one failed write aborts the fill, and
        // with it the server start.
        if (!bench::WriteFile(tasks + QStringLiteral("/%1.ics").arg(QString::fromLatin1(uid)),
                              todo))
            return false;
    }
    return true;
}

void BM_TaskSyncAgainstPythonCaldav(benchmark::State& state)
{
    RadicaleServer server;
    // On false the state already holds the skip reason, so the benchmark only returns.
    if (!bench::StartRadicale(server, FillCollections, state))
        return;
    const QUrl tasks = server.url(QStringLiteral("/alice/tasks/"));
    QTemporaryDir home;
    bench::KnownPassword vault;
    for (auto _ : state) {
        // python3-caldav first, twice: Radicale builds its item cache on the first listing,
        // so whoever comes first pays for it; the figure comes from the second fetch.
        int fetched = 0;
        bench::PythonFetch("caldav_fetch_todos.py", tasks, &fetched);
        // fetched keeps the count from this second run.
        const double pythonSeconds = bench::PythonFetch("caldav_fetch_todos.py", tasks, &fetched);

        // The program's globals (settings store, application directory) point at the temporary
        // home only for the two syncs, and they are reset before any early return.
        SettingsStore store(home.filePath(QStringLiteral("settings.db")));
        SettingsStore::setCurrent(&store);
        SetApplicationDirectory(home.path());
        QDir().mkpath(TaskRootDirectory());
        SyncAccount account;
        account.serverUrl = server.url();
        account.userName = RadicaleServer::kUser;
        account.calendarUrl = server.url(QStringLiteral("/alice/calendar/"));
        SaveSyncAccount(account);
        WriteTaskListSyncChoice({TaskListSyncChoice::All, {}});
        QElapsedTimer timer;
        timer.start();
        // 600000 ms lets each request wait up to ten minutes, so the first pull of 5,000 items is
        // not cut short by a timeout.
        const SyncSummary first = bench::SyncOnce(vault, 600000);
        // Nanoseconds over 1e9 give seconds: 2,500,000,000 ns is 2.5 s.
        const double firstSeconds = timer.nsecsElapsed() / 1e9;
        timer.restart();
        // The second sync finds nothing changed on the server; its request, pulled and pushed
        // counts measure the cost of a sync with nothing to do.
        const SyncSummary again = bench::SyncOnce(vault, 600000);
        const double againSeconds = timer.nsecsElapsed() / 1e9;
        // Counts the lines of the task list the first sync wrote, read while the application
        // directory still points at the home.
        const qsizetype lines =
            ReadTaskList(TaskRootDirectory() + QStringLiteral("/Bench Tasks.lst")).size();
        // Reset before the error check so the early return leaves no global pointing at the
        // temporary home.
        SetApplicationDirectory({});
        SettingsStore::setCurrent(nullptr);
        if (!first.ok() || !again.ok()) {
            // Both failure texts are joined so whichever sync failed is named.
            state.SkipWithError(qPrintable(first.failure + again.failure));
            return;
        }
        state.counters["pulled"] = first.pulled;
        state.counters["lines"] = double(lines);
        state.counters["first_s"] = firstSeconds;
        state.counters["first_requests"] = first.requests;
        state.counters["python_caldav_s"] = pythonSeconds;
        state.counters["python_tasks"] = fetched;
        // Guards against a zero Python time, which PythonFetch returns when the script's output
        // cannot be parsed.
        state.counters["ratio_first_to_python"] =
            pythonSeconds > 0 ? firstSeconds / pythonSeconds : 0;
        state.counters["nochange_ms"] = againSeconds * 1000;
        state.counters["nochange_requests"] = again.requests;
        state.counters["nochange_pulled"] = again.pulled;
        state.counters["nochange_pushed"] = again.pushed;
    }
}
// One iteration only: the home persists, so a later iteration's first sync would no longer start
// from an empty task tree.
BENCHMARK(BM_TaskSyncAgainstPythonCaldav)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
