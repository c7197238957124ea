/*
 * Draws a fixed kRows × kColumns grid of event pictures in a scroll area and keeps track of one
 * current cell. The vertical scroll bar's value is the index of the first visible row, so cellAt,
 * cellRect, scrollToCell and paintEvent all convert between pixels and rows through kPitch and
 * that value. setCurrentCell is the one place the current cell changes: mouse presses and keys
 * both go through it. It clamps the cell, scrolls it into view and emits currentCellChanged only
 * on a real change. updateScrollBar must run whenever the viewport height changes, so the resize
 * and show events call it.
 */
#include "icon_grid.h"

#include "readable_colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace punctora {

IconGrid::IconGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One single step moves one row, because the scroll bar counts rows, not pixels.
    verticalScrollBar()->setSingleStep(1);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The viewport height is not final yet; visible is at least 1, so the range starts at kRows -
    // 1 and is corrected on resize and show.
    updateScrollBar();
}

void IconGrid::setImages(const EventImageList& images)
{
    m_images = images;
    viewport()->update();
}

void IconGrid::setCurrentCell(int row, int column)
{
    row = std::clamp(row, 0, kRows - 1);
    column = std::clamp(column, 0, kColumns - 1);
    // Setting the cell that is already current returns before the signal, so listeners never hear
    // of a change that did not happen.
    if (row == m_row && column == m_column)
        return;
    m_row = row;
    m_column = column;
    if (isVisible()) // before the first layout the viewport height means nothing
        scrollToCell(row);
    viewport()->update();
    Q_EMIT currentCellChanged(m_row, m_column);
}

void IconGrid::setCurrentIconNumber(int iconNumber)
{
    // In range, 25 becomes row 2, column 3 (25 / 11 and 25 % 11); a number such as -1 or 110
    // selects icon 0 instead of being clamped.
    if (iconNumber < 0 || iconNumber >= kRows * kColumns)
        iconNumber = 0;
    setCurrentCell(iconNumber / kColumns, iconNumber % kColumns);
}

// The scroll bar counts whole rows, as a string grid scrolls.
bool IconGrid::cellAt(const QPoint& viewportPos, int* row, int* column) const
{
    if (viewportPos.x() < 0 || viewportPos.y() < 0)
        return false;
    const int c = viewportPos.x() / kPitch;
    // x maps straight to a column because there is no horizontal scrolling; y is offset by the
    // first visible row, e.g. y = 40 with value 3 gives 40 / 19 = 2, plus 3, row 5. A point on a
    // grid line counts as the cell before it.
    const int r = viewportPos.y() / kPitch + verticalScrollBar()->value();
    if (c >= kColumns || r >= kRows)
        return false;
    *row = r;
    *column = c;
    return true;
}

QRect IconGrid::cellRect(int row, int column) const
{
    // Rows above the first visible one get a negative y.
    return QRect(column * kPitch, (row - verticalScrollBar()->value()) * kPitch, kCellSize,
                 kCellSize);
}

void IconGrid::scrollToCell(int row)
{
    QScrollBar* bar = verticalScrollBar();
    // visible counts only whole rows: a 120-pixel viewport shows 120 / 19 = 6, so making row 8
    // current while the value is 0 scrolls to 8 - 6 + 1 = 3.
    const int visible = std::max(1, viewport()->height() / kPitch);
    if (row < bar->value())
        bar->setValue(row);
    else if (row >= bar->value() + visible)
        bar->setValue(row - visible + 1);
}

QSize IconGrid::sizeForVisibleRows(int rows) const
{
    const int frame = 2 * frameWidth();
    // The scroll bar's width is always added, since its policy keeps it shown.
    return QSize(kColumns * kPitch + frame + verticalScrollBar()->sizeHint().width(),
                 rows * kPitch + frame);
}

QSize IconGrid::sizeHint() const
{
    return sizeForVisibleRows(6);
}

QSize IconGrid::minimumSizeHint() const
{
    return sizeForVisibleRows(2);
}

