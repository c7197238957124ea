#include "store_watch.h"

#include "settings_store.h"
#include "store_changes.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace punctora {

namespace {

constexpr int kSoonMs = 50;
constexpr int kSettledMs = 500;

} // namespace

StoreWatch::StoreWatch(SettingsStore* store, QObject* parent) : QObject(parent), m_store(store)
{
    if (!m_store || !m_store->canChangeElsewhere())
        return;
    // The first look only notes where the file stands.
    m_store->othersCommitted();

    const QString path = m_store->filePath();
    m_files = {path, path + QStringLiteral("-wal")};
    m_watcher = new QFileSystemWatcher(this);
    // The folder tells when a watched file comes back after it was removed or replaced.
    m_watcher->addPath(QFileInfo(path).absolutePath());
    watchFiles();
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &StoreWatch::onFileActivity);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &StoreWatch::onFileActivity);

    m_soon.setSingleShot(true);
    m_soon.setInterval(kSoonMs);
    m_settled.setSingleShot(true);
    m_settled.setInterval(kSettledMs);
    for (QTimer* timer : {&m_soon, &m_settled})
        connect(timer, &QTimer::timeout, this, &StoreWatch::check);
}

StoreWatch::~StoreWatch() = default;

void StoreWatch::onFileActivity()
{
    watchFiles();
    if (!m_soon.isActive())
        m_soon.start();
    m_settled.start();
}

void StoreWatch::watchFiles()
{
    const QStringList watched = m_watcher->files();
    for (const QString& file : std::as_const(m_files)) {
        if (!watched.contains(file) && QFileInfo::exists(file))
            m_watcher->addPath(file);
    }
}

void StoreWatch::check()
{
    if (!m_store)
        return;
    const std::optional<bool> committed = m_store->othersCommitted();
    if (!committed) {
        // A group of this process is open: look again once it is over.
        m_settled.start();
        return;
    }
    if (!*committed)
        return;
    Q_EMIT committedElsewhere();
    StoreChanges::notify();
}

} // namespace punctora
