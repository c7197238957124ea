/*
 * Qt Test suite for the holiday editor window and its nested new-holiday and public-holiday
 * dialogs, each test run in a fresh test home whose clock starts at 15 December 2026. A test seeds
 * holidays with StoreHoliday or WriteSetting, opens an editor through openEditor, drives it with
 * simulated clicks, and then checks the list through listed and the store under
 * Holidays\<year>\<month/day>. Nested dialogs are handed to a DialogRunner lambda that scripts
 * them and must close them. Messages shown to the user go to the home's scripted prompter, which
 * records the texts and flags that tests compare.
 */
#include "holiday_editor.h"

#include "calendar_store.h"
#include "date_field.h"
#include "holiday_store.h"
#include "new_holiday_dialog.h"
#include "public_holidays_dialog.h"
#include "readable_colors.h"
#include "settings_store.h"
#include "test_home.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace punctora;

namespace {

// Text the prompter must record when Save is pressed with an empty description.
const QString kDescriptionFirst = QStringLiteral("You must enter a description first!");

// Store key holding one year's holidays, e.g. yearKey(2026) is kRootPath followed by
// Holidays\2026. Each holiday is a subkey named month/day under it, with the description as the
// value read under an empty name.
QString yearKey(int year)
{
    return kRootPath + QStringLiteral("Holidays\\") + QString::number(year);
}

// What the list shows, one "date cell|holiday cell" per row, top first.
QStringList listed(const HolidayEditor& editor)
{
    QStringList rows;
    for (int i = 0; i < editor.holidayList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = editor.holidayList->topLevelItem(i);
        // The date cell is m/d/yy without leading zeros on month or day, e.g. "7/4/26", which is
        // what the expected rows below spell out.
        rows << item->text(0) + u'|' + item->text(1);
    }
    return rows;
}

} // namespace

// Each private slot is one test; QtTest runs init before and cleanup after every slot and every
// data row, so each starts from an empty store.
class TestHolidays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void layout();
    void yearPanelFollowsThePalette_data();
    void yearPanelFollowsThePalette();
    void yearNavigation_data();
    void yearNavigation();
    void listsByDateWhateverTheStoreOrder();
    void deleting_data();
    void deleting();
    void deletingWithoutSelectionDoesNothing();
    void failedDeleteListsWhatIsStored();
    void followsOtherWritersAndDeletesOnlyWhatWasListed();
    void newHolidayStoresUnderTheHolidayKey();
    void newHolidayRefusals_data();
    void newHolidayRefusals();
    void newHolidayReadsTwoDigitYearsFrom1980_data();
    void newHolidayReadsTwoDigitYearsFrom1980();
    void placements();
    void publicHolidaysAddedBesideTheUsersOwn();
    void publicHolidaysCancelledStoreNothing();
    void help();

private:
    // An editor shown on the home's current time; nested dialogs go to runner.
    std::unique_ptr<HolidayEditor> openEditor(HolidayEditor::DialogRunner runner = {})
    {
        auto editor = std::make_unique<HolidayEditor>();
        // Without a scripted runner every nested dialog is rejected at once, so a click that opens
        // one returns as if the user cancelled.
        editor->setDialogRunner(runner ? std::move(runner) : [](QDialog& d) { d.reject(); });
        // Shown so geometry, visibility and mouse clicks act as on a real window; layout and
        // placements read positions.
        editor->show();
        return editor;
    }
    void select(HolidayEditor& editor, int row)
    {
        // Delete acts on the current item, so setting it is what a test needs to pick a row.
        editor.holidayList->setCurrentItem(editor.holidayList->topLevelItem(row));
    }

    // Reset in cleanup and rebuilt in init, so store contents, recorded prompts and help topics
    // never carry from one test to the next.
    std::unique_ptr<test::TestHome> m_home;
};

void TestHolidays::init()
{
    m_home = std::make_unique<test::TestHome>(test::ScriptedPrompter::WhenDry::Decline);
    // Fixed clock: the editor opens on 2026 with reference date 12/15/2026 unless a test sets
    // another time before opening it.
    m_home->now = QDateTime(QDate(2026, 12, 15), QTime(10, 20));
}

