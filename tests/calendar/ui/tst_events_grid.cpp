// The month grid of the Events window: layout of the 42 days, navigation, the colour rules
// and what a paint shows, the window's preferences and settings.
#include "colour_value.h"
#include "day_decoration.h"
#include "day_list.h"
#include "month_grid.h"
#include "readable_colors.h"
#include "store_watch.h"
#include "tst_events_fixture.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

using namespace punctora;

namespace {
// System colours are read once, at static initialization, as the same int form that
// ChooseDayCellColors returns, so they can be compared directly.
const int kHighlight = systemColorValue(SystemColor::Highlight);
const int kHighlightText = systemColorValue(SystemColor::HighlightText);
const int kInfoBk = systemColorValue(SystemColor::InfoBk);
const int kInfoText = systemColorValue(SystemColor::InfoText);
const int kLight3D = systemColorValue(SystemColor::Light3D);
constexpr int kNavy = 8388608;
constexpr int kYellow = 65535;
constexpr int kRed = 255;
constexpr int kCustom = 0x123456;
// Stands for "no text colour chosen", since DayCellColors::text is optional and is compared
// through value_or.
constexpr int kNoText = -1;
constexpr int kDarkBlue = 0x7F0000; // #00007F, the colour dialog's dark blue
constexpr int kPaleRose = 0xE0E0FF; // #FFE0E0

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    // Installed as an event filter on the widget. It counts Paint events and returns false, so
    // every paint still reaches the widget. Qt removes the filter when this object is destroyed.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// The two-colour QPalette constructor derives the other roles from button and window colours.
// Tooltip and highlight are set explicitly so results do not depend on the platform style.
QPalette lightPalette()
{
    QPalette pal(QColor(0xEF, 0xEF, 0xEF), QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    pal.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    return pal;
}

// A dark theme as desktops ship it: dark window and base, light text, a dark tooltip.
QPalette darkPalette()
{
    // The one-colour constructor derives every role from the button colour; the roles below then
    // override the ones the tests read.
    QPalette pal(QColor(0x35, 0x35, 0x35));
    pal.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    pal.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    pal.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    pal.setColor(QPalette::ButtonText, QColor(0xE0, 0xE0, 0xE0));
    pal.setColor(QPalette::ToolTipBase, QColor(0x40, 0x40, 0x40));
    pal.setColor(QPalette::ToolTipText, QColor(0x20, 0x20, 0x20)); // a theme's own poor pair
    pal.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    pal.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    return pal;
}

// The strongest contrast of any pixel in area against the background colour: the core of a
// drawn digit is its pen colour, whatever the antialiasing does at its edges.
double textContrast(const QImage& image, const QRect& area, const QColor& background)
{
    // Starts at 1, the lowest possible contrast ratio, for identical colours. QRect's right and
    // bottom are inclusive, so the loops use <=; a 2×2 area checks four pixels.
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, ContrastRatio(image.pixelColor(x, y), background));
    return best;
}
} // namespace

class TestEventsGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colourRules_data();
    void colourRules();
    void textColourOnAnyDayColour_data();
    void textColourOnAnyDayColour();
    void holidayNumbersStayReadable_data();
    void holidayNumbersStayReadable();
    void dayNumbersReadableUnderBothPalettes_data();
    void dayNumbersReadableUnderBothPalettes();
    void dayPanelFollowsTheDayColour();
    void layoutOfMonth_data();
    void layoutOfMonth();
    void navigation_data();
    void navigation();
    void clickOnNeighbouringMonthTurnsTheGrid();
    void clickInMonthTakesDayColour();
    void arrowKeysMoveTheSelection();
    void paintShowsColoursIconsAndTodaysFrame();
    void holidaysSwitchedOffLookLikeOtherDays();
    void gridFollowsAnotherProcess();
    void preferencesAndSettingsAreReadAndSaved();
    void floatingIsRestoredAndSwitchedOffByCommands();
};

