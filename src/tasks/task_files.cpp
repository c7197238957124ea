#include "task_files.h"
#include "file_write.h"

#include "shell_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace punctora {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// One line's bytes: UTF-8 where they are valid UTF-8, else Windows-1252 (lists made on
// Windows are in its ANSI code page), line by line, so one stray byte leaves the other lines'
// accents as they are.
QString decodeLine(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("Windows-1252");
    if (windows1252.isValid())
        return windows1252(bytes);
    return QString::fromLatin1(bytes);
}

// The lines of a file: CR LF, a lone CR or a lone LF each end a line (the same bytes in
// UTF-8 and Windows-1252), empty lines kept.
QStringList decodeLines(QByteArrayView bytes)
{
    // Editors on Windows start UTF-8 files with a byte-order mark; it is no part of a task.
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes = bytes.sliced(3);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(decodeLine(bytes.sliced(start, i - start)));
        if (c == '\r' && i + 1 < size && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(decodeLine(bytes.sliced(start)));
    return lines;
}

QString fileReason(const QFileDevice& file)
{
    return file.errorString().isEmpty() ? QCoreApplication::translate("TaskFiles", "Unknown error")
                                        : file.errorString();
}

QByteArray readBytes(const QString& path)
{
    // A pipe or device (or a link to one) could block the read or never end it.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw TaskFileError(QCoreApplication::translate(
                                "TaskFiles", "Cannot open \"%1\": it is not a regular file.")
                                .arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TaskFileError(QCoreApplication::translate("TaskFiles", "Cannot open \"%1\": %2")
                                .arg(path, fileReason(file)));
    // One byte more than allowed tells a file that grew after the check.
    QByteArray bytes = file.read(kMaxTaskFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        throw TaskFileError(QCoreApplication::translate("TaskFiles", "Cannot read \"%1\": %2")
                                .arg(path, fileReason(file)));
    if (bytes.size() > kMaxTaskFileSize)
        throw TaskFileError(QCoreApplication::translate(
                                "TaskFiles", "Cannot open \"%1\": it is larger than %2 MiB, "
                                             "more than any task list holds.")
                                .arg(path)
                                .arg(kMaxTaskFileSize / (1024 * 1024)));
    return bytes;
}

QStringList taskLines(const QList<TaskRow>& rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const TaskRow& row : rows)
        lines.append(FormatTaskLine(row));
    return lines;
}

// One entry of a directory as the system names it, in bytes.
struct RawDirectoryEntry
{
    QByteArray name;
    bool isDirectory = false;
};

// The folders and regular files of directory (links followed), hidden ones left out. Qt's
// listing is not used: it decodes names as UTF-8 and leaves out any name that is not, so a
// list named on another system would never show.
QList<RawDirectoryEntry> readRawDirectory(const QString& directory)
{
    QList<RawDirectoryEntry> entries;
    DIR* dir = ::opendir(QFile::encodeName(directory).constData());
    if (!dir)
        return entries;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.'))
            continue;
        struct stat info;
        if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) != 0)
            continue; // a dangling link, or gone since
        if (S_ISDIR(info.st_mode) || S_ISREG(info.st_mode))
            entries.append({name, S_ISDIR(info.st_mode)});
    }
    ::closedir(dir);
    return entries;
}

void sortEntries(QList<TaskTreeEntry>& entries)
{
    std::sort(entries.begin(), entries.end(), [](const TaskTreeEntry& a, const TaskTreeEntry& b) {
        return TaskNameLess(a.name, b.name);
    });
}

void readTree(const QString& directory, QList<TaskTreeEntry>& into, QSet<QString>& visited)
{
    // A link back up the tree would otherwise make the walk endless.
    const QString canonical = QFileInfo(directory).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);
    into = ListTaskDirectory(directory);
    for (TaskTreeEntry& entry : into) {
        // A folder's raw name makes no path: its content is read once it is renamed.
        if (!entry.isList && entry.rawName.isEmpty())
            readTree(directory + u'/' + entry.name, entry.children, visited);
    }
}

} // namespace

TaskFileError::TaskFileError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString TaskRootDirectory()
{
    return ApplicationDirectory() + u'/' + kTaskRootName;
}

QString PriorityListPath()
{
    return ApplicationDirectory() + u'/' + kPriorityListName;
}

