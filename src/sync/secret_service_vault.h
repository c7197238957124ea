#pragma once

// The sync password in the desktop's Secret Service (GNOME Keyring, KeePassXC, KWallet's
// bridge) through libsecret, under the schema "org.punctora.Punctora.Sync" with the server
// and the user name as attributes.
#include "password_vault.h"

#include <QString>

namespace punctora {

// libsecret's calls run on a thread of their own while the caller's event loop goes on, so
// a window stays responsive while the keyring asks the user to unlock it.
class SecretServicePasswordVault : public PasswordVault
{
public:
    PasswordKeeping keeping() const override { return PasswordKeeping::SecretService; }
    PasswordLookup readPassword(const SyncAccount& account) override;
    std::optional<QString> storePassword(const SyncAccount& account,
                                         const QString& password) override;
    std::optional<QString> forgetPassword(const SyncAccount& account) override;

    // Why no Secret Service can be used on this session bus (none runs and none can be
    // started, or there is no session bus), for the user; "" when one can.
    static QString unavailableReason();
};

} // namespace punctora
