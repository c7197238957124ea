// Day decoration in the Events window (the Custom panel, icon clicks and drags, Remove Day's
// Icon), the event pictures, and the Calendar menu's file commands.
#include "calendar_file.h"
#include "day_decoration.h"
#include "day_list.h"
#include "event_drag.h"
#include "file_write.h"
#include "icon_grid.h"
#include "tst_events_fixture.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>

#include <memory>

using namespace punctora;

namespace {

// The fixture's default today, Monday 15 March 1999, which is also the date the window selects
// when it opens; tests that never move the selection work on this day.
const QDate kMonday(1999, 3, 15);
// A colour held as an int; the store keeps it as the decimal text of this number, which is why
// reads are compared with QString::number(kNavy).
constexpr int kNavy = 8388608;

// Reads the CalIndex value under Events\<dayKey> and gives an empty string when it is unset. The
// day keys used here are a full date ("3/15/99"), a weekday ("Wed"), a day of the month ("15") and
// a month/day ("3/24").
QString calIndex(const QString& dayKey)
{
    return EventsFixture::read(EventsFixture::eventsKey(dayKey), QStringLiteral("CalIndex"));
}

// Reads the whole file as UTF-8 and splits it on CRLF. A file ending in CRLF gives a last empty
// element, so an exported file's lines end with "". A file that cannot be opened gives an empty
// list rather than failing.
QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
}

} // namespace

// Each slot builds its own EventsFixture, so every test starts from a fresh store, six pictures
// and today set to 15 March 1999.
class TestEventsDecoration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picturesFollowTheExistingFiles();
    void customButtonSwitchesPanels();
    void colourButtons();
    void iconClickStoresForTheSelectedDate_data();
    void iconClickStoresForTheSelectedDate();
    void clearIconAndWeekdayIconSelection();
    void iconDragNeedsRightButtonAndThreePixels_data();
    void iconDragNeedsRightButtonAndThreePixels();
    void iconDropDecoratesTheDayAndSelectsIt();
    void removeDaysIconFromGridMenu();
    void saveWritesTheEventsFile();
    void saveAsksBeforeOverwriting();
    void importAsksThenReadsTheFile();
    void deleteAllKeepsHolidays();
};

// Removing Image2.bmp leaves a gap in the file numbers. The expected results show load() numbering
// the remaining files one after another: with files 0, 1, 3, 4 and 5 there are five icons, and
// icon 2 is file 3's picture.
void TestEventsDecoration::picturesFollowTheExistingFiles()
{
    EventsFixture f;
    QFile::remove(f.pictureFile(2));
    const EventImageList images = EventImageList::load(f.home.path());
    QCOMPARE(images.count(), EventsFixture::kPictures - 1);
    // Picture file 3 takes icon number 2.
    QCOMPARE(images.pixmap(2).toImage().pixelColor(8, 8), EventsFixture::pictureColor(3));
    // Magenta is transparent.
    QCOMPARE(images.pixmap(2).toImage().pixelColor(0, 0).alpha(), 0);
    // With five pictures only indices 0 to 4 are valid, so index 6 and -1 both give a null pixmap
    // instead of failing.
    QVERIFY(images.pixmap(EventsFixture::kPictures).isNull());
    QVERIFY(images.pixmap(-1).isNull());
    // A folder that does not exist gives an empty list, not an error.
    QVERIFY(EventImageList::load(f.home.filePath(QStringLiteral("nowhere"))).isEmpty());
}

// The Custom button switches between the day list and the decoration panel. Its text carries an &
// mnemonic and changes with the panel shown.
void TestEventsDecoration::customButtonSwitchesPanels()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    QVERIFY(!w->decorationPanel->isVisible());
    // The panel's title is already set while the panel is hidden.
    QCOMPARE(w->decorationPanel->title(), QStringLiteral("Customize Selected Date"));
    w->customizeButton->click();
    QVERIFY(w->decorationPanel->isVisible());
    QCOMPARE(w->customizeButton->text(), QStringLiteral("<-&Back"));
    w->customizeButton->click();
    QVERIFY(!w->decorationPanel->isVisible());
    QVERIFY(w->dayList->isVisible());
    QCOMPARE(w->customizeButton->text(), QStringLiteral("C&ustom"));
}

