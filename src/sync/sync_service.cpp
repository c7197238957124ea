// The sync service: one run at a time, with the account and password of the moment.
#include "sync_service.h"

#include "password_vault.h"
#include "settings_store.h"
#include "shell_services.h"
#include "sync_run.h"

#include <QCoreApplication>
#include <QPointer>

namespace punctora {

struct SyncService::Private
{
    PasswordVault* vault = nullptr;
    LargeDeletionCheck largeDeletionCheck;
    int timeout = 30000;
    QPointer<SyncRun> run;
};

SyncService::SyncService(PasswordVault* vault, QObject* parent) : QObject(parent), d(new Private)
{
    d->vault = vault;
    d->largeDeletionCheck = [](int removals, int localEvents) {
        const QString text =
            QCoreApplication::translate("SyncService",
                                        "The server no longer has %1 of your %2 events. Remove "
                                        "them here too?")
                .arg(removals)
                .arg(localEvents);
        return AskUser(text, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) == IDYES;
    };
}

SyncService::~SyncService()
{
    delete d;
}

void SyncService::setLargeDeletionCheck(LargeDeletionCheck check)
{
    d->largeDeletionCheck = std::move(check);
}

void SyncService::setRequestTimeout(int milliseconds)
{
    d->timeout = milliseconds;
}

bool SyncService::isRunning() const
{
    return !d->run.isNull();
}

bool SyncService::start()
{
    if (isRunning())
        return false;
    const std::optional<SyncAccount> account = LoadSyncAccount();
    if (!account)
        return false;
    const auto fail = [this](const QString& reason) {
        SyncSummary summary;
        summary.failure = reason;
        SyncState state;
        state.outcome = SyncOutcome::Failed;
        state.failure = reason;
        try {
            WriteSyncState(state);
        } catch (const StoreError&) {
        }
        // Answered from the event loop, as a run would be.
        QMetaObject::invokeMethod(
            this, [this, summary] { emit finished(summary); }, Qt::QueuedConnection);
        return true;
    };
    if (!d->vault)
        return fail(QCoreApplication::translate("SyncService", "No password store is available."));
    const PasswordLookup password = d->vault->readPassword(*account);
    if (!password.failure.isEmpty())
        return fail(password.failure);
    if (!password.password)
        return fail(QCoreApplication::translate(
            "SyncService", "No password is stored for the sync account; enter it in Sync "
                           "Settings."));
    d->run = new SyncRun(*account, *password.password, d->timeout, d->largeDeletionCheck, this);
    connect(d->run, &SyncRun::progress, this, &SyncService::progress);
    connect(d->run, &SyncRun::finished, this, [this](const SyncSummary& summary) {
        d->run->deleteLater();
        d->run = nullptr;
        emit finished(summary);
    });
    d->run->start();
    return true;
}

} // namespace punctora
