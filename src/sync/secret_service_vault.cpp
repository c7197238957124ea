#include "secret_service_vault.h"

#include "keyring_module_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QPluginLoader>
#include <QThread>

#include <functional>
#include <memory>

namespace punctora {

namespace {

QStringList g_moduleFolders;

struct LoadedKeyringModule
{
    KeyringBackend* backend = nullptr;
    QString file;
    bool tried = false;
};

LoadedKeyringModule& loadedModule()
{
    static LoadedKeyringModule module;
    return module;
}

// Loaded on first use and kept for the rest of the run; on the caller's thread, as the
// module's plugin object belongs to it.
const LoadedKeyringModule& keyringModule()
{
    LoadedKeyringModule& module = loadedModule();
    if (module.tried)
        return module;
    module.tried = true;
    QStringList folders = g_moduleFolders;
    if (folders.isEmpty()) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        folders = {
            programFolder,
            QDir::cleanPath(programFolder + QStringLiteral("/" PUNCTORA_KEYRING_MODULE_FOLDER))};
    }
    for (const QString& folder : std::as_const(folders)) {
        QPluginLoader loader(QDir(folder).filePath(QStringLiteral(PUNCTORA_KEYRING_MODULE_NAME)));
        if (loader.fileName().isEmpty())
            continue;
        if (auto* found = qobject_cast<KeyringBackend*>(loader.instance())) {
            module.backend = found;
            module.file = loader.fileName();
            break;
        }
    }
    return module;
}

QString moduleMissing()
{
    return QCoreApplication::translate("SecretServicePasswordVault",
                                       "the keyring module of Punctora is missing");
}

QString serviceFailure(const QString& detail)
{
    return QCoreApplication::translate("SecretServicePasswordVault",
                                       "The desktop's Secret Service (keyring) failed: %1")
        .arg(detail);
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

} // namespace

void SetKeyringModuleFolders(const QStringList& folders)
{
    g_moduleFolders = folders;
    loadedModule().tried = false;
}

QString KeyringModuleFile()
{
    return keyringModule().file;
}

QString SecretServicePasswordVault::unavailableReason()
{
    KeyringBackend* backend = keyringModule().backend;
    if (!backend)
        return moduleMissing();
    QString reason;
    RunWithEventsFlowing([&reason, backend] { reason = backend->unavailableReason(); });
    return reason;
}

PasswordLookup SecretServicePasswordVault::readPassword(const SyncAccount& account)
{
    KeyringBackend* backend = keyringModule().backend;
    if (!backend)
        return {std::nullopt, serviceFailure(moduleMissing())};
    KeyringBackend::Lookup lookup;
    const QByteArray server = serverAttribute(account);
    const QByteArray user = account.userName.toUtf8();
    RunWithEventsFlowing([&] { lookup = backend->lookUp(server, user); });
    return {lookup.password, lookup.failure};
}

std::optional<QString> SecretServicePasswordVault::storePassword(const SyncAccount& account,
                                                                 const QString& password)
{
    KeyringBackend* backend = keyringModule().backend;
    if (!backend)
        return serviceFailure(moduleMissing());
    std::optional<QString> failure;
    const QByteArray server = serverAttribute(account);
    const QByteArray user = account.userName.toUtf8();
    const QByteArray secret = password.toUtf8();
    // What the keyring's own window lists the password as.
    const QByteArray label = QCoreApplication::translate("SecretServicePasswordVault",
                                                         "Punctora calendar sync: %1 at %2")
                                 .arg(account.userName, server)
                                 .toUtf8();
    RunWithEventsFlowing([&] { failure = backend->store(server, user, label, secret); });
    return failure;
}

std::optional<QString> SecretServicePasswordVault::forgetPassword(const SyncAccount& account)
{
    KeyringBackend* backend = keyringModule().backend;
    if (!backend)
        return serviceFailure(moduleMissing());
    std::optional<QString> failure;
    const QByteArray server = serverAttribute(account);
    const QByteArray user = account.userName.toUtf8();
    RunWithEventsFlowing([&] { failure = backend->forget(server, user); });
    return failure;
}

} // namespace punctora
