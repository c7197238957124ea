/*
 * Draws and drives the month view: a grid whose row 0 holds weekday names and whose other rows
 * hold days, including the end of the previous month and the start of the next. setDisplayedMonth
 * computes m_offset, and CellDate turns any cell into a date from it. Painting reads each date's
 * holiday, day colour and icon, chooses the background and text through ChooseDayCellColors and
 * DayTextColor, and frames the selected day and today. Mouse, keys and drops go through cellAt and
 * setCurrentCell, and the owner reacts through clicked, rightPressed and dropped. FitGridCells
 * recomputes the cell size on every resize, so cellRect and cellAt stay consistent.
 */
#include "month_grid.h"

#include "calendar_store.h"
#include "clock.h"
#include "date_format.h"
#include "event_drag.h"
#include "event_images.h"
#include "month_grid_accessible.h"
#include "readable_colors.h"
#include "ui_language.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>
#include <utility>

namespace punctora {

namespace {

// Backgrounds whose numbers need a colour of their own to stay readable.
constexpr std::array<std::pair<int, int>, 15> kReadableText = {{
    {0, kColorWhite},        // black
    {128, kColorWhite},      // maroon
    {255, kColorWhite},      // red
    {32768, kColorWhite},    // green
    {32896, kColorWhite},    // olive
    {8388608, kColorWhite},  // navy
    {8388736, kColorWhite},  // purple
    {16711680, kColorWhite}, // blue
    {65280, kColorBlack},    // lime
    {65535, kColorBlack},    // yellow
    {8421376, kColorBlack},  // teal
    {8421504, kColorBlack},  // grey
    {12632256, kColorBlack}, // silver
    {16711935, kColorBlack}, // fuchsia
    {16776960, kColorBlack}, // aqua
}};

// The icon's left edge sits this many pixels left of the cell's right edge.
constexpr int kIconInsetRight = 17;

int weekdayNumber(const QDate& date) // 1 = Sunday ... 7 = Saturday
{
    // QDate numbers Monday 1 to Sunday 7; % 7 + 1 turns Sunday 7 into 1, Monday 1 into 2 and
    // Saturday 6 into 7.
    return date.dayOfWeek() % 7 + 1;
}

} // namespace

std::optional<int> TextColorForBackground(int background)
{
    // The backgrounds in the table come first; only then are the system Highlight and InfoBk
    // values paired with their own text values, and any other background gives nullopt, which
    // leaves the text colour to DayTextColor.
    for (const auto& [back, text] : kReadableText) {
        if (back == background)
            return text;
    }
    if (background == systemColorValue(SystemColor::Highlight))
        return systemColorValue(SystemColor::HighlightText);
    if (background == systemColorValue(SystemColor::InfoBk))
        return systemColorValue(SystemColor::InfoText);
    return std::nullopt;
}

DayCellColors ChooseDayCellColors(bool selected, bool inMonth, int column,
                                  std::optional<int> dayColor, bool holiday,
                                  const CalendarColors& colors)
{
    DayCellColors result{kColorWhite, std::nullopt};
    if (selected) {
        // A selected day keeps its own day colour if it has one, else takes the highlight; its
        // text starts as HighlightText, but the table below may replace it to suit the day colour.
        result.background = dayColor.value_or(systemColorValue(SystemColor::Highlight));
        result.text = systemColorValue(SystemColor::HighlightText);
    } else if (dayColor) {
        result.background = *dayColor;
    } else if (inMonth) {
        // Columns 0 and 6 are the weekend because the first column is Sunday: CellDate puts a
        // month that starts on a Sunday in column 0.
        result.background = (column == 0 || column == 6) ? colors.weekend : colors.weekday;
    } else {
        result.background = systemColorValue(SystemColor::Light3D);
    }
    if (const auto text = TextColorForBackground(result.background))
        result.text = text;
    // The holiday colour overrides every earlier text choice, a selected day's included.
    if (holiday && colors.showHolidays)
        result.text = colors.holiday;
    return result;
}

QColor DayTextColor(const DayCellColors& colors, bool holiday, const QPalette& palette)
{
    const QColor background = toQColor(colors.background, palette);
    // The user's holiday colour marks the day: kept where it reads, else a readable shade of
    // it. The named colours keep the text colour their table gives them.
    if (colors.text && holiday)
        return ReadableShade(toQColor(*colors.text, palette), background);
    // A table colour is used unchanged only when the background is not a system colour value and
    // the text is exactly the one the table pairs with it.
    if (colors.text && !isSystemColorValue(colors.background) &&
        TextColorForBackground(colors.background) == colors.text)
        return toQColor(*colors.text, palette);
    // With no text colour chosen, one is picked from the background alone.
    if (!colors.text)
        return ReadableTextColor(background);
    // Otherwise the chosen colour is adjusted as needed so it reads against the background.
    return EnsureReadable(toQColor(*colors.text, palette), background);
}

MonthGrid::MonthGrid(QWidget* parent) : QWidget(parent)
{
    MonthGridAccessibility::install();
    setObjectName(QStringLiteral("dayGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MonthGrid::setDisplayedMonth(int year, int month)
{
    // The flag is only ever set here; the next setCurrentCell reports it and clears it, so two
    // month changes before a cell move are still reported once.
    m_monthChanged = m_monthChanged || year != m_year || month != m_month;
    m_year = year;
    m_month = month;
    // For a month whose first falls on a Wednesday, weekdayNumber is 4 and the offset -2; CellDate
    // then puts the 1st in row 1, column 3 (3 + 7 - 2 - 7 = 1).
    m_offset = 2 - weekdayNumber(QDate(year, month, 1));
    update();
}

CellDay MonthGrid::CellDate(int column, int row) const
{
    // n is a day number relative to the displayed month: below 1 reaches back into the previous
    // month, e.g. n = -2 after a 31-day month is the 29th, and above the month's length into the
    // next.
    const int n = column + 7 * row + m_offset - 7;
    const QDate first(m_year, m_month, 1);
    const int days = first.daysInMonth();
    if (n < 1) {
        const QDate previous = first.addMonths(-1);
        return {QDate(previous.year(), previous.month(), previous.daysInMonth() + n),
                previous.daysInMonth() + n, false};
    }
    if (n > days) {
        const QDate next = first.addMonths(1);
        // In a 30-day month n = 33 is day 3 of the next month, marked as outside the month.
        return {QDate(next.year(), next.month(), n - days), n - days, false};
    }
    return {QDate(m_year, m_month, n), n, true};
}

void MonthGrid::setCurrentCell(int row, int column)
{
    // Row 0 is the header, so the current row never goes below 1.
    m_row = std::clamp(row, 1, kRows - 1);
    m_column = std::clamp(column, 0, kColumns - 1);
    update();
    // std::exchange hands over the month-changed flag and clears it, so the month change is
    // reported with the first cell move after it and not again.
    MonthGridAccessibility::currentCellChanged(this, std::exchange(m_monthChanged, false));
    // clicked is emitted on every call, for keyboard moves and a click on the same cell too.
    Q_EMIT clicked();
}

void MonthGrid::setColors(const CalendarColors& colors)
{
    m_colors = colors;
    update();
}

void MonthGrid::FitGridCells()
{
    // Cells share the space left after the lines between them; the remainder of the division is a
    // strip at the right and bottom painted in Base, and the minimum of 1 keeps cellAt from
    // dividing by zero.
    m_colWidth = std::max(1, (width() - (kColumns - 1) * kLineWidth) / kColumns);
    m_rowHeight = std::max(1, (height() - (kRows - 1) * kLineWidth) / kRows);
    update();
}

QRect MonthGrid::cellRect(int column, int row) const
{
    return QRect(column * (m_colWidth + kLineWidth), row * (m_rowHeight + kLineWidth), m_colWidth,
                 m_rowHeight);
}

bool MonthGrid::cellAt(const QPoint& pos, int* column, int* row) const
{
    if (pos.x() < 0 || pos.y() < 0)
        return false;
    const int c = pos.x() / (m_colWidth + kLineWidth);
    // As in cellRect, a point on a grid line belongs to the cell before it.
    const int r = pos.y() / (m_rowHeight + kLineWidth);
    if (c >= kColumns || r >= kRows)
        return false;
    *column = c;
    *row = r;
    return true;
}

QSize MonthGrid::sizeHint() const
{
    return QSize(kColumns * 38 + (kColumns - 1) * kLineWidth,
                 kRows * 18 + (kRows - 1) * kLineWidth);
}

QSize MonthGrid::minimumSizeHint() const
{
    return QSize(kColumns * 20, kRows * 14);
}

void MonthGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintGrid(painter);
}

void MonthGrid::paintGrid(QPainter& painter)
{
    // The palette's base behind everything, so the grid lines and the strip past the last
    // cell follow the theme; the lines themselves are drawn in the palette's mid tone.
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    for (int c = 1; c < kColumns; ++c) {
        // Each line is drawn one pixel before column c starts, so it lies in the gap between the
        // cells; the rows below work the same way.
        const int x = c * (m_colWidth + kLineWidth) - 1;
        painter.drawLine(x, 0, x, kRows * (m_rowHeight + kLineWidth) - 2);
    }
    for (int r = 1; r < kRows; ++r) {
        const int y = r * (m_rowHeight + kLineWidth) - 1;
        painter.drawLine(0, y, kColumns * (m_colWidth + kLineWidth) - 2, y);
    }
    // Today is read once per paint and stored, so every cell compares against the same day.
    m_todayKey = DateKey(Clock::today());
    for (int c = 0; c < kColumns; ++c)
        paintHeaderCell(painter, c, cellRect(c, 0));
    for (int r = 1; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c)
            paintDayCell(painter, c, r, cellRect(c, r));
    }
}

void MonthGrid::paintHeaderCell(QPainter& painter, int column, const QRect& rect)
{
    const QPalette& pal = palette();
    const QColor face = toQColor(systemColorValue(SystemColor::BtnFace), pal);
    painter.fillRect(rect, face);
    painter.setPen(EnsureReadable(toQColor(systemColorValue(SystemColor::BtnText), pal), face));
    // In English Sunday is always "Sun", whatever the regional names; in another language
    // every column takes the region's names, so "So." stands beside "Mo.".
    const QString name = column == 0 && UiLanguageIsEnglish()
                             ? QStringLiteral("Sun")
                             : FormatSettings::current().shortDayNames.value(column);
    painter.drawText(rect, Qt::AlignCenter, name);
    painter.setPen(toQColor(systemColorValue(SystemColor::BtnHighlight), pal));
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.drawLine(rect.topLeft(), rect.topRight());
}

void MonthGrid::paintDayCell(QPainter& painter, int column, int row, const QRect& rect)
{
    const QPalette& pal = palette();
    const CellDay cell = CellDate(column, row);
    const bool selected = row == m_row && column == m_column;
    // A holiday counts only while holidays are shown; otherwise it neither colours the text nor
    // reaches DayTextColor as a holiday.
    const bool holiday = m_colors.showHolidays && !ReadHoliday(cell.date).isEmpty();
    const DayCellColors colors = ChooseDayCellColors(selected, cell.inMonth, column,
                                                     ReadDayColor(cell.date), holiday, m_colors);
    const QColor background = toQColor(colors.background, pal);
    const QColor text = DayTextColor(colors, holiday, pal);
    painter.fillRect(rect, background);
    painter.setPen(text);
    painter.drawText(rect.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(cell.day));

    // Icons are drawn only once m_images is set; until then days show only their numbers.
    if (m_images) {
        if (const auto icon = ReadDayIcon(cell.date, false)) {
            // The icon sits at the cell's top right, one pixel below its top.
            const QPoint at(rect.left() + rect.width() - kIconInsetRight, rect.top() + 1);
            PaintPictureBackdrop(painter, QRect(at, EventImageList::kPictureSize), pal);
            m_images->draw(painter, at, *icon);
        }
    }
    if (selected) {
        // The selected day gets a dotted frame in its text colour, with or without focus.
        painter.setPen(QPen(text, 1, Qt::DotLine));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        // With the focus here the current day shows it the way the style marks focus.
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect.adjusted(2, 2, -2, -2);
            focus.backgroundColor = background;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
    // Today's frame in the holiday colour is drawn last, so it lies over the selection frame.
    if (DateKey(cell.date) == m_todayKey) {
        painter.setPen(toQColor(m_colors.holiday, pal));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void MonthGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitGridCells();
}

void MonthGrid::mousePressEvent(QMouseEvent* event)
{
    int column = 0;
    int row = 0;
    // Presses outside every cell are ignored.
    if (!cellAt(event->position().toPoint(), &column, &row))
        return;
    // Right presses are reported on any cell, header row included; the owner decides what to show.
    if (event->button() == Qt::RightButton) {
        Q_EMIT rightPressed(column, row, event->globalPosition().toPoint());
        return;
    }
    // Left presses on the header row select nothing.
    if (event->button() == Qt::LeftButton && row >= 1)
        setCurrentCell(row, column);
}

void MonthGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        // The arrow keys stop at the grid's edges and never change the month.
        if (m_column > 0)
            setCurrentCell(m_row, m_column - 1);
        break;
    case Qt::Key_Right:
        if (m_column < kColumns - 1)
            setCurrentCell(m_row, m_column + 1);
        break;
    case Qt::Key_Up:
        if (m_row > 1)
            setCurrentCell(m_row - 1, m_column);
        break;
    case Qt::Key_Down:
        if (m_row < kRows - 1)
            setCurrentCell(m_row + 1, m_column);
        break;
    case Qt::Key_F10:
        // Only Shift+F10 exactly opens the menu; F10 alone or with other modifiers goes to the
        // base class.
        if (event->modifiers() == Qt::ShiftModifier) {
            showKeyboardMenu();
            break;
        }
        QWidget::keyPressEvent(event);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// The menu key opens the current day's menu, as the right button does on a day.
void MonthGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        showKeyboardMenu();
    else
        QWidget::contextMenuEvent(event);
}

void MonthGrid::showKeyboardMenu()
{
    // The menu opens at the centre of the current cell in global coordinates, the same kind of
    // position a right press reports.
    Q_EMIT rightPressed(m_column, m_row, mapToGlobal(cellRect(m_column, m_row).center()));
}

namespace {

// Only a day-list row or a day icon lands on a cell; anything else (a calendar file from the
// file manager) is left to the window around the grid.
bool isCellDrop(const QMimeData* data)
{
    return data->hasFormat(kEventRowMimeType) || data->hasFormat(kDayIconMimeType);
}

} // namespace

void MonthGrid::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the cell formats are accepted, so other drags pass on to the window around the grid.
    if (isCellDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MonthGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (isCellDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MonthGrid::dropEvent(QDropEvent* event)
{
    if (!isCellDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    int column = 0;
    int row = 0;
    // A drop on the header row or outside every cell returns without accepting it and emits
    // nothing.
    if (!cellAt(event->position().toPoint(), &column, &row) || row < 1)
        return;
    event->acceptProposedAction();
    // The owner gets the dropped data, the target cell and the drop point in global coordinates.
    Q_EMIT dropped(event->mimeData(), column, row, mapToGlobal(event->position().toPoint()));
}

} // namespace punctora
