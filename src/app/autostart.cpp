/*
 * Reads and writes the XDG autostart desktop entry that starts the program at login. Writing
 * builds the entry text from the program path and its arguments: each argument is quoted for the
 * Exec key, then escaped again for the file's string layer. Reading undoes both layers
 * (unescapeValue, then splitExec) to get the argument list back. isEnabled and setEnabled compare
 * only the --home of the entry's command with this instance's arguments, so copies of the program
 * with different data directories neither count nor remove one another's entries.
 */
#include "autostart.h"

#include "desktop_entry_id.h"
#include "file_write.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

namespace punctora {

namespace {

// Desktop entries have their own quoting (a shell-like layer inside the string escapes),
// which Qt does not provide.
QString quoteExecArgument(const QString& argument)
{
    // Worked example: a"b%c becomes a\"b%c after the loop, then "a\"b%c when wrapped in quotes,
    // then "a\\"b%c once backslashes are doubled, then "a\\"b%%c. Reading it back through
    // unescapeValue and splitExec gives a"b%c again.
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    // The string layer of the file escapes backslashes again; "%" starts a field code.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    // Backslashes are doubled after the quote-layer escapes so that those escapes are doubled too;
    // reversing the two steps would break the round trip.
    quoted.replace(u'%', QStringLiteral("%%"));
    return quoted;
}

// The string layer of a desktop entry value: \s \n \t \r \\.
QString unescapeValue(QStringView value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A lone backslash at the end is kept as it is.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const QChar next = value[++i];
        text += next == u's'   ? QChar(u' ')
                : next == u'n' ? QChar(u'\n')
                : next == u't' ? QChar(u'\t')
                : next == u'r' ? QChar(u'\r')
                               : next;
    }
    return text;
}

// The Exec layer: blanks separate arguments; inside double quotes a backslash escapes the
// next character; "%%" is a percent sign and other field codes are dropped.
QStringList splitExec(const QString& exec)
{
    // Example: prog --home "/a b" splits into prog, --home and /a b.
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'"')
                quoted = false;
            else if (c == u'\\' && i + 1 < exec.size())
                current += exec[++i];
            else if (c == u'%' && i + 1 < exec.size() && exec[i + 1] == u'%')
                current += exec[++i];
            else
                current += c;
        } else if (c == u' ' || c == u'\t') {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            // Marking the argument as started keeps "" as an empty argument and joins quoted text
            // to adjacent text: ab"c d" gives abc d.
            quoted = inArgument = true;
        } else if (c == u'%' && i + 1 < exec.size()) {
            if (exec[++i] == u'%')
                current += u'%';
            // A dropped field code still starts an argument, so a lone %f yields one empty
            // argument; a % as the final character is kept literally by the last branch.
            inArgument = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << current;
    return arguments;
}

// The home an argument list starts ("" for the default one).
QString homeOf(const QStringList& arguments)
{
    // The first --home wins, in either the "--home DIR" or the "--home=DIR" form; a trailing
    // --home with no value is ignored.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--home") && i + 1 < arguments.size())
            return QDir::cleanPath(arguments[i + 1]);
        if (arguments[i].startsWith(QLatin1String("--home=")))
            return QDir::cleanPath(arguments[i].mid(7));
    }
    return {};
}

} // namespace

Autostart::Autostart(const QString& program, const QStringList& arguments)
    : m_program(program), m_arguments(arguments)
{}

Autostart Autostart::forRunningProgram(const QString& explicitHome)
{
    // Inside an AppImage the running file is a temporary mount; the image itself is what
    // must be started.
    QString program = qEnvironmentVariable("APPIMAGE");
    // APPIMAGE is read first; the running executable's path is used only when it is empty.
    if (program.isEmpty())
        program = QCoreApplication::applicationFilePath();
    QStringList arguments;
    if (!explicitHome.isEmpty())
        arguments << QStringLiteral("--home") << QFileInfo(explicitHome).absoluteFilePath();
    return Autostart(program, arguments);
}

QString Autostart::entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/punctora.desktop");
}

std::optional<QStringList> Autostart::StartedCommand(const QString& entryText)
{
    std::optional<QStringList> command;
    bool inMainGroup = false;
    for (const QString& rawLine : entryText.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(u'[')) {
            // Only keys in the [Desktop Entry] group count; lines before any header and lines in
            // other groups are skipped.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The value is trimmed before unescaping, so an escaped \s at either edge keeps its space.
        const QString value = unescapeValue(QStringView(line).mid(equals + 1).trimmed());
        // Either skip marker returns nullopt at once, even when an Exec line came before it.
        if ((key == QLatin1String("Hidden") && value == QLatin1String("true")) ||
            (key == QLatin1String("X-GNOME-Autostart-enabled") && value == QLatin1String("false")))
            return std::nullopt;
        if (key == QLatin1String("Exec"))
            command = splitExec(value);
    }
    // An empty Exec value splits into no arguments and counts as no command.
    if (command && command->isEmpty())
        return std::nullopt;
    return command;
}

bool Autostart::isEnabled() const
{
    QFile entry(entryPath());
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    const std::optional<QStringList> command =
        StartedCommand(QString::fromUtf8(entry.read(64 * 1024)));
    // The program path (the first item) is left out, so an entry naming another executable for the
    // same home still counts; two default homes compare equal as empty strings.
    return command && homeOf(command->mid(1)) == homeOf(m_arguments);
}

bool Autostart::setEnabled(bool enabled, QString* reason) const
{
    // Returns false so it can end a return expression while recording the reason.
    const auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QString path = entryPath();
    if (!enabled) {
        QFile entry(path);
        // When the entry is not this home's, nothing is removed and the call reports success.
        return !isEnabled() || entry.remove() || fail(entry.errorString());
    }
    // Cleared first so a value left by an earlier call is not reported; if mkpath fails without
    // setting errno, the translated fallback text is used.
    errno = 0;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(errno != 0 ? QString::fromLocal8Bit(std::strerror(errno))
                               : QCoreApplication::translate("punctora::Autostart",
                                                             "its folder could not be made"));
    // A returned text is the write's failure reason.
    if (const std::optional<QString> failure = WriteFileAtomically(path, entryText().toUtf8()))
        return fail(*failure);
    return true;
}

std::optional<QString> Autostart::enable() const
{
    QString reason;
    if (setEnabled(true, &reason))
        return std::nullopt;
    return reason;
}

QString Autostart::execLine() const
{
    // The program and every argument are quoted, even when they contain no blanks.
    QStringList parts{quoteExecArgument(m_program)};
    for (const QString& argument : m_arguments)
        parts << quoteExecArgument(argument);
    return parts.join(u' ');
}

QString Autostart::entryText() const
{
    // The multi-argument arg() substitutes %1 and %2 in one pass, so a "%%" or "%1" inside the
    // Exec text is not expanded again.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Punctora\n"
                          "GenericName=Personal Organiser\n"
                          "Comment=Events calendar, alarms and task lists in the tray\n"
                          "Exec=%1\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "StartupNotify=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(execLine(), QLatin1String(kDesktopEntryId));
}

} // namespace punctora
