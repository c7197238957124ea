// The day list of the Events window: filling and sorting, New, Edit, Delete, the menus,
// the alarm hand-over, and dragging a row onto the grid to move or copy it.
#include "calendar_file.h"
#include "date_field.h"
#include "day_list.h"
#include "event_drag.h"
#include "grid_menu.h"
#include "icon_grid.h"
#include "store_changes.h"
#include "store_watch.h"
#include "time_field.h"
#include "tool_host.h"
#include "tst_events_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

using namespace punctora;

namespace {

// Monday 15 March 1999. The tests read its one-time events under the date key "3/15/99" and its
// weekly events under the day key "Mon".
const QDate kMonday(1999, 3, 15);

// Collects column c of every top-level row, top to bottom, so one comparison checks both the texts
// and the order the list sorted them into.
QStringList column(const DayList* list, int c)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(c));
    return texts;
}

// Builds an EventEntry with only the time key, description and location set and every other field
// left at its default, which is all compareEntries reads in the rows below.
EventEntry entry(const QString& time, const QString& description, const QString& location = {})
{
    EventEntry e;
    e.timeKey = time;
    e.description = description;
    e.location = location;
    return e;
}

// Tool host that has no tool windows (both lookups return nullptr) and records each alarm draft
// handed to it, so tests can check the alarm hand-over and the "not available" messages.
class FakeHost : public ToolHost
{
public:
    // Filled by draftAlarm in call order, so drafts[0] is the first hand-over.
    QList<AlarmDraft> drafts;
    QWidget* openToolWindow(ToolWindow) override { return nullptr; }
    QWidget* toolWindow(ToolWindow) const override { return nullptr; }
    void showAbout() override {}
    void draftAlarm(const AlarmDraft& draft) override { drafts.append(draft); }
};

} // namespace

// Qt Test runs each private slot as a test function; a slot with a _data partner runs once per row
// that partner adds, reading the columns with QFETCH.
class TestEventsList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compare_data();
    void compare();
    void listsOneTimeAndRecurringEventsByTime();
    void showsTheUserFormatAndKeepsTheKeys();
    void horizontalScrollBarOnlyWhenColumnsOverflow();
    void headerClicksToggleAndRefillResetsTheColumn();
    void newEventStartsAtMidnightOfTheSelectedDate();
    void editStoresTheEditedEvent();
    void editWithoutSelectionSaysSo();
    void deleteLastEventAsksAboutTheIcon();
    void deleteLeavesNoRowSelected();
    void contextMenuOffersTheRowCommands();
    void gridMenuListsEventsSortedAndCut();
    void gridMenuOfHolidayWithoutEvents();
    void gridMenuEventOpensFirstMatchingRow();
    void createAlarmFillsTheAlarmManager();
    void listDragStartsBeyondTenPixels_data();
    void listDragStartsBeyondTenPixels();
    void dropOnOwnDaySetsTheDayIcon();
    void moveToRewritesBothDays();
    void draggedRowIsTheOneUnderThePress_data();
    void draggedRowIsTheOneUnderThePress();
    void copyToKeepsTheOriginalAndAsksBeforeReplacing();
    void cancelledDropMenuAndEditorStoreNothing();
    void listKeys_data();
    void listKeys();
    void changesFromElsewhereRefreshTheDayList();
    void anotherProcessesEventsSurviveDeleteAndEdit();
    void cancelledEditorWritesNothing();
    void dayListFollowsAnotherProcessKeepingTheSelection();
    void missingWindowsSaySo();
};

// Each row gives a column index, the sort flag, two entries and the sign compareEntries must
// return for a against b.
void TestEventsList::compare_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<EventEntry>("a");
    QTest::addColumn<EventEntry>("b");
    QTest::addColumn<int>("expected");

    // The two entries differ in every field and in case, so each column's rows can use the same
    // pair.
    const EventEntry nine =
        entry(QStringLiteral("9:00 AM"), QStringLiteral("b"), QStringLiteral("Z"));
    const EventEntry ten =
        entry(QStringLiteral("10:00 AM"), QStringLiteral("B"), QStringLiteral("a"));
    // "09.00" is not a time under the United States format that compare() installs, so this entry
    // has an unparsed time.
    const EventEntry odd = entry(QStringLiteral("09.00"), QStringLiteral("b"));
    // For the time column the flag on keeps earlier first: 9:00 AM against 10:00 AM gives -1, and
    // the flag off reverses it to 1.
    QTest::newRow("time flag on: earlier first") << 0 << true << nine << ten << -1;
    QTest::newRow("time flag off: later first") << 0 << false << nine << ten << 1;
    QTest::newRow("time equal") << 0 << true << nine << nine << 0;
    // An unparsed time sorts after any valid one with the flag on and before it with the flag off,
    // so bad keys gather at one end.
    QTest::newRow("unparsed time after valid") << 0 << true << odd << nine << 1;
    QTest::newRow("unparsed time flag off") << 0 << false << odd << nine << -1;
    // Descriptions compare case-sensitively: "B" against "b" gives -1 with the flag off, and the
    // flag on reverses it. The flag's sense here is the opposite of the time column's.
    QTest::newRow("description case-sensitive") << 1 << false << ten << nine << -1;
    QTest::newRow("description flag on") << 1 << true << ten << nine << 1;
    // Locations compare like descriptions: "Z" sorts before "a" with the flag off.
    QTest::newRow("location") << 2 << false << nine << ten << -1;
    // Column 3 and the hidden column 9 compare as equal whatever the flag, so sorting on them
    // keeps the rows in the order they were filled.
    QTest::newRow("date column keeps order") << 3 << false << nine << ten << 0;
    QTest::newRow("hidden column keeps order") << 9 << true << nine << ten << 0;
}

void TestEventsList::compare()
{
    QFETCH(int, column);
    QFETCH(bool, flag);
    QFETCH(EventEntry, a);
    QFETCH(EventEntry, b);
    QFETCH(int, expected);
    // Time parsing follows the current FormatSettings, so the United States format is set before
    // every row; under another format "9:00 AM" might not parse and the time rows would change
    // sign.
    FormatSettings::setCurrent(FormatSettings::unitedStates());
    QCOMPARE(DayList::compareEntries(a, b, column, flag), expected);
}