QString TaskPathOf(const QStringList& treePath, bool asList)
{
    return ApplicationDirectory() + u'/' + treePath.join(u'/') +
           (asList ? kTaskListExtension : QString());
}

// --- the line format ---

QString ReadTaskField(const QString& line, int n)
{
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype bar = line.indexOf(u'|', start);
        if (bar < 0)
            return {};
        start = bar + 1;
    }
    const qsizetype end = line.indexOf(u'|', start);
    return line.mid(start, end < 0 ? -1 : end - start);
}

QString FormatTaskLine(const TaskRow& row)
{
    return row.task + u'|' + row.date + u'|' + row.priority + u'|' + (row.ticked ? u'1' : u'0') +
           u'|' + row.rest;
}

TaskRow ParseTaskLine(const QString& line)
{
    // One pass over the bars rather than four calls of ReadTaskField: lists can be long.
    QString fields[4];
    qsizetype start = 0; // past the line's end once a field took its rest
    for (QString& field : fields) {
        if (start > line.size())
            break;
        const qsizetype bar = line.indexOf(u'|', start);
        field = line.mid(start, bar < 0 ? -1 : bar - start);
        start = bar < 0 ? line.size() + 1 : bar + 1;
    }
    TaskRow row{fields[0], fields[1], fields[2], false, line.mid(std::min(start, line.size()))};
    if (!fields[3].isEmpty())
        row.ticked = fields[3].trimmed().toLongLong() != 0;
    return row;
}

QString CleanTaskField(const QString& text)
{
    QString clean = text;
    clean.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    clean.replace(u'\r', u' ');
    clean.replace(u'\n', u' ');
    clean.replace(u'|', QChar(0x00A6)); // the broken bar looks alike and splits nothing
    return clean;
}

// --- whole files ---

QStringList ReadTextLines(const QString& path)
{
    return decodeLines(readBytes(path));
}

void WriteTextLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    qsizetype length = 0;
    for (const QString& line : lines)
        length += line.size() + 2;
    bytes.reserve(length + length / 8);
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += kLineEnd;
    }
    // Replaced whole or not at all, with every step checked (a full disk keeps the old file).
    if (const std::optional<QString> failure = WriteFileAtomically(path, bytes))
        throw TaskFileError(QCoreApplication::translate("TaskFiles", "Cannot write \"%1\": %2")
                                .arg(path, *failure));
}

QList<TaskRow> ReadTaskList(const QString& path)
{
    const QStringList lines = ReadTextLines(path);
    QList<TaskRow> rows;
    rows.reserve(lines.size());
    for (const QString& line : lines) {
        if (!line.isEmpty())
            rows.append(ParseTaskLine(line));
    }
    return rows;
}

void WriteTaskList(const QString& path, const QList<TaskRow>& rows)
{
    WriteTextLines(path, taskLines(rows));
}

void AppendTaskLines(const QString& path, const QList<TaskRow>& rows)
{
    WriteTextLines(path, ReadTextLines(path) + taskLines(rows));
}

void MoveTaskLines(const QString& target, const QList<TaskRow>& moved, const QString& source,
                   const QList<TaskRow>& sourceRows)
{
    // Target first: between the two renames the tasks are in both lists, never in neither.
    const QByteArray targetBefore = readBytes(target);
    WriteTextLines(target, decodeLines(targetBefore) + taskLines(moved));
    try {
        WriteTaskList(source, sourceRows);
    } catch (const TaskFileError& sourceError) {
        const QString reason = QString::fromStdString(sourceError.what());
        if (const std::optional<QString> failure = WriteFileAtomically(target, targetBefore)) {
            const QString both = QCoreApplication::translate(
                "TaskFiles", "%1\nThe task was added to \"%2\" but could not be taken back out "
                             "of it (%3), so it is now in both lists.");
            throw TaskFileError(both.arg(reason, target, *failure));
        }
        throw;
    }
}

// --- folders and lists ---

QString CreateNewFolder(const QString& directory)
{
    QString name = QStringLiteral("New Folder");
    for (int n = 1; QFileInfo(directory + u'/' + name).isDir(); ++n)
        name = QStringLiteral("New Folder(%1)").arg(n);
    QDir().mkdir(directory + u'/' + name);
    return name;
}

QString CreateNewList(const QString& directory)
{
    const QString name = FreeListName(directory, QStringLiteral("New List"));
    WriteTextLines(directory + u'/' + name + kTaskListExtension, {QString()});
    return name;
}

