#pragma once

#include "colour_value.h"

#include <QDate>
#include <QMimeData>
#include <QWidget>

#include <functional>
#include <optional>

namespace punctora {

class EventImageList;

// The colours and switch the month grid draws with (read from the preferences).
struct CalendarColors
{
    int weekday = kColorWhite; // colour values
    int weekend = systemColorValue(SystemColor::InfoBk);
    int dayText = kColorBlack; // used by the day and month panels only
    int holiday = 255;
    bool showHolidays = true;
};

// The date a day cell stands for.
struct CellDay
{
    QDate date;
    int day = 0;
    bool inMonth = false;
};

// Background and text colour of a day cell, as colour values; text nullopt means the plain
// black the grid draws with when no rule picks a colour.
struct DayCellColors
{
    int background;
    std::optional<int> text;
};

// The colour rules of a day cell: selection, weekend columns, neighbouring months, the
// stored day colour, the readable-text table and the holiday colour.
DayCellColors ChooseDayCellColors(bool selected, bool inMonth, int column,
                                  std::optional<int> dayColor, bool holiday,
                                  const CalendarColors& colors);
// The colour a day number is drawn in: the rule's colour where it is readable on the cell,
// otherwise black or white by the cell's luminance (a holiday keeps the holiday colour).
QColor DayTextColor(const DayCellColors& colors, bool holiday, const QPalette& palette);
// The text colour for a background from the readable-text table; nullopt when it has none.
std::optional<int> TextColorForBackground(int background);

// The month: 7 columns × 7 rows, row 0 the day names, rows 1..6 the 42 days around the
// displayed month, Sunday first. Painted from the store on every paint (no cache).
class MonthGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 7;
    static constexpr int kLineWidth = 1;

    explicit MonthGrid(QWidget* parent = nullptr);

    // Lays the grid out for that month: the offset of its first day.
    void setDisplayedMonth(int year, int month);
    int displayedYear() const { return m_year; }
    int displayedMonth() const { return m_month; }
    int gridOffset() const { return m_offset; }
    CellDay CellDate(int column, int row) const;

    int currentRow() const { return m_row; }
    int currentColumn() const { return m_column; }
    // Moves the current cell (rows 1..6, columns 0..6) and raises clicked().
    void setCurrentCell(int row, int column);

    void setColors(const CalendarColors& colors);
    const CalendarColors& colors() const { return m_colors; }
    void setImages(const EventImageList* images) { m_images = images; }

    // Column width and row height from the client size.
    void FitGridCells();
    int columnWidth() const { return m_colWidth; }
    int rowHeight() const { return m_rowHeight; }
    QRect cellRect(int column, int row) const;
    // The cell under a point; false outside the cells.
    bool cellAt(const QPoint& pos, int* column, int* row) const;

    // Paints the whole grid onto painter (also used to draw offscreen).
    void paintGrid(QPainter& painter);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The current cell changed, or a day cell was clicked with the left button.
    void clicked();
    void rightPressed(int column, int row, const QPoint& globalPos);
    // A drag was dropped on a cell; the receiver decides by the data what it was.
    void dropped(const QMimeData* data, int column, int row, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showKeyboardMenu();
    void paintHeaderCell(QPainter& painter, int column, const QRect& rect);
    void paintDayCell(QPainter& painter, int column, int row, const QRect& rect);

    int m_year = 2000;
    int m_month = 1;
    int m_offset = 0;
    int m_row = 1;
    int m_column = 0;
    int m_colWidth = 38;
    int m_rowHeight = 18;
    CalendarColors m_colors;
    const EventImageList* m_images = nullptr;
    QString m_todayKey;          // today's date key, once per paint
    bool m_monthChanged = false; // not yet told to assistive technology
};

} // namespace punctora