void TestEventsList::listsOneTimeAndRecurringEventsByTime()
{
    EventsFixture f;
    // The 9:00 one-time event carries icon number 2, and the Sunday event must not appear on
    // Monday's list.
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("once"), 2);
    f.addEvent(kMonday, QTime(8, 0), kFormatWeekly, QStringLiteral("weekly"));
    f.addEvent(kMonday.addDays(-1), QTime(7, 0), kFormatThisDayOnly, QStringLiteral("sunday"));
    EventsWindow* w = f.open();
    // Sorted by time, the 8:00 weekly event comes before the 9:00 one-time event.
    QCOMPARE(column(w->dayList, 1), (QStringList{"weekly", "once"}));
    // Column 3 shows the key each event is stored under: the weekday key for the weekly event, the
    // date key for the one-time event.
    QCOMPARE(column(w->dayList, 3), (QStringList{"Mon", "3/15/99"}));
    QStringList frequencies;
    for (const EventEntry& row : w->dayList->entries())
        frequencies << row.frequencyFormat;
    // The frequency format of each row follows the same row order as the list.
    QCOMPARE(frequencies, (QStringList{"ddd", "ddddd"}));
    // Opening the window selects the first row.
    QCOMPARE(w->dayList->selectedIndex(), 0);
    QCOMPARE(w->dayLabel->text(), QStringLiteral("Monday, March 15"));
    // The row's picture is its icon number's.
    QCOMPARE(w->dayList->topLevelItem(1)->icon(0).pixmap(16, 16).toImage().pixelColor(8, 8),
             EventsFixture::pictureColor(2));
}

// Under German settings the list, the editor and the grid menu read German, while what
// the window writes back stays under the keys every copy reads.
void TestEventsList::showsTheUserFormatAndKeepsTheKeys()
{
    EventsFixture f;
    // The German format is set after the fixture is built and before the events are added and the
    // window opens, so only the display side sees it.
    FormatSettings::setCurrent(FormatSettings::fromLocale(QLocale(QStringLiteral("de_DE"))));
    f.addEvent(kMonday, QTime(14, 0), kFormatThisDayOnly, QStringLiteral("once"));
    f.addEvent(kMonday, QTime(8, 0), kFormatWeekly, QStringLiteral("weekly"));
    EventsWindow* w = f.open();
    // Times show in 24-hour German form, while the store keys checked further down stay "8:00 AM"
    // and "2:00 PM".
    QCOMPARE(column(w->dayList, 0), (QStringList{"08:00", "14:00"}));
    // The weekday and date columns show German text too, though the events were stored under "Mon"
    // and "3/15/99".
    QCOMPARE(column(w->dayList, 3), (QStringList{"Mo.", "15.03.99"}));
    // The grid menu sorts by description, so "once" comes before "weekly" even though its time is
    // later.
    QCOMPARE(GridMenuTexts(kMonday), (QStringList{"once\t14:00", "weekly\t08:00"}));

    // Row 1 is the 14:00 one-time event, since the list sorts by time.
    w->dayList->selectRow(1);
    w->setEditorRunner([](EventEditor& editor) {
        QCOMPARE(editor.dateField->text(), QStringLiteral("15.03.99"));
        QCOMPARE(editor.timeField->text(), QStringLiteral("14:00"));
        editor.locationEdit->setText(QStringLiteral("Berlin"));
        editor.saveEvent();
    });
    w->editButton->click();
    // The location lands under the "3/15/99" date key and the "2:00 PM" time key, although the
    // editor showed "15.03.99" and "14:00".
    QCOMPARE(f.read(f.eventsKey("3/15/99", "Locations"), "2:00 PM"), QStringLiteral("Berlin"));
    QCOMPARE(f.read(f.eventsKey("Mon", "Events"), "8:00 AM"), QStringLiteral("weekly"));
    QCOMPARE(f.read(f.eventsKey("3/15/99", "Events"), "2:00 PM"), QStringLiteral("once"));
    // No day key in German date form is created by the save.
    QVERIFY(!f.store->keyExists(kRootPath + QStringLiteral("Events\\15.03.99")));
}

void TestEventsList::horizontalScrollBarOnlyWhenColumnsOverflow()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("once"));
    EventsWindow* w = f.open();
    DayList* list = w->dayList;
    // Adds up the widths of the visible columns only; columns from kVisibleColumns on are hidden
    // and must not count toward overflow.
    int shown = 0;
    for (int c = 0; c < DayList::kVisibleColumns; ++c)
        shown += list->columnWidth(c);
    // Wide enough for the four seen columns: no bar.
    w->resize(shown + 80, w->height());
    // Lets the resize be laid out before the bar's visibility is read.
    QApplication::processEvents();
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // A column made wider than the list brings it.
    list->setColumnWidth(1, list->viewport()->width());
    // QTRY_VERIFY polls because the bar is shown by a later layout pass, not by setColumnWidth
    // itself.
    QTRY_VERIFY(list->horizontalScrollBar()->isVisible());
}

void TestEventsList::headerClicksToggleAndRefillResetsTheColumn()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("beta"));
    f.addEvent(kMonday, QTime(14, 0), kFormatThisDayOnly, QStringLiteral("Alpha"));
    // The monthly event at 8:00 sorts first by time and last by description, so each sort shows a
    // different order.
    f.addEvent(kMonday, QTime(8, 0), kFormatMonthly, QStringLiteral("gamma"));
    // Two events on the next day, so the refill after Next Day can be checked for its sort column
    // and direction.
    f.addEvent(kMonday.addDays(1), QTime(9, 0), kFormatThisDayOnly, QStringLiteral("t9"));
    f.addEvent(kMonday.addDays(1), QTime(10, 0), kFormatThisDayOnly, QStringLiteral("t10"));
    EventsWindow* w = f.open();
    DayList* list = w->dayList;
    // The first fill sorts by time, earliest first.
    QCOMPARE(column(list, 0), (QStringList{"8:00 AM", "9:00 AM", "2:00 PM"}));
    // Choosing the column that is already sorted reverses it, and a second choice restores the
    // first order.
    list->chooseSortColumn(0);
    QCOMPARE(column(list, 0), (QStringList{"2:00 PM", "9:00 AM", "8:00 AM"}));
    list->chooseSortColumn(0);
    QCOMPARE(column(list, 0), (QStringList{"8:00 AM", "9:00 AM", "2:00 PM"}));
    // Choosing the description column sorts "Alpha", "beta", "gamma"; with case-sensitive
    // comparison "A" still sorts before "b".
    list->chooseSortColumn(1);
    QCOMPARE(column(list, 1), (QStringList{"Alpha", "beta", "gamma"}));
    // Another day: Time again, with the flag left off by the description click.
    w->nextDayButton->click();
    QCOMPARE(list->sortColumn(), 0);
    // 10:00 AM before 9:00 AM is the time column in the reversed direction, not the earliest-first
    // order of the first fill.
    QCOMPARE(column(list, 0), (QStringList{"10:00 AM", "9:00 AM"}));
}

