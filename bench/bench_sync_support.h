#pragma once

// What the calendar and task sync benchmarks share: a password stand-in, a Radicale server
// with its collections written before it starts, one sync run to its end and the
// python3-caldav reference fetch.
#include "password_vault.h"
#include "radicale_server.h"
#include "sync_service.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <functional>

namespace punctora::bench {

// The server's password, kept nowhere.
class KnownPassword : public PasswordVault
{
public:
    PasswordKeeping keeping() const override;
    PasswordLookup readPassword(const SyncAccount&) override;
    std::optional<QString> storePassword(const SyncAccount&, const QString&) override;
    std::optional<QString> forgetPassword(const SyncAccount&) override;
};

bool WriteFile(const QString& path, const QByteArray& bytes);
// A collection folder of Radicale's storage with its properties (JSON).
bool MakeCollection(const QString& folder, const QByteArray& properties);

// Fills the server's storage with fill(collections folder) and starts it; false, with the
// benchmark skipped and why, when Radicale is missing or does not start.
bool StartRadicale(test::RadicaleServer& server, const std::function<bool(const QString&)>& fill,
                   benchmark::State& state);

// One sync from start to end.
SyncSummary SyncOnce(PasswordVault& vault, int requestTimeoutMs);

// Seconds python3-caldav took to fetch the collection with script (in bench/), and how many
// items it got.
double PythonFetch(const char* script, const QUrl& collection, int* count);

} // namespace punctora::bench
