/*
 * Exercises the shell services of the punctora namespace through Qt Test: finding the application
 * and settings directories, installing shipped defaults, asking the user, opening help topics,
 * looping sounds, file operations and reading version records. init gives each test function a
 * fresh test::TestHome, which supplies a temporary directory through path() and a ScriptedPrompter
 * that returns queued answers and records every question with its flags. cleanup destroys that
 * home before the next test. Data-driven tests pair a _data function that builds rows with a body
 * that fetches one row. Most tests check both the return value and what the prompter recorded, so
 * the number and kind of questions are part of each expectation.
 */
#include "help_window.h"
#include "shell_services.h"
#include "test_home.h"

#include <QDialog>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace punctora;
using punctora::test::RecordingHelp;
using punctora::test::RecordingPlayer;
using punctora::test::ScriptedPrompter;
using punctora::test::writeFile;

namespace {

// Returns the bytes "<missing>" when the file cannot be opened, so a comparison against expected
// content fails with a readable value instead of silently matching an empty expectation.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Flags for a yes/no question; askUser passes them unchanged, while the delete and replace tests
// expect them ORed with MB_DEFBUTTON2.
constexpr unsigned kQuestion = MB_ICONQUESTION | MB_YESNO;

} // namespace

class Tst_shell_services : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void applicationDirectory();
    void shippedDefaultsCopiedOnlyWhenMissing();
    void interruptedCopyIsRedone();

    void askUser_data();
    void askUser();

    void showHelpTopic();
    void helpTopicLookup_data();
    void helpTopicLookup();
    void helpWindowIsReused();
    void helpFromAModalDialogIsUsable();

    void playWaveLoop();

    void deleteItems_data();
    void deleteItems();
    void deleteLinkKeepsItsTarget();
    void moveAndCopyFolders();
    void replaceAsksFirst_data();
    void replaceAsksFirst();
    void folderIntoItselfIsRefused_data();
    void folderIntoItselfIsRefused();
    void renameAndFailures();

    void fileVersionText_data();
    void fileVersionText();

private:
    // Resolves a relative name inside the current TestHome; usable only between init and cleanup,
    // since m_home is empty outside them.
    QString path(const QString& relative) const { return m_home->filePath(relative); }

    // Recreated by init for every test function, so files, queued answers and recorded questions
    // never carry over from one test into the next.
    std::unique_ptr<test::TestHome> m_home;
};

void Tst_shell_services::init()
{
    // No to questions and OK to notices once the scripted answers run out.
    m_home = std::make_unique<test::TestHome>(ScriptedPrompter::WhenDry::Decline);
}

void Tst_shell_services::cleanup()
{
    // Destroys the home and its prompter before the next init builds new ones.
    m_home.reset();
}

