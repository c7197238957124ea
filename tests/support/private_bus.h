/*
 * Runs a dbus-daemon of its own from a configuration written into a temporary folder. start checks
 * that the program exists, writes bus.conf, launches the daemon in the foreground and takes the
 * first line it prints as the bus address. address() stays empty until start succeeds. stop kills
 * the daemon and waits for it; the destructor calls stop, so the daemon does not outlive the
 * object.
 */
#pragma once

// A D-Bus daemon of the test's own. Its configuration names no service folders, so no name
// asked for on it starts a real service of this machine (a notification daemon, logind):
// only what the test registers answers.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace punctora::test {

class PrivateBus
{
public:
    PrivateBus() = default;
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    ~PrivateBus() { stop(); }

    // Starts the daemon; "" on success, else why it could not (for QSKIP or a failure).
    QString start()
    {
        // Checked first so a missing program gives a readable reason, not a QProcess start error.
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return QStringLiteral("dbus-daemon is not installed (package dbus)");
        if (!m_folder.isValid())
            return QStringLiteral("no temporary folder for the bus configuration");
        const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        // Flushing and closing before the launch means the daemon never reads a partly written
        // file; any write error is reported with the path.
        if (!file.open(QIODevice::WriteOnly) || file.write(configuration()) < 0 || !file.flush())
            return QStringLiteral("cannot write ") + config + QStringLiteral(": ") +
                   file.errorString();
        file.close();
        // --nofork keeps the daemon as this QProcess's child so stop can kill it; --print-address
        // writes the address to standard output.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
        // Waits up to 10 seconds; on failure the reason adds whatever the daemon wrote to standard
        // error.
        if (!m_daemon.waitForReadyRead(10000))
            return QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString() +
                   QString::fromLocal8Bit(m_daemon.readAllStandardError());
        // Only the first line is read, and trimmed drops its newline.
        m_address = m_daemon.readLine().trimmed();
        if (m_address.isEmpty())
            return QStringLiteral("dbus-daemon printed no address");
        return {};
    }

    void stop()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.kill();
            m_daemon.waitForFinished();
        }
    }

    QByteArray address() const { return m_address; }

private:
    QByteArray configuration() const
    {
        // unix:dir places the bus socket inside the temporary folder, so it goes when the folder
        // does.
        const QByteArray socketFolder = m_folder.path().toUtf8();
        return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
               "1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <type>session</type>\n"
               "  <listen>unix:dir=" +
               socketFolder +
               "</listen>\n"
               "  <auth>EXTERNAL</auth>\n"
               "  <policy context=\"default\">\n"
               "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
               "    <allow eavesdrop=\"true\"/>\n"
               "    <allow own=\"*\"/>\n"
               "  </policy>\n"
               "</busconfig>\n";
    }

    QTemporaryDir m_folder;
    QProcess m_daemon;
    QByteArray m_address;
};

} // namespace punctora::test
