/*
 * Qt Test cases for the folder tree of TaskListsWindow, each built on a fresh TaskFixture. A case
 * lays out folders and lists under a temporary task root, often stores a tree position first, and
 * then opens the window. The tests cover start-up selection, node navigation, creating, deleting,
 * renaming and dragging nodes, and writing lists back only when something changed. They also cover
 * following changes made on disk, names that are not valid UTF-8, and the floating setting.
 * Prompts are scripted and recorded through f.prompter, and dragging is counted through f.drags
 * and f.lastDrag.
 */
#include "task_fixture.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace punctora;

class TestTaskTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startSelectsTheStoredPosition_data();
    void startSelectsTheStoredPosition();
    void backAndForwardWrapOverTheWholeTree();
    void closeStoresPositionWidthsAndPriority();
    void newFoldersAndListsTakeFreeNames();
    void deleteRefusalsAndDeletes();
    void listDeleteRemovesTheDeletedNode();
    void renameFollowsTheOpenList();
    void renameRefusals_data();
    void renameRefusals();
    void nodeDropRefusals();
    void nodeDropMovesTheFolderAndTheOpenListFollows();
    void treeDragNeedsMoreThanThreePixels();
    void automaticWritesOnlyWhenSomethingChanged();
    void listChangedOnDiskIsReloadedOrAskedAbout();
    void unattendedEndKeepsAnotherProgramsChangeAndOurs();
    void treeFollowsTheDisk();
    void namesNotValidUtf8AreOpenedOnlyAfterARename();
    void floatIsRemembered();
};

// stored is the "Last Task List" value, a position counted in display order from the root at 0. An
// empty value selects Alpha. A value of 3 selects the folder Home, and no list is opened. A value
// past the last node (5) and a non-number ("x") both fall back to the root, labelled "Task
// Folders".
void TestTaskTree::startSelectsTheStoredPosition_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("tasks");
    // Display order: root, Alpha, beta, Home, Home/inner
    QTest::newRow("default") << ""
                             << "Alpha" << QStringList{"a task"};
    QTest::newRow("in a folder") << "4"
                                 << "inner" << QStringList{"inner task"};
    QTest::newRow("a folder") << "3"
                              << "Home" << QStringList{};
    QTest::newRow("beyond the end") << "5"
                                    << "Task Folders" << QStringList{};
    QTest::newRow("not a number") << "x"
                                  << "Task Folders" << QStringList{};
}

void TestTaskTree::startSelectsTheStoredPosition()
{
    QFETCH(QString, stored);
    QFETCH(QString, selected);
    QFETCH(QStringList, tasks);
    TaskFixture f;
    f.list("Alpha.lst", "a task|||0|\r\n");
    f.list("Home/inner.lst", "inner task|||0|\r\n");
    f.list("beta.lst");
    // The position is written before f.open, because the window reads it when it opens.
    WriteSetting(kRootPath, "Preferences", "Last Task List", stored);
    f.open();
    QCOMPARE(f.selectedName(), selected);
    QCOMPARE(f.window->selectedNameLabel->text(), selected);
    QCOMPARE(f.taskTexts(), tasks);
    QCOMPARE(f.window->openList().isEmpty(), tasks.isEmpty());
}

// Deep is collapsed, yet Previous from the root still wraps to z, the last node inside
// Deep/Deeper, and opens it. Next from z wraps back to the root and closes the list.
void TestTaskTree::backAndForwardWrapOverTheWholeTree()
{
    TaskFixture f;
    f.list("a.lst");
    f.list("Deep/Deeper/z.lst", "last|||0|\r\n");
    f.setLast(0);
    f.open();
    f.node("Deep")->setExpanded(false);
    f.window->selectPreviousNode();
    QCOMPARE(f.selectedName(), QStringLiteral("z"));
    QCOMPARE(f.taskTexts(), QStringList{"last"});
    f.window->selectNextNode();
    QCOMPARE(f.selectedName(), kTaskRootName);
    QVERIFY(f.window->openList().isEmpty());
    f.window->selectNextNode();
    QCOMPARE(f.selectedName(), QStringLiteral("a"));
    // From the keyboard: Down selects, Enter opens.
    f.tree()->setFocus();
    QTest::keyClick(f.tree(), Qt::Key_Down);
    QTest::keyClick(f.tree(), Qt::Key_Down);
    QTest::keyClick(f.tree(), Qt::Key_Down);
    // Moving with Down only selects z. Its tasks appear once Return is pressed.
    QCOMPARE(f.selectedName(), QStringLiteral("z"));
    QVERIFY(f.taskTexts().isEmpty());
    QTest::keyClick(f.tree(), Qt::Key_Return);
    QCOMPARE(f.taskTexts(), QStringList{"last"});
}

