#pragma once

// Tasks as the CalDAV server holds them (VTODO): read into a list line, and a line's edit
// applied to the server's own component, so what a line cannot hold stays on the server.
#include "task_files.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace punctora {

// The priority texts of a list and iCalendar's PRIORITY (1 highest .. 9 lowest, 0 none):
// "" is none, "1" to "9" are that number, "Top" and "High" are 1, "Medium" and "Normal" 5,
// "Low" 9 (any case). Any other text is PRIORITY 0 with the text kept in
// X-PUNCTORA-PRIORITY. nullopt: the text has no number.
std::optional<int> TaskPriorityNumber(const QString& text);

// The day a list line's date field names, read in the current date format; nullopt for an
// empty field or a text that names no day.
std::optional<QDate> TaskLineDate(const QString& text);

struct ServerTask
{
    QString uid;
    TaskRow row;
};

// The main VTODO (not a changed occurrence) of a calendar resource as a list line; nullopt
// when it has none. local is the line it stands for here, if any: a date written there that
// names the same day as DUE is kept as written, and so is what follows the line's fourth bar.
std::optional<ServerTask> ReadServerTask(const QByteArray& icalendar,
                                         const TaskRow* local = nullptr);

// A new resource for the task.
QByteArray NewTaskTodo(const QString& uid, const TaskRow& row);
// original with the fields of edited put in where they differ from what original reads as;
// when original holds no VTODO, a new resource.
QByteArray ApplyTaskEdit(const QByteArray& original, const QString& uid, const TaskRow& edited);

} // namespace punctora
