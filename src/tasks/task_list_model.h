#pragma once

#include "task_files.h"

#include <QAbstractTableModel>

namespace punctora {

// The open list's tasks as the list view shows them: Task (with the tick as its check box),
// Date and Priority, in the order shown, which is the order they are written in.
class TaskListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        TaskColumn,
        DateColumn,
        PriorityColumn,
        ColumnCount
    };

    explicit TaskListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const QList<TaskRow>& rows() const { return m_rows; }
    const TaskRow& row(int index) const { return m_rows.at(index); }
    // Replaces every row; the list counts as unchanged afterwards.
    void setRows(QList<TaskRow> rows);
    void appendRow(const TaskRow& row);
    void replaceRow(int index, const TaskRow& row);
    void removeRow(int index);
    void setTicked(int index, bool ticked);

    // Orders the rows by column: Task and Priority by their text, code unit by code unit, a
    // prefix first; Date with the latest date first, texts that are no date after all dates.
    // reversed turns the order round (texts that are no date stay last).
    void sortRows(int column, bool reversed);

    // Whether the rows changed (added, removed, edited, ticked) since setRows or
    // markUnchanged; a new order alone is no change.
    bool isChanged() const { return m_changed; }
    void markUnchanged() { m_changed = false; }

Q_SIGNALS:
    // The view ticked or unticked a row (through setData), as the user's own change.
    void tickEdited(int row);

private:
    QList<TaskRow> m_rows;
    bool m_changed = false;
};

} // namespace punctora