void IconGrid::updateScrollBar()
{
    const int visible = std::max(1, viewport()->height() / kPitch);
    // The largest value puts the last row at the bottom: with 6 visible rows the range is 0 to 4.
    verticalScrollBar()->setRange(0, std::max(0, kRows - visible));
    verticalScrollBar()->setPageStep(visible);
}

void IconGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
    // After a resize the current row may lie outside the visible rows, so it is scrolled back into
    // view.
    scrollToCell(m_row);
}

void IconGrid::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    updateScrollBar();
    scrollToCell(m_row);
}

void IconGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QPalette& pal = palette();
    const int first = verticalScrollBar()->value();
    const int gridRight = kColumns * kPitch;
    painter.setPen(pal.color(QPalette::Mid));
    for (int r = first; r < kRows; ++r) {
        const int y = (r - first) * kPitch;
        // Rows are painted from the first visible one until a row starts below the viewport's
        // bottom edge; the last row painted may be cut off.
        if (y > viewport()->height())
            break;
        for (int c = 0; c < kColumns; ++c) {
            const QRect cell = cellRect(r, c);
            const bool current = r == m_row && c == m_column;
            if (current)
                painter.fillRect(cell,
                                 pal.color(hasFocus() ? QPalette::Highlight : QPalette::Midlight));
            const QPoint at = cell.topLeft() + QPoint(1, 1);
            // The backdrop and picture sit one pixel inside the cell.
            PaintPictureBackdrop(painter, QRect(at, EventImageList::kPictureSize), pal);
            // The picture index r × kColumns + c matches currentIconNumber().
            m_images.draw(painter, at, r * kColumns + c);
            if (current) {
                // A frame in the highlight colour marks the chosen picture with or without focus.
                painter.save();
                painter.setPen(QPen(pal.color(QPalette::Highlight), 2));
                painter.drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
                painter.restore();
            }
        }
        // The horizontal line fills the gap below each row.
        painter.drawLine(0, y + kCellSize, gridRight - 1, y + kCellSize);
    }
    // The vertical lines end at the viewport's bottom or below the last row, whichever comes
    // first.
    const int gridBottom = std::min(viewport()->height(), (kRows - first) * kPitch);
    for (int c = 0; c < kColumns; ++c)
        painter.drawLine(c * kPitch + kCellSize, 0, c * kPitch + kCellSize, gridBottom - 1);
}

void IconGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void IconGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void IconGrid::mousePressEvent(QMouseEvent* event)
{
    int row = 0;
    int column = 0;
    // Only a left press on a cell changes the current cell; every press, on a cell or not, still
    // goes out through mousePressed so the owner can start a drag.
    if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint(), &row, &column))
        setCurrentCell(row, column);
    Q_EMIT mousePressed(event);
}

void IconGrid::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT mouseMoved(event);
}

void IconGrid::mouseReleaseEvent(QMouseEvent* event)
{
    int row = 0;
    int column = 0;
    // A click counts only when the button is released over the cell the press made current, so a
    // press dragged onto another cell is no click.
    if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint(), &row, &column) &&
        row == m_row && column == m_column)
        Q_EMIT cellClicked(row, column);
    Q_EMIT mouseReleased(event);
}

void IconGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrentCell(m_row, m_column - 1);
        break;
    case Qt::Key_Right:
        setCurrentCell(m_row, m_column + 1);
        break;
    case Qt::Key_Up:
        setCurrentCell(m_row - 1, m_column);
        break;
    case Qt::Key_Down:
        setCurrentCell(m_row + 1, m_column);
        break;
    case Qt::Key_Home:
        setCurrentCell(m_row, 0);
        break;
    case Qt::Key_End:
        setCurrentCell(m_row, kColumns - 1);
        break;
    case Qt::Key_PageUp:
        // The page keys move by the page step, the number of whole visible rows; setCurrentCell
        // clamps at the first and last rows.
        setCurrentCell(m_row - verticalScrollBar()->pageStep(), m_column);
        break;
    case Qt::Key_PageDown:
        setCurrentCell(m_row + verticalScrollBar()->pageStep(), m_column);
        break;
    default:
        // Keys not handled here go to the base class and return before accept().
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace punctora
