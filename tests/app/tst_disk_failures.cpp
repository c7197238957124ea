// Every writer of the program, driven as the user drives it, on a home whose disk is really
// full or read-only: the user is told why, the old data stays as it was to the byte, and
// nothing claims a success. Needs a disk of its own (root); skipped with the reason elsewhere.
#include "alarm_command.h"
#include "alarm_manager.h"
#include "alarm_store.h"
#include "app_fixture.h"
#include "autostart.h"
#include "calendar_cli.h"
#include "calendar_file.h"
#include "calendar_store.h"
#include "date_field.h"
#include "day_list.h"
#include "event_editor.h"
#include "event_file_commands.h"
#include "events_window.h"
#include "file_write.h"
#include "guarded.h"
#include "holiday_editor.h"
#include "holiday_store.h"
#include "ical_dialogs.h"
#include "ical_file.h"
#include "preferences_dialog.h"
#include "print_job.h"
#include "small_disk.h"
#include "task_files.h"
#include "task_list_model.h"
#include "task_list_view.h"
#include "task_lists_window.h"
#include "task_tree.h"
#include "time_field.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace punctora;
using namespace punctora::test;

namespace {

// The day every prepared event is stored on and the Events window selects; the .ics sample's event
// falls on the day after it, 4 June 2024.
const QDate kDay(2024, 6, 3);
// Any file whose name relative to the disk begins with this name is left out of the file part of a
// snapshot; the store is compared through its values instead.
const QString kStoreName = QStringLiteral("settings.db");

// The application fixture with its home, store and autostart folder on a small disk of
// their own.
class DiskHome : public AppFixture
{
public:
    // If the disk could not be mounted, the fixture keeps its ordinary home and store, and the
    // test skips with disk.whyNot().
    DiskHome()
    {
        if (!disk.mounted())
            return;
        // The fixture's own store is closed before the directory changes, so that only the store
        // on the disk is current from here on.
        closeStore();
        SetApplicationDirectory(disk.path());
        // Points the config home at the disk's config folder, which is where the autostart
        // writers' entry lives (config/autostart/punctora.desktop), so that it too sits on the
        // small disk.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
        openDiskStore();
    }

    QString path(const QString& relative) const { return disk.filePath(relative); }
    // Makes a new store on the disk and sets it as the current one; the test calls this again each
    // time the disk's writability changes, after closeStore().
    void openDiskStore()
    {
        store = std::make_unique<SettingsStore>(path(kStoreName));
        SettingsStore::setCurrent(store.get());
    }

    // Every value of the store and every other file of the disk, to the byte.
    QMap<QString, QByteArray> snapshot() const
    {
        // Keyed so that two states compare equal only when they have the same store values and the
        // same files with the same bytes; a file added, removed or changed shows up as a
        // difference.
        QMap<QString, QByteArray> state;
        // Store entries carry a "store:" prefix and a key path and a value name joined by '|',
        // which keeps them apart from the file entries, whose keys are relative paths.
        for (const SubtreeValue& value : store->subtreeValues(kRootPath))
            state.insert(QStringLiteral("store:") + value.keyPath + u'|' + value.name,
                         value.data.toUtf8());
        // Walks the whole disk, hidden files and subdirectories included, so files such as the
        // task lists and the autostart entry are covered.
        QDirIterator files(disk.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString name = QDir(disk.path()).relativeFilePath(file);
            // The .filler file and the store's own files are left out of the comparison.
            if (name == QLatin1String(".filler") || name.startsWith(kStoreName))
                continue;
            QFile in(file);
            // A file that cannot be opened is still recorded, under a marker, so its presence
            // counts, and so does a change between readable and unreadable.
            state.insert(name, in.open(QIODevice::ReadOnly) ? in.readAll() : "<unreadable>");
        }
        return state;
    }