void TestHolidays::cleanup()
{
    m_home.reset();
}

void TestHolidays::layout()
{
    auto editor = openEditor();
    QCOMPARE(editor->windowTitle(), QStringLiteral("Holiday Editor"));
    QCOMPARE(editor->holidayList->headerItem()->text(0), QStringLiteral("Date"));
    QCOMPARE(editor->holidayList->headerItem()->text(1), QStringLiteral("Holiday"));
    QCOMPARE(editor->holidayList->columnWidth(0), 100);
    // Help, Delete, New, Close from left to right along the bottom, below the list.
    QList<QPushButton*> buttons = {editor->helpButton, editor->deleteButton, editor->newButton,
                                   editor->closeButton};
    // Starts at 1 and compares each button with its left neighbour, so the four pairs prove the
    // whole left-to-right order.
    for (qsizetype i = 1; i < buttons.size(); ++i)
        QVERIFY(buttons[i - 1]->x() < buttons[i]->x());
    QVERIFY(editor->closeButton->geometry().bottom() > editor->holidayList->geometry().bottom());
    // The list and the buttons follow the window's edges.
    const QRect list = editor->holidayList->geometry();
    const QPoint close = editor->closeButton->pos();
    // Growing the window by 60x40 must grow the list by exactly that and move Close by the same
    // offset, i.e. the list is tied to all four edges and Close to the bottom-right corner.
    editor->resize(editor->size() + QSize(60, 40));
    QCOMPARE(editor->holidayList->width(), list.width() + 60);
    QCOMPARE(editor->holidayList->height(), list.height() + 40);
    QCOMPARE(editor->closeButton->pos(), close + QPoint(60, 40));
    // The list is never edited in place.
    QCOMPARE(editor->holidayList->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Navy on white as designed; no white block with navy text in a dark palette.
void TestHolidays::yearPanelFollowsThePalette_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestHolidays::yearPanelFollowsThePalette()
{
    QFETCH(bool, dark);
    auto editor = openEditor();
    // The palette is set on the editor and read back from yearLabel, so the label's colours must
    // follow from its parent's palette.
    QPalette pal = editor->palette();
    if (dark) {
        pal.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        pal.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        pal.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    } else {
        pal.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
        pal.setColor(QPalette::Base, Qt::white);
    }
    editor->setPalette(pal);
    const QPalette year = editor->yearLabel->palette();
    const QColor background = year.color(QPalette::Window);
    const QColor text = year.color(QPalette::WindowText);
    if (dark) {
        // In the dark case only the background is pinned, to the Base colour; the text colour is
        // checked through contrast alone.
        QCOMPARE(background, QColor(0x2A, 0x2A, 0x2A));
    } else {
        QCOMPARE(background, QColor(Qt::white));
        QCOMPARE(text, QColor(0, 0, 128));
    }
    // In both cases the text must meet kMinimumTextContrast against its background; the failure
    // message names both colours.
    QVERIFY2(ContrastRatio(text, background) >= kMinimumTextContrast,
             qPrintable(text.name() + QStringLiteral(" on ") + background.name()));
}

void TestHolidays::yearNavigation_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("clicks"); // B back, F forward
    QTest::addColumn<QString>("year");
    QTest::addColumn<QDate>("reference");
    const QDateTime december(QDate(2026, 12, 15), QTime(10, 20));
    const QDateTime leapDay(QDate(2000, 2, 29), QTime(9, 0));
    QTest::newRow("opens at the current year") << december << ""
                                               << "2026" << QDate(2026, 12, 15);
    QTest::newRow("back twice, forward once") << december << "BBF"
                                              << "2025" << QDate(2025, 12, 15);
    // 1999 has no 29 February, so the reference date clamps to the 28th.
    QTest::newRow("29 February back a year") << leapDay << "B"
                                             << "1999" << QDate(1999, 2, 28);
    // Once clamped, the day stays the 28th.
    QTest::newRow("29 February forward four") << leapDay << "FFFF"
                                              << "2004" << QDate(2004, 2, 28);
}

void TestHolidays::yearNavigation()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, clicks);
    QFETCH(QString, year);
    QFETCH(QDate, reference);
    m_home->now = now;
    const int y = year.toInt();
    // Holidays on 4 July of the expected year and both neighbours, so the list check proves that
    // only the shown year is listed.
    StoreHoliday(QDate(y, 7, 4), QStringLiteral("Shown year"));
    StoreHoliday(QDate(y + 1, 7, 4), QStringLiteral("Year after"));
    StoreHoliday(QDate(y - 1, 7, 4), QStringLiteral("Year before"));

    auto editor = openEditor();
    // Each 'B' clicks the previous-year button and any other letter the next-year button; from
    // 2026, "BBF" gives 2026 -> 2025 -> 2024 -> 2025.
    for (const QChar click : clicks)
        QTest::mouseClick(click == u'B' ? editor->previousYearButton : editor->nextYearButton,
                          Qt::LeftButton);
    QCOMPARE(editor->yearLabel->text(), year);
    QCOMPARE(editor->referenceDate().date(), reference);
    // The expected year is y % 100 padded to two digits, e.g. 2004 gives "04" and 1999 gives "99".
    QCOMPARE(listed(*editor),
             QStringList{QStringLiteral("7/4/%1|Shown year").arg(y % 100, 2, 10, QChar(u'0'))});
}

