#include "file_write.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <optional>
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

struct AtomicFileWriter::Private
{
    std::optional<QSaveFile> file;
};

namespace {

// Pieces are gathered up to this size and written in one call.
constexpr qsizetype kWriteBufferBytes = 256 * 1024;

} // namespace

AtomicFileWriter::AtomicFileWriter() : d(std::make_unique<Private>()) {}

AtomicFileWriter::~AtomicFileWriter()
{
    if (d->file && d->file->isOpen())
        d->file->cancelWriting();
}

std::optional<QString> AtomicFileWriter::open(const QString& path)
{
    if (std::optional<QString> refusal = NotARegularFile(path))
        return m_failure = refusal;
    QSaveFile& file = d->file.emplace(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // On a read-only disk QSaveFile blames the file ("Existing file ... is not
        // writable"); the disk is what the user has to change.
        if (OnReadOnlyDisk(path))
            return m_failure = QString::fromLocal8Bit(std::strerror(EROFS));
        return m_failure = file.errorString();
    }
    // Every step is checked here, not left to commit(): QSaveFile renames over the old file
    // when only the flush of its last buffered bytes failed, and it ignores a failed sync.
    if (failureInjectedFor(path)) {
        file.cancelWriting();
        return m_failure = injectedFailure().reason;
    }
    m_buffer.reserve(kWriteBufferBytes);
    return std::nullopt;
}

void AtomicFileWriter::write(QByteArrayView bytes)
{
    if (m_failure || !d->file)
        return;
    if (m_buffer.size() + bytes.size() > kWriteBufferBytes)
        flushBuffer();
    if (bytes.size() >= kWriteBufferBytes) {
        if (!m_failure && d->file->write(bytes.data(), bytes.size()) != bytes.size())
            m_failure = d->file->errorString();
        return;
    }
    m_buffer.append(bytes);
}

void AtomicFileWriter::flushBuffer()
{
    if (m_failure || m_buffer.isEmpty())
        return;
    if (d->file->write(m_buffer) != m_buffer.size())
        m_failure = d->file->errorString();
    m_buffer.clear();
}

std::optional<QString> AtomicFileWriter::finish()
{
    if (!d->file)
        return m_failure ? m_failure
                         : QCoreApplication::translate("FileWrite", "No file was opened.");
    QSaveFile& file = *d->file;
    flushBuffer();
    if (!m_failure && !file.flush())
        m_failure = file.errorString();
    if (m_failure) {
        file.cancelWriting();
        return m_failure;
    }
    // Some file systems take the bytes and refuse the space only when they are synced.
    // EINVAL: a file that cannot be synced at all (a pipe, some special file systems).
    if (::fsync(file.handle()) != 0 && errno != EINVAL) {
        m_failure = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return m_failure;
    }
    if (!file.commit())
        return m_failure = file.errorString();
    return std::nullopt;
}

std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    AtomicFileWriter writer;
    if (std::optional<QString> failure = writer.open(path))
        return failure;
    writer.write(bytes);
    return writer.finish();
}

void FailFileWritesForTesting(const QString& reason, const QString& onlyPath)
{
    injectedFailure() = {reason, onlyPath};
}

} // namespace punctora