// Each row gives the inputs to ChooseDayCellColors and the expected background and text. Columns 0
// and 6 are the weekend. A stored day colour wins over highlight, weekend and neighbouring-month
// colours. Holidays keep the holiday text colour on a navy day and when selected. Yellow gets
// black text, while a custom colour on the selection keeps the highlight text.
void TestEventsGrid::colourRules_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("inMonth");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("dayColor"); // -1: none
    QTest::addColumn<bool>("holiday");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("text");

    QTest::newRow("weekday") << false << true << 3 << -1 << false << kColorWhite << kNoText;
    QTest::newRow("weekend") << false << true << 0 << -1 << false << kInfoBk << kInfoText;
    QTest::newRow("saturday") << false << true << 6 << -1 << false << kInfoBk << kInfoText;
    QTest::newRow("other month") << false << false << 6 << -1 << false << kLight3D << kNoText;
    QTest::newRow("selected") << true << true << 2 << -1 << false << kHighlight << kHighlightText;
    QTest::newRow("selected yellow")
        << true << true << 2 << kYellow << false << kYellow << kColorBlack;
    QTest::newRow("selected custom")
        << true << false << 2 << kCustom << false << kCustom << kHighlightText;
    QTest::newRow("navy weekend") << false << true << 0 << kNavy << false << kNavy << kColorWhite;
    QTest::newRow("navy other month")
        << false << false << 3 << kNavy << false << kNavy << kColorWhite;
    QTest::newRow("holiday on navy") << false << true << 3 << kNavy << true << kNavy << kRed;
    QTest::newRow("holiday selected") << true << true << 3 << -1 << true << kHighlight << kRed;
}

// Default-constructed CalendarColors are used, so the holiday text colour expected is kRed.
void TestEventsGrid::colourRules()
{
    QFETCH(bool, selected);
    QFETCH(bool, inMonth);
    QFETCH(int, column);
    QFETCH(int, dayColor);
    QFETCH(bool, holiday);
    QFETCH(int, background);
    QFETCH(int, text);

    const CalendarColors colors;
    const DayCellColors result = ChooseDayCellColors(
        selected, inMonth, column, dayColor == -1 ? std::nullopt : std::optional<int>(dayColor),
        holiday, colors);
    QCOMPARE(result.background, background);
    // value_or turns a missing text colour into kNoText so rows compare plain ints.
    QCOMPARE(result.text.value_or(kNoText), text);
}

// Named colours take the text colour their table gives. Unnamed ones get black or white, and the
// test also checks the minimum contrast for them.
void TestEventsGrid::textColourOnAnyDayColour_data()
{
    QTest::addColumn<int>("dayColor");
    QTest::addColumn<bool>("holiday");
    QTest::addColumn<QColor>("text");

    const QColor black(Qt::black);
    const QColor white(Qt::white);
    QTest::newRow("named navy") << kNavy << false << white;
    QTest::newRow("named yellow") << kYellow << false << black;
    QTest::newRow("named teal") << 8421376 << false << black;
    QTest::newRow("unnamed dark blue") << kDarkBlue << false << white;
    QTest::newRow("unnamed pale rose") << kPaleRose << false << black;
    QTest::newRow("unnamed dark green") << 0x004000 << false << white;
    QTest::newRow("unnamed dim grey") << 0x5A5A5A << false << white;
}

void TestEventsGrid::textColourOnAnyDayColour()
{
    QFETCH(int, dayColor);
    QFETCH(bool, holiday);
    QFETCH(QColor, text);

    const CalendarColors colors;
    const QPalette pal = lightPalette();
    // An unselected weekday in the month (column 3), so only the day colour decides; DayTextColor
    // then turns the result into a concrete QColor with the palette.
    const DayCellColors cell = ChooseDayCellColors(false, true, 3, dayColor, holiday, colors);
    const QColor chosen = DayTextColor(cell, holiday, pal);
    QCOMPARE(chosen, text);
    // Unnamed colours meet the contrast minimum; named ones keep their table's colour.
    if (!holiday && !TextColorForBackground(dayColor))
        QVERIFY(ContrastRatio(chosen, toQColor(dayColor)) >= kMinimumTextContrast);
}

