// The calendar sync against a real Radicale: the first sync of 5,000 server events into an
// empty store, then a sync with nothing to do, beside python3-caldav fetching the same
// collection in the same run. The no-change sync must cost one request (sync-collection).
#include "bench_sync_support.h"
#include "caldav_client.h"
#include "settings_store.h"
#include "sync_account.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace punctora;
using test::RadicaleServer;

namespace {

constexpr int kEvents = 5000;

// The calendar's items written straight into Radicale's storage before it starts.
bool FillCollection(const QString& collections)
{
    const QString folder = collections + QStringLiteral("/collection-root/alice/calendar");
    if (!bench::MakeCollection(
            folder,
            R"({"C:supported-calendar-component-set": "VEVENT", "D:displayname": "Bench", "tag": "VCALENDAR"})"))
        return false;
    for (int i = 0; i < kEvents; ++i) {
        const QDateTime start(QDate(2024, 1, 1).addDays(i / 10), QTime(8 + i % 10, 0), Qt::UTC);
        const QByteArray uid = "bench-" + QByteArray::number(i);
        QFile item(folder + QStringLiteral("/%1.ics").arg(QString::fromLatin1(uid)));
        if (!item.open(QIODevice::WriteOnly))
            return false;
        item.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\nUID:" +
                   uid + "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:" +
                   start.toString("yyyyMMdd'T'HHmmss'Z'").toLatin1() + "\r\nSUMMARY:Event " +
                   QByteArray::number(i) + "\r\nLOCATION:Room " + QByteArray::number(i % 7) +
                   "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }
    return true;
}

void BM_SyncAgainstPythonCaldav(benchmark::State& state)
{
    RadicaleServer server;
    if (!bench::StartRadicale(server, FillCollection, state))
        return;
    const QUrl calendar = server.url(QStringLiteral("/alice/calendar/"));
    QTemporaryDir home;
    bench::KnownPassword vault;
    for (auto _ : state) {
        // python3-caldav first: Radicale builds its item cache on the first listing, so
        // whoever comes first pays for it; the figures below come from a second fetch.
        int fetched = 0;
        bench::PythonFetch("caldav_fetch.py", calendar, &fetched);
        const double pythonSeconds = bench::PythonFetch("caldav_fetch.py", calendar, &fetched);

        // Radicale builds a history of every item on the first request of a sync token;
        // that one-time cost of the server is measured apart, as the warm-up above is.
        QElapsedTimer warmUp;
        warmUp.start();
        {
            CalDavConnection connection;
            connection.serverUrl = server.url();
            connection.userName = RadicaleServer::kUser;
            connection.password = RadicaleServer::kPassword;
            connection.timeoutMilliseconds = 600000;
            CalDavClient client(connection);
            QEventLoop wait;
            client.propfind(
                calendar, 0,
                R"(<?xml version="1.0"?><d:propfind xmlns:d="DAV:"><d:prop><d:sync-token/></d:prop></d:propfind>)",
                [&wait](const DavReply&) { wait.quit(); });
            wait.exec();
        }
        state.counters["server_token_warmup_s"] = warmUp.nsecsElapsed() / 1e9;

        SettingsStore store(home.filePath(QStringLiteral("settings.db")));
        SettingsStore::setCurrent(&store);
        SyncAccount account;
        account.serverUrl = server.url();
        account.userName = RadicaleServer::kUser;
        account.calendarUrl = calendar;
        SaveSyncAccount(account);
        QElapsedTimer timer;
        timer.start();
        const SyncSummary first = bench::SyncOnce(vault, 120000);
        const double firstSeconds = timer.nsecsElapsed() / 1e9;
        timer.restart();
        const SyncSummary again = bench::SyncOnce(vault, 120000);
        const double againSeconds = timer.nsecsElapsed() / 1e9;
        SettingsStore::setCurrent(nullptr);
        if (!first.ok() || !again.ok()) {
            state.SkipWithError(qPrintable(first.failure + again.failure));
            return;
        }
        state.counters["pulled"] = first.pulled;
        state.counters["first_s"] = firstSeconds;
        state.counters["python_caldav_s"] = pythonSeconds;
        state.counters["python_events"] = fetched;
        state.counters["ratio_first_to_python"] =
            pythonSeconds > 0 ? firstSeconds / pythonSeconds : 0;
        state.counters["nochange_ms"] = againSeconds * 1000;
        state.counters["nochange_requests"] = again.requests;
    }
}
BENCHMARK(BM_SyncAgainstPythonCaldav)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