void TestHolidays::listsByDateWhateverTheStoreOrder()
{
    // Written Christmas first, with names another tool or separator made beside them.
    StoreHoliday(QDate(2026, 12, 25), QStringLiteral("Christmas"));
    StoreHoliday(QDate(2026, 1, 1), QStringLiteral("New Year"));
    // Written straight into the store, "12.31" and "2/30" are names the editor does not list: one
    // uses a dot and the other is a day February lacks.
    WriteSetting(kRootPath, QStringLiteral("Holidays\\2026\\12.31"), QString(), "Foreign");
    WriteSetting(kRootPath, QStringLiteral("Holidays\\2026\\2/30"), QString(), "No such day");
    StoreHoliday(QDate(2026, 7, 4), QStringLiteral("Independence Day"));

    auto editor = openEditor();
    QCOMPARE(listed(*editor),
             (QStringList{"1/1/26|New Year", "7/4/26|Independence Day", "12/25/26|Christmas"}));

    // Deleting a listed holiday keeps the names the list does not show.
    select(*editor, 1);
    QTest::mouseClick(editor->deleteButton, Qt::LeftButton);
    QStringList names = m_home->store->subkeyNames(yearKey(2026));
    names.sort();
    // Sorted as strings: "1/1" precedes "12.31" because '/' sorts before '2', and "12.31" precedes
    // "12/25" because '.' sorts before '/'.
    QCOMPARE(names, (QStringList{"1/1", "12.31", "12/25", "2/30"}));
    QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Holidays\\2026\\12.31"), QString()),
             QStringLiteral("Foreign"));
}

void TestHolidays::deleting_data()
{
    QTest::addColumn<QStringList>("stored"); // "m/d name" for 2026
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left"); // subkey=description, by name
    QTest::newRow("the only holiday") << QStringList{"5/1 May Day"} << 0 << QStringList{};
    // Stored out of date order; listed as 1/1, 5/1, 11/26, so row 1 is May Day and the other two
    // remain.
    QTest::newRow("one of three") << QStringList{"11/26 Thanksgiving", "1/1 New Year",
                                                 "5/1 May Day"}
                                  << 1 << QStringList{"1/1=New Year", "11/26=Thanksgiving"};
}