// The prompter's colour plays the colour dialog's answer. Every change is written at once under
// the selected date's key, 3/15/99. The calls have to follow this order: set a colour, cancel,
// choose white, then set a colour again so Default has something to remove.
void TestEventsDecoration::colourButtons()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    w->customizeButton->click();
    DayDecoration* panel = w->decorationPanel;

    // The colour the prompter hands back for the next colour dialog.
    f.prompter.color = kNavy;
    panel->colorButton->click();
    QCOMPARE(panel->activeColor(), kNavy);
    QCOMPARE(f.read(f.eventsKey("3/15/99"), "CalColor"), QString::number(kNavy));

    f.prompter.color = std::nullopt; // cancelled
    panel->colorButton->click();
    QCOMPARE(f.read(f.eventsKey("3/15/99"), "CalColor"), QString::number(kNavy));

    // Pure white removes the colour and the key that held only it.
    f.prompter.color = kColorWhite;
    panel->colorButton->click();
    // keyExists checks for the whole key under kRootPath, so this proves the empty key was deleted
    // and not just its CalColor value.
    QVERIFY(!SettingsStore::current()->keyExists(kRootPath + f.eventsKey("3/15/99")));

    // Navy is stored again first so that the Default button below has a stored colour to clear.
    f.prompter.color = kNavy;
    panel->colorButton->click();
    panel->defaultColorButton->click();
    QCOMPARE(panel->activeColor(), kColorWhite);
    QCOMPARE(f.read(f.eventsKey("3/15/99"), "CalColor"), QString());
}

// The stored numbers match row * 11 + column: row 1, column 9 gives 20. In the weekday test, 14 is
// at row 1, column 3. A number beyond the six pictures is stored all the same, and cell (0, 0)
// stores nothing.
void TestEventsDecoration::iconClickStoresForTheSelectedDate_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("stored");

    QTest::newRow("picture") << 0 << 3 << "3";
    QTest::newRow("beyond the pictures") << 1 << 9 << "20";
    QTest::newRow("top-left clears") << 0 << 0 << "";
}

void TestEventsDecoration::iconClickStoresForTheSelectedDate()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, stored);

    EventsFixture f;
    // Icons are set up front under both the full-date key and the month-day key "15", so the test
    // can show what a click does to each.
    f.write(f.eventsKey("3/15/99"), QStringLiteral("CalIndex"), QStringLiteral("7"));
    f.write(f.eventsKey("15"), QStringLiteral("CalIndex"), QStringLiteral("8"));
    EventsWindow* w = f.open();
    w->customizeButton->click();
    IconGrid* grid = w->decorationPanel->iconGrid;
    // The center of the cell, in the coordinates of the viewport the mouse events are sent to.
    const QPoint pos = grid->cellRect(row, column).center();
    // A right click stores nothing.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, pos);
    QCOMPARE(calIndex("3/15/99"), QStringLiteral("7"));
    // The left click writes the cell's number under the full-date key and empties the month-day
    // key, even in the clear case.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, pos);
    QCOMPARE(calIndex("3/15/99"), stored);
    QCOMPARE(calIndex("15"), QString()); // the day's own icon wins over the month-day key
}

// Wednesday 17 March has an icon only through the Wed key. Selecting that day moves the icon
// grid's current cell to icon 14, which is row 1, column 3. Clear then sets icon 0 and removes the
// weekday key's value.
void TestEventsDecoration::clearIconAndWeekdayIconSelection()
{
    EventsFixture f;
    // An icon only under the weekday key of Wednesdays.
    f.write(f.eventsKey("Wed"), QStringLiteral("CalIndex"), QStringLiteral("14"));
    EventsWindow* w = f.open();
    w->customizeButton->click();
    // cellOf returns (column, row) as (x, y), the same order cellRect takes.
    const QPoint cell = cellOf(w, QDate(1999, 3, 17));
    QTest::mouseClick(w->dayGrid, Qt::LeftButton, {},
                      w->dayGrid->cellRect(cell.x(), cell.y()).center());
    IconGrid* grid = w->decorationPanel->iconGrid;
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentColumn(), 3);

    w->decorationPanel->clearIconButton->click();
    QCOMPARE(grid->currentIconNumber(), 0);
    QCOMPARE(calIndex("Wed"), QString());
}

