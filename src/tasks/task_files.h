#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>

namespace punctora {

// A task list file could not be read or written; what() is the reason shown to the user.
class TaskFileError : public std::runtime_error
{
public:
    explicit TaskFileError(const QString& message);
};

// One task: a row of the list view and a line of a list file.
struct TaskRow
{
    TaskRow() = default;
    TaskRow(QString task, QString date, QString priority, bool ticked, QString rest = {})
        : task(std::move(task)), date(std::move(date)), priority(std::move(priority)),
          ticked(ticked), rest(std::move(rest))
    {}

    QString task;
    QString date;
    QString priority;
    bool ticked = false;
    // Whatever followed the fourth bar (fields of another program's version): kept as it is.
    QString rest;

    friend bool operator==(const TaskRow&, const TaskRow&) = default;
};

inline const QString kTaskRootName = QStringLiteral("Task Folders");
inline const QString kTaskListExtension = QStringLiteral(".lst");
inline const QString kPriorityListName = QStringLiteral("Priority List.txt");

// ApplicationDirectory() + "/Task Folders", made by the first-start installation step.
QString TaskRootDirectory();
// ApplicationDirectory() + "/Priority List.txt".
QString PriorityListPath();
// The folder or list a tree path names ("Task Folders/Home/Groceries"): a folder's
// directory, or with asList the list's ".lst" file.
QString TaskPathOf(const QStringList& treePath, bool asList);

// --- the line format ---

// Field n (0..3) of a task line: the text before bar n+1 and after bar n. A field whose
// closing bar is missing takes the rest of the line, so a line typed without bars is a task
// of that text.
QString ReadTaskField(const QString& line, int n);
// Task|Date|Priority|1 or 0| with the fields as they stand, then the row's rest.
QString FormatTaskLine(const TaskRow& row);
// The row a line describes; a tick field that is not a number reads as not ticked, and the
// text after the fourth bar is the row's rest.
TaskRow ParseTaskLine(const QString& line);
// A field's text made safe for the line format: line breaks become blanks and each "|" a
// broken bar, so the text never splits or shifts the fields when read back.
QString CleanTaskField(const QString& text);

// --- whole files ---

// No list file is read beyond this size (16 MiB, some hundred thousand tasks): a link to an
// endless or huge file is refused instead of filling the memory.
inline constexpr qsizetype kMaxTaskFileSize = 16 * 1024 * 1024;

// The lines of a text file (CR LF, a lone CR or LF each end a line), empty lines kept; each
// line that is not valid UTF-8 is read as Windows-1252. Only a regular file of at most
// kMaxTaskFileSize bytes is read. Throws TaskFileError.
QStringList ReadTextLines(const QString& path);
// Replaces path with lines, each ended by CR LF, in UTF-8: written beside it and renamed
// over it, so a failure leaves the old file whole. Throws TaskFileError.
void WriteTextLines(const QString& path, const QStringList& lines);
// The tasks of a list file: one row for every line that is not empty.
QList<TaskRow> ReadTaskList(const QString& path);
void WriteTaskList(const QString& path, const QList<TaskRow>& rows);
// Appends task lines to another list's file, keeping its lines as they are (Copy To).
// Throws before anything is written when the file cannot be read.
void AppendTaskLines(const QString& path, const QList<TaskRow>& rows);
// Move To as one operation: appends moved to the list at target (its lines kept as they
// are), then replaces the list at source with sourceRows, the rows that stay there. The
// target is written first, so a process killed in between leaves the tasks in both lists,
// never in neither; when the source cannot be written, the target gets back its old bytes
// and the tasks stay where they were. Throws TaskFileError with the reason when nothing
// moved; should even putting the target back fail, the reason says the tasks are now in
// both lists.
void MoveTaskLines(const QString& target, const QList<TaskRow>& moved, const QString& source,
                   const QList<TaskRow>& sourceRows);

// --- folders and lists ---

// Makes "New Folder", else the first free "New Folder(n)", in directory; returns the name
// (also when the folder could not be made, as the tree still shows it).
QString CreateNewFolder(const QString& directory);
// Writes "New List.lst", else the first free "New List(n).lst", holding one empty line;
// returns the shown name. Throws TaskFileError when the file cannot be written.
QString CreateNewList(const QString& directory);
// The first list name in directory that no file takes: name, else name(1), name(2) and on.
QString FreeListName(const QString& directory, const QString& name);
// Empty when name may name a folder or list, one the tree shows; else why not.
QString CheckNodeName(const QString& name);

// --- priorities ---

QStringList BuiltInPriorities();
// The lines of the priority list file, or the built-in eight when it does not exist.
QStringList LoadPriorityList();
void SavePriorityList(const QStringList& texts);

// --- the tree walk ---

// A folder or list found on disk, with a folder's content sorted by name.
struct TaskTreeEntry
{
    QString name;
    bool isList = false;
    QList<TaskTreeEntry> children;
    // The entry's name on disk ("caf\xe9.lst"), kept only when it is not valid UTF-8: name is
    // then those bytes read as Windows-1252, and no path built from name reaches the entry.
    // Such a folder's content is not read until it has a valid name.
    QByteArray rawName;
};

// Which entries of a directory count: folders that are not hidden, and files whose name ends
// in ".lst" exactly (Work.LST is no list); hidden entries begin with ".". Names that are not
// valid UTF-8 are listed too (see TaskTreeEntry::rawName). Not recursive.
QList<TaskTreeEntry> ListTaskDirectory(const QString& directory);
// Renames the entry of directory whose name on disk is rawName to newName, by its bytes and
// never over an existing file or folder. Throws TaskFileError with the reason.
void RenameRawEntry(const QString& directory, const QByteArray& rawName, const QString& newName);
// The whole tree below directory, depth first, siblings sorted alphabetically.
QList<TaskTreeEntry> ReadTaskTree(const QString& directory);
// The order of siblings in the tree: case-insensitive by name, then case-sensitive.
bool TaskNameLess(const QString& a, const QString& b);

} // namespace punctora