void TestHolidays::deleting()
{
    QFETCH(QStringList, stored);
    QFETCH(int, row);
    QFETCH(QStringList, left);
    for (const QString& line : stored) {
        // The text before the first space is split on '/', e.g. "11/26 Thanksgiving" gives month
        // 11, day 26; section from field 1 to the end keeps multi-word names such as "New Year".
        const QStringList md = line.section(u' ', 0, 0).split(u'/');
        StoreHoliday(QDate(2026, md[0].toInt(), md[1].toInt()), line.section(u' ', 1));
    }
    auto editor = openEditor();
    select(*editor, row);
    QTest::mouseClick(editor->deleteButton, Qt::LeftButton);

    QStringList remaining;
    // Rebuilds name=description pairs from the store and sorts them, so the comparison ignores the
    // order the store enumerates subkeys.
    for (const QString& name : m_home->store->subkeyNames(yearKey(2026)))
        remaining << name + u'=' + m_home->store->readValue(yearKey(2026) + u'\\' + name, {});
    remaining.sort();
    QCOMPARE(remaining, left);
    QCOMPARE(editor->holidayList->topLevelItemCount(), int(left.size()));
    // No year key is left for a year without holidays.
    QCOMPARE(m_home->store->subkeyNames(kRootPath + QStringLiteral("Holidays")).contains("2026"),
             !left.isEmpty());
    QVERIFY(m_home->prompter.asked.isEmpty()); // no confirmation
}

void TestHolidays::deletingWithoutSelectionDoesNothing()
{
    StoreHoliday(QDate(2026, 5, 1), QStringLiteral("May Day"));
    auto editor = openEditor();
    editor->holidayList->clearSelection();
    // Both are cleared because a current item can exist without a selection; Delete must still
    // leave the holiday stored and listed.
    editor->holidayList->setCurrentItem(nullptr);
    QTest::mouseClick(editor->deleteButton, Qt::LeftButton);
    QCOMPARE(ReadHoliday(QDate(2026, 5, 1)), QStringLiteral("May Day"));
    QCOMPARE(editor->holidayList->topLevelItemCount(), 1);
}

void TestHolidays::failedDeleteListsWhatIsStored()
{
    for (int month : {1, 5, 12})
        StoreHoliday(QDate(2026, month, 1), QStringLiteral("Day %1").arg(month));
    auto editor = openEditor();
    // Another copy of the program holds the store's write lock.
    SettingsStore other(m_home->storePath());
    other.begin();
    // A zero busy timeout makes the editor's write fail at once instead of waiting for the lock.
    m_home->store->setBusyTimeout(0);
    select(*editor, 1);
    // Called directly rather than by a click, so the StoreError reaches QVERIFY_THROWS_EXCEPTION
    // instead of the event loop.
    QVERIFY_THROWS_EXCEPTION(StoreError, editor->deleteSelectedHoliday());
    other.rollback();
    // After the failed delete all three holidays are still stored and the list still shows all
    // three in date order.
    QCOMPARE(ListHolidays(2026).size(), 3);
    QCOMPARE(listed(*editor), (QStringList{"1/1/26|Day 1", "5/1/26|Day 5", "12/1/26|Day 12"}));
}

// Another copy of the program (or the command line) writes holidays while the editor is
// open: the list follows, keeps the selected holiday, and Delete takes only what it listed.
void TestHolidays::followsOtherWritersAndDeletesOnlyWhatWasListed()
{
    StoreHoliday(QDate(2026, 5, 1), QStringLiteral("May Day"));
    StoreHoliday(QDate(2026, 12, 25), QStringLiteral("Christmas"));
    auto editor = openEditor();
    select(*editor, 1);
    SettingsStore other(m_home->storePath());
    other.writeValue(yearKey(2026) + QStringLiteral("\\1/1"), QString(),
                     QStringLiteral("New Year"));
    // Lets the editor take in the other writer's change through the event loop; no refresh is
    // called by the test.
    QCoreApplication::processEvents();
    QCOMPARE(listed(*editor),
             (QStringList{"1/1/26|New Year", "5/1/26|May Day", "12/25/26|Christmas"}));
    // The selection follows Christmas, now row 2, rather than staying on row index 1.
    QCOMPARE(editor->holidayList->currentItem()->text(1), QStringLiteral("Christmas"));

    // Renamed elsewhere after it was listed: not deleted, and the user is told.
    other.writeValue(yearKey(2026) + QStringLiteral("\\12/25"), QString(),
                     QStringLiteral("Family day"));
    // The stored description no longer matches the listed "Christmas", so the click must leave it,
    // show one message, and relist the new name still selected.
    QTest::mouseClick(editor->deleteButton, Qt::LeftButton);
    QCOMPARE(ReadHoliday(QDate(2026, 12, 25)), QStringLiteral("Family day"));
    QCOMPARE(m_home->prompter.asked.size(), 1);
    QVERIFY(m_home->prompter.asked.at(0).contains(QStringLiteral("was not deleted")));
    QCOMPARE(editor->holidayList->currentItem()->text(1), QStringLiteral("Family day"));
    // Deleted elsewhere meanwhile: nothing more to do, and nothing else is taken.
    select(*editor, 0);
    // Removed after the row was selected, so Delete finds nothing to do: no message and no other
    // holiday taken.
    other.deleteKey(yearKey(2026) + QStringLiteral("\\1/1"));
    QTest::mouseClick(editor->deleteButton, Qt::LeftButton);
    QCOMPARE(listed(*editor), (QStringList{"5/1/26|May Day", "12/25/26|Family day"}));
    QCOMPARE(m_home->prompter.asked.size(), 1);
}