void TestTaskTree::closeStoresPositionWidthsAndPriority()
{
    TaskFixture f;
    f.list("a.lst");
    f.list("b.lst");
    // The stored priority is an index into the sorted choices 1, 2, 3, 4, 5, High, Low, Top, so
    // index 5 is High.
    WriteSetting(kRootPath, "Preferences", "Last Priority", "5"); // "High" in sorted order
    WriteSetting(kRootPath, "Preferences", "Task Column1", "90");
    f.open();
    QCOMPARE(f.window->taskPanel->priorityText(), QStringLiteral("High"));
    QCOMPARE(f.window->taskList->columnWidth(1), 90);
    f.click("b");
    f.window->taskList->setColumnWidth(0, 150);
    f.window->close();
    // On close, the window stores b's position (root 0, a 1, b 2), the new width of column 0 and
    // the unchanged priority index. It also writes the default priority list and a positive window
    // width.
    QCOMPARE(ReadSetting(kRootPath, "Preferences", "Last Task List"), QStringLiteral("2"));
    QCOMPARE(ReadSetting(kRootPath, "Preferences", "Task Column0"), QStringLiteral("150"));
    QCOMPARE(ReadSetting(kRootPath, "Preferences", "Last Priority"), QStringLiteral("5"));
    QCOMPARE(f.bytes("../Priority List.txt"),
             QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\nHigh\r\nLow\r\nTop\r\n"));
    QVERIFY(ReadSetting(kRootPath, "Task Window", "Width").toInt() > 0);
}

void TestTaskTree::newFoldersAndListsTakeFreeNames()
{
    TaskFixture f;
    f.list("Home/x.lst");
    // A new node goes into the folder of the selected node. For the list x, that is Home.
    f.setLast(2); // the list x in Home: new nodes go into Home
    f.open();
    const QString opened = f.window->openList();
    f.window->addFolder();
    QCOMPARE(f.selectedName(), QStringLiteral("New Folder"));
    f.click("Home/x");
    f.window->addFolder();
    // "New Folder" is taken, so the next free name adds "(1)" with no space. Adding a node selects
    // it but leaves the open list as it was.
    QCOMPARE(f.selectedName(), QStringLiteral("New Folder(1)"));
    QVERIFY(QFileInfo(f.path("Home/New Folder(1)")).isDir());
    QCOMPARE(f.window->openList(), opened);
    f.window->addList(); // in the selected folder New Folder(1)
    QCOMPARE(f.selectedName(), QStringLiteral("New List"));
    QCOMPARE(f.bytes("Home/New Folder(1)/New List.lst"), QByteArray("\r\n"));
    QCOMPARE(f.window->openList(), opened); // the new list is not opened
    QStringList children;
    for (int i = 0; i < f.node("Home")->childCount(); ++i)
        children.append(f.node("Home")->child(i)->text(0));
    QCOMPARE(children, (QStringList{"New Folder", "New Folder(1)", "x"}));
}

// The root can be neither renamed nor deleted. A list directly in the root is refused too, because
// its folder is the root. The three refusals are recorded in that order.
void TestTaskTree::deleteRefusalsAndDeletes()
{
    TaskFixture f;
    f.list("top.lst");
    f.list("Sub/inner.lst");
    f.setLast(0);
    f.open();
    f.window->renameSelectedFolder();
    f.window->deleteSelectedFolder();
    f.click("top");
    f.window->deleteSelectedFolder();
    QCOMPARE(f.prompter.asked,
             (QStringList{"This Folder may not be renamed.", "You may not delete this folder.",
                          "You may not delete this folder."}));
    QVERIFY(QFileInfo::exists(f.root()));

    // A list in a subfolder: that subfolder goes, after the question, whose default is No.
    f.click("Sub/inner");
    // deleteSelectedFolder on a list in Sub removes Sub itself. The question's default is the
    // second button (No), and answering No keeps the folder.
    f.prompter.answers = {IDNO};
    f.window->deleteSelectedFolder();
    QVERIFY(f.node("Sub"));
    QVERIFY(f.prompter.flags.back() & MB_DEFBUTTON2);
    f.prompter.answers = {IDYES};
    f.window->deleteSelectedFolder();
    // After Yes, the folder and its list are gone from disk and from the tree. The open list is
    // closed and the root is selected.
    QVERIFY(!QFileInfo::exists(f.path("Sub")));
    QVERIFY(!f.node("Sub"));
    QVERIFY(f.window->openList().isEmpty());
    QVERIFY(f.taskTexts().isEmpty());
    QCOMPARE(f.selectedName(), kTaskRootName);

    // With the root selected there is no list to delete, only a message.
    f.window->deleteSelectedList();
    QCOMPARE(f.prompter.asked.back(), QStringLiteral("No list selected!"));
}

void TestTaskTree::listDeleteRemovesTheDeletedNode()
{
    TaskFixture f;
    f.list("a.lst", "in a|||0|\r\n");
    f.list("b.lst", "in b|||0|\r\n");
    f.open(); // a is open
    f.prompter.answers = {IDYES};
    // The answer is Yes. The file and the node of the open list a are removed.
    f.window->deleteSelectedNode();
    QVERIFY(!QFile::exists(f.path("a.lst")));
    QVERIFY(!f.node("a"));
    // The tree selects the next node, which is opened.
    QCOMPARE(f.selectedName(), QStringLiteral("b"));
    QCOMPARE(f.taskTexts(), QStringList{"in b"});
}

void TestTaskTree::renameFollowsTheOpenList()
{
    TaskFixture f;
    f.list("Home/Groceries.lst", "milk|||0|\r\n");
    f.setLast(2);
    f.open();
    // A rename on disk carries the open list's path and label along with it. Renaming the parent
    // folder updates the path too.
    f.window->renameNodeOnDisk(f.node("Home/Groceries"), QStringLiteral("Food"));
    QVERIFY(QFile::exists(f.path("Home/Food.lst")));
    QCOMPARE(f.window->openList(), f.path("Home/Food.lst"));
    QCOMPARE(f.window->selectedNameLabel->text(), QStringLiteral("Food"));
    f.window->renameNodeOnDisk(f.node("Home"), QStringLiteral("House"));
    QCOMPARE(f.window->openList(), f.path("House/Food.lst"));
    // Saving a task writes the renamed file.
    f.window->startNewTask();
    f.window->taskPanel->taskEdit->setPlainText("bread");
    f.window->saveTask();
    QCOMPARE(f.bytes("House/Food.lst"), QByteArray("milk|||0|\r\nbread|6/1/24||0|\r\n"));
    QVERIFY(!QFileInfo::exists(f.path("Home")));
}

void TestTaskTree::renameRefusals_data()
{
    // Each name must be refused with exactly one message. Both files must stay as they were, and
    // the root must still hold exactly two entries, so nothing was created or moved.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("leaves the folder") << "../../outside"
                                       << "A name may not contain \"/\".";
    QTest::newRow("parent") << ".."
                            << "\"..\" may not be used as a name.";
    QTest::newRow("empty") << ""
                           << "Please enter a name.";
    QTest::newRow("taken") << "other"
                           << "Unable to rename the selected list.";
}

void TestTaskTree::renameRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    TaskFixture f;
    f.list("mine.lst", "keep|||0|\r\n");
    f.list("other.lst", "other|||0|\r\n");
    f.open();
    f.window->renameNodeOnDisk(f.node("mine"), name);
    QCOMPARE(f.prompter.asked, QStringList{message});
    QVERIFY(f.node("mine"));
    QCOMPARE(f.bytes("mine.lst"), QByteArray("keep|||0|\r\n"));
    QCOMPARE(f.bytes("other.lst"), QByteArray("other|||0|\r\n"));
    QCOMPARE(QDir(f.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
}

void TestTaskTree::nodeDropRefusals()
{
    TaskFixture f;
    f.folder("Box");
    f.list("Box/in.lst");
    f.list("list.lst");
    f.open();
    f.click("Box");
    // Drag Box (a drag starts from the selected node).
    QTest::mousePress(f.tree()->viewport(), Qt::LeftButton, {}, f.labelPoint("Box"));
    QTest::mouseMove(f.tree()->viewport(), f.labelPoint("Box") + QPoint(0, 8));
    QCOMPARE(f.drags, 1);
    QTest::mouseRelease(f.tree()->viewport(), Qt::LeftButton, {},
                        f.labelPoint("Box") + QPoint(0, 8));
    // Onto itself: nothing.
    f.window->onTreeDrop(TaskDropSource::TreeNode, f.labelPoint("Box"));
    // Onto a list: refused.
    f.window->onTreeDrop(TaskDropSource::TreeNode, f.labelPoint("list"));
    // Onto empty space right of a label and below the last node: nothing.
    const QRect row = f.tree()->visualItemRect(f.node(""));
    // One drop is right of the root's label and one is below the last node. Neither hits a node,
    // and neither gives a message.
    f.window->onTreeDrop(TaskDropSource::TreeNode,
                         QPoint(f.tree()->viewport()->width() - 3, row.center().y()));
    f.window->onTreeDrop(TaskDropSource::TreeNode, QPoint(5, f.tree()->viewport()->height() - 2));
    QCOMPARE(f.prompter.asked, QStringList{"You may not drop an item here."});
    QVERIFY(QFileInfo(f.path("Box/in.lst")).isFile());
    QCOMPARE(f.node("Box/in")->parent(), f.node("Box"));
}

void TestTaskTree::nodeDropMovesTheFolderAndTheOpenListFollows()
{
    TaskFixture f;
    f.list("Work/Plan.lst", "step|||0|\r\n");
    f.folder("Archive");
    // Position 3 is Plan: root, Archive, Work, Plan.
    f.setLast(3); // root, Archive, Work, Plan
    f.open();
    QCOMPARE(f.selectedName(), QStringLiteral("Plan"));
    f.tree()->selectNode(f.node("Work"));
    QTest::mousePress(f.tree()->viewport(), Qt::LeftButton, {}, f.labelPoint("Work"));
    QTest::mouseMove(f.tree()->viewport(), f.labelPoint("Work") + QPoint(4, 0));
    QCOMPARE(f.drags, 1);
    QCOMPARE(f.lastDrag, TaskDropSource::TreeNode);
    // Dropping Work onto Archive moves the whole folder on disk and in the tree, and the open
    // list's path follows it.
    f.window->onTreeDrop(TaskDropSource::TreeNode, f.labelPoint("Archive"));
    QVERIFY(QFileInfo(f.path("Archive/Work/Plan.lst")).isFile());
    QVERIFY(f.node("Archive/Work/Plan"));
    QVERIFY(!f.node("Work"));
    QCOMPARE(f.window->openList(), f.path("Archive/Work/Plan.lst"));
    f.window->tasks()->setTicked(0, true);
    // Clicking Archive leaves Plan. The tick set after the move is written to the new path, and
    // the old Work folder no longer exists.
    f.click("Archive");
    QCOMPARE(f.bytes("Archive/Work/Plan.lst"), QByteArray("step|||1|\r\n"));
    QVERIFY(!QFileInfo::exists(f.path("Work")));
}

void TestTaskTree::treeDragNeedsMoreThanThreePixels()
{
    TaskFixture f;
    f.list("a.lst");
    f.setLast(0);
    f.open();
    QWidget* viewport = f.tree()->viewport();
    const QPoint start = f.labelPoint("a");
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QTest::mouseMove(viewport, start + QPoint(3, -3));
    QCOMPARE(f.drags, 0);
    QTest::mouseMove(viewport, start + QPoint(0, 4));
    QCOMPARE(f.drags, 1);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start);
    // The root never goes.
    f.tree()->selectNode(f.node(""));
    QTest::mousePress(viewport, Qt::LeftButton, {}, f.labelPoint(""));
    QTest::mouseMove(viewport, f.labelPoint("") + QPoint(10, 0));
    QCOMPARE(f.drags, 1);
}

void TestTaskTree::automaticWritesOnlyWhenSomethingChanged()
{
    TaskFixture f;
    // A file written by hand, in an order the window would not write it.
    f.list("a.lst", "b|||0|\n\na|||0|");
    f.list("z.lst");
    f.open();
    f.click("z");
    f.click("a");
    f.window->close();
    QCOMPARE(f.bytes("a.lst"), QByteArray("b|||0|\n\na|||0|"));
}

void TestTaskTree::listChangedOnDiskIsReloadedOrAskedAbout()
{
    TaskFixture f;
    f.list("a.lst", "one|||0|\r\n");
    f.list("z.lst");
    f.open();
    // Nothing changed here: the window takes the disk's version.
    f.list("a.lst", "one|||0|\r\ntwo|||0|\r\n");
    // Called directly, as when a change on disk is reported. With no change made here, the disk's
    // version is taken without asking and shown in descending order.
    f.window->openListChangedOnDisk();
    QCOMPARE(f.taskTexts(), (QStringList{"two", "one"}));
    QVERIFY(f.prompter.asked.isEmpty());

    // Changed here and there: asked, and No (the default) keeps the disk's version.
    f.window->tasks()->setTicked(0, true);
    f.list("a.lst", "three|||0|\r\n");
    f.window->openListChangedOnDisk();
    QCOMPARE(f.taskTexts(), (QStringList{"two", "one"}));
    f.click("z");
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.flags.back() & MB_DEFBUTTON2);
    QCOMPARE(f.bytes("a.lst"), QByteArray("three|||0|\r\n"));

    // Yes replaces it.
    f.click("a");
    f.window->tasks()->setTicked(0, true);
    f.list("a.lst", "four|||0|\r\n");
    // Clicking a loaded "three". Answering Yes at close overwrites the disk's "four" with "three"
    // ticked.
    f.prompter.answers = {IDYES};
    f.window->close();
    QCOMPARE(f.bytes("a.lst"), QByteArray("three|||1|\r\n"));
}