void TestEventsList::newEventStartsAtMidnightOfTheSelectedDate()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    // An empty day other than kMonday, so the editor's preset date can only come from the
    // selection.
    w->setSelectedDate(QDate(1999, 3, 20));
    QString shownDate;
    QString shownTime;
    bool editMode = true;
    w->setEditorRunner([&](EventEditor& editor) {
        shownDate = editor.dateField->text();
        shownTime = editor.timeField->text();
        editMode = editor.isEditMode();
        editor.descriptionEdit->setPlainText(QStringLiteral("new one"));
        editor.saveEvent();
    });
    w->newButton->click();
    QCOMPARE(shownDate, QStringLiteral("3/20/99"));
    // A new event is preset to midnight, shown as "12:00 AM" in the United States format.
    QCOMPARE(shownTime, QStringLiteral("12:00 AM"));
    // New opens the editor in new mode, not edit mode.
    QVERIFY(!editMode);
    // Saved as a one-time event under the selected date and the midnight time key.
    QCOMPARE(f.read(f.eventsKey("3/20/99", "Events"), "12:00 AM"), QStringLiteral("new one"));
    // The list is refilled after the save and shows the new event.
    QCOMPARE(column(w->dayList, 1), QStringList{"new one"});
}

void TestEventsList::editStoresTheEditedEvent()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("first"));
    f.addEvent(kMonday, QTime(11, 0), kFormatThisDayOnly, QStringLiteral("second"));
    EventsWindow* w = f.open();
    // Row 1 is the 11:00 "second" event.
    w->dayList->selectRow(1);
    w->setEditorRunner([](EventEditor& editor) {
        QVERIFY(editor.isEditMode());
        QCOMPARE(editor.descriptionEdit->toPlainText(), QStringLiteral("second"));
        editor.setTimeText(QStringLiteral("8:30 AM"));
        // Switching the frequency moves the event from the date key to the weekday key on save.
        editor.frequencyGroup->button(1)->setChecked(true); // weekly
        editor.saveEvent();
    });
    w->editButton->click();
    const QString day = f.eventsKey("3/15/99", "Events");
    // The edit removes the old entry: nothing is left under 11:00 AM on the date key.
    QCOMPARE(f.read(day, "11:00 AM"), QString());
    QCOMPARE(f.read(day, "9:00 AM"), QStringLiteral("first"));
    // The edited event is stored once, under "Mon" and its new time.
    QCOMPARE(f.read(f.eventsKey("Mon", "Events"), "8:30 AM"), QStringLiteral("second"));
    // "second" at 8:30 now sorts before "first" at 9:00.
    QCOMPARE(column(w->dayList, 1), (QStringList{"second", "first"}));

    // Cancelled: nothing changes.
    w->setEditorRunner([](EventEditor& editor) { editor.cancelEditing(); });
    // The event that is now selected after the refill is edited and cancelled; the store and the
    // row count stay as they were.
    w->editButton->click();
    QCOMPARE(f.read(day, "9:00 AM"), QStringLiteral("first"));
    QCOMPARE(f.read(f.eventsKey("Mon", "Events"), "8:30 AM"), QStringLiteral("second"));
    QCOMPARE(w->dayList->topLevelItemCount(), 2);
}

void TestEventsList::editWithoutSelectionSaysSo()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    bool opened = false;
    w->setEditorRunner([&](EventEditor&) { opened = true; });
    w->editButton->click();
    QVERIFY(!opened);
    // With an empty day nothing is selected, so Edit only shows this message and opens no editor.
    QCOMPARE(f.prompter.asked, QStringList{QStringLiteral("Nothing selected to edit!")});
    // The message uses the information icon flag.
    QCOMPARE(f.prompter.flags.value(0), unsigned(MB_ICONINFORMATION));
    // Delete and Create Alarm do nothing.
    w->deleteButton->click();
    w->findChild<QAction*>(QStringLiteral("eventCreateAlarmAction"))->trigger();
    // Still one message: Delete and Create Alarm with no selection neither ask nor report
    // anything.
    QCOMPARE(f.prompter.asked.size(), 1);
}

void TestEventsList::deleteLastEventAsksAboutTheIcon()
{
    EventsFixture f;
    // The only event on the day, carrying icon number 4.
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("only"), 4);
    EventsWindow* w = f.open();
    // No is the answer to the question about the icon, which is asked once the day is empty.
    f.prompter.answers = {IDNO};
    w->deleteButton->click();
    QCOMPARE(w->dayList->topLevelItemCount(), 0);
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked.first().endsWith(
        QStringLiteral("does not contain any events. Do you want to remove the day's icon also?")));
    // The event itself is removed from the store whatever the answer.
    QCOMPARE(f.read(f.eventsKey("3/15/99", "Events"), "9:00 AM"), QString());
    // Answering No keeps the day's CalIndex at 4.
    QCOMPARE(f.read(f.eventsKey("3/15/99"), "CalIndex"), QStringLiteral("4"));
}

void TestEventsList::deleteLeavesNoRowSelected()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("first"));
    f.addEvent(kMonday, QTime(10, 0), kFormatThisDayOnly, QStringLiteral("second"));
    EventsWindow* w = f.open();
    // Row 0 is selected on open, so this click deletes "first".
    w->deleteButton->click();
    // The deletion clears the selection instead of moving it to the next row.
    QCOMPARE(w->dayList->selectedIndex(), -1);
    // Nor after the refresh that follows the commit: a second click has nothing to delete.
    QCoreApplication::processEvents();
    QCOMPARE(w->dayList->selectedIndex(), -1);
    // With nothing selected this click deletes nothing and asks nothing, so "second" survives in
    // the list and in the store.
    w->deleteButton->click();
    QCOMPARE(column(w->dayList, 1), QStringList{"second"});
    QCOMPARE(f.read(f.eventsKey("3/15/99", "Events"), "10:00 AM"), QStringLiteral("second"));
    QVERIFY(f.prompter.asked.isEmpty());
}

