/*
 * Tests the Calendar Preferences dialog against a fresh settings store for each test. Each test
 * opens the dialog without blocking, drives it with real mouse and key events, and reads back what
 * Apply wrote under Preferences. The fixture's prompter stands in for the colour dialog: tests
 * queue the colours it should return and the custom-colour lines it should confirm, then check
 * what it was given. The last two tests open the dialog and the Holiday Editor modally from the
 * Events window, answering them from a timer that fires inside the modal loop, and then check that
 * the window rereads its colours and holidays.
 */
#include "calendar_preferences_dialog.h"

#include "colour_value.h"
#include "holiday_store.h"
#include "month_grid.h"
#include "settings_store.h"
#include "tst_events_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace punctora;

// Lets std::optional<int>, the type textColor() is compared as, be used as a Qt metatype.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// The settings key, under kRootPath, that holds every value the dialog reads and writes.
const QString kPreferences = QStringLiteral("Preferences");
const QStringList kValueNames = {"Weekday Back Color", "Weekend Back Color", "Cal Text Color",
                                 "Holiday Color", "Show Holidays"};
// A colour number that the previews paint as Qt::blue, as colourButtons checks.
constexpr int kBlue = 16711680;
// Painted as Qt::yellow in the Events window test; stored as its decimal text, 65535, in
// cancelStoresNothing.
constexpr int kYellow = 0x00FFFF;
// The default weekend background; after Apply with no edits it is stored as "-2147483624".
const int kInfoBk = systemColorValue(SystemColor::InfoBk);

QString pref(const QString& name)
{
    // An absent value reads back as an empty string, which is what cancelStoresNothing expects for
    // unwritten names.
    return ReadSetting(kRootPath, kPreferences, name);
}

// The five values as stored, in the order Apply writes them.
QStringList storedPrefs()
{
    QStringList values;
    for (const QString& name : kValueNames)
        values << pref(name);
    return values;
}

// The colour a preview shows in the middle of its left edge, inside the bevel.
QColor shownBackground(ColourPreview* panel)
{
    // Reads a painted pixel rather than the stored value, so a test fails if a preview keeps its
    // value but does not repaint.
    return panel->grab().toImage().pixelColor(3, panel->height() / 2);
}

// Clicks the box on its square, where a user clicks.
void clickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace

class TestCalPrefs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void defaultsAndApplyAtOnce();
    void colourButtons_data();
    void colourButtons();
    void cancelledColourDialogChangesNothing();
    void showHolidays_data();
    void showHolidays();
    void malformedColourShowsTheDefault();
    void cancelStoresNothing();
    void help();
    void eventsWindowRereadsAfterTheDialog_data();
    void eventsWindowRereadsAfterTheDialog();
    void eventsWindowOpensTheHolidayEditor();

private:
    // Shown non-modally, so the test can click the dialog without starting a nested event loop;
    // the caller owns it and it is destroyed at the end of the test.
    std::unique_ptr<CalendarPreferencesDialog> openPrefs()
    {
        auto prefs = std::make_unique<CalendarPreferencesDialog>();
        prefs->show();
        return prefs;
    }

    // A new home per test, made in init and dropped in cleanup, so values stored by one test never
    // reach the next.
    std::unique_ptr<EventsFixture> m_home;
};

void TestCalPrefs::init()
{
    m_home = std::make_unique<EventsFixture>();
}

void TestCalPrefs::cleanup()
{
    m_home.reset();
}

