#pragma once

// One sync of the calendar with the account's CalDAV collection, run asynchronously on the
// thread the service lives on: network waits never block it.
#include "sync_account.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace punctora {

class PasswordVault;

struct SyncSummary
{
    int pulled = 0; // events and tasks created, changed or removed here from the server
    int pushed = 0; // local changes written to the server
    int conflicts = 0;
    // One line per conflict for the Sync Conflicts notice: the event, its date and time,
    // and where the local edit went.
    QStringList conflictNotes;
    QString failure;  // for the user; empty on success
    int requests = 0; // sent to the server
    bool ok() const { return failure.isEmpty(); }
};

class SyncService : public QObject
{
    Q_OBJECT

public:
    // vault gives the password; it must outlive the service.
    explicit SyncService(PasswordVault* vault, QObject* parent = nullptr);
    ~SyncService() override;

    // What decides a pull that would remove many local events: given the number it would
    // remove and the number of local events, true lets it go ahead. The default asks the
    // user through AskUser; the command line refuses unless told yes. Set, it also decides
    // a sync that would remove many tasks (here or on the server).
    using LargeDeletionCheck = std::function<bool(int removals, int localEvents)>;
    void setLargeDeletionCheck(LargeDeletionCheck check);
    // Bounds each request; a server that does not answer within it fails the sync.
    void setRequestTimeout(int milliseconds);

    bool isRunning() const;
    // Starts a sync when none runs and an account is set; returns false otherwise. Ends
    // with finished() (also on failure), which is when the state is in the store.
    bool start();

signals:
    // done of total steps; step in words for the status area.
    void progress(int done, int total, const QString& step);
    void finished(const punctora::SyncSummary& summary);

private:
    struct Private;
    Private* d;
};

} // namespace punctora
