/*
 * Table model of one task list's rows for the list view, with Task, Date and Priority columns and
 * the tick as a checkbox on the Task column. setRows replaces all rows and clears m_changed.
 * appendRow, replaceRow, removeRow and setTicked each edit one row, tell the views and set
 * m_changed. A tick made in the view runs through setData to setTicked and then emits tickEdited;
 * ticks set by code do not emit it. sortRows reorders the rows and remaps the persistent indexes
 * so that selections follow their rows.
 */
#include "task_list_model.h"

#include "date_format.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace punctora {

namespace {

// The hundred years a two-digit year falls in, as the task panel's date field reads it.
constexpr int kTwoDigitYearStart = 1980;
// Sort key of a Date text that is no date: after every real date's day number.
constexpr qint64 kNoDate = std::numeric_limits<qint64>::min();

} // namespace

TaskListModel::TaskListModel(QObject* parent) : QAbstractTableModel(parent) {}

int TaskListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TaskListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const TaskRow& row = m_rows.at(index.row());
    // The tool tip gives the same text, so a clipped cell shows its whole text on hover.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case TaskColumn:
            return row.task;
        case DateColumn:
            return row.date;
        case PriorityColumn:
            return row.priority;
        default:
            return {};
        }
    }
    if (role == Qt::CheckStateRole && index.column() == TaskColumn)
        return row.ticked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool TaskListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != TaskColumn ||
        index.row() >= m_rows.size())
        return false;
    // A partially checked state counts as not ticked.
    const bool ticked = value.value<Qt::CheckState>() == Qt::Checked;
    // Returns true even when nothing changed, but tickEdited is emitted only for a real change.
    if (m_rows.at(index.row()).ticked != ticked) {
        setTicked(index.row(), ticked);
        Q_EMIT tickEdited(index.row());
    }
    return true;
}

QVariant TaskListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TaskColumn:
        return tr("Task");
    case DateColumn:
        return tr("Date");
    case PriorityColumn:
        return tr("Priority");
    default:
        return {};
    }
}

Qt::ItemFlags TaskListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No cell is editable, so the tick is the only thing the view can change.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == TaskColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void TaskListModel::setRows(QList<TaskRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    // Cleared after the reset, so freshly loaded rows count as unchanged.
    m_changed = false;
}

void TaskListModel::appendRow(const TaskRow& row)
{
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(row);
    endInsertRows();
    m_changed = true;
}

void TaskListModel::replaceRow(int index, const TaskRow& row)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index] = row;
    m_changed = true;
    Q_EMIT dataChanged(this->index(index, 0), this->index(index, ColumnCount - 1));
}

void TaskListModel::removeRow(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    beginRemoveRows({}, index, index);
    m_rows.removeAt(index);
    endRemoveRows();
    m_changed = true;
}

void TaskListModel::setTicked(int index, bool ticked)
{
    // Setting the same tick again changes nothing: no signal is emitted and m_changed stays as it
    // was.
    if (index < 0 || index >= m_rows.size() || m_rows.at(index).ticked == ticked)
        return;
    m_rows[index].ticked = ticked;
    m_changed = true;
    const QModelIndex cell = this->index(index, TaskColumn);
    Q_EMIT dataChanged(cell, cell, {Qt::CheckStateRole});
}

// Sorts a list of row numbers first and moves the rows once at the end. The sort is stable, so
// rows with equal keys keep their current order.
void TaskListModel::sortRows(int column, bool reversed)
{
    const int count = int(m_rows.size());
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    if (column == DateColumn) {
        // Each text is read as a date once, not at every comparison.
        std::vector<qint64> days(count);
        const FormatSettings settings = FormatSettings::current();
        for (int i = 0; i < count; ++i) {
            const auto date =
                ParseDate(m_rows.at(i).date, settings, TwoDigitYears{kTwoDigitYearStart});
            days[i] = date ? date->toJulianDay() : kNoDate;
        }
        // Undated rows always go last, in either direction. Otherwise the larger day number comes
        // first unless reversed. For example, days 2460000, none and 2459000 sort to 2460000,
        // 2459000, none; reversed, they sort to 2459000, 2460000, none.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if ((days[a] == kNoDate) != (days[b] == kNoDate))
                return days[b] == kNoDate;
            return reversed ? days[a] < days[b] : days[a] > days[b];
        });
    } else {
        // Every column other than Priority, Task included, sorts by the task text.
        const auto text = [this, column](int i) -> const QString& {
            return column == PriorityColumn ? m_rows.at(i).priority : m_rows.at(i).task;
        };
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            // Compares UTF-16 code units case-sensitively, so "Zebra" sorts before "apple".
            const int compared = QString::compare(text(a), text(b), Qt::CaseSensitive);
            return reversed ? compared > 0 : compared < 0;
        });
    }

    // Emitted before any row moves, so the views can store their state against the old order.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newPlace(count);
    QList<TaskRow> sorted;
    sorted.reserve(count);
    for (int i = 0; i < count; ++i) {
        // order[i] is the old row now at position i, and newPlace inverts that mapping. For
        // example, order {2,0,1} gives newPlace {1,2,0}.
        newPlace[order[i]] = i;
        sorted.append(std::move(m_rows[order[i]]));
    }
    m_rows = std::move(sorted);
    // The persistent indexes still hold the old row numbers here, and newPlace maps each one to
    // its row's new position.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(this->index(newPlace[index.row()], index.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace punctora