void TestHolidays::newHolidayStoresUnderTheHolidayKey()
{
    // Year 2000 so the preset date shows the two-digit year "00".
    m_home->now = QDateTime(QDate(2000, 6, 1), QTime(8, 0));
    QStringList names = {QStringLiteral("Christmas"), QStringLiteral("Christmas Day"),
                         QStringLiteral("In another year")};
    QStringList dates = {QStringLiteral("12/25/00"), QStringLiteral("12/25/00"),
                         QStringLiteral("1/1/01")};
    QString presetDate;
    // The runner runs once per New click and takes the next date and name from the front of each
    // list, so three clicks use up all three entries.
    auto editor = openEditor([&](QDialog& dialog) {
        auto& add = static_cast<NewHolidayDialog&>(dialog);
        add.show();
        QCOMPARE(add.windowTitle(), QStringLiteral("Add New Holiday"));
        presetDate = add.dateField->text();
        add.dateField->setText(dates.takeFirst());
        QTest::keyClicks(add.holidayEdit, names.takeFirst());
        // Return in the description field saves because Save is the default button; the dialog
        // hides once the holiday is stored.
        QTest::keyClick(add.holidayEdit, Qt::Key_Return); // Save is the default button
        QVERIFY(!add.isVisible());
    });
    QTest::mouseClick(editor->newButton, Qt::LeftButton);
    QCOMPARE(presetDate, QStringLiteral("6/1/00")); // the reference date
    QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Holidays\\2000\\12/25"), QString()),
             QStringLiteral("Christmas"));
    QCOMPARE(listed(*editor), QStringList{"12/25/00|Christmas"});

    // The same date again replaces the name without a question.
    QTest::mouseClick(editor->newButton, Qt::LeftButton);
    QCOMPARE(ReadHoliday(QDate(2000, 12, 25)), QStringLiteral("Christmas Day"));
    QVERIFY(m_home->prompter.asked.isEmpty());

    // Another year's holiday is stored but the listed year stays.
    QTest::mouseClick(editor->newButton, Qt::LeftButton);
    QCOMPARE(ReadHoliday(QDate(2001, 1, 1)), QStringLiteral("In another year"));
    QCOMPARE(listed(*editor), QStringList{"12/25/00|Christmas Day"});
}

void TestHolidays::newHolidayRefusals_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message"); // "" when it is stored
    QTest::newRow("empty description") << "12/25/26"
                                       << "" << kDescriptionFirst;
    // A single space is accepted and stored as typed; only empty text is refused.
    QTest::newRow("one blank is stored") << "12/25/26"
                                         << " "
                                         << "";
    QTest::newRow("incomplete date") << "12/"
                                     << "Christmas"
                                     << "Please enter a valid date for this holiday.";
    QTest::newRow("empty date") << ""
                                << "Christmas"
                                << "Please enter a valid date for this holiday.";
}

