/*
 * Exercises the task-file layer through its public functions: each test builds files under a
 * throwaway TestHome, calls the readers, writers, tree walkers or naming helpers, and then
 * compares the raw bytes left on disk, not only the parsed rows. Data-driven tests pair an X_data
 * slot, which adds columns and rows, with an X slot that fetches them by the same names and types.
 * FailFileWritesForTesting turns on a simulated write failure, and each test that sets it clears
 * it right after the call under test, before any check can end the test. Names that are not valid
 * UTF-8 are made and read with POSIX calls, because a QString path cannot hold their bytes.
 */
#include "file_write.h"
#include "task_files.h"
#include "task_list_model.h"
#include "test_home.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace punctora;
using punctora::test::TestHome;
using punctora::test::writeFile;

namespace {

// Returns "<missing>" rather than an empty array when the file cannot be opened, so a missing file
// and an empty file compare differently.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Appends " (list)" to list entries so that one string comparison checks both the order and the
// kind of each entry, e.g. folder Home and list Work give "Home", "Work (list)".
QStringList names(const QList<TaskTreeEntry>& entries)
{
    QStringList result;
    for (const TaskTreeEntry& entry : entries)
        result.append(entry.isList ? entry.name + QStringLiteral(" (list)") : entry.name);
    return result;
}

// Collects each row's task text in the model's current order, which is what the sort tests
// compare.
QStringList taskTexts(const TaskListModel& model)
{
    QStringList result;
    for (const TaskRow& row : model.rows())
        result.append(row.task);
    return result;
}

// Names that are not valid UTF-8 cannot go through QString: made by their bytes.
void writeRawFile(const QByteArray& path, const QByteArray& content)
{
    // O_TRUNC makes a rewrite replace any old content, and 0644 gives the owner read and write
    // access.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failing QVERIFY2 or QCOMPARE returns from this void helper only; the failure is still
    // recorded against the calling test.
    QVERIFY2(fd >= 0, path.constData());
    QCOMPARE(::write(fd, content.constData(), content.size()), content.size());
    QCOMPARE(::close(fd), 0);
}

QByteArray readRawFile(const QByteArray& path)
{
    // Reads at most 256 bytes in a single read call, which is enough for the short contents these
    // tests write.
    QByteArray bytes(256, '\0');
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    const ssize_t size = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    // A failed read returns -1; clamping it to 0 yields an empty array instead of passing a
    // negative length to truncate.
    bytes.truncate(std::max<ssize_t>(size, 0));
    return bytes;
}

} // namespace

// QTest runs each private slot as one test case in declaration order, and a slot named X_data
// supplies the rows for X.
class TestTaskFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsLines_data();
    void readsLines();
    void readTaskFieldCutsAtBars_data();
    void readTaskFieldCutsAtBars();
    void writesEachRowAsOneLineInTheOrderGiven();
    void newListHoldsOneEmptyLineAndWritesBackEmpty();
    void windows1252FileOpensWithItsAccents();
    void failedWriteKeepsTheOldFileAndSaysWhy();
    void appendKeepsTheTargetsLines();
    void moveLeavesTheTaskInExactlyOneList_data();
    void moveLeavesTheTaskInExactlyOneList();
    void cleanFieldKeepsTheLineFormatWhole();
    void newFolderAndListNames_data();
    void newFolderAndListNames();
    void directoryEntriesThatCount();
    void treeIsSortedAndWalkedDepthFirst();
    void namesNotValidUtf8AreListedReadably();
    void renamingARawNameNeverOverwrites_data();
    void renamingARawNameNeverOverwrites();
    void nodeNamesThatLeaveTheFolderAreRefused_data();
    void nodeNamesThatLeaveTheFolderAreRefused();
    void onlyRegularFilesOfAListsSizeAreRead_data();
    void onlyRegularFilesOfAListsSizeAreRead();
    void priorityListFallsBackToTheBuiltInEight();
    void sortOrders_data();
    void sortOrders();
    void changedFlagFollowsEditsButNotSorting();
};