// A holiday's number keeps the user's colour where it reads, else a readable shade of the same
// hue, so the day still shows as a holiday: on the selection, a dark weekend, a dark day colour.
void TestEventsGrid::holidayNumbersStayReadable_data()
{
    // kept says whether the chosen colour equals the preferred holiday colour unchanged. Navy on a
    // light weekday reads well and is kept; red on a selection, a dark weekend, a dark weekday or
    // a dark-blue day is replaced.
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("dayColor");
    QTest::addColumn<int>("holidayColor");
    QTest::addColumn<bool>("kept");
    QTest::newRow("light weekday, navy holidays") << false << false << 3 << -1 << kNavy << true;
    QTest::newRow("light selection") << false << true << 3 << -1 << kRed << false;
    QTest::newRow("dark selection") << true << true << 3 << -1 << kRed << false;
    QTest::newRow("dark weekend") << true << false << 0 << -1 << kRed << false;
    QTest::newRow("dark weekday") << true << false << 3 << -1 << kRed << false;
    QTest::newRow("dark blue day") << false << false << 3 << kDarkBlue << kRed << false;
}

// The holiday colour comes from the row, and the background is resolved through the palette
// because system colours have no fixed RGB. The chosen colour must meet the minimum contrast.
// Unless it is kept as is, it must share the preferred colour's HSL hue.
void TestEventsGrid::holidayNumbersStayReadable()
{
    QFETCH(bool, dark);
    QFETCH(bool, selected);
    QFETCH(int, column);
    QFETCH(int, dayColor);
    QFETCH(int, holidayColor);
    QFETCH(bool, kept);
    CalendarColors colors;
    colors.holiday = holidayColor;
    const QPalette pal = dark ? darkPalette() : lightPalette();
    const DayCellColors cell = ChooseDayCellColors(
        selected, true, column, dayColor == -1 ? std::nullopt : std::optional<int>(dayColor), true,
        colors);
    const QColor background = toQColor(cell.background, pal);
    const QColor chosen = DayTextColor(cell, true, pal);
    QVERIFY2(ContrastRatio(chosen, background) >= kMinimumTextContrast,
             qPrintable(chosen.name() + QStringLiteral(" on ") + background.name()));
    const QColor preferred = toQColor(holidayColor, pal);
    QCOMPARE(chosen == preferred, kept);
    if (!kept)
        QCOMPARE(chosen.hslHue(), preferred.hslHue());
}

void TestEventsGrid::dayNumbersReadableUnderBothPalettes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// Three day colours are stored, the grid is painted into an image filled with magenta, and every
// cell is checked for readable numbers. The magenta shows any pixel paintGrid never touches.
void TestEventsGrid::dayNumbersReadableUnderBothPalettes()
{
    QFETCH(bool, dark);
    EventsFixture f;
    EventsWindow* w = f.open();
    w->dayGrid->setPalette(dark ? darkPalette() : lightPalette());
    StoreDayColor(QDate(1999, 3, 10), kDarkBlue);
    StoreDayColor(QDate(1999, 3, 11), kPaleRose);
    StoreDayColor(QDate(1999, 3, 12), 0x5A5A5A);
    // A width that leaves a strip right of the last column.
    w->dayGrid->resize(7 * 40 + 5, 7 * 22);
    w->dayGrid->FitGridCells();

    QImage image(w->dayGrid->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    w->dayGrid->paintGrid(painter);
    painter.end();

    const QPalette& pal = w->dayGrid->palette();
    // All seven rows are scanned, the header row 0 included.
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            const QRect cell = w->dayGrid->cellRect(c, r);
            // The corner opposite the number shows the cell's own background; the today and
            // selection frames stay out of both areas.
            const QColor background = image.pixelColor(cell.right() - 3, cell.bottom() - 3);
            // The number's area: from 2 pixels inside the top-left corner, half the cell wide and
            // 5 pixels shorter than the cell. A 40×22 cell gives 20×17.
            const QRect number(cell.left() + 2, cell.top() + 2, cell.width() / 2,
                               cell.height() - 5);
            const double contrast = textContrast(image, number, background);
            QVERIFY2(contrast >= kMinimumTextContrast,
                     qPrintable(QStringLiteral("cell %1,%2: %3:1").arg(c).arg(r).arg(contrast)));
        }
    }
    // Nothing painted outside the palette: the strip right of the cells is the base colour.
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() / 2), pal.color(QPalette::Base));
}