// Checks three sources for the home in order of precedence: an explicitly set directory, then
// PUNCTORA_HOME, then the XDG variables. Setting "home/" yields path("home"), so a trailing slash
// is dropped.
void Tst_shell_services::applicationDirectory()
{
    SetApplicationDirectory(path("home") + u'/');
    QCOMPARE(ApplicationDirectory(), path("home"));
    QCOMPARE(DefaultSettingsPath(), path("home/settings.db"));

    // An empty directory clears the explicit choice so that the environment variable decides.
    SetApplicationDirectory({});
    qputenv("PUNCTORA_HOME", path("env-home").toUtf8());
    QCOMPARE(ApplicationDirectory(), path("env-home"));
    QCOMPARE(DefaultSettingsPath(), path("env-home/settings.db"));

    // Without a chosen home, data and settings follow the XDG locations separately.
    qunsetenv("PUNCTORA_HOME");
    qputenv("XDG_DATA_HOME", path("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
    QCOMPARE(ApplicationDirectory(), path("data/Punctora"));
    QCOMPARE(DefaultSettingsPath(), path("config/Punctora/settings.db"));
    // Unset so these locations do not reach the test functions that run later in the same process.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
}

// Registers five kinds of source: a folder on disk, a single file, a resource folder, a resource
// file and an empty source path. It checks that InstallShippedDefaults fills in each target only
// where nothing exists yet.
void Tst_shell_services::shippedDefaultsCopiedOnlyWhenMissing()
{
    writeFile(path("shipped/Task Folders/General/To Do.lst"), "shipped list");
    writeFile(path("shipped/Task Folders/General/Shopping.lst"), "shipped shopping");
    writeFile(path("shipped/Priority List.txt"), "shipped priorities");
    SetApplicationDirectory(path("home"));
    // The user's copy exists before installing and must survive, while its sibling Shopping.lst is
    // still copied from the shipped folder. This shows the check is made per file, not per folder.
    writeFile(path("home/Task Folders/General/To Do.lst"), "user list");

    RegisterShippedDefault({path("shipped/Task Folders"), QStringLiteral("Task Folders")});
    RegisterShippedDefault(
        {path("shipped/Priority List.txt"), QStringLiteral("Priority List.txt")});
    RegisterShippedDefault({QStringLiteral(":/test/Help"), QStringLiteral("Help")});
    RegisterShippedDefault({QStringLiteral(":/test/readme.txt"), QStringLiteral("readme.txt")});
    // With an empty source path, only an empty folder of the given name is created.
    RegisterShippedDefault({QString(), QStringLiteral("Empty Folder")});
    InstallShippedDefaults();

    QVERIFY(QFileInfo(path("home/Empty Folder")).isDir());
    QCOMPARE(readFile(path("home/Task Folders/General/To Do.lst")), "user list");
    QCOMPARE(readFile(path("home/Task Folders/General/Shopping.lst")), "shipped shopping");
    QCOMPARE(readFile(path("home/Priority List.txt")), "shipped priorities");
    QCOMPARE(readFile(path("home/Help/index.html")), "<html></html>\n");
    // Copied out of the resources, yet the user may change it.
    QVERIFY(QFileInfo(path("home/readme.txt")).isWritable());

    // A second start leaves the user's changes alone.
    writeFile(path("home/Priority List.txt"), "user priorities");
    InstallShippedDefaults();
    QCOMPARE(readFile(path("home/Priority List.txt")), "user priorities");
}

// A start killed while copying leaves only "name.part" behind, never a torn file under the
// real name; the next start copies the file whole and leaves no ".part" behind.
void Tst_shell_services::interruptedCopyIsRedone()
{
    // The ".part" leftovers are written before installing; the expectations show they are neither
    // treated as finished files nor left behind.
    SetApplicationDirectory(path("home"));
    writeFile(path("home/Help/index.html.part"), "<ht");
    writeFile(path("home/readme.txt.part"), "torn");
    RegisterShippedDefault({QStringLiteral(":/test/Help"), QStringLiteral("Help")});
    RegisterShippedDefault({QStringLiteral(":/test/readme.txt"), QStringLiteral("readme.txt")});
    InstallShippedDefaults();

    QCOMPARE(readFile(path("home/Help/index.html")), "<html></html>\n");
    // Compared against the resource itself rather than a literal, so the test holds whatever the
    // resource contains.
    QCOMPARE(readFile(path("home/readme.txt")), readFile(QStringLiteral(":/test/readme.txt")));
    QVERIFY(!QFileInfo::exists(path("home/Help/index.html.part")));
    QVERIFY(!QFileInfo::exists(path("home/readme.txt.part")));
}

// The answer column is what the prompter returns. In the headless rows no prompter is set, and a
// question yields IDNO while a notice yields IDOK, whatever the answer column holds.
void Tst_shell_services::askUser_data()
{
    QTest::addColumn<bool>("withPrompter");
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("expected");

    QTest::newRow("question answered yes") << true << kQuestion << int(IDYES) << int(IDYES);
    QTest::newRow("question answered no") << true << kQuestion << int(IDNO) << int(IDNO);
    QTest::newRow("notice") << true << unsigned(MB_ICONINFORMATION) << int(IDOK) << int(IDOK);
    QTest::newRow("headless question") << false << kQuestion << 0 << int(IDNO);
    QTest::newRow("headless notice") << false << unsigned(MB_ICONINFORMATION) << 0 << int(IDOK);
}

void Tst_shell_services::askUser()
{
    QFETCH(bool, withPrompter);
    QFETCH(unsigned, flags);
    QFETCH(int, answer);
    QFETCH(int, expected);
    if (!withPrompter)
        Prompter::setCurrent(nullptr);
    m_home->prompter.answers = {answer};

    QCOMPARE(AskUser(QStringLiteral("Delete it?"), flags), expected);
    if (withPrompter) {
        QCOMPARE(m_home->prompter.asked.size(), 1);
        QCOMPARE(m_home->prompter.asked.front(), QStringLiteral("Delete it?"));
        QCOMPARE(m_home->prompter.flags.front(), flags);
    }
}

// On the first call there is no Help/index.html under the home, so ShowHelpTopic reports it as a
// notice and the viewer receives nothing. Once the file exists, the viewer gets both the file and
// the topic, and the unchanged count of 1 shows no second notice was raised.
void Tst_shell_services::showHelpTopic()
{
    RecordingHelp viewer;
    HelpViewer::setCurrent(&viewer);

    ShowHelpTopic(QStringLiteral("Adding Events"));
    QCOMPARE(m_home->prompter.asked.size(), 1);
    QCOMPARE(m_home->prompter.asked.front(),
             QStringLiteral("Could not find the Punctora help file!"));
    QCOMPARE(m_home->prompter.flags.front(), unsigned(MB_ICONINFORMATION));
    QVERIFY(viewer.topics.isEmpty());

    writeFile(path("Help/index.html"), "<html></html>");
    ShowHelpTopic(QStringLiteral("Adding Events"));
    QCOMPARE(viewer.helpFiles, QStringList{path("Help/index.html")});
    QCOMPARE(viewer.topics, QStringList{QStringLiteral("Adding Events")});
    QCOMPARE(m_home->prompter.asked.size(), 1);
}

// The rows show that keywords are split on semicolons, so "Calendar,Preferences" stays one keyword
// and "Events, adding" is the second keyword of adding.html. Matching works as a case-insensitive
// prefix, and any unmatched keyword, including an empty one, falls back to the entry page passed
// to findTopic.
void Tst_shell_services::helpTopicLookup_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("page");

    QTest::newRow("exact") << "Adding Events"
                           << "adding.html";
    QTest::newRow("case-insensitive prefix") << "adding"
                                             << "adding.html";
    QTest::newRow("comma inside one keyword") << "Calendar,Preferences"
                                              << "calprefs.html";
    QTest::newRow("second keyword of a page") << "Events, adding"
                                              << "adding.html";
    QTest::newRow("first in index order wins") << "Alarm"
                                               << "alarms.html";
    QTest::newRow("entry page keyword") << "Contents"
                                        << "index.html";
    QTest::newRow("unknown keyword") << "Spreadsheets"
                                     << "index.html";
    QTest::newRow("empty keyword") << ""
                                   << "index.html";
}

void Tst_shell_services::helpTopicLookup()
{
    QFETCH(QString, keyword);
    QFETCH(QString, page);
    // The pages vary attribute order, quote style, tag case and document structure, so findTopic
    // must read the keywords meta tag in all of these forms.
    writeFile(path("Help/index.html"),
              R"(<html><head><meta name="keywords" content="Contents"></head></html>)");
    writeFile(path("Help/adding.html"),
              R"(<head><META content='Adding Events; Events, adding' name=keywords></head>)");
    writeFile(path("Help/calprefs.html"),
              R"(<meta name="keywords" content="Calendar,Preferences;Colors">)");
    // "Alarm Manager" sorts before "Alarm window", though its page comes later by name.
    writeFile(path("Help/alarm-window.html"), R"(<meta name="keywords" content="Alarm window">)");
    writeFile(path("Help/alarms.html"), R"(<meta name="keywords" content="Alarm Manager">)");
    // A meta tag with a different name; no row expects notes.html, so its content is never
    // returned as a keyword match.
    writeFile(path("Help/notes.html"), R"(<meta name="description" content="Calendar">)");

    // findTopic takes the entry page and returns the full path of the matching page in the same
    // folder.
    QCOMPARE(HelpWindow::findTopic(path("Help/index.html"), keyword), path("Help/" + page));
}

// A second showTopic call returns the same window and only moves it to the new topic. The window
// is deleted at the end so that it does not outlive this test.
void Tst_shell_services::helpWindowIsReused()
{
    writeFile(path("Help/index.html"), R"(<meta name="keywords" content="Contents">)");
    writeFile(path("Help/alarms.html"), R"(<meta name="keywords" content="Alarm Manager">)");

    HelpWindow* first = HelpWindow::showTopic(path("Help/index.html"), QStringLiteral("Alarm"));
    QCOMPARE(first->currentSource(), QUrl::fromLocalFile(path("Help/alarms.html")));
    HelpWindow* second = HelpWindow::showTopic(path("Help/index.html"), QStringLiteral("Contents"));
    QCOMPARE(second, first);
    QCOMPARE(second->currentSource(), QUrl::fromLocalFile(path("Help/index.html")));
    delete first;
}

// A modal dialog blocks input to every window outside it; help opened from one must take
// clicks at once, and stay open once the dialog is gone.
void Tst_shell_services::helpFromAModalDialogIsUsable()
{
    // The first pass reuses the window opened before the loop. The second pass deletes it first,
    // so showTopic has to create a new window while the dialog is up. The QPointer becomes null
    // when the window is deleted, which lets the later checks detect whether it was destroyed.
    writeFile(path("Help/index.html"), R"(<meta name="keywords" content="Contents">)");
    writeFile(path("Help/alarms.html"), R"(<meta name="keywords" content="Alarm Manager">)");
    const QUrl contents = QUrl::fromLocalFile(path("Help/index.html"));
    // Already open from elsewhere, as well as opened anew.
    QPointer<HelpWindow> help = HelpWindow::showTopic(path("Help/index.html"), QString());
    for (const bool alreadyOpen : {true, false}) {
        if (!alreadyOpen)
            delete help;
        auto dialog = std::make_unique<QDialog>();
        // An application-modal dialog is the case in which the help window must still accept the
        // click.
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        help = HelpWindow::showTopic(path("Help/index.html"), QStringLiteral("Alarm"));
        QVERIFY(QTest::qWaitForWindowExposed(help));
        auto* button = help->findChild<QToolButton*>(QStringLiteral("contentsButton"));
        // Clicks the centre of the contents button, mapped into window coordinates. The source
        // returning to index.html shows that the click got through despite the modal dialog.
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(help, button->rect().center()));
        QCOMPARE(help->currentSource(), contents);

        // Destroying the dialog must not take the help window with it. The pointer staying
        // non-null and the window having no parent widget show the dialog did not own it.
        dialog.reset();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(!help->parentWidget());
    }
    // Deletes the window opened in the last pass; deleting a null QPointer does nothing.
    delete help;
}