// Each row pairs raw file bytes with the rows ReadTaskList must return; a TaskRow is brace-built
// as task text, date, priority, ticked flag, and an optional fifth string that keeps what followed
// the fourth bar.
void TestTaskFiles::readsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<TaskRow>>("rows");
    QTest::newRow("full line") << QByteArray("Buy milk|3/14/1999|High|0|\r\n")
                               << QList<TaskRow>{{"Buy milk", "3/14/1999", "High", false}};
    // A line typed by hand without bars is a task of that text, not an empty one.
    QTest::newRow("no bar") << QByteArray("Buy milk\r\n")
                            << QList<TaskRow>{{"Buy milk", "", "", false}};
    // The last line has neither a line end nor a closing bar, yet "c|d|e|1" still reads as ticked,
    // and "a|b" leaves the priority empty.
    QTest::newRow("last field without its bar")
        << QByteArray("a|b\r\nc|d|e|1")
        << QList<TaskRow>{{"a", "b", "", false}, {"c", "d", "e", true}};
    // With three bars the tick field is empty, and an empty tick reads as not ticked.
    QTest::newRow("three bars") << QByteArray("a|b|c|\r\n")
                                << QList<TaskRow>{{"a", "b", "c", false}};
    // A nonzero tick number such as 2 counts as ticked.
    QTest::newRow("tick 2") << QByteArray("a|b|c|2|") << QList<TaskRow>{{"a", "b", "c", true}};
    // A tick that is not a number reads as unticked and does not disturb the line after it.
    QTest::newRow("tick not a number")
        << QByteArray("a|b|c|x|\r\nd|e|f|1|")
        << QList<TaskRow>{{"a", "b", "c", false}, {"d", "e", "f", true}};
    // Fields another version wrote after the fourth bar go back into the file unchanged.
    QTest::newRow("after the fourth bar")
        << QByteArray("a|b|c|1|more|x|") << QList<TaskRow>{{"a", "b", "c", true, "more|x|"}};
    // A bare CR and a bare LF each end a line; lines with no characters are dropped, but a line of
    // two blanks is a task whose text is those two blanks.
    QTest::newRow("lone CR and LF, empty lines skipped, blanks kept")
        << QByteArray("a|||0|\rb|||1|\n\r\n\r\n  \r\n")
        << QList<TaskRow>{{"a", "", "", false}, {"b", "", "", true}, {"  ", "", "", false}};
    QTest::newRow("UTF-8") << QByteArray("Caf\xc3\xa9|||0|")
                           << QList<TaskRow>{{QStringLiteral("Caf\u00e9"), "", "", false}};
    // One line in the Windows code page leaves the UTF-8 of the others as it is.
    QTest::newRow("one line with a stray Windows-1252 byte")
        << QByteArray("Caf\xc3\xa9 \xc3\xbc"
                      "ber|||0|\r\nStra\xdf"
                      "e|||0|\r\n")
        << QList<TaskRow>{{QStringLiteral("Caf\u00e9 \u00fcber"), "", "", false},
                          {QStringLiteral("Stra\u00dfe"), "", "", false}};
    // The byte-order mark is stripped, so it does not become part of the first task's text.
    QTest::newRow("UTF-8 byte-order mark")
        << QByteArray("\xef\xbb\xbf"
                      "Caf\xc3\xa9|||0|")
        << QList<TaskRow>{{QStringLiteral("Caf\u00e9"), "", "", false}};
}

void TestTaskFiles::readsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<TaskRow>, rows);
    TestHome home;
    const QString path = home.filePath("t.lst");
    writeFile(path, bytes);
    // The first comparison checks parsing; the write and the second read then check that every row
    // survives the written format, including the kept rest after the fourth bar.
    QCOMPARE(ReadTaskList(path), rows);
    // Saved and read again, nothing changes: no accent turns into mojibake, no text is lost.
    WriteTaskList(path, rows);
    QCOMPARE(ReadTaskList(path), rows);
}

// A missing field reads as empty, never as an error, e.g. "a|b" gives "" for fields 2 and 3.
void TestTaskFiles::readTaskFieldCutsAtBars_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("four") << "a|b|c|1|" << QStringList{"a", "b", "c", "1"};
    QTest::newRow("missing closing bar") << "a|b" << QStringList{"a", "b", "", ""};
    QTest::newRow("none") << "plain" << QStringList{"plain", "", "", ""};
    QTest::newRow("empty fields") << "||x||" << QStringList{"", "", "x", ""};
}

