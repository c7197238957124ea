#pragma once

#include "event_images.h"

#include <QAbstractScrollArea>

namespace punctora {

// The grid the event pictures are chosen from: 11 columns × 10 rows of 18 × 18 cells with
// one-pixel grid lines and a vertical scroll bar. Icon number = row × 11 + column. The
// current cell is highlighted; the owner follows it through currentCellChanged and
// cellClicked, and gets the raw mouse events (viewport coordinates) to start drags.
class IconGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int kColumns = 11;
    static constexpr int kRows = 10;
    static constexpr int kCellSize = 18;
    static constexpr int kLineWidth = 1;
    static constexpr int kPitch = kCellSize + kLineWidth;

    explicit IconGrid(QWidget* parent = nullptr);

    // The pictures drawn in the cells (a shallow copy; pixmaps are shared).
    void setImages(const EventImageList& images);
    const EventImageList& images() const { return m_images; }

    int currentRow() const { return m_row; }
    int currentColumn() const { return m_column; }
    int currentIconNumber() const { return m_row * kColumns + m_column; }
    // Out-of-range cells are clamped into the grid.
    void setCurrentCell(int row, int column);
    void setCurrentIconNumber(int iconNumber);

    // The cell under a viewport point; false when the point is on no cell.
    bool cellAt(const QPoint& viewportPos, int* row, int* column) const;
    // The cell's rectangle in viewport coordinates (without its grid lines).
    QRect cellRect(int row, int column) const;
    void scrollToCell(int row);

    // Width and height that show every column and this many rows, scroll bar included.
    QSize sizeForVisibleRows(int rows) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void currentCellChanged(int row, int column);
    // A left click on a cell (after it became current).
    void cellClicked(int row, int column);
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateScrollBar();

    EventImageList m_images;
    int m_row = 0;
    int m_column = 0;
};

} // namespace punctora