void Tst_shell_services::playWaveLoop()
{
    SoundPlayer::setCurrent(nullptr);
    PlayWaveLoop(QStringLiteral("/sounds/ring.wav"), false); // no player: nothing happens

    RecordingPlayer player;
    SoundPlayer::setCurrent(&player);
    PlayWaveLoop(QStringLiteral("/sounds/ring.wav"), false);
    PlayWaveLoop(QStringLiteral("/sounds/ring.wav"), true);
    QCOMPARE(player.calls, (QStringList{"play /sounds/ring.wav", "stop"}));
}

// The question names a single item in quotes and gives a count for several. The last row shows
// that a missing item makes the call return false, even though the existing a.lst is still
// deleted, as checked in deleteItems.
void Tst_shell_services::deleteItems_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("result");

    QTest::newRow("one file, yes")
        << QStringList{"a.lst"} << int(IDYES)
        << "Are you sure you want to permanently delete \"a.lst\"?" << true;
    QTest::newRow("one folder, no")
        << QStringList{"Folder"} << int(IDNO)
        << "Are you sure you want to permanently delete \"Folder\"?" << false;
    QTest::newRow("several, yes") << QStringList{"a.lst", "Folder"} << int(IDYES)
                                  << "Are you sure you want to permanently delete these 2 items?"
                                  << true;
    QTest::newRow("one of them missing")
        << QStringList{"a.lst", "missing.lst"} << int(IDYES)
        << "Are you sure you want to permanently delete these 2 items?" << false;
}

