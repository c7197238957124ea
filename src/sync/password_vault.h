#pragma once

// Where the sync account's password is kept. The settings store never holds it.
#include "sync_account.h"

#include <QString>

#include <memory>
#include <optional>

namespace punctora {

// What a vault read found: the password, none stored, or a failure with its reason.
struct PasswordLookup
{
    std::optional<QString> password; // nullopt: none stored, or failed (see failure)
    QString failure;                 // for the user; empty unless the read failed
};

class PasswordVault
{
public:
    virtual ~PasswordVault() = default;
    virtual PasswordKeeping keeping() const = 0;
    virtual PasswordLookup readPassword(const SyncAccount& account) = 0;
    // nullopt on success, else the reason for the user; the old password is then kept.
    virtual std::optional<QString> storePassword(const SyncAccount& account,
                                                 const QString& password) = 0;
    // Forgetting an absent password succeeds.
    virtual std::optional<QString> forgetPassword(const SyncAccount& account) = 0;
};

// Keeps the password in a file of its own in folder, mode 0600, written atomically. A file
// that others may read, or that another user owns, is refused (read and written alike).
class PrivateFilePasswordVault : public PasswordVault
{
public:
    PrivateFilePasswordVault(QString folder, PasswordKeeping keeping);
    PasswordKeeping keeping() const override { return m_keeping; }
    PasswordLookup readPassword(const SyncAccount& account) override;
    std::optional<QString> storePassword(const SyncAccount& account,
                                         const QString& password) override;
    std::optional<QString> forgetPassword(const SyncAccount& account) override;
    QString filePath() const;

private:
    QString m_folder;
    PasswordKeeping m_keeping;
};

// Where the private files go: the folder of the settings store (the user's private folder)
// and the login session's runtime folder ($XDG_RUNTIME_DIR, emptied at logout).
struct VaultFolders
{
    QString privateFolder;
    QString sessionFolder;
    // The folders of the current settings store and of this login session.
    static VaultFolders current();
};

// The vault for keeping; nullptr when that way is not available here, with the reason in
// *unavailable (a Secret Service that does not run).
std::unique_ptr<PasswordVault> OpenPasswordVault(PasswordKeeping keeping,
                                                 const VaultFolders& folders,
                                                 QString* unavailable = nullptr);

} // namespace punctora
