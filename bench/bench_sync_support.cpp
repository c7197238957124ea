/*
 * Shared helpers for the sync benchmarks. KnownPassword hands every account the test server's
 * fixed password and stores or forgets nothing. The file helpers lay out a Radicale collection on
 * disk. StartRadicale fills the storage before it starts the server, so it must run before
 * SyncOnce or PythonFetch can reach any collection. SyncOnce drives one SyncService run inside a
 * local event loop until the service reports finished, and PythonFetch runs a reference script and
 * parses what it prints.
 */
#include "bench_sync_support.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>

namespace punctora::bench {

using test::RadicaleServer;

PasswordKeeping KnownPassword::keeping() const
{
    return PasswordKeeping::PrivateFile;
}

PasswordLookup KnownPassword::readPassword(const SyncAccount&)
{
    // Every account gets the same password, with the lookup's second member left empty.
    return {QString::fromLatin1(RadicaleServer::kPassword), {}};
}

std::optional<QString> KnownPassword::storePassword(const SyncAccount&, const QString&)
{
    return std::nullopt;
}

std::optional<QString> KnownPassword::forgetPassword(const SyncAccount&)
{
    return std::nullopt;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // The && chain stops at the first failure: a failed open, a short write or a failed flush all
    // give false, and a partial file may stay on disk.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bool MakeCollection(const QString& folder, const QByteArray& properties)
{
    // mkpath also succeeds when the folder already exists, so a repeated call rewrites the
    // properties file.
    return QDir().mkpath(folder) &&
           WriteFile(folder + QStringLiteral("/.Radicale.props"), properties);
}

bool StartRadicale(RadicaleServer& server, const std::function<bool(const QString&)>& fill,
                   benchmark::State& state)
{
    // An empty reason means Radicale can run; otherwise the benchmark is skipped before any file
    // is written.
    if (const QString missing = RadicaleServer::missingReason(); !missing.isEmpty()) {
        state.SkipWithError(qPrintable(missing));
        return false;
    }
    // Reason reported when fill fails; start can replace it through the pointer with its own
    // cause.
    QString why = QStringLiteral("the collections could not be written");
    // fill runs first and short-circuits, so the server is never started on storage that was only
    // partly written.
    if (!fill(server.collectionsFolder()) || !server.start(&why)) {
        state.SkipWithError(qPrintable(why));
        return false;
    }
    return true;
}

SyncSummary SyncOnce(PasswordVault& vault, int requestTimeoutMs)
{
    SyncService service(&vault);
    service.setRequestTimeout(requestTimeoutMs);
    SyncSummary summary;
    QEventLoop loop;
    // Connected before start so that the finished signal of this run is caught; the lambda copies
    // the summary and leaves exec.
    QObject::connect(&service, &SyncService::finished, &loop, [&](const SyncSummary& result) {
        summary = result;
        loop.quit();
    });
    // A failed start sends no finished signal, so the loop is never entered and the summary
    // carries the failure text instead.
    if (!service.start()) {
        summary.failure = QStringLiteral("not started");
        return summary;
    }
    loop.exec();
    return summary;
}

double PythonFetch(const char* script, const QUrl& collection, int* count)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(PUNCTORA_BENCH_DIR "/") + QString::fromLatin1(script),
                  collection.toString(), RadicaleServer::kUser, RadicaleServer::kPassword});
    python.waitForFinished(-1);
    // The script prints "count seconds": "5000 2.31" sets count to 5000 and returns 2.31. Output
    // of any other shape returns 0 seconds, and an empty output sets count to 0.
    const QList<QByteArray> answer = python.readAllStandardOutput().trimmed().split(' ');
    *count = answer.value(0).toInt();
    return answer.size() == 2 ? answer[1].toDouble() : 0;
}

} // namespace punctora::bench
