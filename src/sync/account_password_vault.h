#pragma once

// The vault of the account as it is stored now: Sync Settings may change how the password
// is kept while the program runs, and the sync service keeps one vault for its life.
#include "password_vault.h"

namespace punctora {

class AccountPasswordVault : public PasswordVault
{
public:
    PasswordKeeping keeping() const override;
    PasswordLookup readPassword(const SyncAccount& account) override;
    std::optional<QString> storePassword(const SyncAccount& account,
                                         const QString& password) override;
    std::optional<QString> forgetPassword(const SyncAccount& account) override;
};

} // namespace punctora
