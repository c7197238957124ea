#pragma once

// The Events window's sync status: when the last sync ended and how ("Synced at 14:05",
// "Sync failed: <reason>"), a progress bar while one runs, and the conflicts it found. It
// reads the state from the store, so a sync of another copy or of the command line shows too.
#include "sync_service.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace punctora {

class SyncScheduler;

class SyncStatusLabel : public QWidget
{
    Q_OBJECT
public:
    // scheduler: whose progress to show; nullptr shows only the stored state.
    explicit SyncStatusLabel(SyncScheduler* scheduler, QWidget* parent = nullptr);

    // The text of the state as stored; "" when no account is set.
    static QString stateText(const SyncState& state, bool accountSet);
    // The whole status text; textLabel shows it elided to its width, with the whole text as
    // its tool tip when it does not fit.
    QString text() const;

    QLabel* textLabel = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* conflictsLink = nullptr;

public Q_SLOTS:
    void refresh();
    // The Sync Conflicts notice of the last sync that had conflicts.
    void showConflicts();

private:
    void onStarted();
    void onProgress(int done, int total, const QString& step);
    void onFinished(const SyncSummary& summary);
    void setText(const QString& text);

    bool m_syncing = false;
    QStringList m_conflicts;
};

} // namespace punctora
