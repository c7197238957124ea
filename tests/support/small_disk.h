#pragma once

// A small file system of its own (tmpfs) mounted on a temporary folder, for tests that need a
// disk that is full or read-only for real. Mounting needs root (the CI runs as root); where it
// cannot be done, mounted() is false and whyNot() says why, for the test's QSKIP.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace punctora::test {

class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes = 256 * 1024)
    {
        if (geteuid() != 0) {
            m_whyNot = QStringLiteral("mounting a small full or read-only disk needs root");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (::mount("tmpfs", mountPoint(), "tmpfs", 0, options.constData()) != 0) {
            m_whyNot = QStringLiteral("could not mount a tmpfs: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(mountPoint(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& relative) const { return m_dir.filePath(relative); }

    // Takes every free byte with a file of its own; release() gives them back.
    void fill()
    {
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("f", 1) == 1) {
        }
    }
    void release() { QFile::remove(filePath(QStringLiteral(".filler"))); }

    bool setReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", mountPoint(), "tmpfs", flags, nullptr) == 0;
    }

private:
    QByteArray mountPoint() const { return QFile::encodeName(m_dir.path()); }

    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

} // namespace punctora::test
