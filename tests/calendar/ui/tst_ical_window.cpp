/*
 * Drives the calendar window's iCalendar import and export from start to finish against a fixture
 * home. A shared three-event file is read, confirmed through a replaced import dialog, and then
 * checked in the window's day list or in the stored events. Confirmer swaps the import dialog for
 * a counter that returns a chosen answer, so each test can see whether the dialog was reached,
 * while the fixture's prompter stands in for message boxes and file choices. Imports are started
 * from the menu action, by drops on the window or its month grid, or through ImportIcalFile
 * directly, and one test holds the background read open so it can cancel it.
 */
#include "event_file_commands.h"
#include "holiday_store.h"
#include "ical_dialogs.h"
#include "ical_file.h"
#include "tst_events_fixture.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "day_list.h"
#include <QUrl>

using namespace punctora;

namespace {

// The day every test checks: the one-time and all-day events fall on it, and the import dialog
// counts the daily rule's next date as this day.
const QDate kMonday(1999, 3, 15);

// A one-time event on the fixture's Monday at 9:00, an all-day event on the same day and a
// daily rule (its next date is that Monday too), written the way other programs write them.
const QByteArray kFile = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
                         "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Dentist\r\n"
                         "DTSTART:19990315T090000\r\nEND:VEVENT\r\n"
                         "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:Ides of March\r\n"
                         "DTSTART;VALUE=DATE:19990315\r\nEND:VEVENT\r\n"
                         "BEGIN:VEVENT\r\nUID:c\r\nSUMMARY:Walk\r\nRRULE:FREQ=DAILY\r\n"
                         "DTSTART:19990301T070000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// Gathers the second column of each top-level row and sorts the texts, so comparisons do not
// depend on the order the day list shows them in.
QStringList Descriptions(QTreeWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(1);
    texts.sort();
    return texts;
}

// Answers the import dialog with the options given, remembering that it was asked.
struct Confirmer
{
    // A default-constructed value accepts the import with default options, and std::nullopt acts
    // as Cancel.
    std::optional<IcalImportOptions> answer = IcalImportOptions{};
    int asked = 0;
    Confirmer()
    {
        // The empty first argument leaves the export save hook unset. The lambda captures this, so
        // the Confirmer must stay alive while any import runs.
        SetIcalDialogsForTesting({}, [this](const IcalDocument&, const QString&, QWidget*) {
            ++asked;
            return answer;
        });
    }
    // Clears both hooks, so later code gets the real dialogs again.
    ~Confirmer() { SetIcalDialogsForTesting({}, {}); }
};

} // namespace

class TestIcalWindow : public QObject
{
    Q_OBJECT

private slots:
    void importDialogRecountsAsChoicesChange();
    void menuImportWritesOnlyWhenConfirmed();
    void droppedIcsFileIsImported();
    void icsFileDroppedOnTheGridIsImported();
    void badFileIsReportedAndChangesNothing();
    void fileIsReadBesideTheWindowsAndCanBeCancelled();
    void exportMenuWritesHolidaysWhenTicked();
};

void TestIcalWindow::importDialogRecountsAsChoicesChange()
{
    EventsFixture f;
    EventsFixture::addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, "Mine");
    // The fixture's Monday is passed in so the daily rule gets a next date to convert to.
    const IcalDocument document = ReadIcalText(kFile, {"UTC", kMonday});
    QVERIFY(document.error.isEmpty());
    IcalImportDialog dialog(document, "cal.ics", nullptr);
    const auto summary = [&] {
        return dialog.findChild<QLabel*>("summaryLabel")->text();
    };
    QVERIFY(dialog.findChild<QGroupBox*>("allDayGroup")->isVisibleTo(&dialog));
    QVERIFY(dialog.findChild<QGroupBox*>("unsupportedGroup")->isVisibleTo(&dialog));
    QVERIFY(dialog.findChild<QGroupBox*>("conflictGroup")->isVisibleTo(&dialog)); // 9:00 twice
    // At first all three events are imported: Walk repeats daily, so it is converted to its next
    // date rather than counted as recurring.
    QVERIFY2(summary().startsWith("3 events in the file: 3 to import (0 recurring, 1 converted"),
             qPrintable(summary()));

    // With all-day events taken as holidays, Ides of March leaves the import count: 3 becomes 2 to
    // import and 1 as holidays.
    dialog.findChild<QRadioButton*>("allDayHolidaysRadio")->setChecked(true);
    QVERIFY2(summary().contains("2 to import (0 recurring, 1 converted to their next date), 1 as "
                                "holidays"),
             qPrintable(summary()));
    dialog.findChild<QRadioButton*>("skipUnsupportedRadio")->setChecked(true);
    QVERIFY(summary().contains("Skipped 1: events that repeat daily"));
    auto* conflict = dialog.findChild<QComboBox*>("conflictCombo");
    // Each option is ticked before the plan is read: Walk is skipped as unsupported, Ides becomes
    // a holiday, and Dentist clashes with Mine at 9:00, so Skip leaves no entries.
    conflict->setCurrentIndex(conflict->findData(int(IcalConflict::Skip)));
    QCOMPARE(dialog.plan().entries.size(), 0);
    const IcalImportOptions options = dialog.options();
    QVERIFY(options.allDayAsHolidays);
    QVERIFY(options.skipUnsupported);
    QCOMPARE(options.conflict, IcalConflict::Skip);
}