void TestHolidays::newHolidayRefusals()
{
    QFETCH(QString, date);
    QFETCH(QString, description);
    QFETCH(QString, message);
    // The dialog is used on its own, without an editor; Save writes to the store directly.
    NewHolidayDialog dialog;
    dialog.show();
    dialog.dateField->setText(date);
    dialog.holidayEdit->setText(description);
    QTest::mouseClick(dialog.saveButton, Qt::LeftButton);

    const QStringList years = m_home->store->subkeyNames(kRootPath + QStringLiteral("Holidays"));
    if (message.isEmpty()) {
        QVERIFY(m_home->prompter.asked.isEmpty());
        QCOMPARE(ReadHoliday(QDate(2026, 12, 25)), description);
        QVERIFY(!dialog.isVisible());
    } else {
        QCOMPARE(m_home->prompter.asked, QStringList{message});
        // Refusals are plain information boxes with a single OK button.
        QCOMPARE(m_home->prompter.flags.value(0), unsigned(MB_OK | MB_ICONINFORMATION));
        // No year key at all proves a refused save wrote nothing.
        QVERIFY(years.isEmpty());
        QVERIFY(dialog.isVisible());
    }
}

void TestHolidays::newHolidayReadsTwoDigitYearsFrom1980_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    // Two-digit years 80 to 99 read as 19xx and 00 to 79 as 20xx; a four-digit year is taken as
    // typed, even below 1980.
    QTest::newRow("80") << "7/4/80" << QDate(1980, 7, 4);
    QTest::newRow("79") << "7/4/79" << QDate(2079, 7, 4);
    QTest::newRow("00") << "7/4/00" << QDate(2000, 7, 4);
    QTest::newRow("four digits") << "7/4/1979" << QDate(1979, 7, 4);
}

void TestHolidays::newHolidayReadsTwoDigitYearsFrom1980()
{
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    NewHolidayDialog dialog;
    dialog.show();
    dialog.dateField->setText(typed);
    dialog.holidayEdit->setText(QStringLiteral("Picnic"));
    // Calls the save slot directly instead of clicking; refusals are covered by the test above.
    dialog.saveHoliday();
    QCOMPARE(ReadHoliday(date), QStringLiteral("Picnic"));
}

void TestHolidays::placements()
{
    // The editor keeps position and size; the New Holiday dialog its position only.
    for (const QString& key : {QStringLiteral("Holidays Editor"), QStringLiteral("New Holiday")}) {
        for (const auto& [name, value] :
             {std::pair{"Max", "No"}, std::pair{"Left", "40"}, std::pair{"Top", "50"},
              std::pair{"Width", "400"}, std::pair{"Height", "380"}})
            WriteSetting(kRootPath, key, name, value);
    }
    QSize dialogSize;
    QPoint dialogPos;
    auto editor = openEditor([&](QDialog& dialog) {
        dialog.show();
        dialogSize = dialog.size();
        dialogPos = dialog.geometry().topLeft();
        // Moved to 70,80 before cancelling; the test expects the new Left saved even though the
        // dialog was rejected.
        dialog.setGeometry(QRect(QPoint(70, 80), dialog.size()));
        dialog.reject();
    });
    QCOMPARE(editor->size(), QSize(400, 380));
    QCOMPARE(editor->geometry().topLeft(), QPoint(40, 50));

    QTest::mouseClick(editor->newButton, Qt::LeftButton);
    QCOMPARE(dialogPos, QPoint(40, 50));
    // The dialog ignores the stored Width and Height.
    QVERIFY(dialogSize != QSize(400, 380));
    QCOMPARE(ReadSetting(kRootPath, QStringLiteral("New Holiday"), QStringLiteral("Left")), "70");
    QCOMPARE(ReadSetting(kRootPath, QStringLiteral("New Holiday"), QStringLiteral("Width")),
             "400"); // untouched

    editor->setGeometry(60, 30, 420, 410);
    // Escape closes the editor, and closing must write its current position and size back under
    // its key.
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    QVERIFY(!editor->isVisible());
    const QString key = QStringLiteral("Holidays Editor");
    QCOMPARE(ReadSetting(kRootPath, key, QStringLiteral("Left")), "60");
    QCOMPARE(ReadSetting(kRootPath, key, QStringLiteral("Width")), "420");
    QCOMPARE(ReadSetting(kRootPath, key, QStringLiteral("Height")), "410");
}

