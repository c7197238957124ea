// The sync account and the last sync's state in the settings store.
#include "sync_account.h"

#include "event_changes.h"
#include "settings_store.h"

namespace punctora {

namespace {

// Value names of the account, all under SyncPath(), beside the per-event subkeys that
// SaveSyncAccount clears.
const QString kServerUrl = QStringLiteral("Server URL");
const QString kUserName = QStringLiteral("User Name");
const QString kCalendarUrl = QStringLiteral("Calendar URL");
const QString kCalendarName = QStringLiteral("Calendar Name");
const QString kInterval = QStringLiteral("Interval");
const QString kPinned = QStringLiteral("Pinned Certificate");
const QString kKeeping = QStringLiteral("Password Keeping");

// Value names of the last sync's state, kept in the same key as the account, so ForgetSyncAccount
// removes them along with it.
const QString kOutcome = QStringLiteral("Last Outcome");
const QString kFinished = QStringLiteral("Last Finished");
const QString kPulled = QStringLiteral("Last Pulled");
const QString kPushed = QStringLiteral("Last Pushed");
const QString kConflicts = QStringLiteral("Last Conflicts");
const QString kFailure = QStringLiteral("Last Failure");

QString SyncPath()
{
    return kRootPath + kSyncKey;
}

// Writers go through this and throw StoreError without an open store; readers check for a null
// store themselves and return empty results instead.
SettingsStore& Store()
{
    SettingsStore* store = SettingsStore::current();
    if (!store)
        throw StoreError(QStringLiteral("No settings store is open."));
    return *store;
}

QString KeepingName(PasswordKeeping keeping)
{
    // SecretService breaks out of the switch to the name after it, which is also what any value
    // outside the three cases is written as.
    switch (keeping) {
    case PasswordKeeping::PrivateFile:
        return QStringLiteral("File");
    case PasswordKeeping::AskPerLogin:
        return QStringLiteral("Login");
    case PasswordKeeping::SecretService:
        break;
    }
    return QStringLiteral("Secret Service");
}

// Any name other than "File" or "Login", the empty value of an account saved without one included,
// reads as SecretService.
PasswordKeeping KeepingOf(const QString& name)
{
    if (name == QLatin1String("File"))
        return PasswordKeeping::PrivateFile;
    if (name == QLatin1String("Login"))
        return PasswordKeeping::AskPerLogin;
    return PasswordKeeping::SecretService;
}

} // namespace

std::optional<SyncAccount> LoadSyncAccount()
{
    const SettingsStore* store = SettingsStore::current();
    if (!store)
        return std::nullopt;
    // Held across every read below, so all fields come from one read transaction.
    const StoreReadTransaction snapshot;
    const QString path = SyncPath();
    SyncAccount account;
    account.serverUrl = QUrl(store->readValue(path, kServerUrl));
    account.userName = store->readValue(path, kUserName);
    account.calendarUrl = QUrl(store->readValue(path, kCalendarUrl));
    account.calendarName = store->readValue(path, kCalendarName);
    bool ok = false;
    const int interval = store->readValue(path, kInterval).toInt(&ok);
    // A value that is not a number, zero or negative falls back to the default: "0" or "abc" both
    // give 15 minutes.
    account.intervalMinutes = ok && interval > 0 ? interval : kDefaultSyncIntervalMinutes;
    account.pinnedCertificateSha256 = store->readValue(path, kPinned).toLatin1();
    account.passwordKeeping = KeepingOf(store->readValue(path, kKeeping));
    // All fields are read first, but the account counts as set only when server, user and calendar
    // are all non-empty.
    if (account.serverUrl.isEmpty() || account.userName.isEmpty() || account.calendarUrl.isEmpty())
        return std::nullopt;
    return account;
}

void SaveSyncAccount(const SyncAccount& account)
{
    SettingsStore& store = Store();
    const QString path = SyncPath();
    StoreTransaction transaction(&store);
    const QString calendar = account.calendarUrl.toString();
    // The stored calendar URL's text is compared with the new one, so a first save (nothing
    // stored) or any change to the calendar URL clears every subkey under the sync key; the
    // account's own values are overwritten below either way.
    if (store.readValue(path, kCalendarUrl) != calendar) {
        // Another collection: what was known of the old one means nothing there. Changes
        // made meanwhile go too: every event is compared afresh at the next sync.
        for (const QString& sub : store.subkeyNames(path))
            store.deleteKey(path + u'\\' + sub);
    }
    // All values are written inside the one transaction and take effect together at commit.
    store.writeValue(path, kServerUrl, account.serverUrl.toString());
    store.writeValue(path, kUserName, account.userName);
    store.writeValue(path, kCalendarUrl, calendar);
    store.writeValue(path, kCalendarName, account.calendarName);
    store.writeValue(path, kInterval, QString::number(account.intervalMinutes));
    store.writeValue(path, kPinned, QString::fromLatin1(account.pinnedCertificateSha256));
    store.writeValue(path, kKeeping, KeepingName(account.passwordKeeping));
    transaction.commit();
}

void ForgetSyncAccount()
{
    SettingsStore& store = Store();
    StoreTransaction transaction(&store);
    // Deleting the sync key takes the account values, the last sync's state and every per-event
    // subkey with it.
    store.deleteKey(SyncPath());
    transaction.commit();
}

bool SyncAccountIsSet()
{
    const SettingsStore* store = SettingsStore::current();
    // Answers through EventChangesAreQueued on the current store rather than reading the account
    // values; false when no store is open.
    return store && EventChangesAreQueued(*store);
}

SyncState ReadSyncState()
{
    SyncState state;
    const SettingsStore* store = SettingsStore::current();
    if (!store)
        return state;
    const StoreReadTransaction snapshot;
    const QString path = SyncPath();
    const QString outcome = store->readValue(path, kOutcome);
    // No stored outcome gives the default state: Never, no time, all counts zero.
    if (outcome.isEmpty())
        return state;
    // Any non-empty value other than "Succeeded" reads back as Failed.
    state.outcome =
        outcome == QLatin1String("Succeeded") ? SyncOutcome::Succeeded : SyncOutcome::Failed;
    // An empty or unreadable time gives an invalid QDateTime, and an unreadable count gives 0.
    state.finishedAt = QDateTime::fromString(store->readValue(path, kFinished), Qt::ISODate);
    state.pulled = store->readValue(path, kPulled).toInt();
    state.pushed = store->readValue(path, kPushed).toInt();
    state.conflicts = store->readValue(path, kConflicts).toInt();
    state.failure = store->readValue(path, kFailure);
    return state;
}

void WriteSyncState(const SyncState& state)
{
    SettingsStore& store = Store();
    const QString path = SyncPath();
    StoreTransaction transaction(&store);
    // Never is written as an empty string, which ReadSyncState reads back as Never.
    store.writeValue(path, kOutcome,
                     state.outcome == SyncOutcome::Succeeded ? QStringLiteral("Succeeded")
                     : state.outcome == SyncOutcome::Failed  ? QStringLiteral("Failed")
                                                             : QString());
    // Stored as UTC in ISO form; an invalid finishedAt is written as empty text.
    store.writeValue(path, kFinished, state.finishedAt.toUTC().toString(Qt::ISODate));
    store.writeValue(path, kPulled, QString::number(state.pulled));
    store.writeValue(path, kPushed, QString::number(state.pushed));
    store.writeValue(path, kConflicts, QString::number(state.conflicts));
    store.writeValue(path, kFailure, state.failure);
    transaction.commit();
}

} // namespace punctora
