#pragma once

// The sync password in the desktop's Secret Service (GNOME Keyring, KeePassXC, KWallet's
// bridge) through libsecret, under the schema "org.punctora.Punctora.Sync" with the server
// and the user name as attributes.
#include "password_vault.h"

#include <QString>
#include <QStringList>

namespace punctora {

// libsecret (in a module loaded on first use) runs on a thread of its own while the caller's event
// loop goes on, so a window stays responsive while the keyring asks the user to unlock it.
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

// Where the keyring module is looked for; by default beside the program, then in its
// installed folder. Tests, whose programs lie elsewhere, name the build's folder.
void SetKeyringModuleFolders(const QStringList& folders);
// The keyring module's file as loaded (loading it now); "" when it was not found.
QString KeyringModuleFile();

} // namespace punctora
