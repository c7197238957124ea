#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace punctora {

class PrintSurface;

// One task as printed: its Task, Date and Priority texts (the tick is not printed).
struct TaskPrintRow
{
    QString task;
    QString date;
    QString priority;
};

// Prints a task list as one document: the list's name and today's date as the heading, the
// column titles underlined, then each row with an empty check box and its task text wrapped
// into its column, breaking pages near the bottom.
void PrintTaskList(PrintSurface& surface, const QString& listName, const QDate& today,
                   const QList<TaskPrintRow>& rows);

} // namespace punctora
