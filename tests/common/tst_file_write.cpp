/*
 * Tests WriteFileAtomically. A successful write must replace the whole file and leave no side
 * file. A failed write, whether on a full or read-only small disk or forced through
 * FailFileWritesForTesting, must return a reason, keep the old contents and leave nothing beside
 * them. Only regular files may be replaced, and a missing folder must be a failure that creates
 * nothing. Each test works in its own temporary or small-disk folder, and cleanup clears any
 * forced failure so it cannot reach the next test.
 */
#include "file_write.h"
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace punctora;
using punctora::test::SmallDisk;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, so a comparison fails instead of the
    // test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Seeds the old contents. A failing check here returns from this helper only, but the test is
// still marked as failed.
void WriteOld(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The kind of node at path, not following a last link: S_IFIFO, S_IFCHR, ...; 0 when none.
mode_t NodeKind(const QString& path)
{
    struct stat node = {};
    // Masking with S_IFMT drops the permission bits, so two nodes of the same kind compare equal
    // whatever their modes.
    return ::lstat(QFile::encodeName(path).constData(), &node) == 0 ? node.st_mode & S_IFMT : 0;
}

// A listening Unix socket at path; the descriptor, or -1.
int BindSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The path and its terminating NUL must fit in sun_path. The address was zeroed, so the copy
    // below stays NUL-terminated.
    if (fd < 0 || size_t(name.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, name.constData(), name.size());
    // bind creates the socket node on disk. No listen call follows, because the tests only need
    // the node to exist.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

class TestFileWrite : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and data row, pass or fail, and clears any failure forced
    // through the seam.
    void cleanup() { FailFileWritesForTesting({}); }

    void writesTheWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        WriteOld(path, "old contents that are longer than the new ones");
        // The old contents are longer than "new", so a write that did not truncate would leave
        // their tail behind.
        QCOMPARE(WriteFileAtomically(path, "new"), std::nullopt);
        QCOMPARE(ReadAll(path), QByteArray("new"));
        // Only out.txt may remain: any temporary file used by the write must be gone.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});
    }

    // The old file stays as it was and nothing is left beside it, whatever size the new
    // content has: a small one sits in a buffer until the very last flush.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("reason");
        // Each row gives the disk failure to cause, the number of bytes to write, and the text the
        // returned reason must contain.
        QTest::newRow("full disk, a few bytes") << "full" << 300 << "No space left on device";
        QTest::newRow("full disk, more than a buffer")
            << "full" << 100'000 << "No space left on device";
        QTest::newRow("read-only disk") << "read-only" << 300 << "Read-only file system";
        // The seam row passes a made-up reason and expects it back unchanged, with no real disk
        // involved.
        QTest::newRow("failure made by the seam") << "seam" << 300 << "Disk on fire";
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, disk);
        QFETCH(int, size);
        QFETCH(QString, reason);
        // A 64 KiB disk: the 100,000-byte row is larger than the whole disk, not only larger than
        // a buffer.
        SmallDisk small(64 * 1024);
        QTemporaryDir plain;
        // Only the seam row runs on a plain temporary folder, so it still runs where no small disk
        // can be mounted.
        const bool real = disk != QLatin1String("seam");
        if (real && !small.mounted())
            QSKIP(qPrintable(small.whyNot()));
        const QString folder = real ? small.path() : plain.path();
        const QString path = folder + QStringLiteral("/backup.qcl");
        WriteOld(path, "old backup");
        if (disk == QLatin1String("full"))
            small.fill();
        else if (disk == QLatin1String("read-only"))
            QVERIFY(small.setReadOnly(true));
        else
            FailFileWritesForTesting(reason);

        const auto failure = WriteFileAtomically(path, QByteArray(size, 'x'));
        QVERIFY(failure);
        QVERIFY2(failure->contains(reason), qPrintable(*failure));
        // The old contents survive whichever step of the write failed.
        QCOMPARE(ReadAll(path), QByteArray("old backup"));
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        // The .filler entry is not counted; any other name besides the backup would be a leftover
        // of the failed write.
        left.removeAll(QStringLiteral(".filler"));
        QCOMPARE(left, QStringList{"backup.qcl"});

        // With room again the same write goes through.
        if (disk == QLatin1String("full"))
            small.release();
        else if (disk == QLatin1String("read-only"))
            QVERIFY(small.setReadOnly(false));
        else
            FailFileWritesForTesting({});
        // The same path and disk accept the next write, so the failure left nothing that blocks
        // it.
        QCOMPARE(WriteFileAtomically(path, "new"), std::nullopt);
        QCOMPARE(ReadAll(path), QByteArray("new"));
    }

    // Only a regular file is replaced: a node of any other kind, or a link to one, is refused
    // with its kind named, and stays what it was (a rename would have put a file in its place).
    void onlyRegularFilesAreReplaced_data()
    {
        QTest::addColumn<QString>("node"); // made in the test's folder, or a path of the system
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "fifo"
                                    << "It is a named pipe, not a regular file.";
        QTest::newRow("link to a named pipe") << "link to fifo"
                                              << "It is a named pipe, not a regular file.";
        QTest::newRow("folder") << "folder"
                                << "It is a folder, not a regular file.";
        QTest::newRow("socket") << "socket"
                                << "It is a socket, not a regular file.";
        QTest::newRow("link to /dev/null") << "link to /dev/null"
                                           << "It is a device, not a regular file.";
        QTest::newRow("/dev/null itself") << "/dev/null"
                                          << "It is a device, not a regular file.";
    }
    void onlyRegularFilesAreReplaced()
    {
        QFETCH(QString, node);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("out"));
        int socket = -1;
        if (node == QLatin1String("fifo") || node == QLatin1String("link to fifo")) {
            const QString fifo = dir.filePath(QStringLiteral("fifo"));
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            if (node == QLatin1String("link to fifo"))
                QVERIFY(QFile::link(fifo, path));
            else
                path = fifo;
        } else if (node == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        } else if (node == QLatin1String("socket")) {
            socket = BindSocket(path);
            QVERIFY(socket >= 0);
        } else if (node == QLatin1String("link to /dev/null")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        } else {
            path = node;
        }
        // Recorded before the write, so the check afterwards proves the node kept its kind.
        const mode_t kind = NodeKind(path);

        const auto failure = WriteFileAtomically(path, "new");
        // The socket descriptor is closed only after the write, so the node is still bound while
        // the write looks at it.
        if (socket >= 0)
            ::close(socket);
        QCOMPARE(failure, std::optional<QString>(reason));
        QCOMPARE(NodeKind(path), kind);
        // The link rows must not have replaced the system's /dev/null through the link.
        QCOMPARE(NodeKind(QStringLiteral("/dev/null")), mode_t(S_IFCHR));
        QStringList left =
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // At most the node and its link may remain; a third entry would be a temporary file left
        // by the refused write.
        QVERIFY2(left.size() <= 2, qPrintable(left.join(u' '))); // the node and its link
    }

    void missingFolderIsAFailureWithItsReason()
    {
        QTemporaryDir dir;
        // The parent folder "no" is absent. The write must fail with a non-empty reason and must
        // not create that folder.
        const auto failure = WriteFileAtomically(dir.filePath(QStringLiteral("no/out.txt")), "x");
        QVERIFY(failure);
        QVERIFY(!failure->isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("no"))));
    }
};

QTEST_GUILESS_MAIN(TestFileWrite)
#include "tst_file_write.moc"
