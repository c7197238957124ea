#pragma once

#include <QObject>
#include <QTimer>

class QFileSystemWatcher;

namespace punctora {

class SettingsStore;

// Follows the commits that other processes (a second copy, the command line, a sync) make to
// the settings file, and announces each through StoreChanges as the store announces its
// own, so every open window shows them within a moment.
//
// The file, its write-ahead log and their folder are watched (inotify); SQLite's data version
// then tells a commit of another connection from this process's own writes and from
// checkpoints. Nothing is polled: for file systems that report no writes of other machines the
// owner calls check() on a wake-up it has anyway (the scheduler's tick).
// Main thread only, after the application object exists; the store must outlive the watch.
class StoreWatch : public QObject
{
    Q_OBJECT
public:
    explicit StoreWatch(SettingsStore* store, QObject* parent = nullptr);
    ~StoreWatch() override;

    // Looks at the data version now: announces a commit of another process if there was one.
    void check();

Q_SIGNALS:
    // Another process committed (raised before StoreChanges is told).
    void committedElsewhere();

private:
    void onFileActivity();
    // QFileSystemWatcher drops a file that is removed or replaced (a new write-ahead log after
    // the last connection closed, a store moved aside): watch it again once it is back.
    void watchFiles();

    SettingsStore* m_store;
    QFileSystemWatcher* m_watcher = nullptr; // none for a store nothing else can change
    QStringList m_files;
    // A burst of writes (an import's pages) makes one look.
    QTimer m_soon;
    // SQLite publishes a commit just after its last write to the log: one more look when
    // the writes have stopped, so the last commit of a burst is never missed.
    QTimer m_settled;
};

} // namespace punctora
