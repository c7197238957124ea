#include "secret_service_vault.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <cstring>
#include <functional>
#include <memory>

// libsecret's headers use "signals" as a name, which Qt's keyword would break.
#undef signals
#include <libsecret/secret.h>

namespace punctora {

namespace {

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

// The server as an attribute: the URL without user, password or fragment, so the same server
// typed the same way finds its password again.
QByteArray serverAttribute(const SyncAccount& account)
{
    return account.serverUrl.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment)
        .toString()
        .toUtf8();
}

// Runs work on a thread of its own and keeps this thread's event loop going until it ends.
// Without an application (a test of the store alone) or off the main thread, runs it here.
void RunWithEventsFlowing(const std::function<void()>& work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // Input is kept back: the caller's window is not meant to take a second command meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
}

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
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus)
        *reason = QCoreApplication::translate("SecretServicePasswordVault",
                                              "there is no D-Bus session bus (%1)")
                      .arg(messageOf(error));
    return bus;
}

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
        while (!found && g_variant_iter_loop(names, "&s", &each))
            found = std::strcmp(each, name) == 0;
        g_variant_iter_free(names);
    }
    g_variant_unref(answer);
    return found;
}

QString findUnavailableReason()
{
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
    g_object_unref(bus);
    return reason;
}

// The stored password, unlocking its keyring first when it is locked (the keyring's own
// prompt asks the user). A plain lookup would answer "none stored" for an item in a locked
// keyring when no prompt can be shown or the user dismisses it.
PasswordLookup lookUp(const QByteArray& server, const QByteArray& user)
{
    PasswordLookup lookup;
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) {
        lookup.failure = serviceFailure(messageOf(error));
        return lookup;
    }
    GHashTable* attributes = secret_attributes_build(syncSchema(), "server", server.constData(),
                                                     "user", user.constData(), nullptr);
    GList* items = secret_service_search_sync(
        service, syncSchema(), attributes,
        SecretSearchFlags(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS), nullptr, &error);
    g_hash_table_unref(attributes);
    if (error) {
        lookup.failure = serviceFailure(messageOf(error));
    } else if (items) {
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
    g_list_free_full(items, g_object_unref);
    g_object_unref(service);
    return lookup;
}

} // namespace

QString SecretServicePasswordVault::unavailableReason()
{
    QString reason;
    RunWithEventsFlowing([&reason] { reason = findUnavailableReason(); });
    return reason;
}

PasswordLookup SecretServicePasswordVault::readPassword(const SyncAccount& account)
{
    PasswordLookup lookup;
    const QByteArray server = serverAttribute(account);
    const QByteArray user = account.userName.toUtf8();
    RunWithEventsFlowing([&] {
        const QString missing = findUnavailableReason();
        if (!missing.isEmpty()) {
            lookup.failure = serviceFailure(missing);
            return;
        }
        lookup = lookUp(server, user);
    });
    return lookup;
}

std::optional<QString> SecretServicePasswordVault::storePassword(const SyncAccount& account,
                                                                 const QString& password)
{
    std::optional<QString> failure;
    const QByteArray server = serverAttribute(account);
    const QByteArray user = account.userName.toUtf8();
    const QByteArray secret = password.toUtf8();
    // What the keyring's own window lists the password as.
    const QByteArray label = QCoreApplication::translate("SecretServicePasswordVault",
                                                         "Punctora calendar sync: %1 at %2")
                                 .arg(account.userName, server)
                                 .toUtf8();
    RunWithEventsFlowing([&] {
        const QString missing = findUnavailableReason();
        if (!missing.isEmpty()) {
            failure = serviceFailure(missing);
            return;
        }
        GError* error = nullptr;
        const gboolean stored = secret_password_store_sync(
            syncSchema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(), nullptr,
            &error, "server", server.constData(), "user", user.constData(), nullptr);
        if (error)
            failure = serviceFailure(messageOf(error));
        else if (!stored)
            failure = serviceFailure(QCoreApplication::translate("SecretServicePasswordVault",
                                                                 "the password was not stored"));
    });
    return failure;
}

std::optional<QString> SecretServicePasswordVault::forgetPassword(const SyncAccount& account)
{
    std::optional<QString> failure;
    const QByteArray server = serverAttribute(account);
    const QByteArray user = account.userName.toUtf8();
    RunWithEventsFlowing([&] {
        const QString missing = findUnavailableReason();
        if (!missing.isEmpty()) {
            failure = serviceFailure(missing);
            return;
        }
        GError* error = nullptr;
        // False without an error: there was nothing to remove, which is what was asked.
        secret_password_clear_sync(syncSchema(), nullptr, &error, "server", server.constData(),
                                   "user", user.constData(), nullptr);
        if (error)
            failure = serviceFailure(messageOf(error));
    });
    return failure;
}

} // namespace punctora