void TestCalPrefs::defaultsAndApplyAtOnce()
{
    auto prefs = openPrefs();
    QCOMPARE(prefs->windowTitle(), QStringLiteral("Calendar Preferences"));
    QCOMPARE(prefs->weekdayPreview->background(), kColorWhite);
    QCOMPARE(prefs->weekendPreview->background(), kInfoBk);
    QCOMPARE(shownBackground(prefs->weekendPreview), prefs->palette().color(QPalette::ToolTipBase));
    QCOMPARE(prefs->dayNumbersPreview->textColor(), std::optional<int>(kColorBlack));
    QCOMPARE(prefs->holidayNumbersPreview->textColor(), std::optional<int>(255));
    QCOMPARE(prefs->dayNumbersPreview->text(), QStringLiteral("30"));
    QCOMPARE(prefs->holidayNumbersPreview->background(), kColorWhite);
    QVERIFY(prefs->showHolidaysCheck->isChecked());

    // Apply with nothing changed still writes all five values: the defaults in the order of
    // kValueNames, and it closes the dialog as accepted.
    QTest::mouseClick(prefs->applyButton, Qt::LeftButton);
    QCOMPARE(storedPrefs(), (QStringList{"16777215", "-2147483624", "0", "255", "Yes"}));
    QVERIFY(!prefs->isVisible());
    QCOMPARE(prefs->result(), int(QDialog::Accepted));
}

void TestCalPrefs::colourButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("stored");
    // The weekday colour is the background of both number previews too.
    QTest::newRow("weekday") << 1 << QStringList{"16711680", "-2147483624", "0", "255", "Yes"};
    QTest::newRow("weekend") << 2 << QStringList{"16777215", "16711680", "0", "255", "Yes"};
    QTest::newRow("day numbers") << 3
                                 << QStringList{"16777215", "-2147483624", "16711680", "255",
                                                "Yes"};
    QTest::newRow("holiday numbers")
        << 4 << QStringList{"16777215", "-2147483624", "0", "16711680", "Yes"};
}

void TestCalPrefs::colourButtons()
{
    QFETCH(int, button);
    QFETCH(QStringList, stored);
    // A stored custom colour, which the test expects the colour dialog to receive unchanged.
    WriteSetting(kRootPath, QStringLiteral("Custom Colors"), "ColorA", "ColorA=00ff00");
    auto prefs = openPrefs();
    QPushButton* buttons[] = {prefs->weekdayColorButton, prefs->weekendColorButton,
                              prefs->dayNumbersColorButton, prefs->holidayNumbersColorButton};
    const int initials[] = {kColorWhite, kInfoBk, kColorBlack, 255};
    QStringList confirmed;
    // Sixteen confirmed lines, ColorA to ColorP, each with its slot number in six hex digits; slot
    // 15 gives "ColorP=00000f", and the dialog must store the last one under Custom Colors.
    for (int slot = 0; slot < 16; ++slot)
        confirmed
            << QStringLiteral("Color%1=%2").arg(QChar(u'A' + slot)).arg(slot, 6, 16, QChar(u'0'));
    m_home->prompter.colors = {kBlue};
    m_home->prompter.confirmedColorLines = confirmed;

    // buttons is indexed from 0, so row number 1 clicks the weekday button; initials in the same
    // order gives the colour the prompter should have started from.
    QTest::mouseClick(buttons[button - 1], Qt::LeftButton);
    // The dialog starts at the colour the button edits, with the stored custom colours.
    QCOMPARE(m_home->prompter.colorInitials, QList<int>{initials[button - 1]});
    QCOMPARE(m_home->prompter.receivedColorLines, QStringList{"ColorA=00ff00"});
    QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Custom Colors"), "ColorP"), confirmed.last());

    // The previews repaint: the numbers sit on the weekday background.
    const QColor blue(Qt::blue);
    const bool weekday = button == 1;
    QCOMPARE(shownBackground(prefs->weekdayPreview), weekday ? blue : QColor(Qt::white));
    QCOMPARE(shownBackground(prefs->dayNumbersPreview), weekday ? blue : QColor(Qt::white));
    QCOMPARE(shownBackground(prefs->holidayNumbersPreview), weekday ? blue : QColor(Qt::white));
    // Only the weekend button makes the weekend preview blue; the other three leave it at its
    // default.
    QCOMPARE(shownBackground(prefs->weekendPreview) == blue, button == 2);

    QTest::mouseClick(prefs->applyButton, Qt::LeftButton);
    QCOMPARE(storedPrefs(), stored);
}

