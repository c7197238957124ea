#pragma once

// The sync account as the settings store keeps it: where the calendar lives on the CalDAV
// server and how to reach it. Never the password (see password_vault.h).
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace punctora {

// How the account's password is kept between syncs.
enum class PasswordKeeping
{
    SecretService, // the desktop's keyring
    PrivateFile,   // a file only the user can read (0600), beside the settings store
    AskPerLogin,   // asked once, kept in the login session's runtime folder until logout
};

constexpr int kDefaultSyncIntervalMinutes = 15;

struct SyncAccount
{
    QUrl serverUrl; // as the user typed it (discovery starts there)
    QString userName;
    QUrl calendarUrl; // the chosen collection
    QString calendarName;
    int intervalMinutes = kDefaultSyncIntervalMinutes;
    // SHA-256 of the server certificate the user accepted although the system does not
    // trust it, lower-case hex; empty when none was accepted.
    QByteArray pinnedCertificateSha256;
    PasswordKeeping passwordKeeping = PasswordKeeping::SecretService;

    friend bool operator==(const SyncAccount&, const SyncAccount&) = default;
};

// The account of the current settings store; nullopt when none is set (no server, user or
// calendar).
std::optional<SyncAccount> LoadSyncAccount();
// Stores the account in one transaction. Choosing another server or calendar than the one
// stored starts the sync state over (the next sync is a first sync), keeping the events.
// Throws StoreError.
void SaveSyncAccount(const SyncAccount& account);
// Removes the account and every sync record; the events stay. Throws StoreError.
void ForgetSyncAccount();
// True when an account is set; cheap, for writers that queue changes only then.
bool SyncAccountIsSet();

enum class SyncOutcome
{
    Never,     // no sync has finished yet
    Succeeded, // the last one brought both sides to the same state
    Failed,    // the last one stopped; failure says why
};

// What the last sync did, as the status area shows it.
struct SyncState
{
    SyncOutcome outcome = SyncOutcome::Never;
    QDateTime finishedAt; // UTC
    int pulled = 0;
    int pushed = 0;
    int conflicts = 0;
    QString failure; // for the user; empty unless Failed
};

SyncState ReadSyncState();
// Written by the sync engine at the end of every sync. Throws StoreError.
void WriteSyncState(const SyncState& state);

} // namespace punctora
