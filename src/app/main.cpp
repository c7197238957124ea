#include "account_password_vault.h"
#include "alarm_command.h"
#include "application.h"
#include "calendar_cli.h"
#include "clock.h"
#include "date_format.h"
#include "desktop_entry_id.h"
#include "event_changes.h"
#include "guarded.h"
#include "print_surface.h"
#include "readable_indicators.h"
#include "secret_service_vault.h"
#include "settings_store.h"
#include "shell_services.h"
#include "shipped_assets.h"
#include "single_instance.h"
#include "sized_icon.h"
#include "sound_player.h"
#include "startup_options.h"
#include "store_key_repair.h"
#include "store_watch.h"
#include "sync_cli.h"
#include "sync_scheduler.h"
#include "sync_service.h"
#include "termination_signals.h"
#include "time_check.h"
#include "tray_shell.h"
#include "ui_language.h"
#include "version_record.h"
#include "zone_machine_store.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>

PUNCTORA_VERSION_RECORD(PUNCTORA_VERSION_MAJOR, PUNCTORA_VERSION_MINOR, PUNCTORA_VERSION_RELEASE,
                        PUNCTORA_VERSION_BUILD);

using namespace punctora;

namespace {

QStringList argumentList(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString versionText()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(PUNCTORA_VERSION_MAJOR)
        .arg(PUNCTORA_VERSION_MINOR)
        .arg(PUNCTORA_VERSION_RELEASE)
        .arg(PUNCTORA_VERSION_BUILD);
}

// Backup commands: no display, no single-instance check, no window.
int runHeadlessCommand(int argc, char** argv, const StartupOptions& options)
{
    QCoreApplication app(argc, argv);
    InstallTranslations(PreferredUiLanguage()); // the desktop's, for the store's own errors
    // An export to standard output may meet a reader that went away: that is a write error
    // to report with exit code 1, not a silent death by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    QTextStream out(stdout);
    QTextStream err(stderr);
    std::unique_ptr<SettingsStore> store;
    try {
        store = std::make_unique<SettingsStore>(DefaultSettingsPath());
    } catch (const StoreError& error) {
        err << "punctora: " << error.message() << Qt::endl;
        return 1;
    }
    SettingsStore::setCurrent(store.get());
    InstallTranslations(PreferredUiLanguage()); // the stored choice
    if (!store->recoveredFrom().isEmpty())
        err << "punctora: "
            << QCoreApplication::translate("Main",
                                           "the settings file was damaged; it was kept as %1")
                   .arg(store->recoveredFrom())
            << Qt::endl;
    FormatSettings::setCurrent(FormatSettings::fromLocale(QLocale::system()));
    // A store of an older copy gets its keys in the key format before a command reads them.
    const StoreKeyRepair repair = RepairStoreKeys();
    if (!repair.error.isEmpty())
        err << "punctora: "
            << QCoreApplication::translate("Main", "the dates and times of the settings could "
                                                   "not be brought into one format: %1")
                   .arg(repair.error)
            << Qt::endl;
    if (!repair.notice().isEmpty())
        err << "punctora: " << repair.notice() << Qt::endl;
    int code = 0;
    if (options.checkTime) {
        code = RunCheckTimeCommand(options.checkTimeServer, out, err);
    } else if (options.listAlarms) {
        for (const QString& line : AlarmListLines())
            out << line << Qt::endl;
    } else if (options.addAlarm) {
        // A fresh home gets its sounds first, so the alarm has one to name.
        RegisterShippedAssets();
        InstallShippedDefaults();
        const AlarmCommandResult result =
            AddAlarmFromCommand({options.alarmTime, options.alarmDate, options.alarmDaily,
                                 options.alarmSound, options.alarmDescription},
                                Clock::now());
        (result.exitCode == 0 ? out : err) << result.message << Qt::endl;
        code = result.exitCode;
        // The store is shared with a running copy, whose tick reads it; its Alarm Manager is
        // told to list the new alarm.
        if (code == 0 && SingleInstance(DefaultSettingsPath()).notifyRunning("R") &&
            options.traceInstance)
            out << "instance: told the running copy" << Qt::endl;
    } else if (!options.syncAccountUrl.isEmpty()) {
        QTextStream in(stdin);
        code = RunSyncAccountCommand(options.syncAccountUrl, options.syncAccountUser,
                                     options.syncCalendar, in, out, err);
    } else if (options.sync) {
        code = RunSyncCommand(options.yes, out, err);
    } else if (!options.exportIcs.isEmpty()) {
        code = RunExportIcsCommand(options.exportIcs, out, err);
    } else if (!options.importIcs.isEmpty()) {
        code = RunImportIcsCommand(options.importIcs, options.skipUnsupported, out, err);
    } else if (!options.exportEvents.isEmpty()) {
        code = RunExportEventsCommand(options.exportEvents, out, err);
    } else {
        code = RunImportEventsCommand(options.importEvents, out, err);
    }
    SettingsStore::setCurrent(nullptr);
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("Punctora"));
    QCoreApplication::setApplicationVersion(versionText());

