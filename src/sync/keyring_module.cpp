// The keyring module: the Secret Service through libsecret, loaded on the first use of a
// password kept in the keyring (see secret_service_vault.cpp).
#include "keyring_module_backend.h"

#include <QCoreApplication>
#include <QObject>

#include <cstring>

// libsecret's headers use "signals" as a name, which Qt's keyword would break.
#undef signals
#include <libsecret/secret.h>

namespace punctora {

namespace {

// Each password is filed under two string attributes, server and user. The nullptr-named entry
// ends the attribute list, and the trailing zero and nullptrs fill the remaining reserved fields.
// As a function-local static, the schema is built once and its address stays valid for every
// libsecret call.
const SecretSchema* syncSchema()
{
    static const SecretSchema schema = {"org.punctora.Punctora.Sync",
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SecretSchemaAttributeType(0)},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// Takes ownership of error: it copies the message and frees the error. The caller must pass a
// non-null error and must not use it afterwards.
QString messageOf(GError* error)
{
    const QString text = QString::fromUtf8(error->message);
    g_error_free(error);
    return text;
}

QString serviceFailure(const QString& detail)
{
    return QCoreApplication::translate("SecretServicePasswordVault",
                                       "The desktop's Secret Service (keyring) failed: %1")
        .arg(detail);
}

// The session bus, or nullptr with the reason.
GDBusConnection* sessionBus(QString* reason)
{
    GError* error = nullptr;
    // On failure, error is set and then freed by messageOf. On success, the returned bus is a
    // reference the caller must release.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus)
        *reason = QCoreApplication::translate("SecretServicePasswordVault",
                                              "there is no D-Bus session bus (%1)")
                      .arg(messageOf(error));
    return bus;
}

// With NameHasOwner, passes name as the argument and reads a boolean reply. With any other method
// (ListActivatableNames here), sends no arguments and scans the returned string array for name. A
// failed call, a call that exceeds the 5000 ms timeout, or a reply of another type counts as not
// found.
bool busKnowsName(GDBusConnection* bus, const char* method, const char* name)
{
    GError* error = nullptr;
    GVariant* answer = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        std::strcmp(method, "NameHasOwner") == 0 ? g_variant_new("(s)", name) : nullptr, nullptr,
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    if (!answer) {
        g_error_free(error);
        return false;
    }
    bool found = false;
    if (g_variant_is_of_type(answer, G_VARIANT_TYPE("(b)"))) {
        gboolean owned = FALSE;
        g_variant_get(answer, "(b)", &owned);
        found = owned;
    } else if (g_variant_is_of_type(answer, G_VARIANT_TYPE("(as)"))) {
        GVariantIter* names = nullptr;
        g_variant_get(answer, "(as)", &names);
        const gchar* each = nullptr;
        // With "&s", each string is borrowed, so nothing is freed per entry. The loop stops at the
        // first match.
        while (!found && g_variant_iter_loop(names, "&s", &each))
            found = std::strcmp(each, name) == 0;
        g_variant_iter_free(names);
    }
    g_variant_unref(answer);
    return found;
}

QString findUnavailableReason()
{
    // An empty result means a Secret Service can be used, either because the name has an owner now
    // or because the bus can start it on demand.
    QString reason;
    GDBusConnection* bus = sessionBus(&reason);
    if (!bus)
        return reason;
    constexpr const char* kSecrets = "org.freedesktop.secrets";
    // A keyring the bus starts on first use counts as running.
    if (!busKnowsName(bus, "NameHasOwner", kSecrets) &&
        !busKnowsName(bus, "ListActivatableNames", kSecrets))
        reason = QCoreApplication::translate("SecretServicePasswordVault",
                                             "no Secret Service (keyring) runs on this desktop");
    // Only a bus actually obtained reaches this release; the no-bus path has already returned.
    g_object_unref(bus);
    return reason;
}

// The stored password, unlocking its keyring first when it is locked (the keyring's own
// prompt asks the user). A plain lookup would answer "none stored" for an item in a locked
// keyring when no prompt can be shown or the user dismisses it.
KeyringBackend::Lookup lookUp(const QByteArray& server, const QByteArray& user)
{
    KeyringBackend::Lookup lookup;
    GError* error = nullptr;
    // A SecretService proxy is obtained for this lookup alone and released at the end, together
    // with the item list.
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) {
        lookup.failure = serviceFailure(messageOf(error));
        return lookup;
    }
    GHashTable* attributes = secret_attributes_build(syncSchema(), "server", server.constData(),
                                                     "user", user.constData(), nullptr);
    // SECRET_SEARCH_UNLOCK lets libsecret try to unlock a locked keyring, which may prompt the
    // user. SECRET_SEARCH_LOAD_SECRETS loads the secrets during the search, so
    // secret_item_get_secret below has a value when unlocking succeeded.
    GList* items = secret_service_search_sync(
        service, syncSchema(), attributes,
        SecretSearchFlags(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS), nullptr, &error);
    g_hash_table_unref(attributes);
    // A search error takes precedence. No items and no error leaves both password and failure
    // empty, which callers read as nothing stored.
    if (error) {
        lookup.failure = serviceFailure(messageOf(error));
    } else if (items) {
        // Only the first matching item is read; any other item with the same server and user is
        // ignored.
        auto* item = static_cast<SecretItem*>(items->data);
        SecretValue* value = secret_item_get_secret(item);
        const gchar* text = value ? secret_value_get_text(value) : nullptr;
        if (text) {
            lookup.password = QString::fromUtf8(text);
        } else if (secret_item_get_locked(item)) {
            lookup.failure = QCoreApplication::translate(
                "SecretServicePasswordVault", "The keyring that keeps the sync password is locked "
                                              "and was not unlocked. Unlock it, then sync again.");
        } else {
            lookup.failure = serviceFailure(QCoreApplication::translate(
                "SecretServicePasswordVault", "the password could not be read"));
        }
        if (value)
            secret_value_unref(value);
    }
    // Each listed item holds a reference, released here. An empty list is null, and freeing it
    // does nothing.
    g_list_free_full(items, g_object_unref);
    g_object_unref(service);
    return lookup;
}

} // namespace

// Every operation asks the session bus for a Secret Service first, so a missing keyring yields a
// readable reason before any libsecret call. The bus check is repeated on each call.
class SecretServiceModule : public QObject, public KeyringBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PUNCTORA_KEYRING_BACKEND_IID)
    Q_INTERFACES(punctora::KeyringBackend)
