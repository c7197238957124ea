// --sync-account and --sync.
#include "sync_cli.h"

#include "caldav_discovery.h"
#include "password_vault.h"
#include "settings_store.h"
#include "sync_account.h"
#include "sync_service.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>

namespace punctora {

namespace {

// The vault the account keeps its password in; the Secret Service where it runs, else the
// private file.
std::unique_ptr<PasswordVault> VaultFor(PasswordKeeping keeping, QString* unavailable)
{
    // unavailable, when given, takes the reason the vault could not be opened, for callers that
    // get a null pointer back.
    return OpenPasswordVault(keeping, VaultFolders::current(), unavailable);
}

} // namespace

int RunSyncAccountCommand(const QString& url, const QString& user, const QString& calendarName,
                          QTextStream& in, QTextStream& out, QTextStream& err)
{
    // Only the first line of standard input is read; an empty line or input that ends at once
    // refuses the command.
    const QString password = in.readLine();
    if (password.isEmpty()) {
        err << QCoreApplication::translate("SyncCommand",
                                           "punctora: give the password on standard input.")
            << Qt::endl;
        return 1;
    }
    CalDavConnection connection;
    // fromUserInput lets a bare host name be given without a scheme.
    connection.serverUrl = QUrl::fromUserInput(url);
    connection.userName = user;
    connection.password = password;
    CalDavDiscovery discovery(connection);
    // One loop serves both signals: each handler keeps its result and quits, so exec returns once
    // after discovery and again after a calendar is made.
    QEventLoop loop;
    DiscoveryResult found;
    MakeCalendarResult made;
    QObject::connect(&discovery, &CalDavDiscovery::discovered, &loop,
                     [&](const DiscoveryResult& result) {
                         found = result;
                         loop.quit();
                     });
    QObject::connect(&discovery, &CalDavDiscovery::calendarMade, &loop,
                     [&](const MakeCalendarResult& result) {
                         made = result;
                         loop.quit();
                     });
    discovery.discover();
    loop.exec();
    if (!found.ok()) {
        err << "punctora: " << found.failure.message << Qt::endl;
        return 1;
    }
    std::optional<CalDavCalendar> chosen;
    QStringList names;
    for (const CalDavCalendar& calendar : std::as_const(found.calendars)) {
        names << calendar.displayName;
        // The second-to-last '/'-separated part, which is the collection's own segment when its
        // path ends in '/': "/dav/cal/work/" gives "work".
        const QString lastPart = calendar.url.path().section(u'/', -2, -2);
        // Matched without regard to case, by display name or by that segment; when several
        // calendars match, the last one found is chosen.
        if (!calendarName.isEmpty() &&
            (calendar.displayName.compare(calendarName, Qt::CaseInsensitive) == 0 ||
             lastPart.compare(calendarName, Qt::CaseInsensitive) == 0))
            chosen = calendar;
    }
    if (!calendarName.isEmpty() && !chosen) {
        err << QCoreApplication::translate(
                   "SyncCommand",
                   "punctora: no calendar named \"%1\" takes events there; there are: %2.")
                   .arg(calendarName, names.isEmpty()
                                          ? QCoreApplication::translate("SyncCommand", "none")
                                          : names.join(QStringLiteral(", ")))
            << Qt::endl;
        return 1;
    }
    // Without a name, a single calendar is taken as it is, several need --sync-calendar, and none
    // leads to making one named Punctora.
    if (!chosen && found.calendars.size() == 1)
        chosen = found.calendars.first();
    if (!chosen && found.calendars.size() > 1) {
        err << QCoreApplication::translate(
                   "SyncCommand",
                   "punctora: several calendars take events there: %1. Choose one with "
                   "--sync-calendar NAME.")
                   .arg(names.join(QStringLiteral(", ")))
            << Qt::endl;
        return 1;
    }
    if (!chosen) {
        // Runs the same loop again, which the calendarMade handler ends.
        discovery.makeCalendar(QStringLiteral("Punctora"));
        loop.exec();
        if (!made.ok()) {
            err << "punctora: " << made.failure.message << Qt::endl;
            return 1;
        }
        chosen = made.calendar;
        out << QCoreApplication::translate("SyncCommand",
                                           "Made the calendar \"Punctora\" on the server.")
            << Qt::endl;
    }

    // Starts from the stored account, so its interval and pinned certificate carry over; only
    // server, user and calendar are replaced.
    SyncAccount account = LoadSyncAccount().value_or(SyncAccount());
    account.serverUrl = connection.serverUrl;
    account.userName = user;
    account.calendarUrl = chosen->url;
    account.calendarName = chosen->displayName;
    QString unavailable;
    // The keyring is tried first; when it cannot be opened, the private file is used and the
    // reason goes to standard output, since this is a notice and not a failure.
    std::unique_ptr<PasswordVault> vault = VaultFor(PasswordKeeping::SecretService, &unavailable);
    if (!vault) {
        vault = VaultFor(PasswordKeeping::PrivateFile, nullptr);
        out << unavailable << ' '
            << QCoreApplication::translate("SyncCommand",
                                           "The password is kept in a file only you can read.")
            << Qt::endl;
    }
    // The keeping recorded is that of the vault actually opened, so --sync later opens the same
    // kind.
    account.passwordKeeping = vault->keeping();
    // The password is stored before the account is saved, so a failing vault leaves the stored
    // account untouched.
    if (const std::optional<QString> failure = vault->storePassword(account, password)) {
        err << "punctora: " << *failure << Qt::endl;
        return 1;
    }
    try {
        // Saving with a different calendar URL clears the old sync records, making the next sync a
        // first sync.
        SaveSyncAccount(account);
    } catch (const StoreError& error) {
        err << "punctora: " << error.message() << Qt::endl;
        return 1;
    }
    out << QCoreApplication::translate("SyncCommand", "Sync account set: calendar \"%1\" at %2.")
               .arg(account.calendarName, account.calendarUrl.toDisplayString())
        << Qt::endl;
    return 0;
}

int RunSyncCommand(bool yes, QTextStream& out, QTextStream& err)
{
    const std::optional<SyncAccount> account = LoadSyncAccount();
    if (!account) {
        err << QCoreApplication::translate(
                   "SyncCommand",
                   "punctora: no sync account is set; set one with --sync-account URL USER.")
            << Qt::endl;
        return 1;
    }
    QString unavailable;
    // The vault kind saved with the account is opened with no fallback; if it cannot be opened,
    // the sync does not run.
    std::unique_ptr<PasswordVault> vault = VaultFor(account->passwordKeeping, &unavailable);
    if (!vault) {
        err << "punctora: " << unavailable << Qt::endl;
        return 1;
    }
    SyncService service(vault.get());
    bool refusedRemovals = false;
    // The sync's large-deletion question is answered by --yes alone; a refusal is recorded so the
    // failure message can add how to go on. The two counts are not used.
    service.setLargeDeletionCheck([yes, &refusedRemovals](int, int) {
        refusedRemovals = !yes;
        return yes;
    });
    QEventLoop loop;
    SyncSummary summary;
    QObject::connect(&service, &SyncService::finished, &loop, [&](const SyncSummary& result) {
        summary = result;
        loop.quit();
    });
    if (!service.start()) {
        err << QCoreApplication::translate("SyncCommand", "punctora: the sync could not start.")
            << Qt::endl;
        return 1;
    }
    loop.exec();
    if (!summary.ok()) {
        // The hint about --yes follows the failure only when the large-deletion check was refused
        // during this run.
        err << "punctora: " << summary.failure;
        if (refusedRemovals)
            err << ' '
                << QCoreApplication::translate("SyncCommand",
                                               "Run again with --yes to remove them here too.");
        err << Qt::endl;
        return 1;
    }
    out << QCoreApplication::translate("SyncCommand", "Pulled %1, pushed %2, conflicts %3.")
               .arg(summary.pulled)
               .arg(summary.pushed)
               .arg(summary.conflicts)
        << Qt::endl;
    // Each conflict note goes on a line of its own after the counts.
    for (const QString& note : std::as_const(summary.conflictNotes))
        out << note << Qt::endl;
    return 0;
}

} // namespace punctora