void Tst_shell_services::deleteItems()
{
    QFETCH(QStringList, items);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, result);
    writeFile(path("a.lst"), "a");
    writeFile(path("Folder/Sub/b.lst"), "b");
    // Only one answer is queued. Because exactly one question is expected, a delete asks once for
    // all its items, not once per item.
    m_home->prompter.answers = {answer};

    QStringList paths;
    for (const auto& item : items)
        paths << path(item);
    // Sources are joined with semicolons into one string; a delete passes no window and no target.
    QCOMPARE(ShellFileOperation(nullptr, FO_DELETE, paths.join(u';'), {}), result);

    QCOMPARE(m_home->prompter.asked.size(), 1);
    QCOMPARE(m_home->prompter.asked.front(), question);
    // MB_DEFBUTTON2 makes the second button, No, the default for this destructive question.
    QCOMPARE(m_home->prompter.flags.front(), kQuestion | MB_DEFBUTTON2);
    for (const auto& item : items)
        QCOMPARE(QFileInfo::exists(path(item)), answer != IDYES && item != "missing.lst");
}

// Deleting a symbolic link to a folder removes only the link; the file inside the target must
// still read "keep".
void Tst_shell_services::deleteLinkKeepsItsTarget()
{
    writeFile(path("Target/keep.lst"), "keep");
    QVERIFY(QFile::link(path("Target"), path("Link")));
    m_home->prompter.answers = {IDYES};

    QVERIFY(ShellFileOperation(nullptr, FO_DELETE, path("Link"), {}));
    QVERIFY(!QFileInfo(path("Link")).isSymLink());
    QCOMPARE(readFile(path("Target/keep.lst")), "keep");
}