// Today's colour is stored behind the window's back. Moving the selection away and back makes the
// window read it again, and Default then restores the weekday's white and black.
void TestEventsGrid::dayPanelFollowsTheDayColour()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    w->customizeButton->click();
    StoreDayColor(f.today, kDarkBlue);
    w->setSelectedDate(f.today.addDays(1));
    w->setSelectedDate(f.today);
    // Dark blue gets white text on the day label.
    QCOMPARE(w->dayLabel->palette().color(QPalette::Window), toQColor(kDarkBlue));
    QCOMPARE(w->dayLabel->palette().color(QPalette::WindowText), QColor(Qt::white));
    // "Default" gives the panel back its weekday colours.
    w->decorationPanel->defaultColorButton->click();
    QCOMPARE(w->dayLabel->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(w->dayLabel->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// Rows 1 to 6 hold the days, and column 0 is Sunday. Each row gives a selected date, a cell, the
// date expected there and whether it lies in the displayed month.
void TestEventsGrid::layoutOfMonth_data()
{
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<bool>("inMonth");

    // February 1998 starts on a Sunday and fills rows 1 to 4 exactly.
    const QDate feb98(1998, 2, 10);
    QTest::newRow("feb98 first") << feb98 << 0 << 1 << QDate(1998, 2, 1) << true;
    QTest::newRow("feb98 last") << feb98 << 6 << 4 << QDate(1998, 2, 28) << true;
    QTest::newRow("feb98 row 5") << feb98 << 0 << 5 << QDate(1998, 3, 1) << false;
    // Row 5, column 0 is 1 March; row 6, column 6 is thirteen days later, 14 March.
    QTest::newRow("feb98 end") << feb98 << 6 << 6 << QDate(1998, 3, 14) << false;
    // March 2003 starts on a Saturday and ends in row 6, column 1.
    const QDate mar03(2003, 3, 20);
    // 1 March 2003 sits in column 6, so column 0 of the same row is six days earlier, 23 February.
    QTest::newRow("mar03 lead") << mar03 << 0 << 1 << QDate(2003, 2, 23) << false;
    QTest::newRow("mar03 first") << mar03 << 6 << 1 << QDate(2003, 3, 1) << true;
    QTest::newRow("mar03 last") << mar03 << 1 << 6 << QDate(2003, 3, 31) << true;
    QTest::newRow("mar03 tail") << mar03 << 2 << 6 << QDate(2003, 4, 1) << false;
    // January: the leading days come from December of the year before.
    QTest::newRow("jan lead") << QDate(1999, 1, 5) << 0 << 1 << QDate(1998, 12, 27) << false;
}

// CellDate gives the date, day number and in-month flag of a cell. The grid's current cell and the
// month label follow the selection.
void TestEventsGrid::layoutOfMonth()
{
    QFETCH(QDate, selected);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QDate, expected);
    QFETCH(bool, inMonth);

    EventsFixture f;
    EventsWindow* w = f.open();
    w->setSelectedDate(selected);
    const CellDay cell = w->CellDate(column, row);
    QCOMPARE(cell.date, expected);
    QCOMPARE(cell.day, expected.day());
    QCOMPARE(cell.inMonth, inMonth);
    // The current cell is the selected date's.
    QCOMPARE(w->CellDate(w->dayGrid->currentColumn(), w->dayGrid->currentRow()).date, selected);
    QCOMPARE(w->monthLabel->text(), FormatDateTime(QStringLiteral("mmmm yyyy"), selected));
}

// Month and year steps keep the day where it exists and otherwise take the target month's last
// day: 31 January gives 28 February in 1999 and 29 February in 2000. Day steps cross month and
// year ends. A double click on the month or day label returns to today, 15 March 1999.
void TestEventsGrid::navigation_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("month from jan 31")
        << QDate(1999, 1, 31) << "nextMonthButton" << QDate(1999, 2, 28);
    QTest::newRow("month to leap feb")
        << QDate(2000, 1, 31) << "nextMonthButton" << QDate(2000, 2, 29);
    QTest::newRow("back month from mar 31")
        << QDate(1999, 3, 31) << "previousMonthButton" << QDate(1999, 2, 28);
    QTest::newRow("year from feb 29")
        << QDate(2000, 2, 29) << "nextYearButton" << QDate(2001, 2, 28);
    QTest::newRow("back year from feb 29")
        << QDate(2000, 2, 29) << "previousYearButton" << QDate(1999, 2, 28);
    QTest::newRow("back day over month")
        << QDate(1999, 3, 1) << "previousDayButton" << QDate(1999, 2, 28);
    QTest::newRow("forward day over year")
        << QDate(1999, 12, 31) << "nextDayButton" << QDate(2000, 1, 1);
    QTest::newRow("date panel to today") << QDate(2001, 7, 4) << "monthLabel" << QDate(1999, 3, 15);
    QTest::newRow("day panel to today") << QDate(2001, 7, 4) << "dayLabel" << QDate(1999, 3, 15);
}