void TestTaskFiles::readTaskFieldCutsAtBars()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    // Fields are numbered 0 to 3: task, date, priority, tick.
    for (int n = 0; n < 4; ++n)
        QCOMPARE(ReadTaskField(line, n), fields.at(n));
}

// Rows are written in the order of the list passed in, not the file's old order, each line ends in
// CR LF, and the tick is normalised: "b|||2|" comes back as "b|||1|".
void TestTaskFiles::writesEachRowAsOneLineInTheOrderGiven()
{
    TestHome home;
    const QString path = home.filePath("t.lst");
    writeFile(path, "a|1/1/2000||0|\r\nb|||2|\r\n");
    QList<TaskRow> rows = ReadTaskList(path);
    std::swap(rows[0], rows[1]);
    WriteTaskList(path, rows);
    QCOMPARE(readBytes(path), QByteArray("b|||1|\r\na|1/1/2000||0|\r\n"));
}

// A new list is a single CR LF, which reads as no rows; writing no rows then leaves zero bytes
// rather than restoring the CR LF.
void TestTaskFiles::newListHoldsOneEmptyLineAndWritesBackEmpty()
{
    TestHome home;
    const QString folder = home.filePath("Task Folders");
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(CreateNewList(folder), QStringLiteral("New List"));
    const QString path = folder + "/New List.lst";
    QCOMPARE(readBytes(path), QByteArray("\r\n"));
    QVERIFY(ReadTaskList(path).isEmpty());
    WriteTaskList(path, {});
    QCOMPARE(readBytes(path), QByteArray());
}

// Bytes 0xE9 and 0x80 are not valid UTF-8, so the line is read as Windows-1252, and one save turns
// the file into UTF-8.
void TestTaskFiles::windows1252FileOpensWithItsAccents()
{
    TestHome home;
    const QString path = home.filePath("w.lst");
    writeFile(path, "Caf\xe9 \x80|||0|\r\n"); // é and the euro sign in Windows-1252
    const QList<TaskRow> rows = ReadTaskList(path);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.front().task, QStringLiteral("Caf\u00e9 \u20ac"));
    WriteTaskList(path, rows);
    QCOMPARE(readBytes(path), QByteArray("Caf\xc3\xa9 \xe2\x82\xac|||0|\r\n"));
}

// The simulated failure must make WriteTaskList throw a TaskFileError whose message names both the
// path and the reason, while the old bytes stay in place.
void TestTaskFiles::failedWriteKeepsTheOldFileAndSaysWhy()
{
    TestHome home;
    const QString folder = home.filePath("full");
    const QString path = folder + "/t.lst";
    writeFile(path, "old|||0|\r\n");
    // A full disk, as the file writer sees it (tst_file_write runs it on a real full disk).
    FailFileWritesForTesting(QStringLiteral("No space left on device"));
    QString reason;
    try {
        WriteTaskList(path, {{"new", "", "", false}});
    } catch (const TaskFileError& error) {
        reason = QString::fromStdString(error.what());
    }
    // Cleared before any check, because a failing check ends the test and would leave writes
    // failing for the tests after it.
    FailFileWritesForTesting(QString());
    QVERIFY2(reason.contains(path) && reason.contains(u"No space left on device"),
             qPrintable(reason));
    QCOMPARE(readBytes(path), QByteArray("old|||0|\r\n"));
    // Only t.lst remains in the folder, so the failed write leaves no side file behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"t.lst"});
}

// Appending to the fresh "\r\n" list keeps that empty line and adds the new line after it; the
// empty line is skipped on reading. Appending to a missing file throws and does not create the
// file.
void TestTaskFiles::appendKeepsTheTargetsLines()
{
    TestHome home;
    const QString folder = home.filePath("Task Folders");
    QVERIFY(QDir().mkpath(folder));
    CreateNewList(folder);
    const QString path = folder + "/New List.lst";
    AppendTaskLines(path, {{"x", "1/2/2024", "Top", true}});
    QCOMPARE(readBytes(path), QByteArray("\r\nx|1/2/2024|Top|1|\r\n"));
    QCOMPARE(ReadTaskList(path), (QList<TaskRow>{{"x", "1/2/2024", "Top", true}}));
    QVERIFY_THROWS_EXCEPTION(TaskFileError, AppendTaskLines(folder + "/missing.lst", {{}}));
    QVERIFY(!QFile::exists(folder + "/missing.lst"));
}

