#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace punctora {

// The XDG autostart entry that starts the program at login:
// $XDG_CONFIG_HOME/autostart/punctora.desktop (~/.config/autostart when unset).
class Autostart
{
public:
    // program: the absolute path of the executable; arguments follow it on the Exec line.
    Autostart(const QString& program, const QStringList& arguments);
    // The running program, with --home DIR when the data directory was chosen explicitly.
    static Autostart forRunningProgram(const QString& explicitHome);

    static QString entryPath();
    // Whether the entry starts this program's home: an entry of another home (written by a
    // copy started with another --home) or one the desktop hides does not count.
    bool isEnabled() const;
    // Writes the entry, or removes it when it starts this home (another home's is left alone);
    // false when the file could not be written or removed, with the system's reason in *reason
    // when given.
    bool setEnabled(bool enabled, QString* reason = nullptr) const;
    // Writes the entry; the reason when it could not be written.
    std::optional<QString> enable() const;

    // The entry's Exec value, quoted and escaped as desktop entries require.
    QString execLine() const;
    QString entryText() const;
    // The arguments of an entry's Exec value (the program first), unquoted; nullopt when the
    // entry has none or the desktop is told to skip it (Hidden, X-GNOME-Autostart-enabled).
    static std::optional<QStringList> StartedCommand(const QString& entryText);

private:
    QString m_program;
    QStringList m_arguments;
};

} // namespace punctora