void TestEventsGrid::navigation()
{
    QFETCH(QDate, start);
    QFETCH(QString, control);
    QFETCH(QDate, expected);

    EventsFixture f;
    EventsWindow* w = f.open();
    // An event on the target date lets the last check prove the day list was reloaded for it.
    f.addEvent(expected, QTime(9, 0), kFormatThisDayOnly, QStringLiteral("there"));
    w->setSelectedDate(start);
    QWidget* widget = w->findChild<QWidget*>(control);
    QVERIFY(widget);
    // Tool buttons are clicked; the labels are double-clicked instead.
    if (auto* button = qobject_cast<QToolButton*>(widget))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::mouseDClick(widget, Qt::LeftButton);
    QCOMPARE(w->selectedDate(), expected);
    QCOMPARE(w->CellDate(w->dayGrid->currentColumn(), w->dayGrid->currentRow()).date, expected);
    // The day list follows.
    QCOMPARE(w->dayList->topLevelItemCount(), 1);
}

// Clicking a trailing day selects it and turns the grid to its month. The colour sample keeps the
// colour it had, even though 1 April has a stored colour.
void TestEventsGrid::clickOnNeighbouringMonthTurnsTheGrid()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    StoreDayColor(QDate(1999, 4, 1), kNavy);
    w->setSelectedDate(QDate(1999, 3, 10));
    const QColor before = w->decorationPanel->colorSample->palette().color(QPalette::Window);
    // March 1999 starts on a Monday: row 5, column 4 is 1 April.
    QCOMPARE(w->CellDate(4, 5).date, QDate(1999, 4, 1));
    QTest::mouseClick(w->dayGrid, Qt::LeftButton, {}, w->dayGrid->cellRect(4, 5).center());
    QCOMPARE(w->selectedDate(), QDate(1999, 4, 1));
    QCOMPARE(w->dayGrid->displayedMonth(), 4);
    QCOMPARE(w->CellDate(w->dayGrid->currentColumn(), w->dayGrid->currentRow()).date,
             QDate(1999, 4, 1));
    // That click does not take the day's colour into the sample.
    QCOMPARE(w->decorationPanel->colorSample->palette().color(QPalette::Window), before);
}