void TestEventsList::contextMenuOffersTheRowCommands()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("first"));
    f.addEvent(kMonday, QTime(10, 0), kFormatWeekly, QStringLiteral("second"));
    EventsWindow* w = f.open();
    w->dayList->selectRow(1);
    // Makes the fixture's popup return this action as if the user picked it; the fixture also
    // records the items offered.
    f.popupChoice = QStringLiteral("eventDeleteAction");
    // Emits the signal directly, so the popup opens without a real right-click.
    Q_EMIT w->dayList->customContextMenuRequested(QPoint(5, 5));
    // "-" marks a separator. Create Alarm is offered first, Cancel last.
    QCOMPARE(f.popupItems,
             (QStringList{"eventCreateAlarmAction", "-", "eventNewAction", "eventEditAction", "-",
                          "eventDeleteAction", "-", "eventCancelAction"}));
    // Deleted from the list without a refill, and the day rewritten without it.
    QCOMPARE(column(w->dayList, 1), QStringList{"first"});
    // The weekly event at 10:00 is gone from the "Mon" key, while the one-time event under the
    // date key stays.
    QCOMPARE(f.read(f.eventsKey("Mon", "Events"), "10:00 AM"), QString());
    QCOMPARE(f.read(f.eventsKey("3/15/99", "Events"), "9:00 AM"), QStringLiteral("first"));
}

void TestEventsList::gridMenuListsEventsSortedAndCut()
{
    EventsFixture f;
    // A description longer than 45 characters is cut to 45 and gets "..."; one of exactly 45 is
    // kept whole. For example, 46 x's become 45 x's followed by "...".
    const QString long46 = QString(46, QLatin1Char('x'));
    const QString exact45 = QString(45, QLatin1Char('y'));
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, long46);
    f.addEvent(kMonday, QTime(10, 0), kFormatWeekly, exact45);
    f.addEvent(kMonday, QTime(11, 0), kFormatMonthly, QStringLiteral("Bread & butter"));
    f.addEvent(kMonday, QTime(12, 0), kFormatYearly, QStringLiteral("apples"));
    // A tab separates the description from the time in each grid menu text.
    QCOMPARE(GridMenuText(long46, QStringLiteral("9:00 AM")),
             QString(45, QLatin1Char('x')) + QStringLiteral("...\t9:00 AM"));
    // The grid menu sorts without regard to case: "apples" comes before "Bread & butter", which a
    // case-sensitive order would reverse.
    QCOMPARE(
        GridMenuTexts(kMonday),
        (QStringList{QStringLiteral("apples\t12:00 PM"), QStringLiteral("Bread & butter\t11:00 AM"),
                     QString(45, QLatin1Char('x')) + QStringLiteral("...\t9:00 AM"),
                     exact45 + QStringLiteral("\t10:00 AM")}));

    EventsWindow* w = f.open();
    // cellOf gives the grid column and row of a date; the right-click lands at that cell's centre.
    const QPoint cell = cellOf(w, kMonday);
    QTest::mouseClick(w->dayGrid, Qt::RightButton, {},
                      w->dayGrid->cellRect(cell.x(), cell.y()).center());
    // One dayEventAction per event, numbered in the sorted menu order.
    QCOMPARE(f.popupItems, (QStringList{"newEventAction", "-", "removeDayIconAction", "-",
                                        "dayEventAction0", "dayEventAction1", "dayEventAction2",
                                        "dayEventAction3", "-", "gridCancelAction"}));
    auto* item = w->findChild<QAction*>(QStringLiteral("dayEventAction1"));
    // The ampersand is doubled so that Qt shows it as a literal "&" rather than taking it as a
    // shortcut mark.
    QCOMPARE(item->text(), QStringLiteral("Bread && butter\t11:00 AM"));
    // The window remembers which day the menu was opened on.
    QCOMPARE(w->popupDate(), kMonday);
}

void TestEventsList::gridMenuOfHolidayWithoutEvents()
{
    EventsFixture f;
    // A holiday entry for 17 March 1999 with no events on that day.
    f.write(QStringLiteral("Holidays\\1999\\3/17"), QString(), QStringLiteral("St. Patrick"));
    EventsWindow* w = f.open();
    // Starts on 2 March so that moving to the 17th can be seen.
    w->setSelectedDate(QDate(1999, 3, 2));
    const QPoint cell = cellOf(w, QDate(1999, 3, 17));
    f.popupChoice = QStringLiteral("holidayAction");
    bool opened = false;
    w->setEditorRunner([&](EventEditor&) { opened = true; });
    QTest::mouseClick(w->dayGrid, Qt::RightButton, {},
                      w->dayGrid->cellRect(cell.x(), cell.y()).center());
    // With no events, a single holiday item takes the place of the event items.
    QCOMPARE(f.popupItems, (QStringList{"newEventAction", "-", "removeDayIconAction", "-",
                                        "holidayAction", "-", "gridCancelAction"}));
    auto* holiday = w->findChild<QAction*>(QStringLiteral("holidayAction"));
    QCOMPARE(holiday->text(), QStringLiteral("Holiday - St. Patrick"));
    // The holiday item is checkable and shows the holiday's name after "Holiday - ".
    QVERIFY(holiday->isCheckable());
    // The holiday item only moves the calendar there.
    QCOMPARE(w->selectedDate(), QDate(1999, 3, 17));
    QVERIFY(!opened);
}

