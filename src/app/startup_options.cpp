/*
 * Reads the command line into a StartupOptions. A legacy first argument is stripped before a
 * QCommandLineParser, built with translated texts, parses the rest. A chain of consistency checks
 * then records only the first problem found in error. All fields are filled whether or not there
 * was an error, together with the window letters in the order given. PrintHelpOrError makes the
 * application object, installs the translation and parses again, so the printed texts appear in
 * that language.
 */
#include "startup_options.h"

#include "ui_language.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace punctora {

StartupOptions ParseStartupOptions(const QStringList& arguments, const QString& environmentHome)
{
    StartupOptions options;
    // A copy, so the legacy argument can be taken out before the parser sees it. Left in, it would
    // count as a positional argument and be reported as unexpected.
    QStringList rest = arguments;
    // Only the first argument is looked at, as a whole and case-sensitively.
    if (rest.size() > 1 && rest.at(1) == QLatin1String("\\InDesign")) {
        options.inDesign = true;
        rest.removeAt(1);
    } else if (rest.size() > 1 && rest.at(1) == QLatin1String("\\OnInstall")) {
        // Only one of the two is taken: "\InDesign \OnInstall" leaves the second behind as a
        // positional argument, which the checks below reject.
        options.onInstall = true;
        rest.removeAt(1);
    }

    // The texts are translated here, as each option is built, so the language must already be
    // installed when this runs.
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "StartupOptions", "Events calendar, alarms and task lists in the system tray.\n"
                          "A first argument \\InDesign starts a second copy even when one runs."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption home(
        QStringLiteral("home"),
        QCoreApplication::translate("StartupOptions", "Keep settings and data in <dir> (also "
                                                      "PUNCTORA_HOME)."),
        //: An option's value in --help ("--home <dir>"); the descriptions name it alike
        QCoreApplication::translate("StartupOptions", "dir"));
    const QCommandLineOption calendar(
        QStringLiteral("calendar"),
        QCoreApplication::translate("StartupOptions", "Open the Events Calendar."));
    const QCommandLineOption alarms(
        QStringLiteral("alarms"),
        QCoreApplication::translate("StartupOptions", "Open the Alarm Manager."));
    const QCommandLineOption tasks(
        QStringLiteral("tasks"), QCoreApplication::translate("StartupOptions", "Open Task Lists."));
    const QCommandLineOption preferences(
        QStringLiteral("preferences"),
        QCoreApplication::translate("StartupOptions", "Open the Preferences dialog."));
    const QCommandLineOption exportEvents(
        QStringLiteral("export-events"),
        QCoreApplication::translate(
            "StartupOptions",
            "Write the whole calendar to the calendar file <file> (- for standard "
            "output) and exit."),
        QCoreApplication::translate("StartupOptions", "file"));
    const QCommandLineOption importEvents(
        QStringLiteral("import-events"),
        QCoreApplication::translate("StartupOptions",
                                    "Read the calendar file <file> into the calendar and exit."),
        QCoreApplication::translate("StartupOptions", "file"));
    const QCommandLineOption exportIcs(
        QStringLiteral("export-ics"),
        QCoreApplication::translate(
            "StartupOptions",
            "Write the calendar to the iCalendar file <file> (- for standard output) "
            "and exit."),
        QCoreApplication::translate("StartupOptions", "file"));
    const QCommandLineOption importIcs(
        QStringLiteral("import-ics"),
        QCoreApplication::translate(
            "StartupOptions",
            "Read the iCalendar file <file> (- for standard input) into the calendar "
            "and exit."),
        QCoreApplication::translate("StartupOptions", "file"));
    const QCommandLineOption skipUnsupported(
        QStringLiteral("skip-unsupported"),
        QCoreApplication::translate(
            "StartupOptions",
            "With --import-ics: leave out events that repeat in a way the calendar "
            "cannot hold, instead of importing their next date."));
    const QCommandLineOption quitAfterStartup(
        QStringLiteral("quit-after-startup"),
        QCoreApplication::translate(
            "StartupOptions", "Exit as soon as the start-up windows are shown (for timing)."));
    const QCommandLineOption alarm(
        QStringLiteral("alarm"),
        QCoreApplication::translate(
            "StartupOptions",
            "Set an alarm at <time> (your time format or 24-hour HH:MM) and exit; the "
            "rest of the command line is its description."),
        QCoreApplication::translate("StartupOptions", "time"));
    const QCommandLineOption alarmDate(
        QStringLiteral("date"),
        QCoreApplication::translate(
            "StartupOptions",
            "With --alarm: the date (your date format or YYYY-MM-DD); else the next "
            "time the clock shows <time>."),
        QCoreApplication::translate("StartupOptions", "date"));
    const QCommandLineOption alarmDaily(
        QStringLiteral("daily"),
        QCoreApplication::translate("StartupOptions", "With --alarm: ring every day."));
    const QCommandLineOption alarmSound(
        QStringLiteral("sound"),
        QCoreApplication::translate(
            "StartupOptions",
            "With --alarm: a sound file of the data folder (else the first one)."),
        QCoreApplication::translate("StartupOptions", "file"));
    const QCommandLineOption listAlarms(
        QStringLiteral("list-alarms"),
        QCoreApplication::translate("StartupOptions", "Print the alarms, one a line, and exit."));
    const QCommandLineOption checkTime(
        QStringLiteral("check-time"),
        QCoreApplication::translate(
            "StartupOptions", "Ask the time server ([SERVER[:PORT]], else the \"Time Server\" "
                              "setting) for the time, print it and the system clock's offset, and "
                              "exit. Sets nothing."));
    const QCommandLineOption syncAccount(
        QStringLiteral("sync-account"),
        QCoreApplication::translate(
            "StartupOptions", "Set the calendar sync account: the CalDAV server at <url>, the user "
                              "name as the argument, the password from standard input; then exit."),
        QCoreApplication::translate("StartupOptions", "url"));
    const QCommandLineOption syncCalendar(
        QStringLiteral("sync-calendar"),
        QCoreApplication::translate(
            "StartupOptions",
            "With --sync-account: the server's calendar named <name> (needed when "
            "there are several; with none, a calendar \"Punctora\" is made)."),
        QCoreApplication::translate("StartupOptions", "name"));
    const QCommandLineOption sync(
        QStringLiteral("sync"),
        QCoreApplication::translate(
            "StartupOptions",
            "Sync the calendar with the sync account's server once, print what was "
            "pulled, pushed and in conflict, and exit."));
    const QCommandLineOption yes(
        QStringLiteral("yes"),
        QCoreApplication::translate(
            "StartupOptions",
            "With --sync: remove the events the server no longer has even when they "
            "are many (else such a sync is refused)."));
    // Hidden from help, so these carry no description to translate.
    QCommandLineOption traceInstance(QStringLiteral("trace-instance"));
    traceInstance.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption traceModules(QStringLiteral("trace-modules"));
    traceModules.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions(
        {home,         calendar,   alarms,           tasks,           preferences, exportEvents,
         importEvents, exportIcs,  importIcs,        skipUnsupported, alarm,       alarmDate,
         alarmDaily,   alarmSound, listAlarms,       checkTime,       syncAccount, syncCalendar,
         sync,         yes,        quitAfterStartup, traceInstance,   traceModules});
    parser.addPositionalArgument(
        //: The name of the argument in --help's list of arguments
        QCoreApplication::translate("StartupOptions", "description"),
        QCoreApplication::translate("StartupOptions", "With --alarm: the alarm's description."),
        //: The argument in --help's usage line
        QCoreApplication::translate("StartupOptions", "[description]"));

    // parse, not process: on an unknown option or a missing value it returns false without
    // exiting, and the message lands in error. Each else-if below runs only when every earlier
    // check passed.
    if (!parser.parse(rest)) {
        options.error = parser.errorText();
    } else if (parser.isSet(syncAccount) && parser.positionalArguments().size() != 1) {
        options.error = QCoreApplication::translate(
            "StartupOptions", "--sync-account needs the server's URL and a user name.");
    } else if (parser.isSet(checkTime) || parser.isSet(syncAccount)
                   // the server or the user, if given, is the one positional argument
                   ? parser.positionalArguments().size() > 1
                   : !parser.isSet(alarm) && !parser.positionalArguments().isEmpty()) {
        // With --check-time or --sync-account, one positional argument is allowed, and otherwise
        // they come only with --alarm. "punctora foo" reports "foo". "--check-time a b" also
        // reports "a", the first argument, rather than the extra one.
        options.error = QCoreApplication::translate("StartupOptions", "Unexpected argument: %1")
                            .arg(parser.positionalArguments().constFirst());
    } else if (int(parser.isSet(exportEvents)) + int(parser.isSet(importEvents)) +
                   int(parser.isSet(exportIcs)) + int(parser.isSet(importIcs)) >
               1) {
        // At most one of the four file options may be set.
        options.error = QCoreApplication::translate(
            "StartupOptions",
            "Give only one of --export-events, --import-events, --export-ics, --import-ics.");
    } else if (parser.isSet(skipUnsupported) && !parser.isSet(importIcs)) {
        // --skip-unsupported has no meaning without an iCalendar import.
        options.error = QCoreApplication::translate("StartupOptions",
                                                    "--skip-unsupported goes with --import-ics.");
    } else if ((parser.isSet(exportIcs) && parser.value(exportIcs).isEmpty()) ||
               (parser.isSet(importIcs) && parser.value(importIcs).isEmpty())) {
        // "--export-ics=" passes parse with an empty value, which is caught here.
        options.error = QCoreApplication::translate(
            "StartupOptions", "--export-ics and --import-ics need a file name.");
    } else if ((parser.isSet(exportEvents) && parser.value(exportEvents).isEmpty()) ||
               (parser.isSet(importEvents) && parser.value(importEvents).isEmpty())) {
        // An empty name would otherwise read as no backup asked for and start the program.
        options.error = QCoreApplication::translate(
            "StartupOptions", "--export-events and --import-events need a file name.");
    } else if (!parser.isSet(alarm) &&
               (parser.isSet(alarmDate) || parser.isSet(alarmDaily) || parser.isSet(alarmSound))) {
        // Each of these only shapes an alarm, so it needs --alarm.
        options.error = QCoreApplication::translate("StartupOptions",
                                                    "--date, --daily and --sound go with --alarm.");
    } else if (parser.isSet(syncCalendar) && !parser.isSet(syncAccount)) {
        options.error = QCoreApplication::translate("StartupOptions",
                                                    "--sync-calendar goes with --sync-account.");
    } else if (parser.isSet(yes) && !parser.isSet(sync)) {
        // --yes only loosens the removal guard of --sync.
        options.error = QCoreApplication::translate("StartupOptions", "--yes goes with --sync.");
    } else if (int(parser.isSet(alarm)) + int(parser.isSet(listAlarms)) +
                   int(parser.isSet(checkTime)) + int(parser.isSet(syncAccount)) +
                   int(parser.isSet(sync)) +
                   int(parser.isSet(exportEvents) || parser.isSet(importEvents) ||
                       parser.isSet(exportIcs) || parser.isSet(importIcs)) >
               1) {
        // The four file options count as one here, since only one can remain by now. "--alarm 7:30
        // --list-alarms" stops here.
        options.error = QCoreApplication::translate(
            "StartupOptions", "Give one of --alarm, --list-alarms, --check-time, "
                              "--sync-account, --sync, --export-events, "
                              "--import-events, --export-ics and --import-ics.");
    } else if (parser.isSet(alarmDate) && parser.isSet(alarmDaily)) {
        // A daily alarm rings at the time on every day, so a date would conflict.
        options.error = QCoreApplication::translate("StartupOptions", "A daily alarm has no date.");
    }
    // The usage line names the program as it is installed, however it was started.
    options.helpText = parser.helpText();
    // Without an application object the name searched for is "<executable_name>". Started as
    // "/usr/bin/punctora", the first occurrence becomes "punctora".
    const QString started = QCoreApplication::instance() ? QCoreApplication::arguments().value(0)
                                                         : QStringLiteral("<executable_name>");
    // The empty-name guard matters: indexOf of "" is 0, and the replace would insert "punctora" at
    // the start of the text.
    if (const qsizetype at = options.helpText.indexOf(started); at >= 0 && !started.isEmpty())
        options.helpText.replace(at, started.size(), QStringLiteral("punctora"));
    // --help-all is added by addHelpOption but has no handle here, so it is asked for by name.
    options.showHelp = parser.isSet(help) || parser.isSet(QStringLiteral("help-all"));
    options.showVersion = parser.isSet(version);
    // "--home=" wins over PUNCTORA_HOME and gives an empty home, which means the default places.
    options.home = parser.isSet(home) ? parser.value(home) : environmentHome;
    // An option that was not given reads as "", which is how callers tell it was not asked for.
    options.exportEvents = parser.value(exportEvents);
    options.importEvents = parser.value(importEvents);
    options.exportIcs = parser.value(exportIcs);
    options.importIcs = parser.value(importIcs);
    options.skipUnsupported = parser.isSet(skipUnsupported);
    options.syncAccountUrl = parser.value(syncAccount);
    if (parser.isSet(syncAccount) && parser.positionalArguments().size() == 1)
        options.syncAccountUser = parser.positionalArguments().constFirst();
    options.syncCalendar = parser.value(syncCalendar);
    options.sync = parser.isSet(sync);
    options.yes = parser.isSet(yes);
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
    options.addAlarm = parser.isSet(alarm);
    options.alarmTime = parser.value(alarm);
    options.alarmDate = parser.value(alarmDate);
    options.alarmDaily = parser.isSet(alarmDaily);
    options.alarmSound = parser.value(alarmSound);
    // "--alarm 7:30 feed the cat" gives the description "feed the cat". The --alarm check above is
    // why positional arguments may be several here.
    options.alarmDescription =
        parser.isSet(alarm) ? parser.positionalArguments().join(u' ') : QString();
    // Unlike the other fields, checkTime is set only without an error. The other fields are filled
    // even when error is set, so error must be looked at first.
    options.checkTime = options.error.isEmpty() && parser.isSet(checkTime);
    // No positional argument gives "", which means the "Time Server" setting.
    options.checkTimeServer = options.checkTime ? parser.positionalArguments().value(0) : QString();
    options.listAlarms = parser.isSet(listAlarms);
    options.quitAfterStartup = parser.isSet(quitAfterStartup);
    options.traceInstance = parser.isSet(traceInstance);
    options.traceModules = parser.isSet(traceModules);
    return options;
}

int PrintHelpOrError(int argc, char** argv)
{
    // Parsed again once the translation is in: the texts are made as the parser is built.
    QCoreApplication app(argc, argv);
    // The translation must be installed before parsing, since the parser's texts are made as it is
    // built.
    InstallTranslations(PreferredUiLanguage());
    // The home is irrelevant for printing, so PUNCTORA_HOME is not read.
    const StartupOptions options = ParseStartupOptions(QCoreApplication::arguments(), QString());
    // An error wins over help: "--help --bogus" prints the error and returns 2.
    if (!options.error.isEmpty()) {
        std::fprintf(
            stderr, "punctora: %s\n%s\n", qPrintable(options.error),
            qPrintable(QCoreApplication::translate("StartupOptions", "Try 'punctora --help'.")));
        return 2;
    }
    std::fputs(qPrintable(options.helpText), stdout);
    return 0;
}

} // namespace punctora
