#pragma once

#include <QCoreApplication>
#include <QString>

namespace punctora {

class MonthGrid;

// The month grid as screen readers see it: a table of the days on show, one cell a day
// named by its date and what the cell shows, with the day names as column headers.
class MonthGridAccessibility
{
    Q_DECLARE_TR_FUNCTIONS(MonthGridAccessibility)
public:
    // Makes Qt ask here for the grid's interface; calling again does nothing.
    static void install();
    // The grid's name: its month and year.
    static QString gridName(const MonthGrid& grid);
    // A day cell's name (rows 1..6): "Thursday, December 17, 2026; holiday: Christmas Eve;
    // events: 2; today".
    static QString cellName(const MonthGrid& grid, int column, int row);
    // The current day moved: selection, and focus while the grid has it. monthChanged: every
    // cell and the grid's name changed as well.
    static void currentCellChanged(MonthGrid* grid, bool monthChanged);
};

} // namespace punctora