void TestTaskFiles::moveLeavesTheTaskInExactlyOneList_data()
{
    QTest::addColumn<QString>("failing"); // the file whose writes fail, "" for none
    QTest::addColumn<bool>("moved");
    QTest::newRow("both written") << "" << true;
    QTest::newRow("target cannot be written") << "target.lst" << false;
    // The second write: the target, already written, gets its old bytes back.
    QTest::newRow("source cannot be written") << "source.lst" << false;
    QTest::newRow("target missing") << "missing" << false;
}

// MoveTaskLines adds the moved rows to the target and rewrites the source with the rows that stay.
// On success the target is rewritten whole, so its Windows-1252 byte and bare LF become UTF-8 with
// CR LF ends. On any failure, both files must keep their exact old bytes.
void TestTaskFiles::moveLeavesTheTaskInExactlyOneList()
{
    QFETCH(QString, failing);
    QFETCH(bool, moved);
    TestHome home;
    const QString source = home.filePath("source.lst");
    const QString target = home.filePath("target.lst");
    // A list made on Windows, which a rewrite would turn into UTF-8 with CR LF ends.
    const QByteArray targetBytes = "caf\xe9|||0|\nend|||0|";
    writeFile(source, "stays|||0|\r\nmoves|1/2/2024|Top|1|\r\n");
    writeFile(target, targetBytes);
    // "missing" removes the target instead of failing writes; any other non-empty value fails only
    // writes to that one file under the home.
    if (failing == QLatin1String("missing"))
        QVERIFY(QFile::remove(target));
    else if (!failing.isEmpty())
        FailFileWritesForTesting(QStringLiteral("No space left on device"), home.filePath(failing));
    QString reason;
    try {
        MoveTaskLines(target, {{"moves", "1/2/2024", "Top", true}}, source,
                      {{"stays", "", "", false}});
    } catch (const TaskFileError& error) {
        reason = QString::fromStdString(error.what());
    }
    FailFileWritesForTesting({});
    // A move counts as done exactly when no TaskFileError was thrown.
    QCOMPARE(reason.isEmpty(), moved);
    if (moved) {
        QCOMPARE(readBytes(source), QByteArray("stays|||0|\r\n"));
        QCOMPARE(readBytes(target), QByteArray("caf\xc3\xa9|||0|\r\nend|||0|\r\n"
                                               "moves|1/2/2024|Top|1|\r\n"));
        return;
    }
    // The message must not say "both lists": after the rollback the task is in the source only.
    QVERIFY2(!reason.contains(u"both lists"), qPrintable(reason));
    QCOMPARE(readBytes(source), QByteArray("stays|||0|\r\nmoves|1/2/2024|Top|1|\r\n"));
    QCOMPARE(readBytes(target),
             failing == QLatin1String("missing") ? QByteArray("<missing>") : targetBytes);
}

// CleanTaskField turns CR LF, CR and LF into single blanks and a bar into U+00A6, e.g.
// "two\r\nlines" becomes "two lines", so a field can no longer split a line or a field. Formatting
// and parsing the row then give the same row back.
void TestTaskFiles::cleanFieldKeepsTheLineFormatWhole()
{
    const TaskRow row{CleanTaskField("two\r\nlines|and\ra\nbar"), CleanTaskField("1|2"), "", false};
    QCOMPARE(row.task, QStringLiteral("two lines\u00a6and a bar"));
    QCOMPARE(ParseTaskLine(FormatTaskLine(row)), row);
}

// Each row lists the existing folders and list files and the names that CreateNewFolder and
// CreateNewList must pick. The plain name is used when free, otherwise a "(n)" suffix, e.g. "(2)"
// when the plain name and "(1)" are both taken, and the plain name when only "(1)" is taken.
void TestTaskFiles::newFolderAndListNames_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("newFolder");
    QTest::addColumn<QString>("newList");
    QTest::newRow("empty") << QStringList{} << QStringList{} << "New Folder"
                           << "New List";
    QTest::newRow("both taken once") << QStringList{"New Folder", "New Folder(1)"}
                                     << QStringList{"New List.lst"} << "New Folder(2)"
                                     << "New List(1)";
    QTest::newRow("only (1) taken")
        << QStringList{"New Folder(1)"} << QStringList{"New List(1).lst"} << "New Folder"
        << "New List";
}

