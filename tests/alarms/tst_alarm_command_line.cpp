// The real program's alarm command line, on a fresh home and beside a running copy.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds the environment for every child process. The offscreen platform needs no display, and
// LC_ALL=C.UTF-8 with LANGUAGE removed fixes the formats the outputs below are compared with.
// Every process started on the same dir shares this run folder and the --home that run() passes.
QProcessEnvironment environment(const QTemporaryDir& dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // the United States forms
    env.remove(QStringLiteral("LANGUAGE")); // and English messages, whatever the machine's
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    env.remove(QStringLiteral("PUNCTORA_HOME"));
    QDir(dir.path()).mkdir(QStringLiteral("run"));
    // The XDG Base Directory rules require the runtime folder to be accessible only to its owner
    // (0700).
    QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return env;
}

// exitCode stays -1 when run() returns {}, so a hang or crash fails any exit-code comparison.
struct Result
{
    int exitCode = -1;
    QString out;
    QString err;
};

Result run(const QTemporaryDir& dir, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment(dir));
    process.start(QStringLiteral(PUNCTORA_EXECUTABLE),
                  QStringList{"--home", dir.filePath("home")} + arguments);
    // Twenty seconds per run. A timeout or a crash yields the default Result rather than partial
    // output.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestAlarmCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshHome()
    {
        QTemporaryDir dir;
        const Result set =
            run(dir, {"--alarm", "14:30", "--date", "2030-01-02", "Pick", "up", "Sam"});
        QCOMPARE(set.exitCode, 0);
        // Under the United States forms, 2030-01-02 14:30 is shown as 1/2/30 2:30 PM. The trailing
        // words are joined with spaces into the description.
        QCOMPARE(set.out.trimmed(), QStringLiteral("Alarm set for 1/2/30 2:30 PM."));
        // The fresh home got its sounds; the first one is the alarm's.
        QVERIFY(QFile::exists(dir.filePath("home/Bell.wav")));

        // The same moment, written in 12-hour time and the short date form, is still found as a
        // duplicate, with exit code 1.
        const Result again = run(dir, {"--alarm", "2:30 PM", "--date", "1/2/30"});
        QCOMPARE(again.exitCode, 1);
        QVERIFY(
            again.err.contains("You already have an alarm set for the selected date and time."));
        // Invalid values, such as month 13 or a word for the time, give exit code 1. Exit code 2
        // is kept for a malformed command line.
        QCOMPARE(run(dir, {"--alarm", "7:00", "--date", "2030-13-01"}).exitCode, 1);
        QCOMPARE(run(dir, {"--alarm", "seven"}).exitCode, 1);
        QCOMPARE(run(dir, {"--daily"}).exitCode, 2); // no --alarm: a wrong command line

        const Result list = run(dir, {"--list-alarms"});
        QCOMPARE(list.exitCode, 0);
        // Only the first alarm is listed, so none of the rejected runs stored anything. The fields
        // are separated by tabs: time, date, description, sound.
        QCOMPARE(list.out, QStringLiteral("2:30 PM\t1/2/30\tPick up Sam\tBeep.wav\n"));
    }

    void besideARunningCopy()
    {
        QTemporaryDir dir;
        QProcess running;
        running.setProcessEnvironment(environment(dir));
        running.start(QStringLiteral(PUNCTORA_EXECUTABLE),
                      {"--home", dir.filePath("home"), "--trace-instance"});
        // Waiting for the first trace line ensures the first copy has become the primary before
        // the second starts.
        QVERIFY(running.waitForReadyRead(20000));
        QCOMPARE(QString::fromUtf8(running.readLine()).trimmed(),
                 QStringLiteral("instance: primary"));

        // The second copy hands the alarm to the running one and still exits with 0.
        const Result set = run(dir, {"--trace-instance", "--alarm", "6:45", "--daily", "Up"});
        QCOMPARE(set.exitCode, 0);
        QVERIFY(set.out.contains("instance: told the running copy"));
        QVERIFY(running.waitForReadyRead(20000));
        QCOMPARE(QString::fromUtf8(running.readLine()).trimmed(),
                 QStringLiteral("instance: received R"));
        QCOMPARE(run(dir, {"--list-alarms"}).out, QStringLiteral("6:45 AM\tDaily\tUp\tBeep.wav\n"));
        // waitForFinished reaps the killed process before the temporary dir is removed at the end
        // of the scope.
        running.kill();
        running.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestAlarmCommandLine)
#include "tst_alarm_command_line.moc"
