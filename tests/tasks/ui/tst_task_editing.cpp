/*
 * Qt Test cases that drive TaskListsWindow through a fresh TaskFixture each and check both what
 * the window shows and the exact bytes it leaves in the .lst files. Each case lays out lists on
 * disk with f.list, opens the window with f.open, then calls window slots or sends key and mouse
 * events. Questions the window asks go to f.prompter, whose answers field scripts the replies and
 * whose asked and flags fields record each prompt's text and flags. RecordingHost collects alarm
 * drafts, and FailFileWritesForTesting makes writes fail so the error paths can be reached.
 */
#include "file_write.h"
#include "task_fixture.h"
#include "tool_host.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTest>

using namespace punctora;

namespace {

// ToolHost that opens no tool windows and keeps every AlarmDraft it is handed, so a test can count
// and read the drafts after ToolHost::setCurrent points at it. The test resets the current host
// before this stack object is destroyed.
class RecordingHost : public ToolHost
{
public:
    QWidget* openToolWindow(ToolWindow) override { return nullptr; }
    QWidget* toolWindow(ToolWindow) const override { return nullptr; }
    void showAbout() override {}
    // Drafts are appended in call order, so drafts.front() is the first one handed over.
    void draftAlarm(const AlarmDraft& draft) override { drafts.append(draft); }
    QList<AlarmDraft> drafts;
};

} // namespace

// QTest runs these slots in declaration order. Each _data slot supplies the rows for the test slot
// with the same name minus the suffix.
class TestTaskEditing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newAndSaveAppendsAtTheEnd();
    void saveWithEmptyTextAddsNothing();
    void saveKeepsBarsAndLineBreaksOutOfTheFile();
    void saveEditsTheSelectedRow();
    void newWithoutAListAsksToCreateOne();
    void priorityEnterAndDelete();
    void sortByHeaderClicks_data();
    void sortByHeaderClicks();
    void deleteAndPanelDelete();
    void editTogglesThePanel();
    void createAlarmHandsTheTaskOver();
    void copyAndMoveToAnotherList_data();
    void copyAndMoveToAnotherList();
    void moveKeepsTheRowWhenTheTargetCannotBeWritten();
    void moveWhoseSourceCannotBeWrittenLeavesTheTaskInItsList();
    void typedTaskOnCloseIsAskedAbout_data();
    void typedTaskOnCloseIsAskedAbout();
    void ticksAreWrittenAtOnceAndAFailedWriteIsNotClosedAway();
    void dropsThatOfferNoMenu();
    void rowDragNeedsMoreThanTenPixels();
};

// Opening shows the rows in descending task order, so zebra comes before ant. A new task is still
// appended below them, at row 2, and the file is rewritten in shown order. The new row is
// "bee|6/1/24||0|": today's date, an empty priority and no tick.
void TestTaskEditing::newAndSaveAppendsAtTheEnd()
{
    TaskFixture f;
    f.list("a.lst", "zebra|1/2/2020|Low|0|\r\nant|||1|\r\n");
    f.open();
    QCOMPARE(f.taskTexts(), (QStringList{"zebra", "ant"}));
    f.window->startNewTask();
    QVERIFY(f.window->taskPanel->isVisible());
    QVERIFY(f.window->newTaskMode());
    // A new task's date field starts at the fixture's today in en-US short form, which has a
    // two-digit year.
    QCOMPARE(f.window->taskPanel->dateText(), QStringLiteral("6/1/24"));
    QCOMPARE(f.window->taskPanel->priorityText(), QString());
    // keyClicks sends real key events, so the typing reaches the editor as a user's would.
    QTest::keyClicks(f.window->taskPanel->taskEdit, "bee");
    f.window->saveTask();
    QCOMPARE(f.taskTexts(), (QStringList{"zebra", "ant", "bee"}));
    QCOMPARE(f.window->taskList->selectedRow(), 2);
    QVERIFY(!f.window->newTaskMode());
    QVERIFY(f.window->taskPanel->isVisible());
    // The file follows the order shown, not the order it was read in.
    QCOMPARE(f.bytes("a.lst"),
             QByteArray("zebra|1/2/2020|Low|0|\r\nant|||1|\r\nbee|6/1/24||0|\r\n"));
}

