#include "autostart.h"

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
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    // The string layer of the file escapes backslashes again; "%" starts a field code.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return quoted;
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

bool Autostart::isEnabled() const
{
    return QFileInfo::exists(entryPath());
}

bool Autostart::setEnabled(bool enabled, QString* reason) const
{
    const auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QString path = entryPath();
    if (!enabled) {
        QFile entry(path);
        return !entry.exists() || entry.remove() || fail(entry.errorString());
    }
    errno = 0;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(errno != 0 ? QString::fromLocal8Bit(std::strerror(errno))
                               : QStringLiteral("its folder could not be made"));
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
    QStringList parts{quoteExecArgument(m_program)};
    for (const QString& argument : m_arguments)
        parts << quoteExecArgument(argument);
    return parts.join(u' ');
}

QString Autostart::entryText() const
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Punctora\n"
                          "GenericName=Personal Organiser\n"
                          "Comment=Events calendar, alarms and task lists in the tray\n"
                          "Exec=%1\n"
                          "Icon=punctora\n"
                          "Terminal=false\n"
                          "StartupNotify=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(execLine());
}

} // namespace punctora