QString FreeListName(const QString& directory, const QString& name)
{
    QString free = name;
    for (int n = 1; QFileInfo(directory + u'/' + free + kTaskListExtension).isFile(); ++n)
        free = QStringLiteral("%1(%2)").arg(name, QString::number(n));
    return free;
}

QString CheckNodeName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QCoreApplication::translate("TaskFiles", "Please enter a name.");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QCoreApplication::translate("TaskFiles", "\"%1\" may not be used as a name.")
            .arg(name);
    if (name.contains(u'/') || name.contains(QChar(0)))
        return QCoreApplication::translate("TaskFiles", "A name may not contain \"/\".");
    // The tree leaves hidden entries out: such a folder or list would vanish from it.
    if (name.startsWith(u'.'))
        return QCoreApplication::translate("TaskFiles", "A name may not begin with \".\".");
    // Nor would it show a name that does not survive the way to a file name and back.
    if (QFile::decodeName(QFile::encodeName(name)) != name)
        return QCoreApplication::translate("TaskFiles",
                                           "\"%1\" holds characters no file name can keep.")
            .arg(name);
    return {};
}

// --- priorities ---

QStringList BuiltInPriorities()
{
    return {QStringLiteral("1"),   QStringLiteral("2"),  QStringLiteral("3"),
            QStringLiteral("4"),   QStringLiteral("5"),  QStringLiteral("High"),
            QStringLiteral("Low"), QStringLiteral("Top")};
}

QStringList LoadPriorityList()
{
    const QString path = PriorityListPath();
    if (!QFileInfo(path).isFile())
        return BuiltInPriorities();
    try {
        QStringList texts = ReadTextLines(path);
        texts.removeAll(QString()); // a blank choice would only be noise in the drop-down
        return texts;
    } catch (const TaskFileError&) {
        return BuiltInPriorities();
    }
}

void SavePriorityList(const QStringList& texts)
{
    WriteTextLines(PriorityListPath(), texts);
}

// --- the tree walk ---

bool TaskNameLess(const QString& a, const QString& b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a.compare(b, Qt::CaseSensitive) < 0;
}

QList<TaskTreeEntry> ListTaskDirectory(const QString& directory)
{
    QList<TaskTreeEntry> entries;
    const QByteArray extension = kTaskListExtension.toLatin1();
    for (const RawDirectoryEntry& raw : readRawDirectory(directory)) {
        const bool isList =
            !raw.isDirectory && raw.name.size() > extension.size() && raw.name.endsWith(extension);
        if (!raw.isDirectory && !isList)
            continue;
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString name = utf8(raw.name);
        TaskTreeEntry entry{{}, isList, {}, {}};
        if (utf8.hasError()) {
            entry.rawName = raw.name;
            name = decodeLine(raw.name); // Windows-1252, as a line of a list file
        }
        // The extension is plain ASCII, the same in either reading.
        entry.name = isList ? name.chopped(kTaskListExtension.size()) : name;
        entries.append(entry);
    }
    sortEntries(entries);
    return entries;
}

void RenameRawEntry(const QString& directory, const QByteArray& rawName, const QString& newName)
{
    const QByteArray folder = QFile::encodeName(directory) + '/';
    const QByteArray from = folder + rawName;
    const QByteArray to = folder + QFile::encodeName(newName);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return;
    int error = errno;
    // Some file systems cannot refuse to replace within a rename; a file's hard link can.
    struct stat info;
    if ((error == EINVAL || error == ENOSYS) && ::lstat(from.constData(), &info) == 0 &&
        S_ISREG(info.st_mode)) {
        if (::link(from.constData(), to.constData()) == 0) {
            if (::unlink(from.constData()) == 0)
                return;
            error = errno;
            ::unlink(to.constData()); // back to the one old name
        } else {
            error = errno;
        }
    }
    throw TaskFileError(
        QCoreApplication::translate("TaskFiles", "Cannot rename \"%1\" to \"%2\": %3")
            .arg(directory + u'/' + decodeLine(rawName), newName, qt_error_string(error)));
}

QList<TaskTreeEntry> ReadTaskTree(const QString& directory)
{
    QList<TaskTreeEntry> entries;
    QSet<QString> visited;
    readTree(directory, entries, visited);
    return entries;
}

} // namespace punctora