// Saving with an empty text adds no row and leaves new-task mode on, so the user can still type a
// task.
void TestTaskEditing::saveWithEmptyTextAddsNothing()
{
    TaskFixture f;
    f.list("a.lst", "one|||0|\r\n");
    f.open();
    f.window->startNewTask();
    f.window->saveTask();
    QCOMPARE(f.taskTexts(), QStringList{"one"});
    QVERIFY(f.window->newTaskMode());
    // The panel's Delete in new-task mode acts as Back.
    f.window->discardOrDeleteTask();
    QVERIFY(!f.window->taskPanel->isVisible());
    QCOMPARE(f.taskTexts(), QStringList{"one"});
}

// A bar separates fields and a line break ends a row. Saving therefore turns each '|' into U+00A6
// and each newline into a space, in the task text and in the priority. For example, "call|Bob\nat
// noon" is read back as "call¦Bob at noon", a single row.
void TestTaskEditing::saveKeepsBarsAndLineBreaksOutOfTheFile()
{
    TaskFixture f;
    f.list("a.lst");
    f.open();
    f.window->startNewTask();
    f.window->taskPanel->taskEdit->setPlainText("call|Bob\nat noon");
    f.window->taskPanel->priorityCombo->setEditText("A|B");
    f.window->saveTask();
    const QList<TaskRow> rows = ReadTaskList(f.path("a.lst"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.front().task, QStringLiteral("call\u00a6Bob at noon"));
    QCOMPARE(rows.front().date, QStringLiteral("6/1/24"));
    QCOMPARE(rows.front().priority, QStringLiteral("A\u00a6B"));
}

// "b" is shown first and selected, so the panel loads it. Back saves the new text into that same
// row, keeping its tick of 1, and the file keeps the shown order c, a.
void TestTaskEditing::saveEditsTheSelectedRow()
{
    TaskFixture f;
    f.list("a.lst", "b|||1|\r\na|||0|\r\n");
    f.open(); // shown b, a; b selected
    f.window->openTaskForEditing();
    QCOMPARE(f.window->taskPanel->taskText(), QStringLiteral("b"));
    f.window->taskPanel->taskEdit->setPlainText("c");
    f.window->returnToTree(); // Back saves the change
    QVERIFY(!f.window->taskPanel->isVisible());
    QCOMPARE(f.bytes("a.lst"), QByteArray("c|||1|\r\na|||0|\r\n"));
}

// Position 0 is the tree root, so no list is open. No answer is scripted for the first prompt, and
// no file is created. When the answer is IDYES, "New List.lst" is made in the root, opened and
// shown in the label, and new-task mode starts.
void TestTaskEditing::newWithoutAListAsksToCreateOne()
{
    TaskFixture f;
    f.setLast(0);
    f.open();
    f.window->startNewTask(); // No: nothing happens
    QCOMPARE(f.prompter.asked,
             QStringList{"You currently do not have a Task List selected.\n\r Would you like to "
                         "create a new Task List?"});
    QVERIFY(!QFile::exists(f.path("New List.lst")));
    f.prompter.answers = {IDYES};
    f.window->startNewTask();
    QCOMPARE(f.window->openList(), f.path("New List.lst"));
    QVERIFY(f.window->newTaskMode());
    QVERIFY(f.window->taskPanel->isVisible());
    QCOMPARE(f.window->selectedNameLabel->text(), QStringLiteral("New List"));
}

// Return in the priority editor appends the typed text after the default choices and writes
// "Priority List.txt", one level above the task root. Delete with the same text removes it from
// the choices and from the file, and clears the combo. Afterwards the file holds only the
// defaults: 1 to 5, High, Low, Top.
void TestTaskEditing::priorityEnterAndDelete()
{
    TaskFixture f;
    f.list("a.lst");
    f.open();
    f.window->startNewTask();
    QComboBox* priority = f.window->taskPanel->priorityCombo;
    priority->setFocus();
    priority->setEditText("Urgent");
    QTest::keyClick(priority->lineEdit(), Qt::Key_Return);
    QVERIFY(f.window->taskPanel->priorityChoices().contains("Urgent"));
    QCOMPARE(f.window->taskPanel->priorityChoices().last(), QStringLiteral("Urgent"));
    QVERIFY(f.bytes("../Priority List.txt").endsWith("Top\r\nUrgent\r\n"));
    QCOMPARE(priority->currentText(), QStringLiteral("Urgent"));
    // This check also passes when no window has focus, as under a platform where the window never
    // becomes active.
    QVERIFY(f.window->taskPanel->taskEdit->hasFocus() || !QApplication::focusWindow());

    priority->setEditText("Urgent");
    QTest::keyClick(priority->lineEdit(), Qt::Key_Delete);
    QVERIFY(!f.window->taskPanel->priorityChoices().contains("Urgent"));
    QCOMPARE(priority->currentText(), QString());
    QCOMPARE(f.bytes("../Priority List.txt"),
             QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\nHigh\r\nLow\r\nTop\r\n"));
}

// Each row gives the file, the header sections clicked in order, and the expected shown order. On
// opening, tasks are shown descending and compared by case: lowercase "apple" sorts above
// uppercase "Banana", so apple comes first. One Task click makes the order ascending. One Date
// click puts the newest date first and a second click the oldest; in both orders the unreadable
// "someday" comes last, and 3/1/99 counts as older than 5/1/2024.
void TestTaskEditing::sortByHeaderClicks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("order");
    const QByteArray fruit = "Banana|||0|\r\napple|||0|\r\n";
    QTest::newRow("opened: descending") << fruit << QList<int>{} << QStringList{"apple", "Banana"};
    QTest::newRow("one Task click") << fruit << QList<int>{0} << QStringList{"Banana", "apple"};
    const QByteArray dated = "old|3/1/99||0|\r\nbad|someday||0|\r\nnew|5/1/2024||0|\r\n";
    QTest::newRow("Date once") << dated << QList<int>{1} << QStringList{"new", "old", "bad"};
    QTest::newRow("Date twice") << dated << QList<int>{1, 1} << QStringList{"old", "new", "bad"};
}

void TestTaskEditing::sortByHeaderClicks()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, order);
    TaskFixture f;
    f.list("a.lst", file);
    f.open();
    for (int column : clicks) {
        QHeaderView* header = f.window->taskList->header();
        // The click lands 5 pixels inside the left edge of the column's header section, and 5
        // pixels down.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    }
    QCOMPARE(f.taskTexts(), order);
    // Sorting alone is no change to write back.
    f.window->close();
    QCOMPARE(f.bytes("a.lst"), file);
}