// The program ends with nobody to ask while the open list was changed here and by another
// program: neither change is lost.
void TestTaskTree::unattendedEndKeepsAnotherProgramsChangeAndOurs()
{
    TaskFixture f;
    f.list("a.lst", "one|||0|\r\n");
    // This name is already taken, so the saved copy must get the "(1)" name.
    f.list("a (saved at exit).lst", "an older one|||0|\r\n");
    f.open();
    f.window->tasks()->setTicked(0, true); // as after a tick whose write failed
    f.list("a.lst", "theirs|||0|\r\n");
    // The test expects exactly this warning, which names a.lst and the numbered copy.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("a\\.lst\" was changed by another "
                                                           "program; .* saved as .*a \\(saved "
                                                           "at exit\\)\\(1\\)\\.lst")));
    // Unattended means nobody can be asked. The other program's version stays in a.lst, this
    // window's ticked row goes into the new copy, and the older copy is left alone.
    QVERIFY(f.window->savePendingWork(ProgramEnd::Unattended));
    QVERIFY(f.prompter.asked.isEmpty());
    QCOMPARE(f.bytes("a.lst"), QByteArray("theirs|||0|\r\n"));
    QCOMPARE(f.bytes("a (saved at exit)(1).lst"), QByteArray("one|||1|\r\n"));
    QCOMPARE(f.bytes("a (saved at exit).lst"), QByteArray("an older one|||0|\r\n"));
}