void TestHolidays::publicHolidaysAddedBesideTheUsersOwn()
{
    StoreHoliday(QDate(2027, 12, 25), QStringLiteral("Family dinner"));
    // A stored last choice, which the chooser must offer first.
    WriteSetting(kRootPath, QStringLiteral("Preferences"), QStringLiteral("Public Holiday Country"),
                 QStringLiteral("DE"));
    QString initialCountry;
    int initialYear = 0;
    QStringList offered;
    auto editor = openEditor([&](QDialog& dialog) {
        auto& chooser = static_cast<PublicHolidaysDialog&>(dialog);
        // Read before any change, to see what the chooser opened with.
        initialCountry = chooser.countryCode();
        initialYear = chooser.year();
        chooser.setCountryCode(QStringLiteral("GB"));
        chooser.setYear(2027);
        for (int i = 0; i < chooser.holidayList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = chooser.holidayList->topLevelItem(i);
            // Rows the user cannot tick are marked " kept": 12/25/27 clashes with the user's
            // Family dinner, which must survive in place of a public holiday.
            offered << item->text(0) + (item->flags() & Qt::ItemIsUserCheckable ? "" : " kept");
            // Left unchecked, so Good Friday must be absent from the list below.
            if (item->text(1) == QLatin1String("Good Friday"))
                item->setCheckState(0, Qt::Unchecked); // the user leaves one out
        }
        QTest::mouseClick(chooser.addHolidaysButton, Qt::LeftButton);
    });
    QTest::mouseClick(editor->publicHolidaysButton, Qt::LeftButton);

    QCOMPARE(initialCountry, QStringLiteral("DE")); // the last choice
    // The chooser opens on the editor's listed year, not the year later chosen.
    QCOMPARE(initialYear, 2026);                    // the listed year
    QVERIFY(offered.contains("12/25/27 kept"));
    QVERIFY(offered.contains("12/27/27"));
    // The editor moves to the year that was added.
    QCOMPARE(editor->yearLabel->text(), QStringLiteral("2027"));
    QCOMPARE(listed(*editor),
             (QStringList{"1/1/27|New Year's Day", "3/29/27|Easter Monday",
                          "5/3/27|Early May bank holiday", "5/31/27|Spring bank holiday",
                          "8/30/27|Summer bank holiday", "12/25/27|Family dinner",
                          "12/26/27|Boxing Day", "12/27/27|Christmas Day (substitute day)",
                          "12/28/27|Boxing Day (substitute day)"}));
    // The country picked in the chooser becomes the new stored choice.
    QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Preferences"),
                         QStringLiteral("Public Holiday Country")),
             QStringLiteral("GB"));
}

void TestHolidays::publicHolidaysCancelledStoreNothing()
{
    // Changes the country and then cancels: nothing may be stored, the year stays 2026 and no
    // preference is written.
    auto editor = openEditor([](QDialog& dialog) {
        auto& chooser = static_cast<PublicHolidaysDialog&>(dialog);
        chooser.setCountryCode(QStringLiteral("FR"));
        QTest::mouseClick(chooser.cancelButton, Qt::LeftButton);
    });
    QTest::mouseClick(editor->publicHolidaysButton, Qt::LeftButton);
    QVERIFY(m_home->store->subkeyNames(kRootPath + QStringLiteral("Holidays")).isEmpty());
    QCOMPARE(editor->yearLabel->text(), QStringLiteral("2026"));
    QVERIFY(m_home->store->valueNames(kRootPath + QStringLiteral("Preferences")).isEmpty());
}

void TestHolidays::help()
{
    // An empty Help/index.html is written before the click; the test then expects the home's help
    // to record the single topic "Holiday Editor".
    test::writeFile(m_home->filePath(QStringLiteral("Help/index.html")), {});
    auto editor = openEditor();
    QTest::mouseClick(editor->helpButton, Qt::LeftButton);
    QCOMPARE(m_home->help.topics, QStringList{QStringLiteral("Holiday Editor")});
}

// Creates the application object and runs every private slot, feeding each _data slot's rows to
// its test.
QTEST_MAIN(TestHolidays)
#include "tst_holiday_editor.moc"