// The threshold is checked along each axis, not by total distance: (3, 3) has a Manhattan length
// of 6 yet starts nothing, while 4 pixels along either axis starts a drag. Only the right button
// drags; the left button does not drag even after 6 pixels.
void TestEventsDecoration::iconDragNeedsRightButtonAndThreePixels_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("starts");

    QTest::newRow("3 pixels") << Qt::RightButton << QPoint(3, 3) << false;
    QTest::newRow("4 right") << Qt::RightButton << QPoint(4, 0) << true;
    QTest::newRow("4 down") << Qt::RightButton << QPoint(0, 4) << true;
    QTest::newRow("left button") << Qt::LeftButton << QPoint(6, 0) << false;
}

void TestEventsDecoration::iconDragNeedsRightButtonAndThreePixels()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, offset);
    QFETCH(bool, starts);

    EventsFixture f;
    EventsWindow* w = f.open();
    w->customizeButton->click();
    QList<int> dragged;
    // The runner receives the drag's mime data instead of a real drag loop. It records the icon
    // number of day-icon drags and deletes the data itself.
    w->setDragRunner([&](QWidget*, QMimeData* data) {
        if (SourceOf(data) == DropSource::DayIcon)
            dragged.append(DroppedIconNumber(data));
        delete data;
    });
    IconGrid* grid = w->decorationPanel->iconGrid;
    // Cell (0, 4) holds icon 4, the number a started drag must carry.
    const QPoint start = grid->cellRect(0, 4).center();
    sendMouse(grid->viewport(), QEvent::MouseButtonPress, start, button, button);
    // The move reports no changed button but keeps the pressed button in the held set, as a real
    // drag would.
    sendMouse(grid->viewport(), QEvent::MouseMove, start + offset, Qt::NoButton, button);
    QCOMPARE(dragged, starts ? QList<int>{4} : QList<int>{});
}

// Before the drop, 24 March 1999 has an icon under four keys: the full date, the weekday, the day
// of the month and the month/day. The drop goes through a real drag enter and drop, then through
// direct dropOnGridCell calls for icon 0 and for a day of the next month.
void TestEventsDecoration::iconDropDecoratesTheDayAndSelectsIt()
{
    EventsFixture f;
    const QDate target(1999, 3, 24);
    f.write(f.eventsKey("3/24/99"), QStringLiteral("CalIndex"), QStringLiteral("2"));
    f.write(f.eventsKey("Wed"), QStringLiteral("CalIndex"), QStringLiteral("3"));
    f.write(f.eventsKey("24"), QStringLiteral("CalIndex"), QStringLiteral("4"));
    f.write(f.eventsKey("3/24"), QStringLiteral("CalIndex"), QStringLiteral("5"));
    EventsWindow* w = f.open();
    const QPoint cell = cellOf(w, target);
    // A real drop of the icon grid's data on the cell.
    std::unique_ptr<QMimeData> data(MakeDayIconMimeData(1));
    const QPoint at = w->dayGrid->cellRect(cell.x(), cell.y()).center();
    // A drop only follows an accepted enter in a real drag, so the enter's acceptance is checked
    // before the drop is sent by hand.
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w->dayGrid, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w->dayGrid, &drop);
    QCOMPARE(calIndex("3/24/99"), QStringLiteral("1"));
    // The drop of icon 1 writes under the full date and empties the Wed key; the other two keys
    // are not checked here.
    QCOMPARE(calIndex("Wed"), QString());
    QCOMPARE(w->selectedDate(), target);
    // The top-left picture removes the icon under all four keys.
    f.write(f.eventsKey("Wed"), QStringLiteral("CalIndex"), QStringLiteral("3"));
    w->dropOnGridCell(DropSource::DayIcon, 0, cell.x(), cell.y(), QPoint());
    for (const char* key : {"3/24/99", "Wed", "24", "3/24"})
        QCOMPARE(calIndex(QLatin1String(key)), QString());
    // A drop on a day of the next month turns the grid there.
    const QPoint april = cellOf(w, QDate(1999, 4, 2));
    w->dropOnGridCell(DropSource::DayIcon, 3, april.x(), april.y(), QPoint());
    QCOMPARE(calIndex("4/2/99"), QStringLiteral("3"));
    QCOMPARE(w->selectedDate(), QDate(1999, 4, 2));
}

