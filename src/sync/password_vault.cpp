// The password kept in a private file, and the choice of vault.
#include "password_vault.h"

#include "file_write.h"
#include "secret_service_vault.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace punctora {

namespace {

// The same file name is used whether the folder is the private folder or the session folder.
const QString kFileName = QStringLiteral("sync-password");

// Why the file at path must not be trusted with a password; empty when it may.
QString UnsafeFileReason(const QString& path)
{
    struct stat info;
    // lstat examines a symbolic link itself, so a link is refused as not a plain file. A path that
    // cannot be examined, such as a missing file, gives no reason, so a store may go on and create
    // it.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    if (!S_ISREG(info.st_mode))
        return QCoreApplication::translate("PasswordVault",
                                           "The password file %1 is not a plain file.")
            .arg(path);
    if (info.st_uid != ::geteuid())
        return QCoreApplication::translate("PasswordVault",
                                           "The password file %1 belongs to another user.")
            .arg(path);
    // Any group or other permission bit refuses the file, so mode 0640 fails and 0600 passes.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QCoreApplication::translate(
                   "PasswordVault",
                   "The password file %1 can be read by other users; remove it or make it "
                   "private (chmod 600).")
            .arg(path);
    return {};
}

} // namespace

PrivateFilePasswordVault::PrivateFilePasswordVault(QString folder, PasswordKeeping keeping)
    : m_folder(std::move(folder)), m_keeping(keeping)
{}

QString PrivateFilePasswordVault::filePath() const
{
    return m_folder + u'/' + kFileName;
}

PasswordLookup PrivateFilePasswordVault::readPassword(const SyncAccount& account)
{
    const QString path = filePath();
    // A missing file means nothing is stored, not a failure. The safety check runs before opening,
    // so an unsafe file's contents are never read.
    if (!QFileInfo::exists(path))
        return {};
    if (const QString reason = UnsafeFileReason(path); !reason.isEmpty())
        return {std::nullopt, reason};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QCoreApplication::translate("PasswordVault",
                                                          "The password file %1 cannot be read: %2")
                                  .arg(path, file.errorString())};
    // One line: the account it belongs to, then the password.
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The first line must equal user@server exactly. A password saved for another user or server
    // is treated as none stored rather than returned.
    const QString owner = account.userName + u'@' + account.serverUrl.toString();
    if (lines.size() < 2 || QString::fromUtf8(lines.at(0)) != owner)
        return {};
    // The newline that storePassword writes after the password leaves a third, empty piece, which
    // is ignored.
    return {QString::fromUtf8(lines.at(1)), {}};
}

std::optional<QString> PrivateFilePasswordVault::storePassword(const SyncAccount& account,
                                                               const QString& password)
{
    const QString path = filePath();
    // An existing file that is unsafe refuses the store before anything is written.
    if (const QString reason = UnsafeFileReason(path); !reason.isEmpty())
        return reason;
    if (!QDir().mkpath(m_folder))
        return QCoreApplication::translate("PasswordVault", "The folder %1 cannot be made.")
            .arg(m_folder);
    // A line break would split the password, and readPassword would return only the part before
    // it.
    if (password.contains(u'\n'))
        return QCoreApplication::translate("PasswordVault",
                                           "A password cannot contain a line break.");
    const QByteArray bytes = (account.userName + u'@' + account.serverUrl.toString()).toUtf8() +
                             '\n' + password.toUtf8() + '\n';
    // The new file is made private before a byte of the password is in it.
    const mode_t before = ::umask(077);
    const std::optional<QString> failure = WriteFileAtomically(path, bytes);
    ::umask(before);
    if (failure)
        return QCoreApplication::translate("PasswordVault",
                                           "The password could not be saved in %1: %2")
            .arg(path, *failure);
    return std::nullopt;
}

std::optional<QString> PrivateFilePasswordVault::forgetPassword(const SyncAccount&)
{
    // The account is not checked: whatever the file holds is removed, even a password saved for
    // another account.
    QFile file(filePath());
    if (file.exists() && !file.remove())
        return QCoreApplication::translate("PasswordVault",
                                           "The password file %1 cannot be removed: %2")
            .arg(filePath(), file.errorString());
    return std::nullopt;
}

VaultFolders VaultFolders::current()
{
    VaultFolders folders;
    // privateFolder stays empty when no settings store is current.
    if (const SettingsStore* store = SettingsStore::current())
        folders.privateFolder = QFileInfo(store->filePath()).absolutePath();
    // Only a real login session's folder: one made up for a missing variable outlives logout.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        folders.sessionFolder = runtime + QStringLiteral("/punctora");
    return folders;
}

std::unique_ptr<PasswordVault> OpenPasswordVault(PasswordKeeping keeping,
                                                 const VaultFolders& folders, QString* unavailable)
{
    // PrivateFile and AskPerLogin use the same class and differ only in folder. keeping() reports
    // which one was chosen.
    switch (keeping) {
    case PasswordKeeping::PrivateFile:
        return std::make_unique<PrivateFilePasswordVault>(folders.privateFolder, keeping);
    case PasswordKeeping::AskPerLogin:
        if (!folders.sessionFolder.isEmpty())
            return std::make_unique<PrivateFilePasswordVault>(folders.sessionFolder, keeping);
        if (unavailable)
            *unavailable = QCoreApplication::translate(
                "PasswordVault", "This login session has no private runtime folder "
                                 "(XDG_RUNTIME_DIR) to keep the password in until logout.");
        return nullptr;
    case PasswordKeeping::SecretService:
        break;
    }
    // Only SecretService reaches this point. The keyring module is asked whether a service is
    // usable before the vault is made.
    const QString missing = SecretServicePasswordVault::unavailableReason();
    if (missing.isEmpty())
        return std::make_unique<SecretServicePasswordVault>();
    if (unavailable)
        *unavailable = QCoreApplication::translate(
                           "PasswordVault", "No Secret Service (desktop keyring) is available: %1.")
                           .arg(missing);
    return nullptr;
}

} // namespace punctora
