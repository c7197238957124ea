#include "startup_options.h"

#include <QCommandLineParser>

namespace punctora {

StartupOptions ParseStartupOptions(const QStringList& arguments, const QString& environmentHome)
{
    StartupOptions options;
    QStringList rest = arguments;
    // Only the first argument is looked at, as a whole and case-sensitively.
    if (rest.size() > 1 && rest.at(1) == QLatin1String("\\InDesign")) {
        options.inDesign = true;
        rest.removeAt(1);
    } else if (rest.size() > 1 && rest.at(1) == QLatin1String("\\OnInstall")) {
        options.onInstall = true;
        rest.removeAt(1);
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Events calendar, alarms and task lists in the system tray.\n"
                       "A first argument \\InDesign starts a second copy even when one runs."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Keep settings and data in <dir> (also "
                                                 "PUNCTORA_HOME)."),
                                  QStringLiteral("dir"));
    const QCommandLineOption calendar(QStringLiteral("calendar"),
                                      QStringLiteral("Open the Events Calendar."));
    const QCommandLineOption alarms(QStringLiteral("alarms"),
                                    QStringLiteral("Open the Alarm Manager."));
    const QCommandLineOption tasks(QStringLiteral("tasks"), QStringLiteral("Open Task Lists."));
    const QCommandLineOption preferences(QStringLiteral("preferences"),
                                         QStringLiteral("Open the Preferences dialog."));
    const QCommandLineOption exportEvents(
        QStringLiteral("export-events"),
        QStringLiteral("Write the whole calendar to the calendar file <file> and exit."),
        QStringLiteral("file"));
    const QCommandLineOption importEvents(
        QStringLiteral("import-events"),
        QStringLiteral("Read the calendar file <file> into the calendar and exit."),
        QStringLiteral("file"));
    const QCommandLineOption quitAfterStartup(
        QStringLiteral("quit-after-startup"),
        QStringLiteral("Exit as soon as the start-up windows are shown (for timing)."));
    const QCommandLineOption checkTime(
        QStringLiteral("check-time"),
        QStringLiteral("Ask the time server ([SERVER[:PORT]], else the \"Time Server\" "
                       "setting) for the time, print it and the system clock's offset, and "
                       "exit. Sets nothing."));
    QCommandLineOption traceInstance(QStringLiteral("trace-instance"));
    traceInstance.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({home, calendar, alarms, tasks, preferences, exportEvents, importEvents,
                       quitAfterStartup, traceInstance, checkTime});

    if (!parser.parse(rest)) {
        options.error = parser.errorText();
    } else if (parser.isSet(checkTime) && parser.positionalArguments().size() <= 1) {
        options.checkTime = true; // the server, if given, is the one positional argument
        options.checkTimeServer = parser.positionalArguments().value(0);
    } else if (!parser.positionalArguments().isEmpty()) {
        options.error = QStringLiteral("Unexpected argument: %1")
                            .arg(parser.positionalArguments().constFirst());
    } else if (parser.isSet(exportEvents) && parser.isSet(importEvents)) {
        options.error = QStringLiteral("Give either --export-events or --import-events.");
    } else if ((parser.isSet(exportEvents) && parser.value(exportEvents).isEmpty()) ||
               (parser.isSet(importEvents) && parser.value(importEvents).isEmpty())) {
        // An empty name would otherwise read as no backup asked for and start the program.
        options.error = QStringLiteral("--export-events and --import-events need a file name.");
    }
    // Parsed before the application object exists, so the program name is filled in here.
    options.helpText =
        parser.helpText().replace(QLatin1String("<executable_name>"), QStringLiteral("punctora"));
    options.showHelp = parser.isSet(help) || parser.isSet(QStringLiteral("help-all"));
    options.showVersion = parser.isSet(version);
    options.home = parser.isSet(home) ? parser.value(home) : environmentHome;
    options.exportEvents = parser.value(exportEvents);
    options.importEvents = parser.value(importEvents);
    // In the order given, so "--tasks --calendar" opens both, Task Lists first.
    for (const QString& name : parser.optionNames()) {
        if (calendar.names().contains(name))
            options.commands += 'C';
        else if (alarms.names().contains(name))
            options.commands += 'L';
        else if (tasks.names().contains(name))
            options.commands += 'T';
        else if (preferences.names().contains(name))
            options.commands += 'P';
    }
    options.quitAfterStartup = parser.isSet(quitAfterStartup);
    options.traceInstance = parser.isSet(traceInstance);
    return options;
}

} // namespace punctora