void TestIcalWindow::menuImportWritesOnlyWhenConfirmed()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    test::writeFile(f.home.filePath("cal.ics"), kFile);
    f.prompter.openName = f.home.filePath("cal.ics");
    Confirmer confirmer;
    confirmer.answer = std::nullopt; // Cancel
    // The dialog is reached but answers Cancel, so nothing may be stored.
    w->findChild<QAction*>("importIcalAction")->trigger();
    QCOMPARE(confirmer.asked, 1);
    QVERIFY(ListDayEvents(kMonday).isEmpty());

    confirmer.answer = IcalImportOptions{};
    // Gives the all-day event a time on the second attempt, so all three events reach the day
    // list.
    confirmer.answer->allDayTime = QTime(8, 0);
    w->findChild<QAction*>("importIcalAction")->trigger();
    QCOMPARE(Descriptions(w->dayList), (QStringList{"Dentist", "Ides of March", "Walk"}));
    // A successful import shows no message box.
    QVERIFY(f.prompter.asked.isEmpty());
    // The busy cursor must be restored once the import ends.
    QVERIFY(!QApplication::overrideCursor());
}

void TestIcalWindow::droppedIcsFileIsImported()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    Confirmer confirmer;
    // Returns false when the window rejects the drag-enter, so no drop is sent; true means the
    // drop was delivered.
    const auto drop = [&](const QString& name, const QByteArray& bytes) {
        test::writeFile(f.home.filePath(name), bytes);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(f.home.filePath(name))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &dropEvent);
        return true;
    };
    // A .txt file is refused at drag-enter even though its content is valid iCalendar.
    QVERIFY(!drop("notes.txt", kFile));
    QCOMPARE(confirmer.asked, 0);
    // The upper-case extension is accepted, so the suffix check ignores case.
    QVERIFY(drop("cal.ICS", kFile));
    QCOMPARE(confirmer.asked, 1);
    QCOMPARE(Descriptions(w->dayList), (QStringList{"Dentist", "Ides of March", "Walk"}));
}

// A file dropped on the month grid imports as on the rest of the window, whatever day it
// lands on: the grid takes only rows and icons for its cells.
void TestIcalWindow::icsFileDroppedOnTheGridIsImported()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    Confirmer confirmer;
    test::writeFile(f.home.filePath("cal.ics"), kFile);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(f.home.filePath("cal.ics"))});
    // The centre of the grid always lies on some day cell.
    const QPoint onACell = w->dayGrid->rect().center();
    QDragEnterEvent enter(onACell, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->dayGrid, &enter); // passed on to the window, as Qt does
    QVERIFY(enter.isAccepted());
    QDropEvent dropEvent(QPointF(onACell), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->dayGrid, &dropEvent);
    // The dialog appears once, as it does for a drop on the window.
    QCOMPARE(confirmer.asked, 1);
    QCOMPARE(Descriptions(w->dayList), (QStringList{"Dentist", "Ides of March", "Walk"}));
}

void TestIcalWindow::badFileIsReportedAndChangesNothing()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    Confirmer confirmer;
    QByteArray cut = kFile;
    cut.chop(40);
    test::writeFile(f.home.filePath("cut.ics"), cut);
    // ImportIcalFile returns false on a parse error, and the error comes before the import dialog
    // is shown.
    QVERIFY(!ImportIcalFile(w, f.home.filePath("cut.ics")));
    QCOMPARE(confirmer.asked, 0);
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY2(f.prompter.asked[0].contains("the VEVENT begun on line 14 is not closed"),
             qPrintable(f.prompter.asked[0]));
    // The one message both names the parse error and says nothing was written.
    QVERIFY(f.prompter.asked[0].contains("The calendar was not changed."));
    // The message box flags are fixed exactly, so changing the message box style will fail here.
    QCOMPARE(f.prompter.flags, QList<unsigned>{0x30u});
    QVERIFY(ListDayEvents(kMonday).isEmpty());
}