// Cell (3, 3) is Wednesday 17 March 1999, since 1 March is in row 1, column 1. A click there takes
// the day's navy into the panel and the day label and lists its event. The next cell, 18 March,
// has no colour and gives white.
void TestEventsGrid::clickInMonthTakesDayColour()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    StoreDayColor(QDate(1999, 3, 17), kNavy);
    f.addEvent(QDate(1999, 3, 17), QTime(9, 0), kFormatThisDayOnly, QStringLiteral("a"));
    QTest::mouseClick(w->dayGrid, Qt::LeftButton, {}, w->dayGrid->cellRect(3, 3).center());
    QCOMPARE(w->selectedDate(), QDate(1999, 3, 17));
    QCOMPARE(w->decorationPanel->activeColor(), kNavy);
    QCOMPARE(w->dayLabel->palette().color(QPalette::Window), toQColor(kNavy));
    QCOMPARE(w->dayList->topLevelItemCount(), 1);
    // A day without colour gives white.
    QTest::mouseClick(w->dayGrid, Qt::LeftButton, {}, w->dayGrid->cellRect(4, 3).center());
    QCOMPARE(w->decorationPanel->activeColor(), kColorWhite);
}

// 30 March 1999 plus a week is 6 April, which sits in row 6 of March's grid as a trailing day.
// Moving onto it turns the grid to April, and Left then steps back one day.
void TestEventsGrid::arrowKeysMoveTheSelection()
{
    EventsFixture f;
    EventsWindow* w = f.open();
    w->setSelectedDate(QDate(1999, 3, 30));
    QTest::keyClick(w->dayGrid, Qt::Key_Down);
    QCOMPARE(w->selectedDate(), QDate(1999, 4, 6)); // a trailing day: the grid turns
    QCOMPARE(w->dayGrid->displayedMonth(), 4);
    QTest::keyClick(w->dayGrid, Qt::Key_Left);
    QCOMPARE(w->selectedDate(), QDate(1999, 4, 5));
}

