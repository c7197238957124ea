#include "file_write.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/statvfs.h>
#include <unistd.h>

namespace punctora {

namespace {

struct InjectedFailure
{
    QString reason;
    QString onlyPath; // empty: every path
};

InjectedFailure& injectedFailure()
{
    static InjectedFailure failure;
    return failure;
}

bool failureInjectedFor(const QString& path)
{
    const InjectedFailure& failure = injectedFailure();
    return !failure.reason.isEmpty() &&
           (failure.onlyPath.isEmpty() ||
            QFileInfo(failure.onlyPath).absoluteFilePath() == QFileInfo(path).absoluteFilePath());
}

bool OnReadOnlyDisk(const QString& path)
{
    struct statvfs disk = {};
    return ::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &disk) == 0 &&
           (disk.f_flag & ST_RDONLY);
}

} // namespace

std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // On a read-only disk QSaveFile blames the file ("Existing file ... is not
        // writable"); the disk is what the user has to change.
        if (OnReadOnlyDisk(path))
            return QString::fromLocal8Bit(std::strerror(EROFS));
        return file.errorString();
    }
    // Every step is checked here, not left to commit(): QSaveFile renames over the old file
    // when only the flush of its last buffered bytes failed, and it ignores a failed sync.
    if (failureInjectedFor(path)) {
        file.cancelWriting();
        return injectedFailure().reason;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // Some file systems take the bytes and refuse the space only when they are synced.
    // EINVAL: a file that cannot be synced at all (a pipe, some special file systems).
    if (::fsync(file.handle()) != 0 && errno != EINVAL) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

void FailFileWritesForTesting(const QString& reason, const QString& onlyPath)
{
    injectedFailure() = {reason, onlyPath};
}

} // namespace punctora