void TestEventsList::gridMenuEventOpensFirstMatchingRow()
{
    EventsFixture f;
    const QDate target(1999, 3, 22); // also a Monday
    // Two events share 9:00 on 22 March: a one-time and a weekly one.
    f.addEvent(target, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("zzz once"));
    f.addEvent(target, QTime(9, 0), kFormatWeekly, QStringLiteral("aaa weekly"));
    EventsWindow* w = f.open();
    QString edited;
    w->setEditorRunner([&](EventEditor& editor) {
        edited = editor.descriptionEdit->toPlainText();
        editor.cancelEditing();
    });
    // The grid menu sorts by description but the editor is opened on the first list row with the
    // picked event's time, so the two events can resolve differently.
    const QPoint cell = cellOf(w, target);
    f.popupChoice = QStringLiteral("dayEventAction0"); // "aaa weekly", sorted first
    QTest::mouseClick(w->dayGrid, Qt::RightButton, {},
                      w->dayGrid->cellRect(cell.x(), cell.y()).center());
    QCOMPARE(w->selectedDate(), target);
    QCOMPARE(edited, QStringLiteral("zzz once")); // the first row of the list with that time

    // "New Event..." moves there and opens a new event.
    bool editMode = true;
    w->setEditorRunner([&](EventEditor& editor) { editMode = editor.isEditMode(); });
    // Back to kMonday so that the move to the target day can be seen again.
    w->setSelectedDate(kMonday);
    f.popupChoice = QStringLiteral("newEventAction");
    QTest::mouseClick(w->dayGrid, Qt::RightButton, {},
                      w->dayGrid->cellRect(cell.x(), cell.y()).center());
    QCOMPARE(w->selectedDate(), target);
    QVERIFY(!editMode);
}

void TestEventsList::createAlarmFillsTheAlarmManager()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(15, 45), kFormatWeekly, QStringLiteral("dentist"));
    EventsWindow* w = f.open();
    FakeHost host;
    // Installs the fake host for this call only and removes it afterwards, since the host lives on
    // the stack.
    ToolHost::setCurrent(&host);
    // Acts on the selected row, which is row 0 after opening.
    w->findChild<QAction*>(QStringLiteral("eventCreateAlarmAction"))->trigger();
    ToolHost::setCurrent(nullptr);
    QCOMPARE(host.drafts.size(), 1);
    QCOMPARE(host.drafts[0].description, QStringLiteral("dentist"));
    QCOMPARE(host.drafts[0].time, QTime(15, 45));
    // The draft takes the selected day's date, 15 March, although the event is stored under the
    // weekday key.
    QCOMPARE(host.drafts[0].date, QDate(1999, 3, 15));
    // Without a host nothing happens.
    w->findChild<QAction*>(QStringLiteral("eventCreateAlarmAction"))->trigger();
}

void TestEventsList::listDragStartsBeyondTenPixels_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("starts");

    // Each row gives press and move points, whether the left button is held, and whether a drag
    // must start. 10 pixels to the right is not enough; 11 is.
    QTest::newRow("10 right") << QPoint(20, 10) << QPoint(30, 10) << true << false;
    QTest::newRow("11 right") << QPoint(20, 10) << QPoint(31, 10) << true << true;
    // Upward movement counts too: 15 down to 4 is 11 pixels.
    QTest::newRow("11 up") << QPoint(20, 15) << QPoint(20, 4) << true << true;
    // Moving 10 pixels on both axes, about 14 pixels in a straight line, still starts nothing, so
    // each axis is measured on its own.
    QTest::newRow("10 both") << QPoint(20, 15) << QPoint(30, 25) << true << false;
    // A 20-pixel move with no button held starts no drag.
    QTest::newRow("button not held") << QPoint(20, 10) << QPoint(40, 10) << false << false;
    // A press at x 0 starts no drag even after a 20-pixel move.
    QTest::newRow("press at x 0") << QPoint(0, 10) << QPoint(20, 10) << true << false;
}

void TestEventsList::listDragStartsBeyondTenPixels()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, move);
    QFETCH(bool, held);
    QFETCH(bool, starts);

    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("drag me"));
    EventsWindow* w = f.open();
    int drags = 0;
    QString format;
    // Stands in for the real drag: it counts starts, records the first MIME format, and deletes
    // the data it was handed.
    w->setDragRunner([&](QWidget*, QMimeData* data) {
        ++drags;
        format = data->formats().value(0);
        delete data;
    });
    QWidget* viewport = w->dayList->viewport();
    // The press is recorded first, then row 0 is selected so that a started drag has a row to
    // carry.
    sendMouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    w->dayList->selectRow(0);
    sendMouse(viewport, QEvent::MouseMove, move, Qt::NoButton,
              held ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton));
    QCOMPARE(drags, starts ? 1 : 0);
    if (starts)
        QCOMPARE(format, kEventRowMimeType);
    // Once started, the start point is forgotten: moving on does not start a second drag.
    if (starts) {
        // A further move with the button still held.
        sendMouse(viewport, QEvent::MouseMove, move + QPoint(30, 30), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(drags, 1);
    }
    // A release forgets the press too.
    sendMouse(viewport, QEvent::MouseButtonRelease, move, Qt::LeftButton, Qt::NoButton);
    // After the release the same move starts nothing, because no press is remembered.
    sendMouse(viewport, QEvent::MouseMove, move + QPoint(40, 40), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(drags, starts ? 1 : 0);
}

void TestEventsList::dropOnOwnDaySetsTheDayIcon()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("no icon"));
    f.addEvent(kMonday, QTime(10, 0), kFormatThisDayOnly, QStringLiteral("icon"), 5);
    EventsWindow* w = f.open();
    const QPoint cell = cellOf(w, kMonday);
    // Row 1 is the 10:00 event with icon number 5.
    w->dayList->selectRow(1);
    // Dropping the selected row on its own day sets the day's icon to that event's icon number.
    w->dropOnGridCell(DropSource::EventRow, 0, cell.x(), cell.y(), QPoint());
    QCOMPARE(f.read(f.eventsKey("3/15/99"), "CalIndex"), QStringLiteral("5"));
    w->dayList->selectRow(0);
    w->dropOnGridCell(DropSource::EventRow, 0, cell.x(), cell.y(), QPoint());
    // Dropping the icon-less event sets CalIndex to 0 rather than leaving 5.
    QCOMPARE(f.read(f.eventsKey("3/15/99"), "CalIndex"), QStringLiteral("0"));
    QVERIFY(f.popupItems.isEmpty()); // no menu on the own day
}

