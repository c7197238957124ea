#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace punctora {

// What the command line asks for. The first argument keeps its old meaning ("\InDesign":
// start even when a copy runs; "\OnInstall": accepted); everything else is conventional.
struct StartupOptions
{
    bool showHelp = false;
    bool showVersion = false;
    bool inDesign = false;
    bool onInstall = false;
    QString home;         // --home DIR, else PUNCTORA_HOME; empty: the default places
    QString exportEvents; // --export-events FILE ("-": standard output)
    QString importEvents; // --import-events FILE
    QString exportIcs;    // --export-ics FILE ("-": standard output)
    QString importIcs;    // --import-ics FILE ("-": standard input)
    bool skipUnsupported = false;
    bool addAlarm = false; // --alarm TIME [--date DATE] [--daily] [--sound FILE] [DESCRIPTION]
    QString alarmTime;
    QString alarmDate;
    bool alarmDaily = false;
    QString alarmSound;
    QString alarmDescription;
    bool listAlarms = false; // --list-alarms
    QString syncAccountUrl;  // --sync-account URL USER [--sync-calendar NAME]
    QString syncAccountUser;
    QString syncCalendar;
    bool sync = false; // --sync [--yes]
    bool yes = false;
    bool checkTime = false;  // --check-time [SERVER[:PORT]]
    QString checkTimeServer; // empty: the "Time Server" setting
    QByteArray commands;     // "C", "L", "T", "P" from --calendar, --alarms, --tasks, --preferences
    bool quitAfterStartup = false;
    bool traceInstance = false; // prints the single-instance hand-over on stdout (tests)
    bool traceModules = false;  // loads the sound and print modules at start and prints their
                                // files on stdout (the package check)
    QString error;              // non-empty: the command line is wrong
    QString helpText;

    // The characters a second start hands to the running copy.
    QByteArray handOverCharacters() const { return commands.isEmpty() ? "C" : commands; }
    bool isHeadlessCommand() const
    {
        return checkTime || sync || !syncAccountUrl.isEmpty() || !exportEvents.isEmpty() ||
               !importEvents.isEmpty() || !exportIcs.isEmpty() || !importIcs.isEmpty() ||
               addAlarm || listAlarms;
    }
};

// arguments includes the program name first; environmentHome is PUNCTORA_HOME. Needs no
// application object: the texts (help, error) are in the language installed when it runs.
StartupOptions ParseStartupOptions(const QStringList& arguments, const QString& environmentHome);

// For a command line that asks for help or is wrong: prints the help on standard output or the
// error on standard error, in the desktop's language, and returns the exit code (0, else 2).
// Makes the application object, so none may exist yet.
int PrintHelpOrError(int argc, char** argv);

} // namespace punctora