// deleteSelectedTask writes the file at once. Removing the last row leaves a zero-byte file,
// unlike the single "\r\n" of a new empty list.
void TestTaskEditing::deleteAndPanelDelete()
{
    TaskFixture f;
    f.list("a.lst", "b|||0|\r\na|||0|\r\n");
    f.open();
    f.window->deleteSelectedTask(); // b, selected first
    QCOMPARE(f.bytes("a.lst"), QByteArray("a|||0|\r\n"));
    f.window->taskList->selectRow(0);
    f.window->openTaskForEditing();
    f.window->discardOrDeleteTask(); // not in new-task mode: deletes the row
    QCOMPARE(f.bytes("a.lst"), QByteArray());
    QVERIFY(f.taskTexts().isEmpty());
}

// A second openTaskForEditing closes the panel and shows the tree again. The edit is kept as an
// unsaved change (isModified), and nothing is written.
void TestTaskEditing::editTogglesThePanel()
{
    TaskFixture f;
    f.list("a.lst", "a|||0|\r\n");
    f.open();
    f.window->openTaskForEditing();
    QVERIFY(f.window->taskPanel->isVisible());
    QVERIFY(!f.window->folderTree->isVisible());
    f.window->taskPanel->taskEdit->setPlainText("changed");
    f.window->openTaskForEditing(); // hides without saving
    QVERIFY(!f.window->taskPanel->isVisible());
    QVERIFY(f.window->isModified());
    QCOMPARE(f.bytes("a.lst"), QByteArray("a|||0|\r\n"));
}