void TestEventsList::moveToRewritesBothDays()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("stay"));
    // The event to move, at 10:00 with icon number 3; the target day already has an event at
    // 10:00.
    f.addEvent(kMonday, QTime(10, 0), kFormatThisDayOnly, QStringLiteral("move"), 3);
    f.addEvent(QDate(1999, 3, 18), QTime(10, 0), kFormatThisDayOnly, QStringLiteral("old"));
    EventsWindow* w = f.open();
    w->dayList->selectRow(1);
    QString presetDate;
    w->setEditorRunner([&](EventEditor& editor) {
        QVERIFY(editor.isEditMode());
        presetDate = editor.dateField->text();
        // The editor opens on the moved event with its icon already set.
        QCOMPARE(editor.iconGrid->currentIconNumber(), 3);
        editor.saveEvent();
    });
    const QPoint cell = cellOf(w, QDate(1999, 3, 18));
    f.popupChoice = QStringLiteral("dropMoveAction");
    // A drop on another day opens a menu offering Move To, Copy To and Cancel.
    w->dropOnGridCell(DropSource::EventRow, 0, cell.x(), cell.y(), QPoint());
    QCOMPARE(f.popupItems,
             (QStringList{"dropMoveAction", "dropCopyAction", "-", "dropCancelAction"}));
    // The window remembers the target day of the drop.
    QCOMPARE(w->dropDate(), QDate(1999, 3, 18));
    // The editor's date is preset to the target day.
    QCOMPARE(presetDate, QStringLiteral("3/18/99"));
    // Move removes the event from the source day.
    QCOMPARE(f.read(f.eventsKey("3/15/99", "Events"), "10:00 AM"), QString());
    QCOMPARE(f.read(f.eventsKey("3/15/99", "Events"), "9:00 AM"), QStringLiteral("stay"));
    // Overwritten without a question.
    QCOMPARE(f.read(f.eventsKey("3/18/99", "Events"), "10:00 AM"), QStringLiteral("move"));
    // Moving over the target's existing 10:00 event asks nothing.
    QVERIFY(f.prompter.asked.isEmpty());
    // The list still shows the source day, now without the moved event.
    QCOMPARE(column(w->dayList, 1), QStringList{"stay"});
}

void TestEventsList::draggedRowIsTheOneUnderThePress_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QPoint>("offset"); // in row heights
    QTest::addColumn<QPoint>("pixels"); // added to the offset

    // Each row gives the pressed row, the move in row heights, and extra pixels. "Up past the
    // first" ends 4 pixels above the point three rows up, beyond the top row.
    QTest::newRow("third row, one row up") << 2 << QPoint(0, -1) << QPoint();
    QTest::newRow("third row, up past the first") << 2 << QPoint(0, -3) << QPoint(0, -4);
    QTest::newRow("third row, up and left") << 2 << QPoint(0, -1) << QPoint(-20, 0);
    // A purely sideways move of 40 pixels.
    QTest::newRow("third row, sideways") << 2 << QPoint() << QPoint(40, 0);
    QTest::newRow("first row, two rows down") << 0 << QPoint(0, 2) << QPoint();
    // Ends three rows below the second row, past the last row.
    QTest::newRow("second row, below the last") << 1 << QPoint(0, 3) << QPoint();
}

// The whole gesture: press on a row, drag off in any direction, drop on another day of the
// grid and choose Move To; the editor gets the pressed row and Save moves that event.
void TestEventsList::draggedRowIsTheOneUnderThePress()
{
    QFETCH(int, pressed);
    QFETCH(QPoint, offset);
    QFETCH(QPoint, pixels);

    EventsFixture f;
    const QStringList names{QStringLiteral("first"), QStringLiteral("second"),
                            QStringLiteral("third")};
    for (int i = 0; i < names.size(); ++i)
        f.addEvent(kMonday, QTime(9 + i, 0), kFormatThisDayOnly, names.at(i));
    EventsWindow* w = f.open();
    const QDate target(1999, 3, 18);
    const QPoint cell = cellOf(w, target);
    const QPoint dropAt = w->dayGrid->cellRect(cell.x(), cell.y()).center();
    // Delivers the drag to the grid as a drag-enter and then a drop at the target cell's centre,
    // the order a real drag uses. The unique_ptr owns the MIME data until both events are sent.
    w->setDragRunner([&](QWidget*, QMimeData* raw) {
        std::unique_ptr<QMimeData> data(raw);
        QDragEnterEvent enter(dropAt, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w->dayGrid, &enter);
        QDropEvent drop(QPointF(dropAt), Qt::MoveAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(w->dayGrid, &drop);
    });
    QString edited;
    w->setEditorRunner([&](EventEditor& editor) {
        edited = editor.descriptionEdit->toPlainText();
        editor.saveEvent();
    });
    // The drop menu answers Move To, so the editor opens and Save moves the event.
    f.popupChoice = QStringLiteral("dropMoveAction");

    DayList* list = w->dayList;
    const QRect row = list->visualItemRect(list->topLevelItem(pressed));
    const QPoint start = row.center();
    // For example, third row and one row up ends one row height above the third row's centre, at
    // the second row's centre.
    const QPoint end = start + QPoint(0, offset.y() * row.height()) + pixels;
    QWidget* viewport = list->viewport();
    sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // In small steps, as a real pointer moves.
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        sendMouse(viewport, QEvent::MouseMove, start + (end - start) * i / steps, Qt::NoButton,
                  Qt::LeftButton);

    QCOMPARE(edited, names.at(pressed));
    // TimeKey gives the stored key form of the pressed row's time, which is 9:00 plus the row
    // index.
    const QString timeKey = TimeKey(QTime(9 + pressed, 0));
    QCOMPARE(f.read(f.eventsKey("3/18/99", "Events"), timeKey), names.at(pressed));
    QCOMPARE(f.read(f.eventsKey("3/15/99", "Events"), timeKey), QString());
    QStringList left = names;
    left.removeAt(pressed);
    // The source day keeps the other two rows in their order.
    QCOMPARE(column(list, 1), left);
}

void TestEventsList::copyToKeepsTheOriginalAndAsksBeforeReplacing()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(10, 0), kFormatThisDayOnly, QStringLiteral("copy"));
    f.addEvent(QDate(1999, 3, 18), QTime(10, 0), kFormatThisDayOnly, QStringLiteral("old"));
    EventsWindow* w = f.open();
    w->setEditorRunner([](EventEditor& editor) {
        // Copy To opens the editor in new mode.
        QVERIFY(!editor.isEditMode());
        editor.saveEvent();
    });
    const QPoint cell = cellOf(w, QDate(1999, 3, 18));
    f.popupChoice = QStringLiteral("dropCopyAction");
    // The target already holds "old" at 10:00, so saving asks before replacing; No keeps "old".
    f.prompter.answers = {IDNO};
    w->dropOnGridCell(DropSource::EventRow, 0, cell.x(), cell.y(), QPoint());
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.read(f.eventsKey("3/18/99", "Events"), "10:00 AM"), QStringLiteral("old"));

    f.popupChoice = QStringLiteral("dropCopyAction");
    // Yes replaces the target's event, and the original on the source day stays.
    f.prompter.answers = {IDYES};
    w->dropOnGridCell(DropSource::EventRow, 0, cell.x(), cell.y(), QPoint());
    QCOMPARE(f.read(f.eventsKey("3/18/99", "Events"), "10:00 AM"), QStringLiteral("copy"));
    QCOMPARE(f.read(f.eventsKey("3/15/99", "Events"), "10:00 AM"), QStringLiteral("copy"));
}

