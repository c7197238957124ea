/*
 * Checks start-up option parsing directly through ParseStartupOptions, and runs the built program
 * as child processes to check exit codes, printed output, language, signal handling, exports and
 * imports, and the hand-over between copies. ProgramRun gives each child an offscreen platform,
 * C.UTF-8 and its own runtime, config and data folders inside a temporary folder. Tests that need
 * other settings read its environment back and change it before calling start. Every run is given
 * an explicit --home in the temporary folder, and files the program keeps there are inspected with
 * SettingsStore only when no child has them open.
 */
#include "settings_store.h"
#include "small_disk.h"
#include "startup_options.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <unistd.h>

using namespace punctora;

namespace {

// A copy of the real program on its own home and runtime folder, offscreen.
class ProgramRun
{
public:
    // Starts from the system environment and overrides only what affects the outcome. A test may
    // still change the environment, but only before start, which is when QProcess uses it.
    explicit ProgramRun(const QTemporaryDir& dir)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // English messages and the United States forms, whatever the machine's language: its
        // LANGUAGE would choose the messages' language (and Qt's formats beside C.UTF-8).
        env.remove(QStringLiteral("LANGUAGE"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // The runtime, config and data folders all point into the temporary folder, so no run
        // reads or writes the user's own files or meets a copy the user is running.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        // Without this variable the home comes only from --home, which every test passes; the
        // options test shows the variable would otherwise supply it.
        env.remove(QStringLiteral("PUNCTORA_HOME"));
        QDir(dir.path()).mkdir(QStringLiteral("run"));
        // XDG runtime folders are expected to be readable, writable and searchable only by their
        // owner (mode 0700).
        QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(PUNCTORA_EXECUTABLE));
        // Standard output and the error stream are read apart, since tests expect different texts
        // on each.
        process.setProcessChannelMode(QProcess::SeparateChannels);
    }
    // A child still running when the test ends, for instance after a failed check, is killed and
    // reaped, so it does not outlive the test.
    ~ProgramRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    void start(const QStringList& arguments)
    {
        process.setArguments(arguments);
        process.start();
    }
    // Waits for a line of the program's trace; false when it ends or stays silent first.
    bool waitForLine(const QString& line)
    {
        // Reads every whole line already buffered and drops lines that do not match. When the
        // child has ended or stays silent for 10 seconds, it recurses only if lines are still
        // buffered, so the last lines of a finished child are still checked. Lines are trimmed, so
        // line endings do not matter.
        for (;;) {
            while (process.canReadLine()) {
                const QString got = QString::fromUtf8(process.readLine()).trimmed();
                if (got == line)
                    return true;
            }
            if (process.state() == QProcess::NotRunning || !process.waitForReadyRead(10000))
                return process.canReadLine() && waitForLine(line);
        }
    }
    // Runs to the end; the exit code, or -1 when it crashed or hung.
    int finish()
    {
        // Waits 20 seconds at most. A crash also gives -1, so it can never match an expected exit
        // code.
        if (!process.waitForFinished(20000))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Public so tests can read the output streams, the pid and the environment directly.
    QProcess process;
};

} // namespace

class Tst_app_startup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Columns: the arguments after the program name, the home from the environment, the two flags
    // for special first arguments, the chosen home, the hand-over characters and whether an error
    // is reported. Window commands give P, L, T and C (preferences, alarms, tasks, calendar) in
    // the order given, and "C" is the default. In "InDesign later", --tasks still gives "T" while
    // the misplaced argument is an error.
    void options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environmentHome");
        QTest::addColumn<bool>("inDesign");
        QTest::addColumn<bool>("onInstall");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QByteArray>("handOver");
        QTest::addColumn<bool>("error");
        QTest::newRow("none") << QStringList{} << "" << false << false << "" << QByteArray("C")
                              << false;
        QTest::newRow("InDesign first") << QStringList{"\\InDesign", "--home", "/h"} << "" << true
                                        << false << "/h" << QByteArray("C") << false;
        QTest::newRow("OnInstall first")
            << QStringList{"\\OnInstall"} << "" << false << true << "" << QByteArray("C") << false;
        // Only the first argument, compared exactly, has the old meaning.
        QTest::newRow("InDesign later") << QStringList{"--tasks", "\\InDesign"} << "" << false
                                        << false << "" << QByteArray("T") << true;
        QTest::newRow("indesign lower case")
            << QStringList{"\\indesign"} << "" << false << false << "" << QByteArray("C") << true;
        QTest::newRow("environment home")
            << QStringList{} << "/env" << false << false << "/env" << QByteArray("C") << false;
        QTest::newRow("--home beats environment") << QStringList{"--home=/opt"} << "/env" << false
                                                  << false << "/opt" << QByteArray("C") << false;
        QTest::newRow("window commands in order")
            << QStringList{"--preferences", "--alarms", "--tasks", "--calendar"} << "" << false
            << false << "" << QByteArray("PLTC") << false;
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << "" << false << false << "" << QByteArray("C") << true;
        // At most one file command is allowed, and its name must not be empty, whether it is given
        // as a separate argument or after "=". "-" counts as a name.
        QTest::newRow("export and import together")
            << QStringList{"--export-events", "a", "--import-events", "b"} << "" << false << false
            << "" << QByteArray("C") << true;
        QTest::newRow("export without a name") << QStringList{"--export-events", ""} << "" << false
                                               << false << "" << QByteArray("C") << true;
        QTest::newRow("import without a name") << QStringList{"--import-events="} << "" << false
                                               << false << "" << QByteArray("C") << true;
        QTest::newRow("two file commands")
            << QStringList{"--export-ics", "-", "--import-events", "b"} << "" << false << false
            << "" << QByteArray("C") << true;
        // --skip-unsupported is refused alone and accepted with an iCalendar import.
        QTest::newRow("skip-unsupported alone") << QStringList{"--skip-unsupported"} << "" << false
                                                << false << "" << QByteArray("C") << true;
        QTest::newRow("ics import from standard input")
            << QStringList{"--import-ics", "-", "--skip-unsupported"} << "" << false << false << ""
            << QByteArray("C") << false;
    }
    void options()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environmentHome);
        const StartupOptions options =
            ParseStartupOptions(QStringList{"punctora"} + arguments, environmentHome);
        QTEST(options.inDesign, "inDesign");
        QTEST(options.onInstall, "onInstall");
        QTEST(options.home, "home");
        QTEST(options.handOverCharacters(), "handOver");
        QTEST(!options.error.isEmpty(), "error");
    }

    // --check-time takes at most one server, and a server given without the option is an error.
    // isHeadlessCommand follows checkTime in every row, including the error rows, where both are
    // false.
    void checkTimeOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("checkTime");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("error");
        QTest::newRow("the setting's server") << QStringList{"--check-time"} << true << "" << false;
        QTest::newRow("a server") << QStringList{"--check-time", "time.example.org:37"} << true
                                  << "time.example.org:37" << false;
        QTest::newRow("two servers")
            << QStringList{"--check-time", "a", "b"} << false << "" << true;
        QTest::newRow("a server without the option")
            << QStringList{"time.example.org"} << false << "" << true;
    }
    void checkTimeOption()
    {
        QFETCH(QStringList, arguments);
        const StartupOptions options = ParseStartupOptions(QStringList{"punctora"} + arguments, {});
        QTEST(options.checkTime, "checkTime");
        QTEST(options.checkTimeServer, "server");
        QTEST(!options.error.isEmpty(), "error");
        QCOMPARE(options.isHeadlessCommand(), options.checkTime);
    }

    // --sync-account needs a URL and exactly one user. --sync-calendar and --yes are valid only
    // with an account and with --sync, and --sync refuses --check-time and any stray argument.
    void syncOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<bool>("sync");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("error");
        QTest::newRow("account") << QStringList{"--sync-account", "https://d/", "ann"}
                                 << "https://d/"
                                 << "ann"
                                 << "" << false << false << false;
        QTest::newRow("account and calendar")
            << QStringList{"--sync-calendar", "Work", "--sync-account", "https://d/", "ann"}
            << "https://d/"
            << "ann"
            << "Work" << false << false << false;
        QTest::newRow("account without user") << QStringList{"--sync-account", "https://d/"} << ""
                                              << ""
                                              << "" << false << false << true;
        QTest::newRow("account with two users")
            << QStringList{"--sync-account", "https://d/", "a", "b"} << ""
            << ""
            << "" << false << false << true;
        QTest::newRow("calendar alone") << QStringList{"--sync-calendar", "Work"} << ""
                                        << ""
                                        << "" << false << false << true;
        QTest::newRow("sync") << QStringList{"--sync"} << ""
                              << ""
                              << "" << true << false << false;
        QTest::newRow("sync, yes") << QStringList{"--sync", "--yes"} << ""
                                   << ""
                                   << "" << true << true << false;
        QTest::newRow("yes alone") << QStringList{"--yes"} << ""
                                   << ""
                                   << "" << false << false << true;
        QTest::newRow("sync and a time check") << QStringList{"--sync", "--check-time"} << ""
                                               << ""
                                               << "" << false << false << true;
        QTest::newRow("a user without the option") << QStringList{"--sync", "ann"} << ""
                                                   << ""
                                                   << "" << false << false << true;
    }
    void syncOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, error);
        const StartupOptions options = ParseStartupOptions(QStringList{"punctora"} + arguments, {});
        QTEST(!options.error.isEmpty(), "error");
        // Error rows check only the error, since their other fields are not given meaningful
        // values.
        if (error)
            return;
        QTEST(options.syncAccountUrl, "url");
        QTEST(options.syncAccountUser, "user");
        QTEST(options.syncCalendar, "calendar");
        QTEST(options.sync, "sync");
        QTEST(options.yes, "yes");
        QVERIFY(options.isHeadlessCommand());
    }

    void commandLineRuns_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        // Exit code 0 for version and help, 2 for a bad option, and 1 for a failed time check. A
        // first start reports itself as primary and quits.
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << QStringLiteral("Punctora " PUNCTORA_VERSION_TEXT);
        QTest::newRow("help") << QStringList{"--help"} << 0 << QStringLiteral("--preferences");
        QTest::newRow("bad option") << QStringList{"--bogus"} << 2 << QString();
        // Nothing listens on port 1: the reason is printed and it ends, without a window.
        QTest::newRow("time check fails")
            << QStringList{"--check-time", "127.0.0.1:1"} << 1 << QString();
        QTest::newRow("first start, quit at once")
            << QStringList{"--quit-after-startup", "--trace-instance"} << 0
            << QStringLiteral("instance: primary");
    }
    void commandLineRuns()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        // Each row gets its own temporary folder, so the home and runtime folder start empty every
        // time.
        QTemporaryDir dir;
        ProgramRun run(dir);
        run.start(QStringList{"--home", dir.filePath("home")} + arguments);
        QCOMPARE(run.finish(), exitCode);
        // An empty expected text is contained in any output, so those rows check only the exit
        // code.
        QVERIFY(QString::fromUtf8(run.process.readAllStandardOutput()).contains(output));
    }

    // The command line speaks the desktop's language (LANGUAGE), or the one chosen in
    // Preferences once a store is read; exit codes are the same in every language.
    void commandLineInTheUsersLanguage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Columns: the arguments, a stored language, the exit code, whether the text is on the
        // error stream, and texts that must all appear. Every row runs with LANGUAGE=de. The last
        // row stores "en" and gets English texts with the same exit code 1 as the German row above
        // it.
        QTest::addColumn<QString>("storedLanguage"); // Preferences "Language"; "": none stored
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("onErrorStream");
        QTest::addColumn<QStringList>("expected");
        // Punctora's texts and Qt's own (the parser's headings and errors).
        QTest::newRow("help") << QStringList{"--help"} << QString() << 0 << false
                              << QStringList{"Optionen:", "Den Wecker öffnen.", "--home <Ordner>",
                                             "Aufruf: punctora"};
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << QString() << 2 << true
            << QStringList{"punctora: Unbekannte Option 'bogus'.",
                           "Mit 'punctora --help' erhalten Sie mehr Informationen."};
        QTest::newRow("options that do not go together")
            << QStringList{"--yes"} << QString() << 2 << true
            << QStringList{"punctora: --yes gehört zu --sync."};
        QTest::newRow("import of a missing file")
            << QStringList{"--import-events", "/nonexistent/backup.qcl"} << QString() << 1 << true
            << QStringList{"punctora: /nonexistent/backup.qcl kann nicht importiert werden: "
                           "Datei nicht vorhanden"};
        QTest::newRow("English chosen in Preferences")
            << QStringList{"--import-events", "/nonexistent/backup.qcl"} << QStringLiteral("en")
            << 1 << true
            << QStringList{"punctora: cannot import /nonexistent/backup.qcl: no such file"};
    }
    void commandLineInTheUsersLanguage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, storedLanguage);
        QFETCH(int, exitCode);
        QFETCH(bool, onErrorStream);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("home"));
        // The store is written and closed at the end of this block, before the program starts and
        // opens the same file.
        if (!storedLanguage.isEmpty()) {
            QVERIFY(QDir().mkpath(home));
            SettingsStore store(home + QStringLiteral("/settings.db"));
            store.writeValue(kRootPath + QStringLiteral("Preferences"), QStringLiteral("Language"),
                             storedLanguage);
        }
        ProgramRun run(dir);
        // ProgramRun has already set the environment, so it is read back, extended and set again
        // before start.
        QProcessEnvironment env = run.process.processEnvironment();
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        run.process.setProcessEnvironment(env);
        run.start(QStringList{"--home", home} + arguments);
        QCOMPARE(run.finish(), exitCode);
        const QString output =
            QString::fromUtf8(onErrorStream ? run.process.readAllStandardError()
                                            : run.process.readAllStandardOutput());
        for (const QString& text : expected)
            QVERIFY2(output.contains(text), qPrintable(output));
    }

    // A program run from the build tree loads the sound, print and keyring modules built beside it
    // (an installed one finds them in lib/punctora: scripts/check-package.sh).
    void modulesFoundBesideTheProgram()
    {
        QTemporaryDir dir;
        ProgramRun run(dir);
        // --trace-modules prints one line per loaded module. The expected paths come from the
        // build, and each is compared with a whole line.
        run.start({"--home", dir.filePath("home"), "--quit-after-startup", "--trace-modules"});
        QCOMPARE(run.finish(), 0);
        const QStringList lines =
            QString::fromUtf8(run.process.readAllStandardOutput()).split(u'\n');
        QVERIFY2(lines.contains(QStringLiteral("module: sound " PUNCTORA_SOUND_MODULE)),
                 qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.contains(QStringLiteral("module: print " PUNCTORA_PRINT_MODULE)),
                 qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.contains(QStringLiteral("module: keyring " PUNCTORA_KEYRING_MODULE)),
                 qPrintable(lines.join(u'\n')));
    }

    // A timing run leaves the store as it found it: it ends as "Exit" does, which destroys
    // the start-up windows without their close handling.
    void quitAfterStartupSavesNoPlacement()
    {
        QTemporaryDir dir;
        ProgramRun run(dir);
        const QString home = dir.filePath(QStringLiteral("home"));
        run.start({"--home", home, "--quit-after-startup"});
        QCOMPARE(run.finish(), 0);
        // The store is opened only after the child has finished. Neither a window placement key
        // nor the Preferences "Column0" value may exist.
        SettingsStore store(home + QStringLiteral("/settings.db"));
        QVERIFY(!store.keyExists(kRootPath + QStringLiteral("Events Window")));
        QCOMPARE(
            store.readValue(kRootPath + QStringLiteral("Preferences"), QStringLiteral("Column0")),
            QString());
    }

    // The shipped defaults are copied on every fresh home; whatever does it must not let
    // Qt take another thread for the main one, which froze one start in several for good.
    void freshStartsRunOnTheMainThread()
    {
        QTemporaryDir dir;
        // Each start gets its own new home, so the defaults are copied on every start. Fifty
        // starts give an intermittent hang many chances to appear. A hung start makes finish
        // return -1, and the failed QCOMPARE leaves the function, with the destructor killing the
        // child.
        for (int start = 0; start < 50; ++start) {
            ProgramRun run(dir);
            const QString home = dir.filePath(QStringLiteral("home%1").arg(start));
            run.start({"--home", home, "--quit-after-startup"});
            QCOMPARE(run.finish(), 0);
            const QByteArray errors = run.process.readAllStandardError();
            // The text looked for is part of the warning Qt prints when the thread it takes for
            // the main one is not the one running main().
            QVERIFY2(!errors.contains("main() thread"), errors.constData());
            // Beep.wav in the new home shows the shipped defaults were copied.
            QVERIFY(QFile::exists(home + QStringLiteral("/Beep.wav")));
        }
    }

    // A session that ends, or a kill, ends the program as "Exit" does: exit code 0 and the
    // store closed, so its log is folded in and removed, not left for the next start.
    void terminationSignalsEndLikeExit_data()
    {
        // Columns: the signal to send and whether the start meets a damaged settings file. The
        // damaged file is 4096 bytes of 'x', written before the program starts.
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("damagedSettings");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false;
        // The notice about a damaged settings file runs its own loop before the main one;
        // a signal taken there must still end the program.
        QTest::newRow("SIGTERM during the damaged-settings notice") << int(SIGTERM) << true;
    }
    void terminationSignalsEndLikeExit()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, damagedSettings);
        QTemporaryDir dir;
        ProgramRun run(dir);
        const QString home = dir.filePath(QStringLiteral("home"));
        if (damagedSettings) {
            QDir().mkpath(home);
            QFile damaged(home + QStringLiteral("/settings.db"));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray(4096, 'x'));
        }
        // --tasks keeps a window open, so the program stays running until the signal. Waiting for
        // the primary line makes sure the signal arrives after start-up has got that far.
        run.start({"--home", home, "--trace-instance", "--tasks"});
        QVERIFY(run.waitForLine(QStringLiteral("instance: primary")));
        // ::kill returns 0 when the signal was delivered to the child's pid.
        QCOMPARE(::kill(pid_t(run.process.processId()), signalNumber), 0);
        QVERIFY(run.process.waitForFinished(10000));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);
        // No "-wal" file may remain, and the store reopened afterwards must report nothing it had
        // to recover from.
        QVERIFY(!QFile::exists(home + QStringLiteral("/settings.db-wal")));
        SettingsStore store(home + QStringLiteral("/settings.db"));
        QVERIFY(store.recoveredFrom().isEmpty());
    }

    void exportWithoutDisplay()
    {
        QTemporaryDir dir;
        ProgramRun run(dir);
        QProcessEnvironment env = run.process.processEnvironment();
        // No platform plugin by this name exists, so the export can succeed only if it never
        // starts a GUI.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        run.process.setProcessEnvironment(env);
        const QString file = dir.filePath(QStringLiteral("backup.qcl"));
        run.start({"--home", dir.filePath("home"), "--export-events", file});
        QCOMPARE(run.finish(), 0);
        QVERIFY(QFile::exists(file));
    }

    // What one command wrote under its LANG the next finds under another: the exports leave
    // nothing out, and the alarms list in the reader's format.
    void commandsShareOneStoreAcrossRegionalFormats_data()
    {
        // Columns: the LC_ALL of the commands that write, the LC_ALL of those that read, and the
        // expected start of the alarm list. The alarm at 14:30 on 2030-01-02 lists as "14:30",
        // tab, "02.01.30" under de_DE, and as "2:30 PM", tab, "1/2/30" under C, followed by its
        // text "Pick up".
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("listed");
        QTest::newRow("en_US to de_DE") << "en_US.UTF-8"
                                        << "de_DE.UTF-8"
                                        << "14:30\t02.01.30\tPick up\t";
        QTest::newRow("de_DE to C") << "de_DE.UTF-8"
                                    << "C.UTF-8"
                                    << "2:30 PM\t1/2/30\tPick up\t";
        QTest::newRow("C to de_DE") << "C.UTF-8"
                                    << "de_DE.UTF-8"
                                    << "14:30\t02.01.30\tPick up\t";
    }
    void commandsShareOneStoreAcrossRegionalFormats()
    {
        QFETCH(QString, writer);
        QFETCH(QString, reader);
        QFETCH(QString, listed);
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("home"));
        const QString ics = dir.filePath(QStringLiteral("in.ics"));
        QFile file(ics);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two events: a one-off on 2 January 2030 and a weekly one from 3 January 2030, in
        // CRLF-separated iCalendar lines.
        file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//test//EN\r\n"
                   "BEGIN:VEVENT\r\nUID:a@test\r\nDTSTAMP:20240101T000000Z\r\n"
                   "DTSTART:20300102T093000\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:b@test\r\nDTSTAMP:20240101T000000Z\r\n"
                   "DTSTART:20300103T140000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Swim\r\n"
                   "END:VEVENT\r\nEND:VCALENDAR\r\n");
        file.close();
        // Each call makes a new run on the same home with LC_ALL replaced. The run is returned in
        // a unique_ptr so the caller can finish it and then read its output.
        const auto runUnder = [&](const QString& lang, const QStringList& arguments) {
            auto run = std::make_unique<ProgramRun>(dir);
            QProcessEnvironment env = run->process.processEnvironment();
            env.insert(QStringLiteral("LC_ALL"), lang);
            run->process.setProcessEnvironment(env);
            run->start(QStringList{"--home", home} + arguments);
            return run;
        };
        QCOMPARE(runUnder(writer, {"--import-ics", ics})->finish(), 0);
        // The words after the options, "Pick" and "up", become the alarm's text, which the list
        // shows as "Pick up".
        QCOMPARE(
            runUnder(writer, {"--alarm", "14:30", "--date", "2030-01-02", "Pick", "up"})->finish(),
            0);

        auto exportIcs = runUnder(reader, {"--export-ics", "-"});
        QCOMPARE(exportIcs->finish(), 0);
        // Both imported events come back in the reader's export, so nothing written under the
        // writer's formats was lost.
        QCOMPARE(exportIcs->process.readAllStandardOutput().count("BEGIN:VEVENT"), 2);
        auto exportEvents = runUnder(reader, {"--export-events", dir.filePath("backup.qcl")});
        QCOMPARE(exportEvents->finish(), 0);
        // The report is in the reader's language: "Exported 2 ...", "2 Kalendertermine ...".
        const QString report = QString::fromUtf8(exportEvents->process.readAllStandardOutput());
        // Only the first number is checked: any non-digits, then "2 ", so the check holds in any
        // language's wording.
        QVERIFY2(report.contains(QRegularExpression(QStringLiteral("^\\D*2 "))),
                 qPrintable(report));
        auto list = runUnder(reader, {"--list-alarms"});
        QCOMPARE(list->finish(), 0);
        QVERIFY(QString::fromUtf8(list->process.readAllStandardOutput()).startsWith(listed));
    }

    // "-" puts either export on standard output, the report on the error stream; a reader
    // that is gone is a failure, not a silent loss.
    void exportsToStandardOutput_data()
    {
        // Columns: the export option, the bytes standard output must start with, and whether
        // standard output is a pipe nobody reads.
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("fileStart");
        QTest::addColumn<bool>("readerGone");
        QTest::newRow("calendar file") << "--export-events" << QByteArray("REGEDIT4\r\n") << false;
        QTest::newRow("iCalendar") << "--export-ics" << QByteArray("BEGIN:VCALENDAR") << false;
        QTest::newRow("calendar file, reader gone") << "--export-events" << QByteArray() << true;
        QTest::newRow("iCalendar, reader gone") << "--export-ics" << QByteArray() << true;
    }
    void exportsToStandardOutput()
    {
        QFETCH(QString, option);
        QFETCH(QByteArray, fileStart);
        QFETCH(bool, readerGone);
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        {
            // The store holds one event, "Dentist" at 9:00 AM, and is closed at the end of the
            // block, before the child opens it.
            SettingsStore store(home + QStringLiteral("/settings.db"));
            store.writeValue(kRootPath + QStringLiteral("Events\\6/3/24\\Events"),
                             QStringLiteral("9:00 AM"), QStringLiteral("Dentist"));
        }
        ProgramRun run(dir);
        // A pipe whose reading end is closed before the program starts: every write fails.
        int gone[2] = {-1, -1};
        if (readerGone) {
            QCOMPARE(::pipe(gone), 0);
            ::close(gone[0]);
            // The modifier runs in the child before the program is executed and puts the pipe's
            // write end on standard output. It captures gone by reference, which is valid because
            // start runs it at once.
            run.process.setChildProcessModifier([&gone] { ::dup2(gone[1], STDOUT_FILENO); });
        }
        run.start({"--home", home, option, "-"});
        const int code = run.finish();
        // The parent's copy of the write end is closed only after the child has finished, since
        // the child needed it until then.
        if (readerGone)
            ::close(gone[1]);
        const QString err = QString::fromUtf8(run.process.readAllStandardError());
        if (readerGone) {
            QCOMPARE(code, 1);
            QVERIFY2(err.contains("standard output could not be written"), qPrintable(err));
            // A failed write must not be followed by a success report.
            QVERIFY2(!err.contains("Exported"), qPrintable(err));
            return;
        }
        QCOMPARE(code, 0);
        const QByteArray file = run.process.readAllStandardOutput();
        QVERIFY2(file.startsWith(fileStart), file.constData());
        QVERIFY(file.contains("Dentist"));
        // The data goes to standard output and the count report to the error stream, so the two
        // never mix.
        QVERIFY2(err.startsWith("Exported 1 calendar events to standard output"), qPrintable(err));
    }

    // An event whose keys read in no format is kept, said once, and makes every export that
    // leaves it out fail.
    void exportsFailWhenTheyLeaveSomethingOut()
    {
        // The key "someday" is not a date in any format, so that event cannot be exported, while
        // "6/3/24" can.
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        {
            SettingsStore store(home + QStringLiteral("/settings.db"));
            store.writeValue(kRootPath + QStringLiteral("Events\\6/3/24\\Events"),
                             QStringLiteral("9:00 AM"), QStringLiteral("Dentist"));
            store.writeValue(kRootPath + QStringLiteral("Events\\someday\\Events"),
                             QStringLiteral("9:00 AM"), QStringLiteral("Lost"));
        }
        ProgramRun first(dir);
        first.start({"--home", home, "--export-ics", dir.filePath("out.ics")});
        // The file export fails with code 1 and reports the one event left out, yet it still
        // writes the file with what it could export.
        QCOMPARE(first.finish(), 1);
        const QString err = QString::fromUtf8(first.process.readAllStandardError());
        QVERIFY2(err.contains("(1 in all)"), qPrintable(err));
        QVERIFY2(err.contains("1 event was left out"), qPrintable(err));
        QVERIFY(QFile::exists(dir.filePath("out.ics")));

        ProgramRun again(dir);
        again.start({"--home", home, "--export-ics", "-"});
        QCOMPARE(again.finish(), 1);
        const QString errAgain = QString::fromUtf8(again.process.readAllStandardError());
        // The second run still fails and still reports the event left out, but "(1 in all)"
        // appears only in the first run's report.
        QVERIFY2(!errAgain.contains("(1 in all)"), qPrintable(errAgain));
        QVERIFY2(errAgain.contains("1 event was left out"), qPrintable(errAgain));

        // The calendar file carries keys as they are: nothing is left out of it.
        ProgramRun backup(dir);
        backup.start({"--home", home, "--export-events", dir.filePath("backup.qcl")});
        QCOMPARE(backup.finish(), 0);
    }

    // The backup commands only read the store: a home on a read-only or full disk still
    // exports, and an import says why it cannot be kept.
    void backupCommandsOnAHomeThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only disk") << false << "the disk it is on is read-only";
        QTest::newRow("full disk") << true << "the disk it is on is full";
    }
    void backupCommandsOnAHomeThatCannotBeWritten()
    {
        QFETCH(bool, full);
        QFETCH(QString, reason);
        // A 1 MiB disk is mounted for the home. Where it cannot be mounted, the test is skipped
        // with the reason. The input and the backup live in the ordinary temporary folder, which
        // stays writable.
        test::SmallDisk disk(1024 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.whyNot()));
        QTemporaryDir dir;
        const QString home = disk.filePath(QStringLiteral("home"));
        const QString input = dir.filePath(QStringLiteral("in.qcl"));
        QFile in(input);
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.write("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Events\\"
                 "6/3/24\\Events]\r\n\"9:00 AM\"=\"Dentist\"\r\n");
        in.close();
        {
            // The first import runs while the disk is still writable. Its run ends with the block,
            // before the disk is filled or made read-only.
            ProgramRun run(dir);
            run.start({"--home", home, "--import-events", input});
            QCOMPARE(run.finish(), 0);
        }
        if (full)
            disk.fill();
        else
            QVERIFY(disk.setReadOnly(true));

        const QString backup = dir.filePath(QStringLiteral("backup.qcl"));
        ProgramRun exportRun(dir);
        exportRun.start({"--home", home, "--export-events", backup});
        // Export only reads the store, so it must still succeed with code 0 and carry the imported
        // entry as written.
        QCOMPARE(exportRun.finish(), 0);
        QFile out(backup);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QVERIFY(out.readAll().contains("\"9:00 AM\"=\"Dentist\""));

        ProgramRun importRun(dir);
        importRun.start({"--home", home, "--import-events", input});
        // Import must fail with code 1 and name the disk's state: read-only or full.
        QCOMPARE(importRun.finish(), 1);
        const QString err = QString::fromUtf8(importRun.process.readAllStandardError());
        QVERIFY2(err.contains(reason), qPrintable(err));
    }

    void secondStartHandsOver()
    {
        QTemporaryDir dir;
        // Every copy except "elsewhere" uses this same home, which is what makes them meet.
        const QStringList home{"--home", dir.filePath(QStringLiteral("home"))};
        ProgramRun first(dir);
        first.start(home + QStringList{"--trace-instance"});
        // waitForLine drops non-matching lines on the way, so later waits on first find only lines
        // printed after this one, in order.
        QVERIFY(first.waitForLine(QStringLiteral("instance: primary")));

        ProgramRun second(dir);
        second.start(home + QStringList{"--trace-instance"});
        // The second copy hands its default "C" to the first and exits 0; the first reports
        // receiving it.
        QCOMPARE(second.finish(), 0);
        QVERIFY(second.process.readAllStandardOutput().contains("instance: handed over"));
        QVERIFY(first.waitForLine(QStringLiteral("instance: received C")));

        ProgramRun tasks(dir);
        // --tasks is handed over as "T".
        tasks.start(home + QStringList{"--tasks"});
        QCOMPARE(tasks.finish(), 0);
        QVERIFY(first.waitForLine(QStringLiteral("instance: received T")));

        // A copy on another home is a different user's world: it never meets the first.
        ProgramRun elsewhere(dir);
        elsewhere.start({"--home", dir.filePath(QStringLiteral("other")), "--trace-instance",
                         "--quit-after-startup"});
        QVERIFY(elsewhere.waitForLine(QStringLiteral("instance: primary")));
        QCOMPARE(elsewhere.finish(), 0);

        ProgramRun design(dir);
        // With \InDesign as the first argument the copy runs independently, even on the shared
        // home.
        design.start(QStringList{"\\InDesign"} + home +
                     QStringList{"--trace-instance", "--quit-after-startup"});
        QVERIFY(design.waitForLine(QStringLiteral("instance: independent")));
        QCOMPARE(design.finish(), 0);

        // A crashed copy leaves its lock and socket behind; the next start takes over.
        first.process.kill();
        QVERIFY(first.process.waitForFinished());
        ProgramRun after(dir);
        after.start(home + QStringList{"--trace-instance", "--quit-after-startup"});
        QVERIFY(after.waitForLine(QStringLiteral("instance: primary")));
        QCOMPARE(after.finish(), 0);
    }
};

// A core application is enough here, since the windows all belong to the child processes.
QTEST_GUILESS_MAIN(Tst_app_startup)
#include "tst_app_startup.moc"