    const StartupOptions options =
        ParseStartupOptions(argumentList(argc, argv), qEnvironmentVariable("PUNCTORA_HOME"));
    if (!options.error.isEmpty() || options.showHelp)
        return PrintHelpOrError(argc, argv);
    if (options.showVersion) {
        std::printf("Punctora %s\n", qPrintable(versionText()));
        return 0;
    }
    if (!options.home.isEmpty())
        SetApplicationDirectory(QDir::cleanPath(QFileInfo(options.home).absoluteFilePath()));
    if (options.isHeadlessCommand())
        return runHeadlessCommand(argc, argv, options);

    // First of all: Qt takes the first thread that makes a Qt object for the main one, and a
    // GUI started on another thread never answers input.
    Application app(argc, argv);
    InstallTranslations(PreferredUiLanguage()); // the desktop's, until the store is read
    // A session that ends, or a kill, ends the program as "Exit" does (connected below).
    TerminationSignals termination;
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopEntryId));
    QApplication::setQuitOnLastWindowClosed(false);
    QTextStream trace(stdout);

    // Before anything touches the settings: a second start only hands over and ends.
    SingleInstance instance(DefaultSettingsPath());
    switch (instance.start(options.handOverCharacters(), options.inDesign)) {
    case SingleInstance::Outcome::HandedOver:
        if (options.traceInstance)
            trace << "instance: handed over" << Qt::endl;
        return 0;
    case SingleInstance::Outcome::NoAnswer:
        std::fprintf(stderr, "punctora: %s\n",
                     qPrintable(QCoreApplication::translate(
                         "Main", "another copy is running but does not answer.")));
        return 1;
    case SingleInstance::Outcome::Primary:
        if (options.traceInstance)
            trace << "instance: primary" << Qt::endl;
        break;
    case SingleInstance::Outcome::Independent:
        if (options.traceInstance)
            trace << "instance: independent" << Qt::endl;
        break;
    }

    std::unique_ptr<SettingsStore> store;
    try {
        store = std::make_unique<SettingsStore>(DefaultSettingsPath());
    } catch (const StoreError& error) {
        Application::showError(error.message());
        return 1;
    }
    SettingsStore::setCurrent(store.get());
    // The user's language (Preferences, else the desktop's), before the first window or message.
    InstallTranslations(PreferredUiLanguage());
    // Open windows follow what other processes write (the command line, a second copy).
    StoreWatch storeWatch(store.get());
    ZoneMachineStore zones; // read-only time zones for the Time Zones window, read when asked
    MachineStore::setCurrent(&zones);
    // On this thread: the copy makes Qt file objects, which belong to the main thread here.
    RegisterShippedAssets();
    InstallShippedDefaults();
    InstallDesktopServices();
    UseReadableIndicators();
    if (options.traceModules) {
        // What a first sound, a first print and a first keyring password would load, loaded now:
        // shows where an installed program finds its modules.
        auto* player = dynamic_cast<DesktopSoundPlayer*>(SoundPlayer::current());
        const QString sound = player ? player->moduleFile() : QString();
        const QString print = PrintModuleFile();
        trace << "module: sound " << (sound.isEmpty() ? QStringLiteral("not found") : sound)
              << Qt::endl;
        trace << "module: print " << (print.isEmpty() ? QStringLiteral("not found") : print)
              << Qt::endl;
        const QString keyring = KeyringModuleFile();
        trace << "module: keyring " << (keyring.isEmpty() ? QStringLiteral("not found") : keyring)
              << Qt::endl;
    }
    FormatSettings::setCurrent(FormatSettings::fromLocale(QLocale::system()));
    // Before any window reads the store: keys an older copy wrote in its regional format.
    const StoreKeyRepair repair = RepairStoreKeys();
    if (!repair.error.isEmpty())
        qWarning("punctora: the dates and times of the settings could not be brought into one "
                 "format: %s",
                 qPrintable(repair.error));
    // Up to 64 pixels: on X11 every size of the window icon is read and sent with each window
    // shown, which for 128 and 256 cost every start several milliseconds. Larger views take
    // the installed theme icon named by the desktop file name.
    QApplication::setWindowIcon(
        SizedIcon(QStringLiteral(":/icons/punctora-%1.png"), {16, 22, 24, 32, 48, 64}));

    // Calendar sync: started once the first window shows, then on its own timers; its network
    // waits never block a window or the tick. Made before the windows, which show its state.
    AccountPasswordVault syncVault;
    SyncService syncService(&syncVault);
    SyncServiceRunner syncRunner(&syncService);
    SyncScheduler syncScheduler(
        &syncRunner, [] { return int(ReadQueuedEventChanges(*SettingsStore::current()).size()); });
    SyncScheduler::setCurrent(&syncScheduler);

    int code = 0;
    {
        TrayShell mainWindow(ToolWindowFactory{}, Autostart::forRunningProgram(options.home));
        // Writes that the file system did not report are found on the scheduler's tick.
        QObject::connect(&mainWindow, &TrayShell::ticking, &storeWatch, &StoreWatch::check);
        QObject::connect(
            &instance, &SingleInstance::characterReceived, &mainWindow,
            [&mainWindow, &options, &trace](QChar character) {
                if (options.traceInstance)
                    trace << "instance: received " << character << Qt::endl;
                RunGuarded([&] { mainWindow.runKeyCommand(character); });
            },
            Qt::QueuedConnection);
        // Signals and the session's end reach the windows' pending work through the same
        // end as Exit. A request that comes before the main loop runs (in the notices below,
        // or before there was a window) must not leave a loop running with nothing shown.
        mainWindow.endOnRequest(termination, app);
        const auto ending = [&termination, &mainWindow] {
            return termination.wasRequested() || mainWindow.isEnding();
        };
        if (!ending() && !store->recoveredFrom().isEmpty())
            AskUser(QCoreApplication::translate(
                        "Main", "The settings file was damaged and could not be read. It was "
                                "kept as \"%1\", and Punctora started with fresh settings.")
                        .arg(store->recoveredFrom()),
                    MB_ICONINFORMATION);
        if (!store->readOnlyReason().isEmpty() && !ending())
            AskUser(QCoreApplication::translate(
                        "Main", "Punctora cannot save changes to its settings file \"%1\", "
                                "because %2. It started with the settings as they are; what "
                                "you change is not kept until the file can be written again.")
                        .arg(QDir::toNativeSeparators(store->filePath()), store->readOnlyReason()),
                    MB_ICONINFORMATION);
        if (!repair.notice().isEmpty() && !ending())
            AskUser(repair.notice(), MB_ICONINFORMATION);
        if (!ending()) {
            mainWindow.OpenStartupWindows();
            syncScheduler.start();
            // Commands from the command line act once the loop runs ("P" is modal).
            for (const char command : options.commands)
                QTimer::singleShot(0, &mainWindow, [&mainWindow, command] {
                    RunGuarded([&] { mainWindow.runKeyCommand(QChar(command)); });
                });
            // Ends as "Exit" does: QCoreApplication::quit() would close the windows first and
            // so save their placements, which a timing run must not change.
            if (options.quitAfterStartup)
                QTimer::singleShot(0, &mainWindow, Guarded(&mainWindow, &TrayShell::exitProgram));
            code = app.exec();
        }
    }
    MachineStore::setCurrent(nullptr);
    SettingsStore::setCurrent(nullptr);
    return code;
}