void TestCalPrefs::cancelledColourDialogChangesNothing()
{
    auto prefs = openPrefs();
    // nullopt plays a cancelled colour dialog: no preview changes and no custom colours are
    // written, even though confirmed lines are queued.
    m_home->prompter.colors = {std::nullopt};
    m_home->prompter.confirmedColorLines = QStringList{"ColorA=0000ff"};
    QTest::mouseClick(prefs->weekdayColorButton, Qt::LeftButton);
    QCOMPARE(prefs->weekdayPreview->background(), kColorWhite);
    QCOMPARE(prefs->dayNumbersPreview->background(), kColorWhite);
    QVERIFY(m_home->store->valueNames(kRootPath + QStringLiteral("Custom Colors")).isEmpty());
}

void TestCalPrefs::showHolidays_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("ticked");
    // Only the exact text "No" unticks the box; an empty value, "Yes" and the lower-case "no" all
    // leave it ticked.
    QTest::newRow("absent") << "" << true;
    QTest::newRow("Yes") << "Yes" << true;
    QTest::newRow("No") << "No" << false;
    QTest::newRow("lower-case no") << "no" << true;
}

void TestCalPrefs::showHolidays()
{
    QFETCH(QString, stored);
    QFETCH(bool, ticked);
    WriteSetting(kRootPath, kPreferences, QStringLiteral("Show Holidays"), stored);
    auto prefs = openPrefs();
    QCOMPARE(prefs->showHolidaysCheck->isChecked(), ticked);
    // Ticking or unticking is stored as "Yes" or "No".
    clickBox(prefs->showHolidaysCheck);
    QTest::mouseClick(prefs->applyButton, Qt::LeftButton);
    QCOMPARE(pref(QStringLiteral("Show Holidays")),
             ticked ? QStringLiteral("No") : QStringLiteral("Yes"));
}

void TestCalPrefs::malformedColourShowsTheDefault()
{
    // Each of the first three values fails to parse, including the hex text "0x10", and falls back
    // to its default; the fourth is a system colour and is kept.
    WriteSetting(kRootPath, kPreferences, "Weekday Back Color", "white");
    WriteSetting(kRootPath, kPreferences, "Weekend Back Color", "12x");
    WriteSetting(kRootPath, kPreferences, "Cal Text Color", "0x10");
    WriteSetting(kRootPath, kPreferences, "Holiday Color", "-2147483633"); // button shadow
    auto prefs = openPrefs();
    QCOMPARE(prefs->weekdayPreview->background(), kColorWhite);
    QCOMPARE(prefs->weekendPreview->background(), kInfoBk);
    QCOMPARE(prefs->dayNumbersPreview->textColor(), std::optional<int>(kColorBlack));
    // A system colour is kept as it is.
    QCOMPARE(prefs->holidayNumbersPreview->textColor(), std::optional<int>(-2147483633));
    QTest::mouseClick(prefs->applyButton, Qt::LeftButton);
    QCOMPARE(storedPrefs(), (QStringList{"16777215", "-2147483624", "0", "-2147483633", "Yes"}));
}

