// Where the single-copy lock and socket may live: only in a folder no other user can write,
// so nobody can plant a socket that every start hands over to (and alarms never ring).
#include "single_instance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace punctora;

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // qgetenv gives a null QByteArray when the variable is unset, and restore() relies on that
        // null to tell "was unset" apart from "was set to empty".
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        m_savedTemp = qgetenv("TMPDIR");
        // TMPDIR points at <test folder>/tmp, so the per-user fallback folder "tmp/punctora-<uid>"
        // is made inside the test's own folder.
        qputenv("TMPDIR", QFile::encodeName(m_dir->filePath(QStringLiteral("tmp"))));
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("tmp")));
    }
    void cleanup()
    {
        // Both variables are put back before the temporary folder they may point into is removed.
        restore("XDG_RUNTIME_DIR", m_savedRuntime);
        restore("TMPDIR", m_savedTemp);
        m_dir.reset();
    }

    void folderChoice_data();
    void folderChoice();
    void folderOfAnotherUserIsNotTrusted();

private:
    // A null saved value means the variable was absent when the test started, so it is removed
    // again rather than left set to an empty string.
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // mkpath's permissions depend on the umask, so chmod then sets the row's exact mode; chmod
    // itself ignores the umask.
    static bool makeFolder(const QString& folder, mode_t mode)
    {
        return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), mode) == 0;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_savedRuntime;
    QByteArray m_savedTemp;
};

void TestSingleInstance::folderChoice_data()
{
    // In the row "runtime folder open to others", run at 0755 is refused and the per-user
    // temporary folder is made and used instead.
    QTest::addColumn<QString>("runtime"); // "" unset
    QTest::addColumn<int>("runtimeMode");
    QTest::addColumn<int>("ownTempMode");        // -1: not there yet
    QTest::addColumn<QString>("expectedFolder"); // "" no folder: runs without the check
    // Relative to the test's folder; folderChoice resolves it with path().
    const QString own = QStringLiteral("tmp/punctora-%1").arg(::getuid());
    QTest::newRow("private runtime folder") << "run" << 0700 << -1 << "run";
    QTest::newRow("no runtime folder: own temporary folder made") << "" << 0 << -1 << own;
    QTest::newRow("own temporary folder already there") << "" << 0 << 0700 << own;
    QTest::newRow("runtime folder open to others") << "run" << 0755 << -1 << own;
    // Without a runtime folder and with the fallback folder open to all, no folder is left, so the
    // instance runs without the check.
    QTest::newRow("own temporary folder open to others") << "" << 0 << 0777 << "";
    QTest::newRow("both open to others") << "run" << 0777 << 0755 << "";
}

void TestSingleInstance::folderChoice()
{
    QFETCH(QString, runtime);
    QFETCH(int, runtimeMode);
    QFETCH(int, ownTempMode);
    QFETCH(QString, expectedFolder);
    if (runtime.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        // Rows that name a runtime folder create it with that row's mode and export it.
        QVERIFY(makeFolder(path(runtime), mode_t(runtimeMode)));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path(runtime)));
    }
    const QString own = path(QStringLiteral("tmp/punctora-%1").arg(::getuid()));
    // A mode of -1 leaves the fallback folder for SingleInstance to create.
    if (ownTempMode >= 0)
        QVERIFY(makeFolder(own, mode_t(ownTempMode)));

    SingleInstance first(QStringLiteral("/home/u/settings.db"));
    // With no usable folder there is no server name, a reason is given, start reports Independent
    // and notifyRunning finds nobody to tell.
    if (expectedFolder.isEmpty()) {
        QVERIFY(first.serverName().isEmpty());
        QVERIFY(!first.unavailableReason().isEmpty());
        QCOMPARE(first.start("C", false), SingleInstance::Outcome::Independent);
        QVERIFY(!first.notifyRunning("C"));
        return;
    }
    QCOMPARE(QFileInfo(first.serverName()).absolutePath(), path(expectedFolder));
    // No group or other bit may be set on the folder, and this includes a folder that
    // SingleInstance created itself.
    QCOMPARE(QFileInfo(path(expectedFolder)).permissions() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                  QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());
    QCOMPARE(first.start("C", false), SingleInstance::Outcome::Primary);
    // A second start in the same place finds the first.
    QSignalSpy received(&first, &SingleInstance::characterReceived);
    SingleInstance second(QStringLiteral("/home/u/settings.db"));
    QVERIFY(second.notifyRunning("T"));
    // QTRY is needed because the character reaches the first instance through the event loop.
    QTRY_COMPARE(received.size(), 1);
}

// A folder at the place of our own that another user made (and could fill with a lock and a
// socket) is not used.
void TestSingleInstance::folderOfAnotherUserIsNotTrusted()
{
    // Only root can hand a folder to a different owner with chown.
    if (::getuid() != 0)
        QSKIP("giving a folder to another user needs root");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString own = path(QStringLiteral("tmp/punctora-%1").arg(::getuid()));
    QVERIFY(makeFolder(own, 0700));
    QCOMPARE(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
    SingleInstance instance(QStringLiteral("/home/u/settings.db"));
    // The folder has mode 0700 but the wrong owner, and that alone is enough to refuse it.
    QVERIFY(instance.serverName().isEmpty());
    QVERIFY2(instance.unavailableReason().contains(QStringLiteral("another user")),
             qPrintable(instance.unavailableReason()));
    QCOMPARE(instance.start("C", false), SingleInstance::Outcome::Independent);
}

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
