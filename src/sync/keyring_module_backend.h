#pragma once

#include <QByteArray>
#include <QString>
#include <QtPlugin>

#include <optional>

namespace punctora {

// The desktop's keyring (the Secret Service through libsecret), which lives in a module of its
// own: libsecret brings gio, gobject and libgcrypt, and linking them made every start pay for
// loading them, while most starts never touch a password. Every call blocks until the keyring
// answers (or the user answers its unlock prompt): callers run them off the event loop's way.
// Server and user are the attributes the password is filed under.
class KeyringBackend
{
public:
    struct Lookup
    {
        std::optional<QString> password; // nullopt: none stored, or failed (see failure)
        QString failure;                 // for the user; empty unless the read failed
    };

    virtual ~KeyringBackend() = default;
    // Why no Secret Service can be used on this session bus, for the user; "" when one can.
    virtual QString unavailableReason() = 0;
    virtual Lookup lookUp(const QByteArray& server, const QByteArray& user) = 0;
    // nullopt on success, else the reason for the user. label is what the keyring lists.
    virtual std::optional<QString> store(const QByteArray& server, const QByteArray& user,
                                         const QByteArray& label, const QByteArray& secret) = 0;
    virtual std::optional<QString> forget(const QByteArray& server, const QByteArray& user) = 0;
};

} // namespace punctora

#define PUNCTORA_KEYRING_BACKEND_IID "org.punctora.KeyringBackend/1.0"
Q_DECLARE_INTERFACE(punctora::KeyringBackend, PUNCTORA_KEYRING_BACKEND_IID)