void TestCalPrefs::cancelStoresNothing()
{
    WriteSetting(kRootPath, kPreferences, "Holiday Color", QString::number(kYellow));
    // Runs twice, closing with Cancel and then with Escape; each pass changes two colours and the
    // checkbox, and the store must still hold only the yellow written above.
    for (const bool escape : {false, true}) {
        auto prefs = openPrefs();
        // Two queued answers, one for each colour button clicked below.
        m_home->prompter.colors = {kBlue, kBlue};
        QTest::mouseClick(prefs->weekdayColorButton, Qt::LeftButton);
        QTest::mouseClick(prefs->holidayNumbersColorButton, Qt::LeftButton);
        clickBox(prefs->showHolidaysCheck);
        QVERIFY(!prefs->showHolidaysCheck->isChecked());
        QCOMPARE(prefs->holidayNumbersPreview->textColor(), std::optional<int>(kBlue));
        if (escape)
            QTest::keyClick(prefs.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(prefs->cancelButton, Qt::LeftButton);
        QVERIFY(!prefs->isVisible());
        QCOMPARE(storedPrefs(), (QStringList{"", "", "", "65535", ""}));
    }
    // Reopened, it shows what is stored.
    auto prefs = openPrefs();
    QCOMPARE(prefs->holidayNumbersPreview->textColor(), std::optional<int>(kYellow));
    QCOMPARE(prefs->weekdayPreview->background(), kColorWhite);
}

void TestCalPrefs::help()
{
    // The help file must exist for the help button to reach the help service, which records the
    // requested topic.
    test::writeFile(m_home->filePath(QStringLiteral("Help/index.html")), {});
    auto prefs = openPrefs();
    QTest::mouseClick(prefs->helpButton, Qt::LeftButton);
    QCOMPARE(m_home->help.topics, QStringList{QStringLiteral("Calendar,Preferences")});
}

void TestCalPrefs::eventsWindowRereadsAfterTheDialog_data()
{
    QTest::addColumn<bool>("apply");
    QTest::newRow("Apply") << true;
    QTest::newRow("Cancel") << false;
}

void TestCalPrefs::eventsWindowRereadsAfterTheDialog()
{
    QFETCH(bool, apply);
    StoreHoliday(QDate(1999, 3, 15), QStringLiteral("Ides of March"));
    // The holiday shows in the day panel before the dialog opens, so the last check can see it
    // disappear.
    EventsWindow* window = m_home->open();
    QCOMPARE(window->dayGrid->colors().weekday, kColorWhite);
    QVERIFY(window->dayLabel->text().endsWith(QStringLiteral("Ides of March")));
    m_home->prompter.colors = {kYellow};
    bool seen = false;
    // The dialog runs modally: answer it from the event loop it starts.
    QTimer::singleShot(0, this, [&] {
        auto* prefs = qobject_cast<CalendarPreferencesDialog*>(QApplication::activeModalWidget());
        QVERIFY(prefs);
        seen = true;
        // Takes kYellow from the prompter's queue, the same path as clicking the weekday button.
        prefs->chooseWeekdayColor();
        prefs->showHolidaysCheck->setChecked(false);
        if (apply)
            prefs->storePreferences();
        else
            prefs->discardChanges();
    });
    // Returns only after the dialog closes, so every check below runs after the window has reread
    // the store.
    window->findChild<QAction*>(QStringLiteral("calendarPreferencesAction"))->trigger();
    QVERIFY(seen);
    // Cancel must leave the window as it was; Apply must repaint the grid and the month label
    // yellow and hide holidays.
    QCOMPARE(window->dayGrid->colors().weekday, apply ? kYellow : kColorWhite);
    QCOMPARE(window->dayGrid->colors().showHolidays, !apply);
    QCOMPARE(window->monthLabel->palette().color(QPalette::Window),
             apply ? QColor(Qt::yellow) : QColor(Qt::white));
    // With holidays hidden the day panel names the day, not its holiday.
    QCOMPARE(window->dayLabel->text().endsWith(QStringLiteral("Ides of March")), !apply);
}

void TestCalPrefs::eventsWindowOpensTheHolidayEditor()
{
    EventsWindow* window = m_home->open();
    window->setSelectedDate(QDate(1999, 3, 17));
    const QString plainDay = window->dayLabel->text();
    QString title;
    // Runs inside the Holiday Editor's modal loop; stores a holiday for the selected date
    // directly, as if the user had added it, then closes the editor.
    QTimer::singleShot(0, this, [&] {
        QWidget* editor = QApplication::activeModalWidget();
        QVERIFY(editor);
        title = editor->windowTitle();
        StoreHoliday(QDate(1999, 3, 17), QStringLiteral("St. Patrick's Day"));
        editor->close();
    });
    window->findChild<QAction*>(QStringLiteral("holidayEditorAction"))->trigger();
    QCOMPARE(title, QStringLiteral("Holiday Editor"));
    // The selected date's holiday shows at once.
    QVERIFY(window->dayLabel->text() != plainDay);
    QVERIFY(window->dayLabel->text().endsWith(QStringLiteral("St. Patrick's Day")));
}

QTEST_MAIN(TestCalPrefs)
#include "tst_calendar_preferences.moc"