void TestTaskTree::treeFollowsTheDisk()
{
    TaskFixture f;
    f.list("a.lst", "one|||0|\r\n");
    f.list("Box/b.lst");
    f.open();
    f.node("Box")->setExpanded(true);
    f.list("Box/c.lst");
    QVERIFY(QDir().rename(f.path("a.lst"), f.path("Box/a2.lst")));
    // Called directly, as when the folder is reported changed. The new file and the renamed file
    // appear as nodes, and Box keeps its expanded state.
    f.window->folderChangedOnDisk();
    QVERIFY(f.node("Box/c"));
    QVERIFY(f.node("Box/a2"));
    QVERIFY(f.node("Box")->isExpanded());
    // The open list went away on disk: the tree selects what is left, nothing is written back.
    QVERIFY(!f.node("a"));
    QCOMPARE(f.selectedName(), kTaskRootName);
    QVERIFY(f.window->openList().isEmpty());
    QVERIFY(!QFile::exists(f.path("a.lst")));
}

void TestTaskTree::namesNotValidUtf8AreOpenedOnlyAfterARename()
{
    TaskFixture f;
    // Such names cannot go through QString: made by their bytes.
    const QByteArray root = QFile::encodeName(f.root()) + '/';
    const auto rawList = [](const QByteArray& path, const QByteArray& content) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, content.constData(), content.size()), content.size());
        QCOMPARE(::close(fd), 0);
    };
    // "caf\xe9" and "th\xe9" are not valid UTF-8 on their own. "thé.lst", written through QString,
    // is its valid counterpart.
    rawList(root + "caf\xe9.lst", "Tea|||0|\r\n");
    rawList(root + "th\xe9.lst", "raw|||0|\r\n");
    f.list(QStringLiteral("thé.lst"), "mine|||0|\r\n");
    QCOMPARE(::mkdir((root + "R\xe9sum\xe9").constData(), 0755), 0);
    rawList(root + "R\xe9sum\xe9/inner.lst", "\r\n");
    f.setLast(0);
    f.open();
    QTreeWidgetItem* cafe = f.node(QStringLiteral("café"));
    QVERIFY(cafe);
    // A node with such a name gets a non-empty tooltip. The tooltip is cleared once the file has
    // been renamed.
    QVERIFY(!cafe->toolTip(0).isEmpty());

    // Declined: shown, not opened, nothing renamed; asked again on the next click.
    f.prompter.answers = {IDNO};
    f.click(QStringLiteral("café"));
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.window->openList().isEmpty());
    QVERIFY(f.taskTexts().isEmpty());
    QVERIFY(f.node(QStringLiteral("café")));
    // On Yes, the file is renamed to its readable UTF-8 name and opened, and the old byte name no
    // longer exists.
    f.prompter.answers = {IDYES};
    f.click(QStringLiteral("café"));
    QCOMPARE(f.prompter.asked.size(), 2);
    QCOMPARE(f.window->openList(), f.path(QStringLiteral("café.lst")));
    QCOMPARE(f.taskTexts(), QStringList{"Tea"});
    QVERIFY(cafe->toolTip(0).isEmpty());
    QVERIFY(::access((root + "caf\xe9.lst").constData(), F_OK) != 0);

    f.prompter.answers = {IDYES};
    // Renaming the folder on Yes makes its list show up under the new name.
    f.click(QStringLiteral("Résumé"));
    QVERIFY(f.node(QStringLiteral("Résumé/inner")));

    // The readable name is taken: the other list stays as it is and the reason is given.
    QTreeWidgetItem* rawThe = nullptr;
    // The only node whose raw name is still kept is the one whose readable name "thé" is taken.
    for (int i = 0; i < f.tree()->root()->childCount(); ++i) {
        if (!TaskTree::rawNameOf(f.tree()->root()->child(i)).isEmpty())
            rawThe = f.tree()->root()->child(i);
    }
    QVERIFY(rawThe);
    // Nor does a command on it reach the other list that has its shown name.
    f.tree()->selectNode(rawThe);
    // Answering No to the delete question leaves both the node and the readable "thé.lst"
    // untouched.
    f.prompter.answers = {IDNO};
    f.window->deleteSelectedNode();
    QCOMPARE(f.bytes(QStringLiteral("thé.lst")), QByteArray("mine|||0|\r\n"));
    QVERIFY(f.tree()->displayOrder().contains(rawThe));
    // Opening asks to rename (Yes). The rename is refused with "Cannot rename", which is
    // acknowledged with OK. Nothing is opened.
    f.prompter.answers = {IDYES, IDOK};
    f.tree()->selectNode(rawThe);
    f.window->OpenSelectedNode();
    QVERIFY2(f.prompter.asked.back().contains(QStringLiteral("Cannot rename")),
             qPrintable(f.prompter.asked.back()));
    QCOMPARE(f.bytes(QStringLiteral("thé.lst")), QByteArray("mine|||0|\r\n"));
    QVERIFY(f.taskTexts().isEmpty());
}

void TestTaskTree::floatIsRemembered()
{
    TaskFixture f;
    // "Yes" at start makes the window floating and stays-on-top. Toggling writes "No" straight
    // away, before any close.
    WriteSetting(kRootPath, "Preferences", "Task List OnTop", "Yes");
    f.open();
    QVERIFY(f.window->isFloating());
    QVERIFY(f.window->windowFlags() & Qt::WindowStaysOnTopHint);
    f.window->toggleFloating();
    QVERIFY(!f.window->isFloating());
    QCOMPARE(ReadSetting(kRootPath, "Preferences", "Task List OnTop"), QStringLiteral("No"));
}

QTEST_MAIN(TestTaskTree)
#include "tst_task_tree.moc"
