#include "file_write.h"
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace punctora;
using punctora::test::SmallDisk;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteOld(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestFileWrite : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { FailFileWritesForTesting({}); }

    void writesTheWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        WriteOld(path, "old contents that are longer than the new ones");
        QCOMPARE(WriteFileAtomically(path, "new"), std::nullopt);
        QCOMPARE(ReadAll(path), QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});
    }

    // The old file stays as it was and nothing is left beside it, whatever size the new
    // content has: a small one sits in a buffer until the very last flush.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk, a few bytes") << "full" << 300 << "No space left on device";
        QTest::newRow("full disk, more than a buffer")
            << "full" << 100'000 << "No space left on device";
        QTest::newRow("read-only disk") << "read-only" << 300 << "Read-only file system";
        QTest::newRow("failure made by the seam") << "seam" << 300 << "Disk on fire";
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, disk);
        QFETCH(int, size);
        QFETCH(QString, reason);
        SmallDisk small(64 * 1024);
        QTemporaryDir plain;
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
        QCOMPARE(ReadAll(path), QByteArray("old backup"));
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral(".filler"));
        QCOMPARE(left, QStringList{"backup.qcl"});

        // With room again the same write goes through.
        if (disk == QLatin1String("full"))
            small.release();
        else if (disk == QLatin1String("read-only"))
            QVERIFY(small.setReadOnly(false));
        else
            FailFileWritesForTesting({});
        QCOMPARE(WriteFileAtomically(path, "new"), std::nullopt);
        QCOMPARE(ReadAll(path), QByteArray("new"));
    }

    void missingFolderIsAFailureWithItsReason()
    {
        QTemporaryDir dir;
        const auto failure = WriteFileAtomically(dir.filePath(QStringLiteral("no/out.txt")), "x");
        QVERIFY(failure);
        QVERIFY(!failure->isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("no"))));
    }
};

QTEST_GUILESS_MAIN(TestFileWrite)
#include "tst_file_write.moc"
