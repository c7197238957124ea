#include "file_write.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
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

// Why path may not be replaced: only a regular file (or nothing yet) may. A rename over a
// device node, a pipe or a socket would put a plain file in its place, and as root even
// /dev/null's; a folder would fail only after the whole write. A link counts as what it
// leads to.
std::optional<QString> NotARegularFile(const QString& path)
{
    struct stat node = {};
    if (::stat(QFile::encodeName(path).constData(), &node) != 0 || S_ISREG(node.st_mode))
        return std::nullopt;
    if (S_ISDIR(node.st_mode))
        return QCoreApplication::translate("FileWrite", "It is a folder, not a regular file.");
    if (S_ISFIFO(node.st_mode))
        return QCoreApplication::translate("FileWrite", "It is a named pipe, not a regular file.");
    if (S_ISSOCK(node.st_mode))
        return QCoreApplication::translate("FileWrite", "It is a socket, not a regular file.");
    if (S_ISCHR(node.st_mode) || S_ISBLK(node.st_mode))
        return QCoreApplication::translate("FileWrite", "It is a device, not a regular file.");
    return QCoreApplication::translate("FileWrite", "It is not a regular file.");
}

} // namespace

std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    if (std::optional<QString> refusal = NotARegularFile(path))
        return refusal;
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