// The file is read on a thread of its own: the program's event loop goes on (its timers
// fire, an alarm rings) while a progress dialog shows, and Cancel ends the import with
// nothing written and nothing asked.
void TestIcalWindow::fileIsReadBesideTheWindowsAndCanBeCancelled()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    test::writeFile(f.home.filePath("cal.ics"), kFile);
    f.prompter.openName = f.home.filePath("cal.ics");
    Confirmer confirmer;
    // The read waits for the Cancel, however fast the machine.
    SetIcalReadHookForTesting([](IcalReadControl& control) { control.waitUntilCancelled(); });
    // ticks counts every timer firing, and ticksWhileShown counts only those while the progress
    // dialog is visible.
    int ticks = 0;
    int ticksWhileShown = 0;
    bool cancelled = false;
    QTimer tick;
    // Passing tick as the context object ends the connection when the timer is destroyed.
    connect(&tick, &QTimer::timeout, &tick, [&] {
        ++ticks;
        auto* progress = w->findChild<QProgressDialog*>("icalReadProgress");
        // After the click, later firings stop early, so Cancel is pressed only once.
        if (cancelled || !progress || !progress->isVisible())
            return;
        // The progress range is checked while the dialog is up.
        QCOMPARE(progress->maximum(), 1000);
        // A few turns of the event loop with the dialog up, then Cancel.
        if (++ticksWhileShown == 3) {
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
            cancelled = true;
        }
    });
    // Fires every 10 ms. It can only fire during trigger() if the event loop keeps turning while
    // the file is read.
    tick.start(10);
    w->findChild<QAction*>("importIcalAction")->trigger();
    tick.stop();
    // The hook is removed before the assertions, so a failure does not leave later reads blocked.
    SetIcalReadHookForTesting({});
    QVERIFY(cancelled);
    // The timer also fired outside the dialog's visible time, which shows the loop ran before or
    // after the dialog, not only within it.
    QVERIFY(ticks > ticksWhileShown);
    QCOMPARE(confirmer.asked, 0);
    QVERIFY(f.prompter.asked.isEmpty());
    QVERIFY(ListDayEvents(kMonday).isEmpty());
    // The cancelled progress dialog is deleted, not just hidden.
    QVERIFY(!w->findChild<QProgressDialog*>());

    // Without the wait the same file imports as before.
    w->findChild<QAction*>("importIcalAction")->trigger();
    QCOMPARE(confirmer.asked, 1);
    QCOMPARE(Descriptions(w->dayList), (QStringList{"Dentist", "Ides of March", "Walk"}));
}

void TestIcalWindow::exportMenuWritesHolidaysWhenTicked()
{
    EventsFixture f;
    EventsFixture::addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, "Mine");
    StoreHoliday(kMonday, "Ides");
    EventsWindow* w = f.open();
    const QString path = f.home.filePath("out.ics");
    test::writeFile(path, "old");
    // The save hook returns the path with the holidays box ticked. The lambda captures path by
    // reference, so it is cleared before this function returns.
    SetIcalDialogsForTesting([&](QWidget*) { return IcalSaveChoice{path, true}; }, {});
    // Answering No to the overwrite question must leave the old file as it was.
    f.prompter.answers = {IDNO};
    w->findChild<QAction*>("exportIcalAction")->trigger();
    // The question has No as its default button.
    QCOMPARE(f.prompter.flags, QList<unsigned>{MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2});
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), "old");
    old.close();

    f.prompter.answers = {IDYES};
    w->findChild<QAction*>("exportIcalAction")->trigger();
    // Both hooks are reset before the assertions that follow, so an early return from a failing
    // check cannot leave a hook pointing at this stack frame.
    SetIcalDialogsForTesting({}, {});
    // Only Mine is counted even though the holiday is written too, so holidays are not counted in
    // the message.
    QVERIFY2(f.prompter.asked.last().startsWith("1 event was exported"),
             qPrintable(f.prompter.asked.last()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("SUMMARY:Mine"));
    QVERIFY(text.contains("SUMMARY:Ides"));
    // The holiday is written as an all-day date value.
    QVERIFY(text.contains("DTSTART;VALUE=DATE:19990315"));
}

QTEST_MAIN(TestIcalWindow)
#include "tst_ical_window.moc"