// The clock is set to 9:41:30 so that the draft's time can be seen to drop the seconds, giving
// 9:41. The date comes from the task, so 6/3/24 becomes 3 June 2024. After selectRow(-1) nothing
// is selected, and the second call adds no draft, so exactly one draft remains.
void TestTaskEditing::createAlarmHandsTheTaskOver()
{
    TaskFixture f;
    RecordingHost host;
    ToolHost::setCurrent(&host);
    f.list("a.lst", "Call Bob|6/3/24||0|\r\n");
    f.now = QDateTime(QDate(2024, 6, 1), QTime(9, 41, 30));
    f.open();
    f.window->createAlarmForTask();
    f.window->taskList->selectRow(-1);
    f.window->createAlarmForTask(); // no row: nothing
    ToolHost::setCurrent(nullptr);
    QCOMPARE(host.drafts.size(), 1);
    QCOMPARE(host.drafts.front().description, QStringLiteral("Call Bob"));
    QCOMPARE(host.drafts.front().date, QDate(2024, 6, 3));
    QCOMPARE(host.drafts.front().time, QTime(9, 41));
}

// command is the object name of the menu action the fixture picks. source is what a.lst must hold
// afterwards: copy and cancel leave it as it was, and move empties it.
void TestTaskEditing::copyAndMoveToAnotherList_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("source");
    QTest::newRow("copy") << "copyTaskAction" << QByteArray("done|1/1/2024|Top|1|\r\n");
    QTest::newRow("move") << "moveTaskAction" << QByteArray();
    QTest::newRow("cancel") << "cancelDropMenuAction" << QByteArray("done|1/1/2024|Top|1|\r\n");
}

// addList makes an empty list whose file is "\r\n", and clicking a opens a. The drop offers Move,
// Copy, a separator and Cancel, in that order. It selects the target node while the label still
// names a. The target keeps its leading "\r\n" and gets the row appended, tick included. Opening
// the target afterwards shows the task still ticked, and a.lst is not written again.
void TestTaskEditing::copyAndMoveToAnotherList()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, source);
    TaskFixture f;
    f.list("a.lst", "done|1/1/2024|Top|1|\r\n");
    f.folder("Box");
    f.open();
    f.window->addList(); // an empty "New List" next to a
    f.click("a");
    f.popupChoice = command;
    f.window->onTreeDrop(TaskDropSource::TaskRow, f.labelPoint("New List"));
    QCOMPARE(f.popupItems,
             (QStringList{"moveTaskAction", "copyTaskAction", "-", "cancelDropMenuAction"}));
    QCOMPARE(f.selectedName(), QStringLiteral("New List"));
    QCOMPARE(f.window->selectedNameLabel->text(), QStringLiteral("a"));
    const bool cancelled = command == QLatin1String("cancelDropMenuAction");
    QCOMPARE(f.bytes("New List.lst"),
             cancelled ? QByteArray("\r\n") : QByteArray("\r\ndone|1/1/2024|Top|1|\r\n"));
    // A move writes both lists at once: nothing is left for a later write to forget.
    QCOMPARE(f.bytes("a.lst"), source);
    f.click("New List");
    QCOMPARE(f.bytes("a.lst"), source);
    QCOMPARE(f.taskTexts(), cancelled ? QStringList{} : QStringList{"done"});
    if (!cancelled)
        QVERIFY(f.window->tasks()->row(0).ticked);
}

// The drop remembers b as its target and waits for a choice. The file is then removed and
// moveTaskToDropTarget is called as Move would call it. The test expects a single message naming
// b.lst, the row still in place and b.lst not recreated.
void TestTaskEditing::moveKeepsTheRowWhenTheTargetCannotBeWritten()
{
    TaskFixture f;
    f.list("a.lst", "keep me|||0|\r\n");
    f.list("b.lst");
    f.open();
    f.window->onTreeDrop(TaskDropSource::TaskRow, f.labelPoint("b"));
    // The target goes away while the menu is up.
    QVERIFY(QFile::remove(f.path("b.lst")));
    f.window->moveTaskToDropTarget();
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked.front().contains("b.lst"));
    QCOMPARE(f.taskTexts(), QStringList{"keep me"});
    QVERIFY(!QFile::exists(f.path("b.lst")));
}