void TestEventsDecoration::removeDaysIconFromGridMenu()
{
    EventsFixture f;
    // A monthly event with icon 4 on 17 February makes ReadDayIcon report 4 for 17 March as well.
    f.addEvent(QDate(1999, 2, 17), QTime(9, 0), kFormatMonthly, QStringLiteral("monthly"), 4);
    EventsWindow* w = f.open();
    QCOMPARE(ReadDayIcon(QDate(1999, 3, 17), false), std::optional<int>(4));
    const QPoint cell = cellOf(w, QDate(1999, 3, 17));
    // The fixture's popup runner triggers the action with this object name and then clears the
    // choice, so it applies to one popup only.
    f.popupChoice = QStringLiteral("removeDayIconAction");
    QTest::mouseClick(w->dayGrid, Qt::RightButton, {},
                      w->dayGrid->cellRect(cell.x(), cell.y()).center());
    // A right click does not move the selection, and the removal asks no question.
    QCOMPARE(calIndex("17"), QString()); // gone for every month
    QVERIFY(f.prompter.asked.isEmpty());
    QCOMPARE(w->selectedDate(), kMonday); // the grid selection did not move
}

// With an empty store, the export holds only the header line, a blank line, the events key and a
// final blank from the trailing CRLF. The same action is then run for a folder that does not exist
// and for a cancelled dialog.
void TestEventsDecoration::saveWritesTheEventsFile()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    f.prompter.saveName = f.home.filePath(QStringLiteral("empty")); // the extension is added
    w->findChild<QAction*>(QStringLiteral("saveCalendarAction"))->trigger();
    const QString path = f.prompter.saveName + QStringLiteral(".qcl");
    QCOMPARE(fileLines(path),
             (QStringList{"REGEDIT4", "", "[HKEY_CURRENT_USER" + kEventsKeyPath + "]", ""}));
    // dialogCaptions records the title of each file dialog shown.
    QCOMPARE(f.prompter.dialogCaptions, QStringList{kSaveDialogTitle});
    QCOMPARE(f.prompter.asked, QStringList{ExportSucceededMessage(path)});
    QCOMPARE(f.prompter.flags, QList<unsigned>{MB_ICONINFORMATION});
    // No override cursor is left behind once the export ends, whether it succeeds or fails.
    QVERIFY(!QApplication::overrideCursor());

    // A file that cannot be written: the warning, and the pointer back to normal.
    f.prompter.asked.clear();
    f.prompter.flags.clear();
    f.prompter.saveName = f.home.filePath(QStringLiteral("no/such/folder/cal.qcl"));
    w->findChild<QAction*>(QStringLiteral("saveCalendarAction"))->trigger();
    QCOMPARE(f.prompter.asked.size(), 1);
    // startsWith is used because text follows the failure message.
    QVERIFY(f.prompter.asked.first().startsWith(ExportFailedMessage(f.prompter.saveName)));
    QCOMPARE(f.prompter.flags, QList<unsigned>{0x30u});
    QVERIFY(!QApplication::overrideCursor());

    // Cancelled dialog: nothing at all.
    f.prompter.asked.clear();
    // An empty saveName is how the prompter reports a cancelled save dialog.
    f.prompter.saveName.clear();
    w->findChild<QAction*>(QStringLiteral("saveCalendarAction"))->trigger();
    QVERIFY(f.prompter.asked.isEmpty());
}

// Saving over an existing file asks first. No leaves the file as it was, Yes writes the events,
// and a write that fails reports the reason and keeps the old contents.
void TestEventsDecoration::saveAsksBeforeOverwriting()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("keep"));
    EventsWindow* w = f.open();
    const QString path = f.home.filePath(QStringLiteral("cal.qcl"));
    test::writeFile(path, "old");
    f.prompter.saveName = path;
    // The answers queue holds the replies to questions in order. The fixture's prompter answers
    // IDNO once the queue is empty; here IDNO is given explicitly.
    f.prompter.answers = {IDNO};
    w->findChild<QAction*>(QStringLiteral("saveCalendarAction"))->trigger();
    QCOMPARE(f.prompter.asked, QStringList{ExportOverwriteQuestion(path)});
    QCOMPARE(fileLines(path), QStringList{"old"});
    QVERIFY(!QApplication::overrideCursor());

    f.prompter.answers = {IDYES};
    w->findChild<QAction*>(QStringLiteral("saveCalendarAction"))->trigger();
    // The exported value line shows the event's time as its name and its description as its data.
    QVERIFY(fileLines(path).contains(QStringLiteral("\"9:00 AM\"=\"keep\"")));
    QCOMPARE(f.prompter.asked.last(), ExportSucceededMessage(path));

    // A write that fails (a full disk) says why and leaves the old file.
    test::writeFile(path, "old");
    // Every file write now fails with this reason until it is reset with an empty string.
    FailFileWritesForTesting(QStringLiteral("No space left on device"));
    f.prompter.answers = {IDYES};
    w->findChild<QAction*>(QStringLiteral("saveCalendarAction"))->trigger();
    // The reset comes straight after the trigger and before the checks, because a failing QCOMPARE
    // returns early and would leave writes failing for the rest of the run.
    FailFileWritesForTesting({});
    QCOMPARE(f.prompter.asked.last(),
             ExportFailedMessage(path, QStringLiteral("No space left on device")));
    QCOMPARE(f.prompter.flags.last(), 0x30u);
    QCOMPARE(fileLines(path), QStringList{"old"});
}

