#include "file_write.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace punctora {

namespace {

QString& injectedFailure()
{
    static QString reason;
    return reason;
}

} // namespace

std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Every step is checked here, not left to commit(): QSaveFile renames over the old file
    // when only the flush of its last buffered bytes failed, and it ignores a failed sync.
    if (!injectedFailure().isEmpty()) {
        file.cancelWriting();
        return injectedFailure();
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

void FailFileWritesForTesting(const QString& reason)
{
    injectedFailure() = reason;
}

} // namespace punctora