// Moving and copying place each source inside the target folder under its own name, with nested
// folders recreated. No question is asked, because nothing is replaced.
void Tst_shell_services::moveAndCopyFolders()
{
    writeFile(path("Work/Projects/plan.lst"), "plan");
    writeFile(path("Work/notes.lst"), "notes");
    writeFile(path("Home/x.lst"), "x");
    QDir().mkpath(path("Archive"));

    // Two sources into one existing folder: the first is moved, the second copied after.
    QVERIFY(ShellFileOperation(nullptr, FO_MOVE, path("Work") + u';' + path("Home/x.lst"),
                               path("Archive")));
    QVERIFY(!QFileInfo::exists(path("Work")));
    QVERIFY(!QFileInfo::exists(path("Home/x.lst")));
    QCOMPARE(readFile(path("Archive/Work/Projects/plan.lst")), "plan");
    QCOMPARE(readFile(path("Archive/x.lst")), "x");

    // The copy must leave Archive/Work in place, which the check on Archive/Work/notes.lst
    // confirms.
    QVERIFY(ShellFileOperation(nullptr, FO_COPY, path("Archive/Work"), path("Home")));
    QCOMPARE(readFile(path("Home/Work/Projects/plan.lst")), "plan");
    QCOMPARE(readFile(path("Home/Work/notes.lst")), "notes");
    QCOMPARE(readFile(path("Archive/Work/notes.lst")), "notes");
    QVERIFY(m_home->prompter.asked.isEmpty());
}

void Tst_shell_services::replaceAsksFirst_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("answer");

    QTest::newRow("move, yes") << int(FO_MOVE) << int(IDYES);
    QTest::newRow("move, no") << int(FO_MOVE) << int(IDNO);
    QTest::newRow("copy, yes") << int(FO_COPY) << int(IDYES);
    QTest::newRow("copy, no") << int(FO_COPY) << int(IDNO);
}

// Only To Do.lst collides, so exactly one question is asked, and Other.lst goes through either
// way. The call returns true only after a Yes, so skipping one item makes the whole operation
// report false.
void Tst_shell_services::replaceAsksFirst()
{
    QFETCH(int, operation);
    QFETCH(int, answer);
    writeFile(path("From/To Do.lst"), "new");
    writeFile(path("From/Other.lst"), "other");
    writeFile(path("Into/To Do.lst"), "old");
    m_home->prompter.answers = {answer};

    const bool done = ShellFileOperation(
        nullptr, operation, path("From/To Do.lst") + u';' + path("From/Other.lst"), path("Into"));

    QCOMPARE(done, answer == IDYES);
    QCOMPARE(m_home->prompter.asked.size(), 1);
    QVERIFY(m_home->prompter.asked.front().contains(u"\"To Do.lst\""));
    QCOMPARE(m_home->prompter.flags.front(), kQuestion | MB_DEFBUTTON2);
    QCOMPARE(readFile(path("Into/To Do.lst")), answer == IDYES ? "new" : "old");
    // An answer of No skips that item only.
    QCOMPARE(readFile(path("Into/Other.lst")), "other");
    // A moved source disappears only when it actually replaced the old file; a copy always keeps
    // its source.
    const bool sourceKept = operation == FO_COPY || answer == IDNO;
    QCOMPARE(QFileInfo::exists(path("From/To Do.lst")), sourceKept);
}

// The last row reaches Work/Sub through "..", so the refusal must hold for paths that differ from
// Work/Sub in text but resolve to it.
void Tst_shell_services::folderIntoItselfIsRefused_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("target");

    QTest::newRow("move into itself") << int(FO_MOVE) << "Work";
    QTest::newRow("move into its subfolder") << int(FO_MOVE) << "Work/Sub";
    QTest::newRow("copy into its subfolder") << int(FO_COPY) << "Work/Sub";
    QTest::newRow("through a parent step") << int(FO_MOVE) << "Other/../Work/Sub";
}

