#pragma once

// A real X server (Xvfb) with a window manager (openbox) of the test's own, for what only a
// real desktop shows: which window is on top, where a click at a point of the screen lands,
// which window takes the keys. Clicks and keys come from xdotool, as the user's would.
//
// A test program that needs it ends with PUNCTORA_DESKTOP_TEST_MAIN: started by CTest, it
// starts the desktop and runs itself again on it (platform xcb); where a program is missing
// it runs itself offscreen and its tests skip, saying which (NoDesktopReason()).
#include "application.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QtTest>

namespace punctora::test {

inline constexpr char kDesktopVariable[] = "PUNCTORA_TEST_DESKTOP";
inline constexpr char kDesktopReady[] = "ready";

class XDesktop
{
public:
    XDesktop() = default;
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;
    ~XDesktop() { stop(); }

    // "" once the server and the window manager run, else why they do not.
    QString start()
    {
        for (const char* program : {"Xvfb", "openbox", "xdotool"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                return QStringLiteral("%1 is not installed").arg(QLatin1String(program));
        }
        // Xvfb takes a free display and writes its number to the descriptor given.
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        const QByteArray number = readLine(m_server);
        if (number.isEmpty())
            return QStringLiteral("Xvfb did not start: ") +
                   QString::fromLocal8Bit(m_server.readAllStandardError());
        m_display = QStringLiteral(":") + QString::fromLatin1(number);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        m_windowManager.setProcessEnvironment(environment);
        // It runs the start-up command once it manages the screen.
        m_windowManager.start(QStringLiteral("openbox"),
                              {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                               QStringLiteral("echo ready")});
        // Before that it may say which of its files it missed.
        QByteArray line;
        QByteArray said;
        while (!(line = readLine(m_windowManager)).isEmpty() && line != "ready")
            said += line + ' ';
        if (line.isEmpty())
            return QStringLiteral("openbox did not start: ") + QString::fromLocal8Bit(said) +
                   QString::fromLocal8Bit(m_windowManager.readAllStandardError());
        return {};
    }

    void stop()
    {
        for (QProcess* process : {&m_windowManager, &m_server}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished();
                }
            }
        }
    }

    QString display() const { return m_display; }

private:
    static QByteArray readLine(QProcess& process)
    {
        const QDeadlineTimer deadline(10000);
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(int(deadline.remainingTime())))
                return {};
        }
        return process.readLine().trimmed();
    }

    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
};

// Starts the desktop and runs this program again on it, with the same arguments; its exit
// code is the tests'.
inline int RunOnOwnDesktop(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    XDesktop desktop;
    const QString failure = desktop.start();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (failure.isEmpty()) {
        environment.insert(QLatin1String(kDesktopVariable), QLatin1String(kDesktopReady));
        environment.insert(QStringLiteral("DISPLAY"), desktop.display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else {
        environment.insert(QLatin1String(kDesktopVariable), failure);
    }
    QProcess tests;
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::ForwardedChannels);
    tests.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    if (!tests.waitForFinished(-1) || tests.exitStatus() != QProcess::NormalExit)
        return 1;
    return tests.exitCode();
}

// In the tests: "" on the test's own desktop, else why there is none (for QSKIP).
inline QString NoDesktopReason()
{
    const QString state = qEnvironmentVariable(kDesktopVariable);
    return state == QLatin1String(kDesktopReady) ? QString() : state;
}

// xdotool, as the user's mouse and keyboard: false when it failed.
inline bool RunXdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace punctora::test

// The program's own application object, on the test's own desktop.
#define PUNCTORA_DESKTOP_TEST_MAIN(TestClass)                                                      \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        if (!qEnvironmentVariableIsSet(punctora::test::kDesktopVariable))                          \
            return punctora::test::RunOnOwnDesktop(argc, argv);                                    \
        punctora::Application app(argc, argv);                                                     \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