    // 2 MiB, i.e. 2,097,152 bytes. As a member with an initializer it is built before the
    // constructor body runs, which uses it at once.
    SmallDisk disk{2 * 1024 * 1024};
};

// One writer: the data it would change, and the user's action, which says whether the
// program then claimed that the action succeeded.
struct Writer
{
    // Runs while the disk is still writable, before the snapshot that the end state must match.
    std::function<void(DiskHome&)> prepare;
    // Returns true when the program presented the action as done; the test requires false.
    std::function<bool(DiskHome&)> act;
    bool needsRoom = true; // false: it only removes, which a full disk does not refuse
};

// Runners stand in for the modal editor, popups and dialogs (the editor is cancelled, popups are
// ignored, dialogs are rejected), so that no action blocks in a modal loop; selecting kDay makes
// the day list show the prepared events.
std::unique_ptr<EventsWindow> openEvents()
{
    auto window = std::make_unique<EventsWindow>();
    // A writer that needs the editor to do something replaces this runner after the window is
    // open, as the new-event writer does.
    window->setEditorRunner([](EventEditor& editor) { editor.cancelEditing(); });
    window->setPopupRunner([](QMenu&, const QPoint&) {});
    window->setDialogRunner([](QDialog& dialog) { dialog.reject(); });
    window->show();
    window->setSelectedDate(kDay);
    return window;
}

// A menu command as the user picks it: an error it throws ends at the handler's edge.
void pick(QWidget* window, const char* action)
{
    // Actions are found by object name. A missing one fails the test, and QVERIFY2 then returns
    // from pick only, so the trigger is not reached.
    QAction* item = window->findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY2(item, action);
    RunGuarded([item] { item->trigger(); });
}

// Two events on kDay: a one-off Dentist at 9:00 and a weekly Swimming at 14:30. The .ics export
// writer therefore expects a message starting "2 events were exported".
void addEvents()
{
    AddEvent(QDateTime(kDay, QTime(9, 0)), kFormatThisDayOnly, QStringLiteral("Dentist"),
             QStringLiteral("Main Street"), {true, false, false, false}, 0);
    AddEvent(QDateTime(kDay, QTime(14, 30)), kFormatWeekly, QStringLiteral("Swimming"), {}, {}, 2);
}

// A command without a window: its exit code says whether it claims success; what it prints
// on the error stream is what the user sees.
bool runCommand(DiskHome& home, const std::function<int(QTextStream&, QTextStream&)>& command)
{
    // The output stream is discarded; only the error text reaches home.errors, where the reason
    // check looks for it.
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int code = command(out, err);
    // QTextStream buffers its text, so without this flush errText could still be empty when it is
    // copied.
    err.flush();
    home.errors << errText;
    return code == 0;
}

// One VEVENT with CRLF line endings, starting at 10:00 on 4 June 2024, the day after kDay; the
// .ics import writer treats any event on that day as a claimed import.
const QByteArray kIcsFile = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n"
                            "BEGIN:VEVENT\r\nUID:1@t\r\nDTSTAMP:20240101T000000Z\r\n"
                            "DTSTART:20240604T100000\r\nSUMMARY:Imported\r\nEND:VEVENT\r\n"
                            "END:VCALENDAR\r\n";

// Success messages are matched by their start only, so whatever follows the fixed part does not
// affect the match.
bool anyStartsWith(const QStringList& texts, const QString& start)
{
    return std::any_of(texts.cbegin(), texts.cend(),
                       [&start](const QString& text) { return text.startsWith(start); });
}

// The Task Lists window showing the list name of the task root folder, its first task
// selected.
void openTaskList(TaskListsWindow& window, const QString& name)
{
    // Popups are ignored. Selecting row 0 puts the first task ("one" in the prepared lists) under
    // the delete button, the tick and the drag.
    window.setPopupRunner([](QMenu&, const QPoint&) {});
    window.show();
    window.folderTree->selectNode(window.folderTree->nodeAt({kTaskRootName, name}));
    window.OpenSelectedNode();
    window.taskList->selectRow(0);
}

// Built once and kept. Each entry has a prepare step, an act step and, optionally, needsRoom. QMap
// orders the rows by name, and the data function lists them in that order.
const QMap<QString, Writer>& writers()
{
    static const QMap<QString, Writer> table{
        {QStringLiteral("event deleted (Events window)"),
         {[](DiskHome&) { addEvents(); },
          [](DiskHome&) {
              // Row 0 is the earlier event, at 9:00. The deletion counts as claimed when the
              // window's list no longer matches what the store holds for kDay.
              auto window = openEvents();
              window->dayList->selectRow(0);
              QTest::mouseClick(window->deleteButton, Qt::LeftButton);
              return window->dayList->entries() != ListDayEvents(kDay);
          }}},
        {QStringLiteral("event saved (new event editor)"),
         {[](DiskHome&) { addEvents(); },
          [](DiskHome&) {
              auto window = openEvents();
              bool accepted = false;
              QString typed;
              // The runner types "Lunch" and presses Save. The save counts as claimed if the
              // editor closed as accepted, or if the typed text was lost from the editor.
              window->setEditorRunner([&](EventEditor& editor) {
                  editor.show();
                  editor.descriptionEdit->setPlainText(QStringLiteral("Lunch"));
                  QTest::mouseClick(editor.saveButton, Qt::LeftButton);
                  accepted = editor.result() == QDialog::Accepted;
                  typed = editor.descriptionEdit->toPlainText();
              });
              QTest::mouseClick(window->newButton, Qt::LeftButton);
              // The editor stays open with what the user typed.
              return accepted || typed != QLatin1String("Lunch");
          }}},
        {QStringLiteral("calendar import"),
         {[](DiskHome& home) {
              addEvents();
              // A calendar file with one event, "Imported", at 9:00 AM on 6/4/24; a success
              // message for exactly 1 imported event counts as a claim.
              writeFile(home.path(QStringLiteral("in.qcl")),
                        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Events\\"
                        "6/4/24\\Events]\r\n\"9:00 AM\"=\"Imported\"\r\n");
          },
          [](DiskHome& home) {
              auto window = openEvents();
              // The fixture's prompter answers the open-file prompt with this path instead of
              // asking.
              home.prompter.openName = home.path(QStringLiteral("in.qcl"));
              pick(window.get(), "importCalendarAction");
              return home.prompter.asked.contains(ImportSucceededMessage(1));
          }}},
        {QStringLiteral("calendar export"),
         {[](DiskHome& home) {
              addEvents();
              // An existing backup that a failed export must leave unchanged to the byte.
              writeFile(home.path(QStringLiteral("backup.qcl")), "old backup\r\n");
          },
          [](DiskHome& home) {
              auto window = openEvents();
              const QString file = home.path(QStringLiteral("backup.qcl"));
              home.prompter.saveName = file;
              pick(window.get(), "saveCalendarAction");
              return anyStartsWith(home.prompter.asked, ExportSucceededMessage(file));
          }}},
        {QStringLiteral(".ics import"),
         {[](DiskHome& home) {
              addEvents();
              writeFile(home.path(QStringLiteral("in.ics")), kIcsFile);
          },
          [](DiskHome& home) {
              auto window = openEvents();
              home.prompter.openName = home.path(QStringLiteral("in.ics"));
              // The import-options dialog is answered with default options. Both hooks are cleared
              // after the action so that they do not carry over into later rows.
              SetIcalDialogsForTesting({}, [](const IcalDocument&, const QString&, QWidget*) {
                  return std::optional<IcalImportOptions>(IcalImportOptions{});
              });
              pick(window.get(), "importIcalAction");
              SetIcalDialogsForTesting({}, {});
              return !ListDayEvents(kDay.addDays(1)).isEmpty();
          }}},
        {QStringLiteral(".ics export"),
         {[](DiskHome& home) {
              addEvents();
              writeFile(home.path(QStringLiteral("out.ics")), "old export\r\n");
          },
          [](DiskHome& home) {
              auto window = openEvents();
              const QString file = home.path(QStringLiteral("out.ics"));
              // The save dialog is answered with the target file; it is cleared after the action,
              // like the import hooks.
              SetIcalDialogsForTesting(
                  [file](QWidget*) {
                      return IcalSaveChoice{file, false};
                  },
                  {});
              pick(window.get(), "exportIcalAction");
              SetIcalDialogsForTesting({}, {});
              return anyStartsWith(home.prompter.asked, QStringLiteral("2 events were exported"));
          }}},
        {QStringLiteral(".ics import (command)"),
         {[](DiskHome& home) {
              addEvents();
              writeFile(home.path(QStringLiteral("in.ics")), kIcsFile);
          },
          [](DiskHome& home) {
              // The command's exit code decides the claim; its error text must carry the reason.
              return runCommand(home, [&home](QTextStream& out, QTextStream& err) {
                  return RunImportIcsCommand(home.path(QStringLiteral("in.ics")), false, out, err);
              });
          }}},
        {QStringLiteral(".ics export (command)"),
         {[](DiskHome& home) {
              addEvents();
              writeFile(home.path(QStringLiteral("out.ics")), "old export\r\n");
          },
          [](DiskHome& home) {
              return runCommand(home, [&home](QTextStream& out, QTextStream& err) {
                  return RunExportIcsCommand(home.path(QStringLiteral("out.ics")), out, err);
              });
          }}},
        {QStringLiteral("alarm added (command)"),
         {[](DiskHome&) {
              // An existing alarm that a failed add must leave unchanged in the store.
              AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"),
                       QStringLiteral("Train|"));
          },
          [](DiskHome& home) {
              // Asks for an alarm at 7:30 on 4 June 2024 with the text "Call"; the result's
              // message is kept as what the user sees.
              const AlarmCommandResult result = AddAlarmFromCommand({QStringLiteral("7:30"),
                                                                     QStringLiteral("2024-06-04"),
                                                                     false,
                                                                     {},
                                                                     QStringLiteral("Call")},
                                                                    home.now);
              home.errors << result.message;
              return result.exitCode == 0;
          }}},
        {QStringLiteral("holiday deleted (Holiday Editor)"),
         {[](DiskHome&) {
              StoreHoliday(QDate(2024, 7, 4), QStringLiteral("Independence Day"));
              StoreHoliday(QDate(2024, 12, 25), QStringLiteral("Christmas"));
          },
          [](DiskHome&) {
              // Dialogs are rejected. The first row is deleted, and the deletion counts as claimed
              // when the editor's rows differ from the holidays stored for 2024.
              HolidayEditor editor;
              editor.setDialogRunner([](QDialog& dialog) { dialog.reject(); });
              editor.show();
              editor.holidayList->setCurrentItem(editor.holidayList->topLevelItem(0));
              QTest::mouseClick(editor.deleteButton, Qt::LeftButton);
              return editor.rows() != ListHolidays(2024);
          }}},
        {QStringLiteral("alarm created"),
         {[](DiskHome&) {
              AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"),
                       QStringLiteral("Train|"));
          },
          [](DiskHome&) {
              // Creation counts as claimed when the list shows a different number of alarms than
              // the store holds, e.g. two shown against one stored.
              AlarmManager window;
              window.show();
              window.dateField->setText(QStringLiteral("6/4/24"));
              window.timeField->setText(QStringLiteral("7:30 AM"));
              QTest::mouseClick(window.createButton, Qt::LeftButton);
              return window.alarmList->topLevelItemCount() != ListAlarms().size();
          }}},
        {QStringLiteral("alarm deleted"),
         {[](DiskHome&) {
              // Two alarms, one dated and one under kDailyKey, so the list still shows one after a
              // deletion and a count mismatch is visible.
              AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"),
                       QStringLiteral("Train|"));
              AddAlarm(kDailyKey, QStringLiteral("6:15 AM"), QStringLiteral("Up|"));
          },
          [](DiskHome&) {
              AlarmManager window;
              window.show();
              window.alarmList->setCurrentItem(window.alarmList->topLevelItem(0));
              QTest::mouseClick(window.deleteButton, Qt::LeftButton);
              return window.alarmList->topLevelItemCount() != ListAlarms().size();
          }}},
        {QStringLiteral("preferences"),
         {[](DiskHome& home) { home.setPreference(QStringLiteral("Tray Double Click"), "0"); },
          [](DiskHome& home) {
              // Key_Down moves the combo to the next entry, e.g. from index 0 to index 1; the
              // change counts as claimed if the stored value no longer matches the index shown.
              PreferencesDialog dialog(Autostart(QStringLiteral("/usr/bin/punctora"), {}));
              dialog.show();
              dialog.trayWindowCombo->setFocus();
              QTest::keyClick(dialog.trayWindowCombo, Qt::Key_Down);
              return QString::number(dialog.trayWindowCombo->currentIndex()) !=
                     home.preference(QStringLiteral("Tray Double Click"));
          }}},
        {QStringLiteral("window placement"),
         {[](DiskHome&) {
              // A stored placement value that moving and closing the window must not overwrite.
              WriteSetting(kRootPath, QStringLiteral("Alarm Window"), QStringLiteral("Left"),
                           QStringLiteral("10"));
          },
          [](DiskHome&) {
              AlarmManager window;
              window.show();
              window.move(window.pos() + QPoint(40, 30));
              window.close();
              // The window shows no success of its own here, so the row rests on the reason being
              // shown and on the unchanged snapshot.
              return false;
          }}},
        {QStringLiteral("task list saved"),
         {[](DiskHome& home) {
              // A list with two tasks, written as one pipe-separated line each with CRLF endings.
              writeFile(home.path(QStringLiteral("Task Folders/Home.lst")),
                        "one|6/3/24|High|0|\r\ntwo|||1|\r\n");
          },
          [](DiskHome&) {
              TaskListsWindow window;
              openTaskList(window, QStringLiteral("Home"));
              QTest::mouseClick(window.deleteButton, Qt::LeftButton);
              // Claimed when the list shows other than two rows and the model is not marked as
              // still changed, which is how a saved deletion looks.
              return window.tasks()->rowCount() != 2 && !window.tasks()->isChanged();
          }}},
        {QStringLiteral("task ticked"),
         {[](DiskHome& home) {
              writeFile(home.path(QStringLiteral("Task Folders/Home.lst")),
                        "one|6/3/24|High|0|\r\ntwo|||1|\r\n");
          },
          [](DiskHome&) {
              TaskListsWindow window;
              openTaskList(window, QStringLiteral("Home"));
              // As the view ticks or unticks it; the write follows once the click has been
              // handled.
              TaskListModel* tasks = window.tasks();
              // Flips the first task's tick whichever way it stands, so the row does not depend on
              // the file's tick field.
              tasks->setData(tasks->index(0, 0), tasks->row(0).ticked ? Qt::Unchecked : Qt::Checked,
                             Qt::CheckStateRole);
              // Runs the queued write so that its outcome is known before isChanged() is read.
              QCoreApplication::processEvents();
              return !tasks->isChanged();
          }}},
        {QStringLiteral("task moved to another list"),
         {[](DiskHome& home) {
              writeFile(home.path(QStringLiteral("Task Folders/Home.lst")),
                        "one|6/3/24|High|0|\r\ntwo|||1|\r\n");
              // The target list, holding just one empty line.
              writeFile(home.path(QStringLiteral("Task Folders/Work.lst")), "\r\n");
          },
          [](DiskHome&) {
              TaskListsWindow window;
              openTaskList(window, QStringLiteral("Home"));
              // The drop's popup is answered by choosing the move action.
              window.setPopupRunner([](QMenu& menu, const QPoint&) {
                  menu.findChild<QAction*>(QStringLiteral("moveTaskAction"))->trigger();
              });
              QTreeWidgetItem* work =
                  window.folderTree->nodeAt({kTaskRootName, QStringLiteral("Work")});
              // The drop point lies 25 and 4 pixels inside the top-left corner of the Work row, so
              // the drop lands on that row.
              window.onTreeDrop(TaskDropSource::TaskRow,
                                window.folderTree->visualItemRect(work).topLeft() + QPoint(25, 4));
              // Claimed when Home no longer shows both of its tasks.
              return window.tasks()->rowCount() != 2;
          }}},
        {QStringLiteral("PDF output"),
         {[](DiskHome& home) { writeFile(home.path(QStringLiteral("month.pdf")), "old PDF"); },
          [](DiskHome& home) {
              // The user chose to save the document as a PDF file over the old one.
              const QString file = home.path(QStringLiteral("month.pdf"));
              // The print target is a PDF surface on the existing month.pdf; the opener is cleared
              // afterwards so that later rows get the normal one.
              SetPrintTargetOpener([file](QWidget*, const QString&, QString* pdfPath) {
                  *pdfPath = file;
                  return CreatePdfSurface(file);
              });
              // RunPrintJob's result is the claim.
              const bool printed =
                  RunPrintJob(nullptr, QStringLiteral("June"), [](PrintSurface& surface) {
                      surface.beginDoc(QStringLiteral("June"));
                      surface.textOut(10, 10, QStringLiteral("Dentist"));
                      surface.endDoc();
                  });
              SetPrintTargetOpener({});
              return printed;
          }}},
        {QStringLiteral("autostart entry removed"),
         {[](DiskHome& home) {
              // An existing entry, removed by unticking the check box; with needsRoom false this
              // writer gets only a read-only row.
              writeFile(home.path(QStringLiteral("config/autostart/punctora.desktop")),
                        "[Desktop Entry]\nType=Application\nExec=/usr/bin/punctora\n");
          },
          [](DiskHome&) {
              PreferencesDialog dialog(Autostart(QStringLiteral("/usr/bin/punctora"), {}));
              dialog.show();
              QTest::mouseClick(dialog.autostartCheck, Qt::LeftButton);
              // Claimed if the box shows as unticked, i.e. as if the entry were gone.
              return !dialog.autostartCheck->isChecked();
          },
          false}},
        {QStringLiteral("autostart entry"),
         {[](DiskHome&) {},
          [](DiskHome&) {
              PreferencesDialog dialog(Autostart(QStringLiteral("/usr/bin/punctora"), {}));
              dialog.show();
              QTest::mouseClick(dialog.autostartCheck, Qt::LeftButton);
              // Claimed if the box shows as ticked although no entry could be written.
              return dialog.autostartCheck->isChecked();
          }}},
    };
    return table;
}

} // namespace