void Tst_shell_services::folderIntoItselfIsRefused()
{
    QFETCH(int, operation);
    QFETCH(QString, target);
    writeFile(path("Work/Sub/a.lst"), "a");
    QDir().mkpath(path("Other"));
    // Two Yes answers are queued, yet only one informational notice is expected, so the refusal
    // asks nothing before reporting.
    m_home->prompter.answers = {IDYES, IDYES};

    QVERIFY(!ShellFileOperation(nullptr, operation, path("Work"), path(target)));

    QCOMPARE(m_home->prompter.asked.size(), 1);
    QCOMPARE(m_home->prompter.flags.front(), unsigned(MB_ICONINFORMATION));
    // The tree must stay exactly as written: nothing moved, and no copy of Work nested inside
    // itself.
    QCOMPARE(QDir(path("Work")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"Sub"});
    QCOMPARE(QDir(path("Work/Sub")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"a.lst"});
}

// A rename changes the name in place and returns true. Each failing case below must return false
// without asking a question and leave b.lst untouched.
void Tst_shell_services::renameAndFailures()
{
    writeFile(path("Lists/a.lst"), "a");
    writeFile(path("Lists/b.lst"), "b");

    QVERIFY(ShellFileOperation(nullptr, FO_RENAME, path("Lists/a.lst"), path("Lists/c.lst")));
    QCOMPARE(readFile(path("Lists/c.lst")), "a");
    // Renaming onto an existing name never replaces it.
    QVERIFY(!ShellFileOperation(nullptr, FO_RENAME, path("Lists/c.lst"), path("Lists/b.lst")));
    QCOMPARE(readFile(path("Lists/b.lst")), "b");

    // The failures are a missing source, a move with no target, a delete with no sources and an
    // unknown operation code 9.
    QVERIFY(!ShellFileOperation(nullptr, FO_COPY, path("Lists/missing.lst"), path("Lists")));
    QVERIFY(!ShellFileOperation(nullptr, FO_MOVE, path("Lists/b.lst"), {}));
    QVERIFY(!ShellFileOperation(nullptr, FO_DELETE, {}, {}));
    QVERIFY(!ShellFileOperation(nullptr, 9, path("Lists/b.lst"), path("Lists/d.lst")));
    QCOMPARE(readFile(path("Lists/b.lst")), "b");
    QVERIFY(m_home->prompter.asked.isEmpty());
}

// Only a binary with an intact version record yields text, as four dotted numbers; every other row
// expects an empty string.
void Tst_shell_services::fileVersionText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    QTest::newRow("stamped program") << "stamped"
                                     << "1.2.0.7";
    QTest::newRow("program without record") << "self"
                                            << "";
    QTest::newRow("damaged record") << "damaged"
                                    << "";
    QTest::newRow("text file") << "text"
                               << "";
    QTest::newRow("missing file") << "missing"
                                  << "";
}

void Tst_shell_services::fileVersionText()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    // The stamped binary's path is supplied as a macro; the damaged row also reads its bytes from
    // there.
    const QString stamped = QStringLiteral(VERSION_STAMPED_BINARY);
    QString target;
    if (file == "stamped") {
        target = stamped;
    } else if (file == "self") {
        // The reader is linked in here; it must not find a record of its own.
        target = QCoreApplication::applicationFilePath();
    } else if (file == "damaged") {
        QByteArray bytes = readFile(stamped);
        // Confirms the untouched binary reads correctly first, so an empty result later can only
        // come from the changed byte.
        QCOMPARE(FileVersionText(stamped), QStringLiteral("1.2.0.7"));
        // Change the build number (the seventh byte after the marker's tail) but not the
        // check value.
        const qsizetype tail = bytes.indexOf(QByteArray("punctora\r\n\x1a\n", 12));
        QVERIFY(tail > 0);
        QCOMPARE(bytes[tail + 12 + 6], char(7));
        bytes[tail + 12 + 6] = char(8);
        writeFile(path("damaged"), bytes);
        target = path("damaged");
    } else if (file == "text") {
        // A file of 4096 'x' bytes contains no marker at all.
        writeFile(path("text"), QByteArray(4096, 'x'));
        target = path("text");
    } else {
        // Never written, so this file does not exist.
        target = path("missing");
    }
    QCOMPARE(FileVersionText(target), expected);
}

QTEST_MAIN(Tst_shell_services)
#include "tst_shell_services.moc"