// Import asks kImportQuestion before any file dialog. No ends it with nothing read. Yes opens the
// dialog, writes the file's values into the store and reports the count. A file that cannot be
// read gives the failure message followed by the system's reason.
void TestEventsDecoration::importAsksThenReadsTheFile()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    const QString path = f.home.filePath(QStringLiteral("in.qcl"));
    // A registry-style text with CRLF lines: one key for 3/15/99's events holding a single value.
    test::writeFile(path,
                    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Events\\"
                    "3/15/99\\Events]\r\n\"9:00 AM\"=\"imported\"\r\n");
    f.prompter.openName = path;
    f.prompter.answers = {IDNO};
    w->findChild<QAction*>(QStringLiteral("importCalendarAction"))->trigger();
    QCOMPARE(f.prompter.asked, QStringList{kImportQuestion});
    QVERIFY(f.prompter.dialogCaptions.isEmpty()); // No: no file dialog
    QVERIFY(ListDayEvents(kMonday).isEmpty());

    f.prompter.answers = {IDYES};
    w->findChild<QAction*>(QStringLiteral("importCalendarAction"))->trigger();
    // The open dialog is shown with an empty caption.
    QCOMPARE(f.prompter.dialogCaptions, QStringList{QString()}); // the default title
    QCOMPARE(f.read(QStringLiteral("Events\\3/15/99\\Events"), "9:00 AM"),
             QStringLiteral("imported"));
    QCOMPARE(f.prompter.asked.last(), ImportSucceededMessage(1));
    // The selected day's list shows the imported event without another click.
    QCoreApplication::processEvents();
    QCOMPARE(w->dayList->topLevelItemCount(), 1);

    // A file that cannot be read reports the failure and why.
    f.prompter.openName = f.home.filePath(QStringLiteral("missing.qcl"));
    f.prompter.answers = {IDYES};
    w->findChild<QAction*>(QStringLiteral("importCalendarAction"))->trigger();
    // The reason follows the message after a blank line inside brackets; the whole message is
    // printed if the check fails.
    QVERIFY2(f.prompter.asked.last().startsWith(kImportFailedMessage + QStringLiteral("\n\n(")) &&
                 f.prompter.asked.last().contains(QStringLiteral("No such file")),
             qPrintable(f.prompter.asked.last()));
}

// Delete All asks first: No keeps the events, Yes removes them and empties the day list. The
// holiday stored under Holidays is left in place.
void TestEventsDecoration::deleteAllKeepsHolidays()
{
    EventsFixture f;
    f.addEvent(kMonday, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("gone"));
    // The holiday name is the empty-named, default value of the Holidays\1999\3/17 key.
    f.write(QStringLiteral("Holidays\\1999\\3/17"), QString(), QStringLiteral("St. Patrick"));
    EventsWindow* w = f.open();
    QCOMPARE(w->dayList->topLevelItemCount(), 1);
    f.prompter.answers = {IDNO};
    w->findChild<QAction*>(QStringLiteral("deleteAllEventsAction"))->trigger();
    QCOMPARE(ListDayEvents(kMonday).size(), 1);
    f.prompter.answers = {IDYES};
    w->findChild<QAction*>(QStringLiteral("deleteAllEventsAction"))->trigger();
    // The question asked was kDeleteAllQuestion.
    QCOMPARE(f.prompter.asked.last(), QString(kDeleteAllQuestion));
    QVERIFY(ListDayEvents(kMonday).isEmpty());
    QCOMPARE(w->dayList->topLevelItemCount(), 0);
    QCOMPARE(ReadHoliday(QDate(1999, 3, 17)), QStringLiteral("St. Patrick"));
}

// QTEST_MAIN creates the application object and runs every private slot in declaration order.
QTEST_MAIN(TestEventsDecoration)
#include "tst_events_decoration.moc"