// Today is moved to 1 March before the window opens. Pixels 3 or 4 inside the bottom-right corner
// show the cell's background clear of the frames. Icons are 16×16 and drawn from (right - 17, top
// + 1), so +8 reaches their center.
void TestEventsGrid::paintShowsColoursIconsAndTodaysFrame()
{
    EventsFixture f;
    f.today = QDate(1999, 3, 1);
    EventsWindow* w = f.open();
    w->resize(300, 400);
    StoreDayColor(QDate(1999, 4, 7), kNavy);
    StoreDayColor(QDate(1999, 4, 14), kYellow);
    StoreDayIcon(QDate(1999, 4, 8), 2);
    // Only under the weekday key: not drawn.
    f.write(f.eventsKey(QStringLiteral("Fri")), QStringLiteral("CalIndex"), QStringLiteral("3"));
    w->setSelectedDate(QDate(1999, 4, 14));

    const QImage image = w->dayGrid->grab().toImage();
    // Finds the cell's rectangle the way cellOf does; a date the grid does not show gives a null
    // QRect.
    auto cell = [&](const QDate& date) {
        for (int r = 1; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                if (w->CellDate(c, r).date == date)
                    return w->dayGrid->cellRect(c, r);
        return QRect();
    };
    const QRect navy = cell(QDate(1999, 4, 7));
    QCOMPARE(image.pixelColor(navy.bottomRight() - QPoint(3, 3)), toQColor(kNavy));
    // The selected day shows its own colour, not the highlight.
    const QRect selected = cell(QDate(1999, 4, 14));
    QCOMPARE(image.pixelColor(selected.bottomRight() - QPoint(3, 3)), toQColor(kYellow));
    // The icon's top-left corner at (right - 17, top + 1); its corner pixel is transparent.
    const QRect iconDay = cell(QDate(1999, 4, 8));
    const QPoint iconOrigin(iconDay.left() + iconDay.width() - 17, iconDay.top() + 1);
    QCOMPARE(image.pixelColor(iconOrigin + QPoint(8, 8)), EventsFixture::pictureColor(2));
    QCOMPARE(image.pixelColor(iconOrigin), toQColor(kColorWhite));
    const QRect friday = cell(QDate(1999, 4, 9));
    // right - 9 and top + 9 is where an icon's center would be; white there shows that an icon
    // under the weekday key alone is not drawn.
    QCOMPARE(image.pixelColor(QPoint(friday.left() + friday.width() - 9, friday.top() + 9)),
             toQColor(kColorWhite));
    // Today's frame in the holiday colour, also on a day of the neighbouring month.
    w->setSelectedDate(QDate(1999, 2, 20)); // February's grid shows 1 March as a trailing day
    const QImage feb = w->dayGrid->grab().toImage();
    const QRect march1 = cell(QDate(1999, 3, 1));
    QVERIFY(!march1.isNull());
    // The middle of the cell's top edge lies on today's frame.
    QCOMPARE(feb.pixelColor(march1.topLeft() + QPoint(march1.width() / 2, 0)), toQColor(kRed));
    // Neighbouring days in 3D light, which stands apart from the white weekdays.
    const QRgb neighbour = feb.pixelColor(march1.bottomRight() - QPoint(4, 4)).rgb();
    QCOMPARE(neighbour, toQColor(kLight3D).rgb());
    QVERIFY(neighbour != toQColor(kColorWhite).rgb());
}

// Another process (a calendar file imported from a shell) colours one day and files an event
// with a picture under another: the grid shows both within a second, without a click.
void TestEventsGrid::gridFollowsAnotherProcess()
{
    // A second process imports a file that colours 17 March and gives 18 March an icon and an
    // event. The grid must repaint without any input.
    EventsFixture f;
    const StoreWatch watch(f.store.get());
    EventsWindow* w = f.open();
    w->resize(300, 400);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The window is shown and its first paints processed before the counter is installed, so any
    // later count comes from a repaint after the import.
    QCoreApplication::processEvents();
    PaintCounter paints(w->dayGrid);
    const QString file = f.home.filePath(QStringLiteral("shared.qcl"));
    // The events key prefix without its closing bracket; each section below adds its date and the
    // bracket.
    const QByteArray key = "[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Events\\";
    // CalColor 255, the same value as kRed, goes on 3/17/99; icon 2 and a 9:00 AM event go on
    // 3/18/99.
    test::writeFile(file, "REGEDIT4\r\n\r\n" + key + "3/17/99]\r\n\"CalColor\"=\"255\"\r\n" + key +
                              "3/18/99]\r\n\"CalIndex\"=\"2\"\r\n" + key +
                              "3/18/99\\Events]\r\n\"9:00 AM\"=\"Party\"\r\n");
    // RunProgram returns the exit code, or -1 if the program did not end within 30 seconds or did
    // not exit normally.
    QCOMPARE(RunProgram(f, {QStringLiteral("--import-events"), file}), 0);

    // The check polls for up to 1000 ms for at least one paint.
    QTRY_VERIFY_WITH_TIMEOUT(paints.count > 0, 1000);
    const QImage image = w->dayGrid->grab().toImage();
    const QPoint red = cellOf(w, QDate(1999, 3, 17));
    const QRect redCell = w->dayGrid->cellRect(red.x(), red.y());
    QCOMPARE(image.pixelColor(redCell.bottomRight() - QPoint(3, 3)), toQColor(kRed));
    const QPoint party = cellOf(w, QDate(1999, 3, 18));
    const QRect partyCell = w->dayGrid->cellRect(party.x(), party.y());
    const QPoint iconOrigin(partyCell.left() + partyCell.width() - 17, partyCell.top() + 1);
    QCOMPARE(image.pixelColor(iconOrigin + QPoint(8, 8)), EventsFixture::pictureColor(2));
}

// Only the exact value "No" switches holidays off; "no" leaves them shown, with the holiday name
// in the day label and red text.
void TestEventsGrid::holidaysSwitchedOffLookLikeOtherDays()
{
    EventsFixture f;
    f.write(QStringLiteral("Holidays\\1999\\3/17"), QString(), QStringLiteral("St. Patrick"));
    f.write(QStringLiteral("Preferences"), QStringLiteral("Show Holidays"), QStringLiteral("no"));
    EventsWindow* w = f.open();
    QVERIFY(w->dayGrid->colors().showHolidays); // only "No" switches them off
    w->setSelectedDate(QDate(1999, 3, 17));
    QCOMPARE(w->dayLabel->text(), QStringLiteral("3/17/99 - St. Patrick"));
    QCOMPARE(w->dayLabel->palette().color(QPalette::WindowText), toQColor(kRed));

    f.write(QStringLiteral("Preferences"), QStringLiteral("Show Holidays"), QStringLiteral("No"));
    // The preferences are read again first, and the calendar is then redrawn with them.
    w->LoadCalendarPrefs();
    w->UpdateCalendar();
    QCOMPARE(w->dayLabel->text(), QStringLiteral("Wednesday, March 17"));
    QCOMPARE(w->dayLabel->palette().color(QPalette::WindowText), toQColor(kColorBlack));
}

// A valid weekday colour and the text colour are taken. The unreadable weekend value falls back to
// the system tooltip background, and an unset column width to 75. After two widths are changed,
// the close writes all four widths and the window size back.
void TestEventsGrid::preferencesAndSettingsAreReadAndSaved()
{
    EventsFixture f;
    f.write(QStringLiteral("Preferences"), QStringLiteral("Weekday Back Color"),
            QString::number(kYellow));
    f.write(QStringLiteral("Preferences"), QStringLiteral("Weekend Back Color"),
            QStringLiteral("not a colour"));
    f.write(QStringLiteral("Preferences"), QStringLiteral("Cal Text Color"),
            QString::number(kNavy));
    f.write(QStringLiteral("Preferences"), QStringLiteral("Column1"), QStringLiteral("150"));
    EventsWindow* w = f.open();
    QCOMPARE(w->dayGrid->colors().weekday, kYellow);
    QCOMPARE(w->dayGrid->colors().weekend, kInfoBk);
    QCOMPARE(w->monthLabel->palette().color(QPalette::Window), toQColor(kYellow));
    QCOMPARE(w->monthLabel->palette().color(QPalette::WindowText), toQColor(kNavy));
    // Column 1 comes from the stored preference, and column 3 falls back to 75.
    QCOMPARE(w->dayList->columnWidth(1), 150);
    QCOMPARE(w->dayList->columnWidth(3), 75);
    QCOMPARE(w->dayList->columnCount(), 4); // only the columns on screen
    QCOMPARE(w->selectedDate(), f.today);

    w->dayList->setColumnWidth(0, 88);
    w->dayList->setColumnWidth(2, 123);
    w->close();
    // The test polls until the QPointer turns null, meaning the window object is gone, and checks
    // the settings only after that.
    QTRY_VERIFY(!f.window);
    QCOMPARE(f.read(QStringLiteral("Preferences"), QStringLiteral("Column0")),
             QStringLiteral("88"));
    QCOMPARE(f.read(QStringLiteral("Preferences"), QStringLiteral("Column1")),
             QStringLiteral("150"));
    QCOMPARE(f.read(QStringLiteral("Preferences"), QStringLiteral("Column2")),
             QStringLiteral("123"));
    QCOMPARE(f.read(QStringLiteral("Preferences"), QStringLiteral("Column3")),
             QStringLiteral("75"));
    QVERIFY(!f.read(QStringLiteral("Events Window"), QStringLiteral("Width")).isEmpty());
    QVERIFY(!f.read(QStringLiteral("Events Window"), QStringLiteral("Height")).isEmpty());
}

// A stored "Yes" opens the window floating and on top. Delete All takes both away before asking,
// and the prompter's empty queue answers No.
void TestEventsGrid::floatingIsRestoredAndSwitchedOffByCommands()
{
    EventsFixture f;
    f.write(QStringLiteral("Preferences"), QStringLiteral("Calendar OnTop"), QStringLiteral("Yes"));
    EventsWindow* w = f.open();
    QVERIFY(w->isFloating());
    QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Delete All un-floats before it asks, and stays un-floated after No.
    w->findChild<QAction*>(QStringLiteral("deleteAllEventsAction"))->trigger();
    QVERIFY(!w->isFloating());
    QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The change is written to the preference, not just applied to the window.
    QCOMPARE(f.read(QStringLiteral("Preferences"), QStringLiteral("Calendar OnTop")),
             QStringLiteral("No"));
}

// QTEST_MAIN creates the application object and runs every private slot in declaration order.
QTEST_MAIN(TestEventsGrid)
#include "tst_events_grid.moc"
