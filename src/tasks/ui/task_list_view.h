#pragma once

#include "task_drag.h"

#include <QTreeView>

namespace punctora {

class TaskListModel;

// The open list's tasks (taskList): a report view with grid lines, a check box per task,
// one selected row, sort state shown in the header. Presses and moves are tracked so that a
// move of more than ten pixels with the button held asks for a drag.
class TaskListView : public QTreeView
{
    Q_OBJECT
public:
    explicit TaskListView(TaskListModel* model, QWidget* parent = nullptr);

    TaskListModel* tasks() const { return m_model; }
    // The selected row, -1 for none.
    int selectedRow() const;
    void selectRow(int row);
    void showSortState(int column, bool reversed);

Q_SIGNALS:
    void dragWanted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    TaskListModel* m_model;
    DragStartTracker m_drag{10};
};

} // namespace punctora
