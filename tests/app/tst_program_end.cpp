// Every way the program ends lets the Task Lists window write what the user did: the tray's
// Exit with the user there, and termination signals and the session's end with nobody to
// ask. The real main window and Task Lists window, ended in this process through the same
// paths the program takes (TrayShell::endOnRequest, as main() connects it).
#include "app_fixture.h"
#include "file_write.h"
#include "task_list_model.h"
#include "task_lists_window.h"
#include "task_panel.h"
#include "task_tree.h"
#include "termination_signals.h"
#include "tray_shell.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <csignal>

using namespace punctora;
using namespace punctora::test;

class Tst_program_end : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<AppFixture>();
        writeFile(fixture->filePath(QStringLiteral("Task Folders/a.lst")), "one|||0|\r\n");
        fixture->setPreference(QStringLiteral("Last Task List"), QStringLiteral("1"));
        termination = std::make_unique<TerminationSignals>();
        QVERIFY(termination->isActive());
        main = std::make_unique<TrayShell>(ToolWindowFactory{},
                                           Autostart(QStringLiteral("/usr/bin/punctora"), {}));
        main->endOnRequest(*termination, *qobject_cast<Application*>(qApp));
    }
    void cleanup()
    {
        FailFileWritesForTesting({});
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        termination.reset();
        fixture.reset();
    }

    void workReachesItsFileWhateverEndsTheProgram_data() { endings(); }
    void workReachesItsFileWhateverEndsTheProgram()
    {
        QFETCH(QString, ending);
        TaskListsWindow* window = openTaskLists();
        QVERIFY(window && window->openList() == listPath("a"));
        // A tick whose write failed while the disk was full waits in the window...
        FailFileWritesForTesting(QStringLiteral("No space left on device"));
        TaskListModel* tasks = window->tasks();
        QVERIFY(tasks->setData(tasks->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QTRY_COMPARE(fixture->prompter.asked.size(), 1);
        FailFileWritesForTesting({});
        // ...with a new task typed but not saved.
        window->startNewTask();
        QTest::keyClicks(window->taskPanel->taskEdit, "typed");
        fixture->prompter.asked.clear();

        end(ending);
        QTRY_VERIFY(main->isEnding());
        QVERIFY(!window->isVisible());
        QCOMPARE(listBytes("a"), QByteArray("one|||1|\r\ntyped|6/1/24||0|\r\n"));
        if (ending == QLatin1String("tray Exit")) {
            // The user is there: asked, and the fixture's prompter says Save.
            QCOMPARE(fixture->prompter.asked.size(), 1);
            QVERIFY(fixture->prompter.asked.front().contains(u"\"typed\" has not been saved"));
        } else {
            QVERIFY(fixture->prompter.asked.isEmpty());
        }
        QVERIFY(fixture->errors.isEmpty());
    }

    // Exit with the user there: the reason is shown, and No keeps the program running with
    // the work still in the window. A signal: the reason and the tasks go to the standard
    // error output.
    void aWriteThatFailsAtTheEndIsSaid_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("tray Exit") << "tray Exit";
        QTest::newRow("SIGTERM") << "SIGTERM";
    }
    void aWriteThatFailsAtTheEndIsSaid()
    {
        QFETCH(QString, ending);
        TaskListsWindow* window = openTaskLists();
        QVERIFY(window && window->openList() == listPath("a"));
        window->startNewTask();
        QTest::keyClicks(window->taskPanel->taskEdit, "typed");
        // The list's disk is full (the priority list elsewhere still takes its write).
        FailFileWritesForTesting(QStringLiteral("No space left on device"), listPath("a"));
        if (ending == QLatin1String("tray Exit")) {
            fixture->prompter.answers = {IDYES, IDOK, IDNO}; // Save; the reason; do not exit
            end(ending);
            QVERIFY(!main->isEnding());
            QVERIFY(window->isVisible());
            QCOMPARE(fixture->prompter.asked.size(), 3);
            QVERIFY(fixture->prompter.asked.at(1).contains(u"No space left on device"));
            QVERIFY2(fixture->prompter.asked.at(2).contains(u"Exit Punctora anyway"),
                     qPrintable(fixture->prompter.asked.at(2)));
            // Once the disk has room, the next Exit keeps it.
            FailFileWritesForTesting({});
            end(ending);
            QVERIFY(main->isEnding());
            QCOMPARE(listBytes("a"), QByteArray("one|||0|\r\ntyped|6/1/24||0|\r\n"));
            return;
        }
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("a\\.lst\" was not saved \\(.*No space left on "
                                              "device\\).*\n  one\\|\\|\\|0\\|\n  typed\\|"),
                               QRegularExpression::DotMatchesEverythingOption));
        end(ending);
        QTRY_VERIFY(main->isEnding());
        QVERIFY(fixture->prompter.asked.isEmpty());
        QCOMPARE(listBytes("a"), QByteArray("one|||0|\r\n"));
    }

    // Move To writes both lists at once: an Exit right after it leaves the task in the
    // target only.
    void moveThenExitLeavesTheTaskInOneList()
    {
        writeFile(fixture->filePath(QStringLiteral("Task Folders/b.lst")), "\r\n");
        TaskListsWindow* window = openTaskLists();
        QVERIFY(window && window->openList() == listPath("a"));
        window->setPopupRunner([](QMenu& menu, const QPoint&) {
            menu.findChild<QAction*>(QStringLiteral("moveTaskAction"))->trigger();
        });
        TaskTree* tree = window->folderTree;
        QTreeWidgetItem* target = tree->nodeAt({kTaskRootName, QStringLiteral("b")});
        QVERIFY(target);
        window->onTreeDrop(TaskDropSource::TaskRow,
                           tree->visualItemRect(target).topLeft() + QPoint(25, 4));
        end(QStringLiteral("tray Exit"));
        QVERIFY(main->isEnding());
        QCOMPARE(listBytes("a"), QByteArray());
        QCOMPARE(listBytes("b"), QByteArray("\r\none|||0|\r\n"));
        QVERIFY(fixture->prompter.asked.isEmpty());
    }

private:
    void endings()
    {
        QTest::addColumn<QString>("ending");
        for (const char* ending : {"tray Exit", "SIGTERM", "SIGINT", "SIGHUP", "session end"})
            QTest::newRow(ending) << QString::fromLatin1(ending);
    }

    void end(const QString& ending)
    {
        if (ending == QLatin1String("tray Exit")) {
            main->exitAction->trigger();
        } else if (ending == QLatin1String("session end")) {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        } else {
            const int signalNumber = ending == QLatin1String("SIGTERM")  ? SIGTERM
                                     : ending == QLatin1String("SIGINT") ? SIGINT
                                                                         : SIGHUP;
            // Caught by TerminationSignals and read in the event loop, as in the program.
            QCOMPARE(::raise(signalNumber), 0);
        }
    }

    // The Task Lists window, opened from the tray with the list "a" open.
    TaskListsWindow* openTaskLists()
    {
        return qobject_cast<TaskListsWindow*>(main->OpenToolWindow(ToolWindow::TaskLists));
    }
    QString listPath(const QString& name) const
    {
        return fixture->filePath(QStringLiteral("Task Folders/%1.lst").arg(name));
    }

    QByteArray listBytes(const QString& name) const
    {
        QFile file(listPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    std::unique_ptr<AppFixture> fixture;
    std::unique_ptr<TerminationSignals> termination;
    std::unique_ptr<TrayShell> main;
};

PUNCTORA_APP_TEST_MAIN(Tst_program_end)
#include "tst_program_end.moc"