// Only writes to a.lst fail. The move writes the target first, and then the source write fails.
// The test expects b.lst restored to its own row, a.lst unchanged, a single message quoting the
// error, and the model not marked as changed. The second FailFileWritesForTesting call turns the
// failures off again.
void TestTaskEditing::moveWhoseSourceCannotBeWrittenLeavesTheTaskInItsList()
{
    TaskFixture f;
    f.list("a.lst", "keep me|||0|\r\n");
    f.list("b.lst", "b's own|||0|\r\n");
    f.open();
    // The target takes the task, then the source cannot be written (a full disk).
    FailFileWritesForTesting(QStringLiteral("No space left on device"), f.path("a.lst"));
    f.popupChoice = QStringLiteral("moveTaskAction");
    f.window->onTreeDrop(TaskDropSource::TaskRow, f.labelPoint("b"));
    FailFileWritesForTesting({});
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY2(f.prompter.asked.front().contains("No space left on device"),
             qPrintable(f.prompter.asked.front()));
    QCOMPARE(f.bytes("b.lst"), QByteArray("b's own|||0|\r\n"));
    QCOMPARE(f.bytes("a.lst"), QByteArray("keep me|||0|\r\n"));
    QCOMPARE(f.taskTexts(), QStringList{"keep me"});
    QVERIFY(!f.window->tasks()->isChanged());
}

// "new" types a new task and "edit" replaces the selected task's text. Save appends
// "bee|6/1/24||0|" or rewrites the row as "bee|||0|". Discard closes without writing, and Cancel
// keeps the window open. With "none" nothing is asked, so the answer 0 is never used.
void TestTaskEditing::typedTaskOnCloseIsAskedAbout_data()
{
    QTest::addColumn<QString>("typing"); // "new" task, "edit" of the selected one, or "none"
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("file");
    const QByteArray before = "a|||0|\r\n";
    QTest::newRow("new task, Save")
        << "new" << int(IDYES) << true << QByteArray("a|||0|\r\nbee|6/1/24||0|\r\n");
    QTest::newRow("new task, Discard") << "new" << int(IDNO) << true << before;
    QTest::newRow("new task, Cancel") << "new" << int(IDCANCEL) << false << before;
    QTest::newRow("edited task, Save")
        << "edit" << int(IDYES) << true << QByteArray("bee|||0|\r\n");
    QTest::newRow("edited task, Discard") << "edit" << int(IDNO) << true << before;
    QTest::newRow("edited task, Cancel") << "edit" << int(IDCANCEL) << false << before;
    QTest::newRow("nothing typed") << "none" << 0 << true << before;
}

void TestTaskEditing::typedTaskOnCloseIsAskedAbout()
{
    QFETCH(QString, typing);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QByteArray, file);
    TaskFixture f;
    f.list("a.lst", "a|||0|\r\n");
    f.open();
    if (typing == QLatin1String("new"))
        f.window->startNewTask();
    else
        f.window->openTaskForEditing();
    if (typing != QLatin1String("none")) {
        // selectAll makes the typing replace the existing "a" when editing. In a new task the
        // editor starts empty, so it changes nothing there.
        f.window->taskPanel->taskEdit->selectAll();
        QTest::keyClicks(f.window->taskPanel->taskEdit, "bee");
    }
    QVERIFY(f.window->hasUnsavedTask() == (typing != QLatin1String("none")));
    f.prompter.answers = {answer};
    f.window->closeButton->click();
    if (typing == QLatin1String("none")) {
        QVERIFY(f.prompter.asked.isEmpty());
    } else {
        QCOMPARE(f.prompter.asked.size(), 1);
        QVERIFY2(f.prompter.asked.front().contains(u"\"bee\"") &&
                     f.prompter.asked.front().contains(u"\"a\""),
                 qPrintable(f.prompter.asked.front()));
        // Only the low four bits of the flags are compared, so that the Save/Discard/Cancel button
        // set is checked whatever other flags are set alongside.
        QCOMPARE(f.prompter.flags.front() & 0x0F, unsigned(MB_SAVEDISCARDCANCEL));
    }
    QCOMPARE(f.window->isVisible(), !closed);
    QCOMPARE(f.bytes("a.lst"), file);
    // Cancel keeps the typing where it was, still to be saved.
    if (!closed) {
        QVERIFY(f.window->hasUnsavedTask());
        QCOMPARE(f.window->taskPanel->taskText(), QStringLiteral("bee"));
    }
}