void TestEventsList::cancelledDropMenuAndEditorStoreNothing()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(10, 0), kFormatThisDayOnly, QStringLiteral("here"));
    EventsWindow* w = f.open();
    bool opened = false;
    w->setEditorRunner([&](EventEditor& editor) {
        opened = true;
        editor.cancelEditing();
    });
    const QPoint cell = cellOf(w, QDate(1999, 3, 18));
    f.popupChoice = QStringLiteral("dropCancelAction");
    // Cancel on the drop menu opens no editor.
    w->dropOnGridCell(DropSource::EventRow, 0, cell.x(), cell.y(), QPoint());
    QVERIFY(!opened);
    f.popupChoice = QStringLiteral("dropMoveAction");
    // Move To opens the editor, whose runner then cancels it.
    w->dropOnGridCell(DropSource::EventRow, 0, cell.x(), cell.y(), QPoint());
    QVERIFY(opened);
    // The cancelled move leaves the source event in place.
    QCOMPARE(f.read(f.eventsKey("3/15/99", "Events"), "10:00 AM"), QStringLiteral("here"));
    // The target day's key is never created.
    QVERIFY(!SettingsStore::current()->keyExists(kRootPath + f.eventsKey("3/18/99")));
    // Other drag sources do nothing.
    w->dropOnGridCell(DropSource::Other, 0, cell.x(), cell.y(), QPoint());
    // The drop from another source leaves the selected day at kMonday.
    QCOMPARE(w->selectedDate(), kMonday);
}

// Generates the main() that runs every private slot of TestEventsList.
QTEST_MAIN(TestEventsList)
void TestEventsList::listKeys_data()
{
    // Each row gives the key pressed, the rows left after it, and which editors ran, in order.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QStringList>("editorsRun"); // "new" or "edit", in order

    // Delete needs no editor and leaves one of the two events; Return, keypad Enter and Insert
    // each open one editor, which the runner cancels.
    QTest::newRow("Delete removes the selected event") << int(Qt::Key_Delete) << 1 << QStringList();
    QTest::newRow("Return edits it") << int(Qt::Key_Return) << 2 << QStringList{"edit"};
    QTest::newRow("keypad Enter edits it") << int(Qt::Key_Enter) << 2 << QStringList{"edit"};
    QTest::newRow("Insert makes a new one") << int(Qt::Key_Insert) << 2 << QStringList{"new"};
}

void TestEventsList::listKeys()
{
    QFETCH(int, key);
    QFETCH(int, rowsAfter);
    QFETCH(QStringList, editorsRun);

    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("first"));
    f.addEvent(kMonday, QTime(15, 0), kFormatThisDayOnly, QStringLiteral("second"));
    EventsWindow* w = f.open();
    QStringList run;
    w->setEditorRunner([&run](EventEditor& editor) {
        run.append(editor.isEditMode() ? QStringLiteral("edit") : QStringLiteral("new"));
        editor.cancelEditing();
    });
    // The list needs focus, and its window needs to be active, for keyClick to reach the list's
    // key handling.
    w->dayList->selectRow(0);
    w->dayList->setFocus();
    QApplication::setActiveWindow(w);
    QTest::keyClick(w->dayList, Qt::Key(key));
    QCOMPARE(run, editorsRun);
    // ListDayEvents reads the store, so the row count is checked in the store and in the list.
    QCOMPARE(ListDayEvents(kMonday).size(), rowsAfter);
    QCOMPARE(w->dayList->topLevelItemCount(), rowsAfter);
    if (key == Qt::Key_Delete)
        QCOMPARE(ListDayEvents(kMonday).at(0).description, QStringLiteral("second"));
}

void TestEventsList::changesFromElsewhereRefreshTheDayList()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    QCOMPARE(w->dayList->topLevelItemCount(), 0);

    // Another window (the tray's New Event..., the Holiday Editor) writes the store.
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("from the tray"));
    // The writes land in the store while the window waits; no refresh has run yet.
    f.addEvent(kMonday, QTime(11, 0), kFormatWeekly, QStringLiteral("weekly"));
    QCOMPARE(w->dayList->topLevelItemCount(), 0); // not yet: once per event-loop turn
    // One turn of the event loop runs the pending refresh and brings both events in.
    QCoreApplication::processEvents();
    QCOMPARE(w->dayList->topLevelItemCount(), 2);

    // A selected row stays selected through a refresh.
    w->dayList->selectRow(1);
    // A colour change on the day is enough to trigger a refresh; the selected "weekly" row stays
    // selected through it.
    f.write(f.eventsKey(QStringLiteral("3/15/99")), QStringLiteral("CalColor"),
            QString::number(kColorBlack));
    QCoreApplication::processEvents();
    QCOMPARE(w->dayList->selectedEntry()->description, QStringLiteral("weekly"));

    // While an editor runs, the rows it was opened on stay put.
    w->dayList->selectRow(0);
    int rowsDuringEdit = -1;
    w->setEditorRunner([&](EventEditor& editor) {
        // The store changes and the event loop turns while the editor is open, yet the list keeps
        // its two rows.
        f.addEvent(kMonday, QTime(8, 0), kFormatThisDayOnly, QStringLiteral("meanwhile"));
        QCoreApplication::processEvents();
        rowsDuringEdit = w->dayList->topLevelItemCount();
        editor.cancelEditing();
    });
    // Calls the same edit path the Edit button uses.
    w->editSelectedEvent();
    QCOMPARE(rowsDuringEdit, 2);
}

