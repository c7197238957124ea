/*
 * Draws a task list on a PrintSurface in a single top-to-bottom pass: a centered bold heading,
 * underlined column titles at fixed fractions of the page width, then one row per task. Each row
 * has a navy check-box frame and the task text wrapped to its column. A running y value places the
 * rows, and a new page starts when less than 150 remains below the next row's top. beginDoc opens
 * the document and endDoc closes it, so all drawing happens between them.
 */
#include "task_print.h"

#include "date_format.h"
#include "print_surface.h"

#include <QCoreApplication>

namespace punctora {

namespace {

const QColor kNavy(0, 0, 128);

} // namespace

void PrintTaskList(PrintSurface& surface, const QString& listName, const QDate& today,
                   const QList<TaskPrintRow>& rows)
{
    surface.beginDoc(QCoreApplication::translate("punctora::TaskPrint", "Punctora task list - ") +
                     listName);
    // font() returns a reference, so the assignments that follow change the surface's current font
    // for all later text.
    PrintFont& font = surface.font();
    font.pointSize = 12;
    surface.setPenWidth(2);
    font.bold = true;
    const QString heading =
        listName +
        //: Date pattern after the printed list's name: d day, mmmm month name, yyyy year.
        FormatDateTime(QCoreApplication::translate("punctora::TaskPrint", " - mmmm d, yyyy"),
                       today);
    surface.textOut((surface.pageWidth() - surface.textWidth(heading)) / 2, 100, heading);

    font.bold = false;
    font.pointSize = 10;
    const int pageWidth = surface.pageWidth();
    // The task text starts at x=50, Date at 70% of the page width and Priority 15% further on; on
    // a page 4000 wide the last two are at 2800 and 3400.
    const int dateX = int(0.7 * pageWidth);
    const int priorityWidth = int(0.15 * pageWidth);
    const int priorityX = dateX + priorityWidth;

    const int headerY = 200 + surface.textHeight(QStringLiteral("Task"));
    surface.textOut(50, headerY, QCoreApplication::translate("punctora::TaskPrint", "Task"));
    surface.textOut(dateX, headerY, QCoreApplication::translate("punctora::TaskPrint", "Date"));
    surface.textOut(priorityX, headerY,
                    QCoreApplication::translate("punctora::TaskPrint", "Priority"));
    const int lineY = headerY + surface.textHeight(QStringLiteral("Priority"));
    // Each underline stops 25 short of the next column, which leaves a gap between the three
    // rules.
    for (const auto& [from, to] : {std::pair(50, dateX - 25), std::pair(dateX, priorityX - 25),
                                   std::pair(priorityX, priorityX + priorityWidth - 25)}) {
        surface.moveTo(from, lineY);
        surface.lineTo(to, lineY);
    }

    int y = lineY + 50;
    for (const TaskPrintRow& row : rows) {
        surface.setBrushColor(kNavy);
        // Three nested frames, each inset by one more unit, draw a 50-wide box with a border three
        // units thick.
        for (int inset = 0; inset < 3; ++inset)
            surface.frameRect(QRect(50 + inset, y + inset, 50 - 2 * inset, 50 - 2 * inset));
        surface.setBrushColor(Qt::white);

        // The default step for a one-line row is one text height plus 20.
        int next = y + surface.textHeight(QStringLiteral("W")) + 20;
        if (!row.task.isEmpty()) {
            // A wrap width of dateX - 175 keeps the text between x=150 and 25 units before the
            // Date column.
            const QStringList lines = WrapPrintText(surface, row.task, dateX - 175);
            // A row that fits on one line is printed from row.task itself.
            if (lines.size() == 1) {
                surface.textOut(150, y, row.task);
            } else {
                int lineTop = y;
                for (const QString& line : lines) {
                    surface.textOut(150, lineTop, line);
                    lineTop += surface.textHeight(line);
                }
                // A wrapped row moves y past all its lines plus 20, so the next row starts below
                // the last line.
                next = lineTop + 20;
            }
        }
        surface.textOut(dateX, y, row.date);
        surface.textOut(priorityX, y, row.priority);

        y = next;
        // The break test uses the next row's top: with a page height of 3000, a row that would
        // start at 2900 moves to y=100 on a new page.
        if (surface.pageHeight() < y + 150) {
            surface.newPage();
            y = 100;
        }
    }
    surface.endDoc();
}

} // namespace punctora
