/*
 * Shows the open list's task rows in a flat view with single whole-row selection, a clickable
 * header that carries the sort arrow, and grid lines drawn after each row. A left press is
 * recorded by the drag tracker, later moves ask it whether the pointer has gone far enough, and a
 * release resets it; when the tracker agrees, the view emits dragWanted and skips the base
 * handling of that move. The window reads and sets the selection through selectedRow and
 * selectRow, and sets the header arrow through showSortState.
 */
#include "task_list_view.h"

#include "task_list_model.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace punctora {

TaskListView::TaskListView(TaskListModel* model, QWidget* parent)
    : QTreeView(parent), m_model(model)
{
    setObjectName(QStringLiteral("taskList"));
    setAccessibleName(tr("Tasks")); // it has no caption on screen
    setModel(model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy a right click emits customContextMenuRequested instead of showing a
    // built-in menu; the window answers that signal with its task menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    setDragEnabled(false); // drags start from the press tracker below
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // Each column at least as wide as its heading, which runs longer in some languages.
    const int widths[] = {200, 75, 50};
    // Each column gets the larger of its fixed width and heading width plus two header margins
    // plus the sort mark. For example, a heading 180 pixels wide with a margin of 4 and a mark of
    // 10 needs 198: column 0 keeps 200, but column 1 would widen from 75 to 198.
    for (int column = 0; column < 3; ++column) {
        const QString heading =
            model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        setColumnWidth(column,
                       qMax(widths[column], header()->fontMetrics().horizontalAdvance(heading) +
                                                style()->pixelMetric(QStyle::PM_HeaderMargin) * 2 +
                                                style()->pixelMetric(QStyle::PM_HeaderMarkSize)));
    }
}

int TaskListView::selectedRow() const
{
    // selectedRows lists rows whose every column is selected; with single row selection that is at
    // most one row.
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void TaskListView::selectRow(int row)
{
    // An out-of-range row, including the -1 that selectedRow gives for none, clears the selection
    // instead. selectRow(selectedRow()) therefore also keeps the no-selection state.
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    // ClearAndSelect with Rows makes the row both current and the only selection, so focus and
    // selection stay on the same row.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

void TaskListView::showSortState(int column, bool reversed)
{
    // The header's arrow points the way the texts run: ascending unless reversed; dates run
    // from the latest down.
    const bool ascending = column == 1 ? reversed : !reversed;
    header()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TaskListView::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so the pressed row is already selected when its point is
    // recorded.
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_drag.press(event->position().toPoint());
}

void TaskListView::mouseMoveEvent(QMouseEvent* event)
{
    // A move only counts toward a drag while the left button is held.
    if (m_drag.move(event->position().toPoint(), event->buttons().testFlag(Qt::LeftButton))) {
        Q_EMIT dragWanted();
        return;
    }
    // Moves with any button held never reach the base view, so dragging across rows does not
    // change the selection. Only moves with no button pass on.
    if (!event->buttons())
        QTreeView::mouseMoveEvent(event);
}

void TaskListView::mouseReleaseEvent(QMouseEvent* event)
{
    // The tracker is reset before the base handler, so no later move can start a drag from this
    // press.
    m_drag.clear();
    QTreeView::mouseReleaseEvent(event);
}

void TaskListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
    // Grid lines, as a report list view draws them.
    const QColor line = palette().color(QPalette::Mid);
    // save and restore keep the pen change from leaking into later painting of the view.
    painter->save();
    painter->setPen(line);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    // Starting at minus the header offset makes the vertical lines follow horizontal scrolling.
    // Sections cannot be moved, so logical order is screen order. With no scroll and widths 200,
    // 75 and 50, lines fall at x 199, 274 and 324, one pixel inside each column's right edge.
    int x = -header()->offset();
    for (int column = 0; column < header()->count(); ++column) {
        x += header()->sectionSize(column);
        painter->drawLine(x - 1, option.rect.top(), x - 1, option.rect.bottom());
    }
    painter->restore();
}

} // namespace punctora