void TestTaskFiles::newFolderAndListNames()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QString, newFolder);
    QFETCH(QString, newList);
    TestHome home;
    const QString root = home.filePath("Task Folders");
    QVERIFY(QDir().mkpath(root));
    for (const QString& folder : folders)
        QVERIFY(QDir(root).mkdir(folder));
    for (const QString& file : files)
        writeFile(root + '/' + file, "\r\n");
    QCOMPARE(CreateNewFolder(root), newFolder);
    QVERIFY(QFileInfo(root + '/' + newFolder).isDir());
    QCOMPARE(CreateNewList(root), newList);
    QVERIFY(QFileInfo(root + '/' + newList + ".lst").isFile());
}

// Only Home and Work.lst count. Work.LST, Work.txt and Plain are left out, as is every name
// starting with a dot, including the bare ".lst" and the folder ".git". A list is shown without
// its .lst suffix.
void TestTaskFiles::directoryEntriesThatCount()
{
    TestHome home;
    const QString root = home.filePath("Task Folders");
    for (const char* file : {"Work.lst", "Work.LST", "Work.txt", ".Hidden.lst", ".lst", "Plain"})
        writeFile(root + '/' + file, "\r\n");
    QVERIFY(QDir(root).mkpath("Home"));
    QVERIFY(QDir(root).mkpath(".git"));
    QCOMPARE(names(ListTaskDirectory(root)), (QStringList{"Home", "Work (list)"}));
}

// Entries are sorted by name ignoring case, with folders and lists mixed, so "b (list)" comes
// before the folder Inner. Loop, a link back to the root, appears as an entry but is not walked
// into.
void TestTaskFiles::treeIsSortedAndWalkedDepthFirst()
{
    TestHome home;
    const QString root = home.filePath("Task Folders");
    writeFile(root + "/zeta.lst", "\r\n");
    writeFile(root + "/Alpha/b.lst", "\r\n");
    writeFile(root + "/Alpha/Inner/c.lst", "\r\n");
    writeFile(root + "/beta.lst", "\r\n");
    // A link back up must not make the walk endless.
    QVERIFY(QFile::link(root, root + "/Alpha/Loop"));
    const QList<TaskTreeEntry> tree = ReadTaskTree(root);
    QCOMPARE(names(tree), (QStringList{"Alpha", "beta (list)", "zeta (list)"}));
    QCOMPARE(names(tree.front().children), (QStringList{"b (list)", "Inner", "Loop"}));
    QCOMPARE(names(tree.front().children.at(1).children), QStringList{"c (list)"});
    QVERIFY(tree.front().children.at(2).children.isEmpty());
}

// Names holding the byte 0xE9 are shown as café and Résumé, and each entry keeps its exact bytes
// in rawName; a valid UTF-8 name has an empty rawName.
void TestTaskFiles::namesNotValidUtf8AreListedReadably()
{
    TestHome home;
    const QString root = home.filePath("Task Folders");
    QVERIFY(QDir().mkpath(root));
    const QByteArray rawRoot = QFile::encodeName(root);
    writeRawFile(rawRoot + "/caf\xe9.lst", "Tea|||0|\r\n");
    writeRawFile(rawRoot + "/Plain.lst", "\r\n");
    QCOMPARE(::mkdir((rawRoot + "/R\xe9sum\xe9").constData(), 0755), 0);
    writeRawFile(rawRoot + "/R\xe9sum\xe9/inner.lst", "\r\n");

    const QList<TaskTreeEntry> tree = ReadTaskTree(root);
    QCOMPARE(names(tree), (QStringList{QStringLiteral("café (list)"), "Plain (list)",
                                       QStringLiteral("Résumé")}));
    QCOMPARE(tree.at(0).rawName, QByteArray("caf\xe9.lst"));
    QVERIFY(tree.at(1).rawName.isEmpty());
    QCOMPARE(tree.at(2).rawName, QByteArray("R\xe9sum\xe9"));
    // Its content has no path until the folder is renamed.
    QVERIFY(tree.at(2).children.isEmpty());
}

