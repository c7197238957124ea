// The month grid's accessible table and its day cells.
#include "month_grid_accessible.h"

#include "calendar_store.h"
#include "clock.h"
#include "date_format.h"
#include "month_grid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>

namespace punctora {

namespace {

// The table's 49 children: 7 day-name headings in row 0 and 42 day cells in rows 1..6. Child index
// i is column i % 7, row i / 7, so index 10 is column 3, row 1.
constexpr int kCellCount = MonthGrid::kColumns * MonthGrid::kRows; // the header row too

class MonthGridAccessible;

// One cell of the grid: a day (rows 1..6) or a day name heading its column (row 0).
class GridCellAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface
{
public:
    // A cell keeps only its grid position, never a date. Its name, rectangle and state are read
    // from the grid each time they are asked for, so one cell object serves every month the grid
    // shows.
    GridCellAccessible(MonthGrid* grid, int column, int row)
        : m_grid(grid), m_column(column), m_row(row)
    {}

    // m_grid is a QPointer, so once the grid widget is destroyed every cell reports itself invalid
    // and returns empty values instead of touching the widget.
    bool isValid() const override { return m_grid; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_grid);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // Only the Name text is answered. A heading takes the long day name at its column index
    // (value() yields an empty string if the list is shorter). A day cell takes the date-based
    // name from cellName.
    QString text(QAccessible::Text t) const override
    {
        if (!m_grid || t != QAccessible::Name)
            return {};
        if (m_row == 0)
            return FormatSettings::current().longDayNames.value(m_column);
        return MonthGridAccessibility::cellName(*m_grid, m_column, m_row);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!m_grid)
            return {};
        // cellRect is in grid coordinates while screen readers expect screen coordinates, so the
        // top-left is mapped to global and the size is kept.
        const QRect cell = m_grid->cellRect(m_column, m_row);
        return QRect(m_grid->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override
    {
        return m_row == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    // Headings are neither focusable nor selectable. A day cell is selected and active while it is
    // the grid's current cell, and focused only while the grid widget itself also has keyboard
    // focus.
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_grid) {
            s.invalid = true;
            return s;
        }
        if (!m_grid->isVisible())
            s.invisible = true;
        if (m_row == 0)
            return s;
        s.focusable = true;
        s.selectable = true;
        if (isSelected()) {
            s.selected = true;
            s.active = true;
            s.focused = m_grid->hasFocus();
        }
        return s;
    }
    // Both kinds of cell answer as table cells, but only day cells (row > 0) offer actions.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface && m_row > 0)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        return m_grid && m_row > 0 && m_grid->currentRow() == m_row &&
               m_grid->currentColumn() == m_column;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    // The table interface counts only the six day rows, so the index is shifted down by one: row 1
    // reports 0, and heading row 0 reports -1.
    int rowIndex() const override { return m_row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Pressing a day selects it, as a click does.
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    // For the focus action the grid takes keyboard focus first, so whatever reacts to the cell
    // moving already sees it focused. Both actions then move the current cell, which raises
    // clicked() as a left click does.
    void doAction(const QString& name) override
    {
        if (!m_grid || m_row == 0)
            return;
        if (name == setFocusAction())
            m_grid->setFocus(Qt::OtherFocusReason);
        if (name == pressAction() || name == setFocusAction())
            m_grid->setCurrentCell(m_row, m_column);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<MonthGrid> m_grid;
    int m_column;
    int m_row;
};

// The grid's interface: a Qt Table with 49 children. Its table interface reports only the six day
// rows; the day-name row is reached through the child list and columnHeaderCells.
class MonthGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit MonthGridAccessible(MonthGrid* grid) : QAccessibleWidget(grid, QAccessible::Table)
    {
        // A zero id means no cell has been registered in that slot yet; cell() fills slots on
        // first request.
        m_cells.fill(0);
    }
    // Registered interfaces are kept by Qt under their ids, so the table deletes each cell it
    // created when it goes itself.
    ~MonthGridAccessible() override
    {
        for (const QAccessible::Id id : m_cells) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    MonthGrid* grid() const { return static_cast<MonthGrid*>(widget()); }

    // Cells live as long as the grid's interface, so their ids stay the same for the
    // screen reader while months change under them.
    QAccessibleInterface* cell(int column, int row) const
    {
        // Positions outside 7×7 return nullptr instead of indexing past the 49 slots; cellAt(0, 7)
        // from the table interface, for example, becomes cell(7, 1) and stops here.
        if (column < 0 || column >= MonthGrid::kColumns || row < 0 || row >= MonthGrid::kRows)
            return nullptr;
        // Slot row*7+column, e.g. column 2 row 3 is slot 23. The id is taken by reference so that
        // a const lookup can register the cell once and store its id.
        QAccessible::Id& id = m_cells[row * MonthGrid::kColumns + column];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new GridCellAccessible(grid(), column, row));
        return QAccessible::accessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        // The month and year name applies only when the widget has no accessible name of its own.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return MonthGridAccessibility::gridName(*grid());
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return kCellCount; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= kCellCount)
            return nullptr;
        return cell(index % MonthGrid::kColumns, index / MonthGrid::kColumns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        // Only slots that hold a registered cell are compared, since an unregistered slot cannot
        // be the child asked about.
        for (int i = 0; i < kCellCount; ++i) {
            if (m_cells[i] && QAccessible::accessibleInterface(m_cells[i]) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        int column = 0;
        int row = 0;
        // Qt passes screen coordinates; they are mapped into the grid first, and a point outside
        // the cells gives no child.
        if (!grid()->cellAt(grid()->mapFromGlobal(QPoint(x, y)), &column, &row))
            return nullptr;
        return cell(column, row);
    }
    // A focused child exists only while the grid holds keyboard focus; it is then the current
    // cell.
    QAccessibleInterface* focusChild() const override
    {
        if (!grid()->hasFocus())
            return nullptr;
        return cell(grid()->currentColumn(), grid()->currentRow());
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // The interface's rows start at the first day row, so row is shifted by one: cellAt(0, 3) is
    // grid row 1, column 3. The column is range-checked inside cell().
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        return row >= 0 && row < rowCount() ? cell(column, row + 1) : nullptr;
    }
    // Exactly one cell counts as selected: the current day. Whole rows and columns are never
    // selected, and every request to change that selection is refused.
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        return {cell(grid()->currentColumn(), grid()->currentRow())};
    }
    QString columnDescription(int column) const override
    {
        return FormatSettings::current().longDayNames.value(column);
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return MonthGrid::kColumns; }
    int rowCount() const override { return MonthGrid::kRows - 1; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // mutable because const lookups such as child() and focusChild() register cells on first
    // request.
    mutable std::array<QAccessible::Id, kCellCount> m_cells;
};

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const
{
    if (!m_grid || m_row == 0)
        return {};
    // The heading is fetched through the parent table, so it is the same registered object child()
    // returns. If the grid's interface is of another class, the cast yields nullptr and the list
    // is empty.
    auto* table = dynamic_cast<MonthGridAccessible*>(parent());
    return table ? QList<QAccessibleInterface*>{table->cell(m_column, 0)}
                 : QList<QAccessibleInterface*>{};
}

// Returns nullptr for any class name other than MonthGrid's, so Qt goes on to its other factories
// for those objects.
QAccessibleInterface* monthGridFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(MonthGrid::staticMetaObject.className()) && object)
        return new MonthGridAccessible(static_cast<MonthGrid*>(object));
    return nullptr;
}

} // namespace

void MonthGridAccessibility::install()
{
    // The static local runs its initializer on the first call only, so repeated install() calls
    // never add the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(monthGridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString MonthGridAccessibility::gridName(const MonthGrid& grid)
{
    // Day 1 of the displayed month is always a valid date, whatever month is shown.
    return FormatDateTime(QStringLiteral("mmmm yyyy"),
                          QDate(grid.displayedYear(), grid.displayedMonth(), 1));
}

QString MonthGridAccessibility::cellName(const MonthGrid& grid, int column, int row)
{
    // CellDate gives the real date even for days of the neighbouring months, so such a cell is
    // named with its own month.
    const QDate date = grid.CellDate(column, row).date;
    QStringList parts{FormatDateTime(QStringLiteral("dddddd"), date)};
    // The holiday is spoken only when the grid is set to show holidays. The name's parts are
    // joined with "; ".
    if (grid.colors().showHolidays) {
        const QString holiday = ReadHoliday(date);
        if (!holiday.isEmpty())
            parts << tr("holiday: %1").arg(holiday);
    }
    // A day without events adds nothing; otherwise tr with %n picks the plural form for the count.
    if (const auto events = ListDayEvents(date).size())
        parts << tr("events: %n", nullptr, int(events));
    if (date == Clock::today())
        parts << tr("today");
    return parts.join(QStringLiteral("; "));
}

// Does nothing when no assistive technology is active, or when the grid's interface is not a
// MonthGridAccessible.
void MonthGridAccessibility::currentCellChanged(MonthGrid* grid, bool monthChanged)
{
    if (!QAccessible::isActive())
        return;
    auto* table = dynamic_cast<MonthGridAccessible*>(QAccessible::queryAccessibleInterface(grid));
    if (!table)
        return;
    // After a month change the model reset and the name change go out before the selection, so the
    // reader refreshes every cell before it hears the new day.
    if (monthChanged) {
        QAccessibleTableModelChangeEvent reset(grid, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
        QAccessibleEvent renamed(grid, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    // This is the same registered cell that the reader already knows, now standing for the new
    // date.
    QAccessibleInterface* current = table->cell(grid->currentColumn(), grid->currentRow());
    QAccessibleEvent selection(current, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
    if (grid->hasFocus()) {
        QAccessibleEvent focus(current, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace punctora