public:
    QString unavailableReason() override { return findUnavailableReason(); }

    Lookup lookUp(const QByteArray& server, const QByteArray& user) override
    {
        const QString missing = findUnavailableReason();
        if (!missing.isEmpty())
            return {std::nullopt, serviceFailure(missing)};
        // The qualified name calls the free lookup function in this file, not this member.
        return punctora::lookUp(server, user);
    }

    std::optional<QString> store(const QByteArray& server, const QByteArray& user,
                                 const QByteArray& label, const QByteArray& secret) override
    {
        const QString missing = findUnavailableReason();
        if (!missing.isEmpty())
            return serviceFailure(missing);
        GError* error = nullptr;
        const gboolean stored = secret_password_store_sync(
            syncSchema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(), nullptr,
            &error, "server", server.constData(), "user", user.constData(), nullptr);
        // error is checked before stored. A false result with an error reports the error's
        // message; a false result without one gets a generic reason.
        if (error)
            return serviceFailure(messageOf(error));
        if (!stored)
            return serviceFailure(QCoreApplication::translate("SecretServicePasswordVault",
                                                              "the password was not stored"));
        return std::nullopt;
    }

    std::optional<QString> forget(const QByteArray& server, const QByteArray& user) override
    {
        const QString missing = findUnavailableReason();
        if (!missing.isEmpty())
            return serviceFailure(missing);
        GError* error = nullptr;
        // False without an error: there was nothing to remove, which is what was asked.
        secret_password_clear_sync(syncSchema(), nullptr, &error, "server", server.constData(),
                                   "user", user.constData(), nullptr);
        if (error)
            return serviceFailure(messageOf(error));
        return std::nullopt;
    }
};

} // namespace punctora

#include "keyring_module.moc"
