// Task list files: whatever a list file holds, the rows read from it, written and read again,
// are the same rows; rows typed in the program (their fields cleaned as the editor cleans
// them) come back from their file as they were, also after more rows are appended.
#include "fuzz_support.h"
#include "task_files.h"

#include <QFile>

using namespace punctora;
using namespace punctora::fuzz;

namespace {

QString Shown(const QList<TaskRow>& rows)
{
    QStringList lines;
    for (const TaskRow& row : rows)
        lines.append(Visible(
            QStringList{row.task, row.date, row.priority,
                        row.ticked ? QStringLiteral("ticked") : QStringLiteral("not ticked")}
                .join(QStringLiteral(" | "))));
    return lines.join(u'\n');
}

QString Compared(const QList<TaskRow>& expected, const QList<TaskRow>& actual)
{
    return QStringLiteral("expected:\n") + Shown(expected) + QStringLiteral("\nread back:\n") +
           Shown(actual);
}

QList<TaskRow> WrittenAndRead(const QString& path, const QList<TaskRow>& rows)
{
    try {
        WriteTaskList(path, rows);
        return ReadTaskList(path);
    } catch (const TaskFileError& error) {
        Fail("a list in a writable folder is written and read", QString::fromUtf8(error.what()));
    }
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), file.errorString());
    return file.readAll();
}

// Any file as a list: its rows survive a save unchanged, and saving them again writes the
// same bytes (the format reaches its fixed point in one save).
void CheckAnyFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                   file.write(bytes) == bytes.size() && file.flush(),
               file.errorString());
    file.close();
    QList<TaskRow> rows;
    try {
        rows = ReadTaskList(path);
    } catch (const TaskFileError& error) {
        Fail("a readable file reads as a list", QString::fromUtf8(error.what()));
    }
    for (const TaskRow& row : std::as_const(rows)) {
        for (const QString& field : {row.task, row.date, row.priority})
            FUZZ_CHECK(!field.contains(u'|') && !field.contains(u'\r') && !field.contains(u'\n'),
                       Visible(field));
    }
    const QList<TaskRow> again = WrittenAndRead(path, rows);
    FUZZ_CHECK(again == rows, Compared(rows, again));
    const QByteArray saved = FileBytes(path);
    WrittenAndRead(path, again);
    FUZZ_CHECK(FileBytes(path) == saved, Shown(again));
}

TaskRow TypedRow(FuzzInput& input)
{
    TaskRow row;
    row.task = CleanTaskField(input.text());
    row.date = CleanTaskField(input.text());
    row.priority = CleanTaskField(input.text());
    row.ticked = input.choice(2) == 1;
    return row;
}

// Rows as the editor makes them: written, read and appended to, they stay as typed.
void CheckTypedRows(const QString& path, FuzzInput& input)
{
    QList<TaskRow> rows;
    QList<TaskRow> appended;
    while (!input.atEnd() && rows.size() + appended.size() < 16)
        (input.choice(3) == 0 ? appended : rows).append(TypedRow(input));
    const QList<TaskRow> read = WrittenAndRead(path, rows);
    FUZZ_CHECK(read == rows, Compared(rows, read));
    try {
        AppendTaskLines(path, appended);
        const QList<TaskRow> all = ReadTaskList(path);
        FUZZ_CHECK(all == rows + appended, Compared(rows + appended, all));
    } catch (const TaskFileError& error) {
        Fail("rows are appended to a list just written", QString::fromUtf8(error.what()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder(FuzzFolderTemplate());
    FUZZ_CHECK(folder.isValid(), folder.errorString());
    const QString path = folder.filePath(QStringLiteral("Fuzz.lst"));
    FuzzInput input(data, size);
    if (input.choice(2) == 0)
        CheckAnyFile(path, input.rest());
    else
        CheckTypedRows(path, input);
    return 0;
}