// Each row gives a raw name, the UTF-8 name to rename it to, and whether a file already exists
// under that new name.
void TestTaskFiles::renamingARawNameNeverOverwrites_data()
{
    QTest::addColumn<QByteArray>("rawName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("taken");
    QTest::newRow("list") << QByteArray("caf\xe9.lst") << QStringLiteral("café.lst") << false;
    QTest::newRow("list, name taken")
        << QByteArray("caf\xe9.lst") << QStringLiteral("café.lst") << true;
    QTest::newRow("folder") << QByteArray("R\xe9sum\xe9") << QStringLiteral("Résumé") << false;
    QTest::newRow("folder, name taken")
        << QByteArray("R\xe9sum\xe9") << QStringLiteral("Résumé") << true;
}

void TestTaskFiles::renamingARawNameNeverOverwrites()
{
    QFETCH(QByteArray, rawName);
    QFETCH(QString, newName);
    QFETCH(bool, taken);
    TestHome home;
    const QString root = home.filePath("Task Folders");
    QVERIFY(QDir().mkpath(root));
    const QByteArray rawRoot = QFile::encodeName(root) + '/';
    // A list's own bytes, or a list inside the folder; content with a non-UTF-8 byte too.
    const bool isList = rawName.endsWith(".lst");
    // The content keeps its 0xE8 byte through the rename; only reading decodes it as è.
    const QByteArray content = "Cr\xe8me|1/2/2026|High|1|\r\n";
    if (!isList)
        QCOMPARE(::mkdir((rawRoot + rawName).constData(), 0755), 0);
    // For a folder, the raw list is in.lst inside it, so the rename must carry the folder's
    // content along.
    const QByteArray rawList = isList ? rawRoot + rawName : rawRoot + rawName + "/in.lst";
    writeRawFile(rawList, content);
    const QString target = root + '/' + newName;
    if (taken)
        writeFile(target, "mine\r\n");

    // When the new name is taken, RenameRawEntry throws, and both the existing file and the raw
    // entry keep their bytes.
    if (taken) {
        QVERIFY_THROWS_EXCEPTION(TaskFileError, RenameRawEntry(root, rawName, newName));
        QCOMPARE(readBytes(target), QByteArray("mine\r\n"));
        QCOMPARE(readRawFile(rawList), content);
        return;
    }
    RenameRawEntry(root, rawName, newName);
    QCOMPARE(readRawFile(rawList), QByteArray("<missing>"));
    const QString list = isList ? target : target + "/in.lst";
    QCOMPARE(readBytes(list), content);
    QCOMPARE(ReadTaskList(list).front().task, QStringLiteral("Crème"));
    // After the rename the tree holds one entry with an empty rawName, and a renamed folder now
    // lists in.lst as its child.
    const QList<TaskTreeEntry> tree = ReadTaskTree(root);
    QCOMPARE(tree.size(), 1);
    QVERIFY(tree.front().rawName.isEmpty());
    QCOMPARE(names(tree.front().children), isList ? QStringList() : QStringList{"in (list)"});
}

void TestTaskFiles::nodeNamesThatLeaveTheFolderAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Groceries" << true;
    QTest::newRow("with blanks and dots") << "a.b c" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "../x" << false;
    // Names the tree would not show: the list or folder would vanish from it.
    QTest::newRow("hidden") << ".hidden" << false;
    // U+DC80 is an unpaired surrogate, so it has no valid encoding as a file name.
    QTest::newRow("no file name can keep it") << QString(QChar(0xdc80)) + "x" << false;
}

void TestTaskFiles::nodeNamesThatLeaveTheFolderAreRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    // An empty result from CheckNodeName means the name is accepted.
    QCOMPARE(CheckNodeName(name).isEmpty(), accepted);
}

// A pipe would block the read and a device or a huge file fill the memory: refused with a
// message naming the file, before a byte is read.
void TestTaskFiles::onlyRegularFilesOfAListsSizeAreRead_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("reason"); // empty: read
    QTest::newRow("named pipe") << "fifo"
                                << "it is not a regular file";
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "it is not a regular file";
    QTest::newRow("folder") << "folder"
                            << "it is not a regular file";
    QTest::newRow("over the limit") << "huge"
                                    << "it is larger than 16 MiB";
    QTest::newRow("at the limit") << "limit"
                                  << "";
}