// Opening shows "two, one", so row 0 is "two". A tick made through setData is written without a
// Save. QTRY_COMPARE keeps running the event loop until the bytes match, so the write may happen
// after setData returns.
void TestTaskEditing::ticksAreWrittenAtOnceAndAFailedWriteIsNotClosedAway()
{
    TaskFixture f;
    f.list("a.lst", "one|||0|\r\ntwo|||0|\r\n");
    f.open(); // shown two, one
    TaskListModel* tasks = f.window->tasks();
    // The view ticks through setData; the file follows without a Save.
    QVERIFY(tasks->setData(tasks->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QTRY_COMPARE(f.bytes("a.lst"), QByteArray("two|||1|\r\none|||0|\r\n"));

    // On a full disk the tick stays shown and the window says why, at the tick and at Close,
    // and asks before the close would lose it: No keeps the window.
    FailFileWritesForTesting(QStringLiteral("No space left on device"));
    // With writes failing, this tick on row 1 ("one") cannot be written, and one message is shown.
    QVERIFY(tasks->setData(tasks->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QTRY_COMPARE(f.prompter.asked.size(), 1);
    // IDOK answers the repeated error shown at Close. IDNO answers "close anyway?", whose default
    // is the second button, so the window stays open. That makes three prompts in all.
    f.prompter.answers = {IDOK, IDNO};
    f.window->close();
    FailFileWritesForTesting({});
    QCOMPARE(f.prompter.asked.size(), 3);
    QVERIFY(f.prompter.asked.at(1).contains(u"No space left on device"));
    QVERIFY2(f.prompter.asked.at(2).contains(u"Close the Task Lists window anyway"),
             qPrintable(f.prompter.asked.at(2)));
    QVERIFY(f.prompter.flags.at(2) & MB_DEFBUTTON2);
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.bytes("a.lst"), QByteArray("two|||1|\r\none|||0|\r\n"));
    // With room again, Close writes it.
    f.window->close();
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.bytes("a.lst"), QByteArray("two|||1|\r\none|||1|\r\n"));
}

// Opening selects Box, at position 1, and clicking a opens list a.
void TestTaskEditing::dropsThatOfferNoMenu()
{
    TaskFixture f;
    f.list("a.lst", "task|||0|\r\n");
    f.folder("Box");
    f.open(); // Box is selected: position 1
    f.click("a");
    // On the open list itself: ignored, so the task is never lost.
    f.window->onTreeDrop(TaskDropSource::TaskRow, f.labelPoint("a"));
    QVERIFY(f.popupItems.isEmpty());
    // A drop on the open list itself keeps no target, so this direct call moves nothing and the
    // task stays.
    f.window->moveTaskToDropTarget();
    QCOMPARE(f.taskTexts(), QStringList{"task"});
    // On a folder: refused.
    f.window->onTreeDrop(TaskDropSource::TaskRow, f.labelPoint("Box"));
    QCOMPARE(f.prompter.asked, QStringList{"You may not drop an item here."});
    QVERIFY(f.popupItems.isEmpty());
    QCOMPARE(f.bytes("a.lst"), QByteArray("task|||0|\r\n"));
}

// The press is at the centre of row 0's cell in column 1.
void TestTaskEditing::rowDragNeedsMoreThanTenPixels()
{
    TaskFixture f;
    f.list("a.lst", "task|||0|\r\n");
    f.open();
    QWidget* viewport = f.window->taskList->viewport();
    const QPoint start = f.window->taskList->visualRect(f.window->tasks()->index(0, 1)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    // (10, -10) starts no drag, but (11, 0) does. Each axis is therefore judged on its own: the
    // larger of |dx| and |dy| must exceed 10. A straight-line distance would be 14.1 for the first
    // move and would already start a drag.
    QTest::mouseMove(viewport, start + QPoint(10, -10));
    QCOMPARE(f.drags, 0);
    QTest::mouseMove(viewport, start + QPoint(11, 0));
    QCOMPARE(f.drags, 1);
    QCOMPARE(f.lastDrag, TaskDropSource::TaskRow);
}

QTEST_MAIN(TestTaskEditing)
#include "tst_task_editing.moc"