class Tst_disk_failures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row per writer and disk state: 20 writers, 19 of them also with a full disk, so 39 rows
    // in all.
    void writerOnADiskThatCannotTakeIt_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("full");
        for (auto it = writers().cbegin(); it != writers().cend(); ++it) {
            if (it->needsRoom)
                QTest::addRow("%s, full disk", qPrintable(it.key())) << it.key() << true;
            QTest::addRow("%s, read-only disk", qPrintable(it.key())) << it.key() << false;
        }
    }
    void writerOnADiskThatCannotTakeIt()
    {
        QFETCH(QString, writer);
        QFETCH(bool, full);
        // Each row gets a fresh fixture and a fresh disk, so rows do not see each other's files.
        DiskHome home;
        if (!home.disk.mounted())
            QSKIP(qPrintable(home.disk.whyNot()));
        const Writer& w = writers()[writer];
        w.prepare(home);
        // Taken after prepare but before the disk stops taking writes, so it is the state the
        // failed action must leave behind.
        const QMap<QString, QByteArray> before = home.snapshot();
        if (full) {
            home.disk.fill();
        } else {
            // A disk cannot turn read-only under an open file: the program starts on it.
            home.closeStore();
            QVERIFY(home.disk.setReadOnly(true));
            home.openDiskStore();
        }
        // Cleared so that only what the action itself shows is checked.
        home.prompter.asked.clear();
        home.errors.clear();

        const bool claimed = w.act(home);
        // Destroys objects that were scheduled with deleteLater during the action before the
        // messages and the disk are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QStringList shown = home.prompter.asked + home.errors;
        // Case-insensitive: a full disk must be explained with "full" or "no space left", a
        // read-only one with "read-only".
        const QRegularExpression reason(full ? QStringLiteral("full|no space left")
                                             : QStringLiteral("read-only"),
                                        QRegularExpression::CaseInsensitiveOption);
        // On failure, prints everything that was shown, separated by dashed lines.
        QVERIFY2(!shown.filter(reason).isEmpty(),
                 qPrintable(shown.join(QStringLiteral("\n---\n"))));
        QVERIFY2(!claimed, "the action was shown as done");
        // What the disk holds once it can be written again.
        home.closeStore();
        if (full)
            home.disk.release();
        else
            QVERIFY(home.disk.setReadOnly(false));
        home.openDiskStore();
        QCOMPARE(home.snapshot(), before);
    }

    // Settings that cannot be saved (a read-only settings file beside writable task lists)
    // must not cost the open list the change an earlier failed save left in it.
    void closingTaskListsWhoseSettingsCannotBeSavedKeepsTheList()
    {
        // Only the settings file is on the small disk; the task list sits in the fixture's own
        // writable home.
        AppFixture home;
        SmallDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QString storePath = disk.filePath(kStoreName);
        home.closeStore();
        // Creates the settings file and closes it at once, so the file exists before the disk
        // becomes read-only.
        std::make_unique<SettingsStore>(storePath).reset();
        QVERIFY(disk.setReadOnly(true));
        auto limited = std::make_unique<SettingsStore>(storePath);
        // A store opened on the read-only disk must report why it cannot write.
        QVERIFY(!limited->readOnlyReason().isEmpty());
        SettingsStore::setCurrent(limited.get());
        const QString list = home.filePath(QStringLiteral("Task Folders/Home.lst"));
        QList<TaskRow> shown;
        writeFile(list, "one|||0|\r\ntwo|||1|\r\n");
        {
            TaskListsWindow window;
            window.setPopupRunner([](QMenu&, const QPoint&) {});
            window.show();
            window.folderTree->selectNode(
                window.folderTree->nodeAt({kTaskRootName, QStringLiteral("Home")}));
            window.OpenSelectedNode();
            window.taskList->selectRow(0);
            // Makes the deletion's save fail, so the list is left with unsaved changes when the
            // window closes.
            FailFileWritesForTesting(QStringLiteral("No space left on device"));
            QTest::mouseClick(window.deleteButton, Qt::LeftButton);
            FailFileWritesForTesting({});
            // The failed save leaves the model marked as changed, showing one row instead of two.
            QVERIFY(window.tasks()->isChanged());
            shown = window.tasks()->rows();
            QCOMPARE(shown.size(), 1);
            // Closing the window must write the still-changed list even though the settings cannot
            // be saved.
            window.close();
        }
        QVERIFY2(!home.errors.filter(QStringLiteral("read-only")).isEmpty(),
                 qPrintable(home.errors.join(u'\n')));
        // The file must hold exactly the rows the user last saw.
        QCOMPARE(ReadTaskList(list), shown);
        // The current store is cleared before the store object is destroyed, and the disk is made
        // writable again afterwards.
        SettingsStore::setCurrent(nullptr);
        limited.reset();
        QVERIFY(disk.setReadOnly(false));
    }
};

PUNCTORA_APP_TEST_MAIN(Tst_disk_failures)
#include "tst_disk_failures.moc"