// The list was read before another process added to the day: the window's Delete and Edit
// change the one event the user chose, in what is stored now.
void TestEventsList::anotherProcessesEventsSurviveDeleteAndEdit()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("mine"));
    f.addEvent(kMonday, QTime(10, 0), kFormatThisDayOnly, QStringLiteral("also mine"));
    EventsWindow* w = f.open();
    QCOMPARE(w->dayList->topLevelItemCount(), 2);

    // No event-loop turn between the import and the click: the list is still the old one.
    QCOMPARE(ImportIcsEvent(f, 11, QStringLiteral("Imported")), 0);
    w->dayList->selectRow(0);
    // Deletes the 9:00 "mine" row; the 11:00 import must survive the rewrite of the day.
    w->deleteButton->click();
    // A second import at 12:00, then row 0, now "also mine" at 10:00, is edited.
    QCOMPARE(ImportIcsEvent(f, 12, QStringLiteral("Imported at noon")), 0);
    w->dayList->selectRow(0);
    w->setEditorRunner([](EventEditor& editor) {
        editor.descriptionEdit->setPlainText(QStringLiteral("mine, edited"));
        editor.saveEvent();
    });
    w->editButton->click();

    QStringList stored;
    for (const EventEntry& entry : ListDayEvents(kMonday))
        stored.append(entry.timeKey + u' ' + entry.description);
    stored.sort();
    // Sorted by time key: the edited event and both imports are in the store, and the deleted one
    // is gone.
    QCOMPARE(stored, (QStringList{"10:00 AM mine, edited", "11:00 AM Imported",
                                  "12:00 PM Imported at noon"}));
    // After the commit the list shows the store's current state, sorted by time.
    QCOMPARE(column(w->dayList, 1), (QStringList{"mine, edited", "Imported", "Imported at noon"}));
    // Neither the delete nor the edit asked anything.
    QVERIFY(f.prompter.asked.isEmpty());
}

// Cancel in the editor writes nothing, so nothing another process wrote meanwhile is undone.
void TestEventsList::cancelledEditorWritesNothing()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("mine"));
    EventsWindow* w = f.open();
    // Counts the commits seen by StoreChanges; neither the imports made inside the runner nor the
    // cancelled editor may produce one.
    QSignalSpy commits(StoreChanges::instance(), &StoreChanges::changed);
    // The same cancel is tried through Edit and through a Move To drop.
    for (QString action : {"editButton", "dropMoveAction"}) {
        w->setEditorRunner([&](EventEditor& editor) {
            // The import time is 11:00 for the Edit pass and 12:00 for the Move To pass, so both
            // imports survive side by side.
            QCOMPARE(ImportIcsEvent(f, action == "editButton" ? 11 : 12, action), 0);
            editor.descriptionEdit->setPlainText(QStringLiteral("typed, then cancelled"));
            editor.cancelEditing();
        });
        w->dayList->selectRow(0);
        if (action == "editButton") {
            w->editButton->click();
        } else {
            const QPoint cell = cellOf(w, QDate(1999, 3, 18));
            f.popupChoice = action;
            w->dropOnGridCell(DropSource::EventRow, 0, cell.x(), cell.y(), QPoint());
        }
        QCOMPARE(commits.size(), 0);
    }
    // Three events in the store: "mine" and the two imports.
    QCOMPARE(ListDayEvents(kMonday).size(), 3);
    // "mine" at 9:00 sorts first and keeps its text, so the typed change was not stored.
    QCOMPARE(ListDayEvents(kMonday).at(0).description, QStringLiteral("mine"));
}

// Without a click, the list shows what another process wrote within a second, and keeps the
// row the user selected and the order they chose.
void TestEventsList::dayListFollowsAnotherProcessKeepingTheSelection()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("b early"));
    f.addEvent(kMonday, QTime(15, 0), kFormatThisDayOnly, QStringLiteral("c late"));
    // The watch over the fixture's store lives for the whole test; the wait below gives it up to
    // 1000 ms to bring another process's write into the list.
    const StoreWatch watch(f.store.get());
    EventsWindow* w = f.open();
    // Sorts by description before the import, so the refresh must keep this order.
    w->dayList->chooseSortColumn(1);
    // Row 1 under the description order is "c late".
    w->dayList->selectRow(1);
    QCOMPARE(w->dayList->selectedEntry()->description, QStringLiteral("c late"));

    QCOMPARE(ImportIcsEvent(f, 11, QStringLiteral("a imported")), 0);
    QTRY_COMPARE_WITH_TIMEOUT(w->dayList->topLevelItemCount(), 3, 1000);
    // "a imported" sorts first by description, so the chosen sort survives the refresh.
    QCOMPARE(column(w->dayList, 1), (QStringList{"a imported", "b early", "c late"}));
    // The selection follows the "c late" event to its new row.
    QCOMPARE(w->dayList->selectedEntry()->description, QStringLiteral("c late"));

    // The selected event is deleted elsewhere: no row is left selected for a Delete to take.
    WriteSetting(kRootPath, QStringLiteral("Events\\3/15/99\\Events"), QStringLiteral("3:00 PM"),
                 QString());
    // After the 3:00 PM "c late" entry is written empty, one event-loop turn refreshes the list.
    QCoreApplication::processEvents();
    // The selected event is gone, so nothing is selected rather than a neighbour.
    QCOMPARE(w->dayList->selectedIndex(), -1);
    QCOMPARE(column(w->dayList, 1), (QStringList{"a imported", "b early"}));
}

// The fake host returns no window for either tool, so each action shows its own message, in the
// order they were triggered.
void TestEventsList::missingWindowsSaySo()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    FakeHost host; // has no Alarm Manager or Task Lists
    ToolHost::setCurrent(&host);
    w->findChild<QAction*>(QStringLiteral("alarmManagerAction"))->trigger();
    w->findChild<QAction*>(QStringLiteral("taskListsAction"))->trigger();
    ToolHost::setCurrent(nullptr);
    QCOMPARE(
        f.prompter.asked,
        (QStringList{QStringLiteral("The Alarm Manager is not available in this version."),
                     QStringLiteral("The Task Lists window is not available in this version.")}));
}

#include "tst_events_list.moc"
