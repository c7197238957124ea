// The calendar sync against a real Radicale: the first sync of 5,000 server events into an
// empty store, then a sync with nothing to do, beside python3-caldav fetching the same
// collection in the same run. The no-change sync must cost one request (sync-collection).
#include "password_vault.h"
#include "radicale_server.h"
#include "settings_store.h"
#include "sync_account.h"
#include "sync_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace punctora;
using test::RadicaleServer;

namespace {

constexpr int kEvents = 5000;

class KnownPassword : public PasswordVault
{
public:
    PasswordKeeping keeping() const override { return PasswordKeeping::PrivateFile; }
    PasswordLookup readPassword(const SyncAccount&) override
    {
        return {QString::fromLatin1(RadicaleServer::kPassword), {}};
    }
    std::optional<QString> storePassword(const SyncAccount&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> forgetPassword(const SyncAccount&) override { return std::nullopt; }
};

// The calendar's items written straight into Radicale's storage before it starts.
bool FillCollection(const QString& collections)
{
    const QString folder = collections + QStringLiteral("/collection-root/alice/calendar");
    if (!QDir().mkpath(folder))
        return false;
    QFile props(folder + QStringLiteral("/.Radicale.props"));
    if (!props.open(QIODevice::WriteOnly))
        return false;
    props.write(
        R"({"C:supported-calendar-component-set": "VEVENT", "D:displayname": "Bench", "tag": "VCALENDAR"})");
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

SyncSummary Failed(const QString& reason)
{
    SyncSummary summary;
    summary.failure = reason;
    return summary;
}

SyncSummary SyncOnce(PasswordVault& vault)
{
    SyncService service(&vault);
    service.setRequestTimeout(120000);
    SyncSummary summary;
    QEventLoop loop;
    QObject::connect(&service, &SyncService::finished, &loop, [&](const SyncSummary& result) {
        summary = result;
        loop.quit();
    });
    if (!service.start())
        return Failed(QStringLiteral("not started"));
    loop.exec();
    return summary;
}

void BM_SyncAgainstPythonCaldav(benchmark::State& state)
{
    if (const QString missing = RadicaleServer::missingReason(); !missing.isEmpty()) {
        state.SkipWithError(qPrintable(missing));
        return;
    }
    RadicaleServer server;
    QString why;
    if (!FillCollection(server.collectionsFolder()) || !server.start(&why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    const QUrl calendar = server.url(QStringLiteral("/alice/calendar/"));
    QTemporaryDir home;
    KnownPassword vault;
    for (auto _ : state) {
        // python3-caldav first: Radicale builds its item cache on the first listing, so
        // whoever comes first pays for it; the figures below come from a second fetch.
        QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral(PUNCTORA_BENCH_DIR "/caldav_fetch.py"),
                           calendar.toString(), RadicaleServer::kUser, RadicaleServer::kPassword});
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(PUNCTORA_BENCH_DIR "/caldav_fetch.py"), calendar.toString(),
                      RadicaleServer::kUser, RadicaleServer::kPassword});
        python.waitForFinished(-1);
        const QList<QByteArray> answer = python.readAllStandardOutput().trimmed().split(' ');
        const double pythonSeconds = answer.size() == 2 ? answer[1].toDouble() : 0;

        SettingsStore store(home.filePath(QStringLiteral("settings.db")));
        SettingsStore::setCurrent(&store);
        SyncAccount account;
        account.serverUrl = server.url();
        account.userName = RadicaleServer::kUser;
        account.calendarUrl = calendar;
        SaveSyncAccount(account);
        QElapsedTimer timer;
        timer.start();
        const SyncSummary first = SyncOnce(vault);
        const double firstSeconds = timer.nsecsElapsed() / 1e9;
        timer.restart();
        const SyncSummary again = SyncOnce(vault);
        const double againSeconds = timer.nsecsElapsed() / 1e9;
        SettingsStore::setCurrent(nullptr);
        if (!first.ok() || !again.ok()) {
            state.SkipWithError(qPrintable(first.failure + again.failure));
            return;
        }
        state.counters["pulled"] = first.pulled;
        state.counters["first_s"] = firstSeconds;
        state.counters["python_caldav_s"] = pythonSeconds;
        state.counters["python_events"] = answer.value(0).toInt();
        state.counters["ratio_first_to_python"] =
            pythonSeconds > 0 ? firstSeconds / pythonSeconds : 0;
        state.counters["nochange_ms"] = againSeconds * 1000;
        state.counters["nochange_requests"] = again.requests;
    }
}
BENCHMARK(BM_SyncAgainstPythonCaldav)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
