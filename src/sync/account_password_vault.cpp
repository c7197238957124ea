/*
 * Each call opens the vault named by the given account's passwordKeeping in the current
 * VaultFolders and forwards the request to it. When opening fails, the reason OpenPasswordVault
 * wrote into why is handed back instead: as the lookup's message with no password, or as the
 * returned error. keeping() loads the stored account again on each call, so a change saved while
 * the program runs shows at the next call.
 */
#include "account_password_vault.h"

namespace punctora {

namespace {

// The account's way, else the Secret Service's (what a new account starts with).
PasswordKeeping storedKeeping()
{
    const std::optional<SyncAccount> account = LoadSyncAccount();
    return account ? account->passwordKeeping : PasswordKeeping::SecretService;
}

} // namespace

PasswordKeeping AccountPasswordVault::keeping() const
{
    return storedKeeping();
}

PasswordLookup AccountPasswordVault::readPassword(const SyncAccount& account)
{
    QString why;
    if (auto vault = OpenPasswordVault(account.passwordKeeping, VaultFolders::current(), &why))
        return vault->readPassword(account);
    // No vault could be opened, so there is no password to give, only the reason.
    return {std::nullopt, why};
}

std::optional<QString> AccountPasswordVault::storePassword(const SyncAccount& account,
                                                           const QString& password)
{
    QString why;
    if (auto vault = OpenPasswordVault(account.passwordKeeping, VaultFolders::current(), &why))
        return vault->storePassword(account, password);
    return why;
}

std::optional<QString> AccountPasswordVault::forgetPassword(const SyncAccount& account)
{
    QString why;
    if (auto vault = OpenPasswordVault(account.passwordKeeping, VaultFolders::current(), &why))
        return vault->forgetPassword(account);
    return why;
}

} // namespace punctora