// The FIFO, the link to /dev/zero and the folder are made at t.lst itself. The other rows resize a
// file to exactly kMaxTaskFileSize bytes, or one byte more for "huge", so the limit itself is read
// and one byte over is refused.
void TestTaskFiles::onlyRegularFilesOfAListsSizeAreRead()
{
    QFETCH(QString, node);
    QFETCH(QString, reason);
    TestHome home;
    const QString path = home.filePath("t.lst");
    if (node == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (node == "zero") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (node == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        // The file is closed when it goes out of scope at the end of this block, before
        // ReadTaskList opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(kMaxTaskFileSize + (node == "huge" ? 1 : 0)));
    }
    QString message;
    try {
        ReadTaskList(path);
    } catch (const TaskFileError& error) {
        message = QString::fromUtf8(error.what());
    }
    if (reason.isEmpty()) {
        QCOMPARE(message, QString());
        return;
    }
    QVERIFY2(message.contains(path) && message.contains(reason), qPrintable(message));
    // Nor is such a file a list to append to.
    QVERIFY_THROWS_EXCEPTION(TaskFileError, AppendTaskLines(path, {{"new", "", "", false}}));
}

// In a fresh home with no Priority List.txt, LoadPriorityList gives the built-in eight. After a
// save, the file holds one name per CR LF line and is loaded in their place.
void TestTaskFiles::priorityListFallsBackToTheBuiltInEight()
{
    TestHome home;
    const QStringList builtIn{"1", "2", "3", "4", "5", "High", "Low", "Top"};
    QCOMPARE(LoadPriorityList(), builtIn);
    SavePriorityList({"A", "Urgent"});
    QCOMPARE(readBytes(home.filePath("Priority List.txt")), QByteArray("A\r\nUrgent\r\n"));
    QCOMPARE(LoadPriorityList(), (QStringList{"A", "Urgent"}));
}

void TestTaskFiles::sortOrders_data()
{
    QTest::addColumn<QList<TaskRow>>("rows");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<QStringList>("order");
    // Ascending by task gives Banana, app, apple: uppercase sorts before lowercase, and a prefix
    // sorts before its longer word. Priority orders a, ab, b the same way.
    const QList<TaskRow> fruit{
        {"apple", "", "b", false}, {"Banana", "", "ab", false}, {"app", "", "a", false}};
    QTest::newRow("task, descending")
        << fruit << 0 << true << QStringList{"apple", "app", "Banana"};
    QTest::newRow("task, ascending")
        << fruit << 0 << false << QStringList{"Banana", "app", "apple"};
    QTest::newRow("priority") << fruit << 2 << false << QStringList{"app", "Banana", "apple"};
    // "1/5/99" sorts as 1999, before 2005 and 2024, and "soon" is not a date, so it comes last in
    // both directions.
    const QList<TaskRow> dated{{"old", "1/5/99", "", false},
                               {"bad", "soon", "", false},
                               {"new", "2/1/2024", "", false},
                               {"mid", "12/31/2005", "", false}};
    QTest::newRow("date, latest first")
        << dated << 1 << false << QStringList{"new", "mid", "old", "bad"};
    QTest::newRow("date, earliest first")
        << dated << 1 << true << QStringList{"old", "mid", "new", "bad"};
}

void TestTaskFiles::sortOrders()
{
    QFETCH(QList<TaskRow>, rows);
    QFETCH(int, column);
    QFETCH(bool, reversed);
    QFETCH(QStringList, order);
    TestHome home;
    TaskListModel model;
    model.setRows(rows);
    model.sortRows(column, reversed);
    QCOMPARE(taskTexts(model), order);
}

// Sorting leaves the changed flag false; ticking through setData with CheckStateRole sets it,
// markUnchanged clears it, and removing a row sets it again.
void TestTaskFiles::changedFlagFollowsEditsButNotSorting()
{
    TaskListModel model;
    model.setRows({{"b", "", "", false}, {"a", "", "", false}});
    model.sortRows(0, false);
    QVERIFY(!model.isChanged());
    QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(model.isChanged());
    QVERIFY(model.row(0).ticked);
    model.markUnchanged();
    model.removeRow(1);
    QVERIFY(model.isChanged());
}

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication, and the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTaskFiles)
#include "tst_task_files.moc"
