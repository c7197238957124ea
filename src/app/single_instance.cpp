#include "single_instance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace punctora {

namespace {

// A lock or socket is trusted only in a folder no other user can write to: a directory (not
// a link) of this user's with no access for anyone else.
bool isPrivateFolder(const QString& path, QString* why)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        *why = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!S_ISDIR(status.st_mode))
        *why = path + QCoreApplication::translate("punctora::SingleInstance", " is not a folder");
    else if (status.st_uid != ::getuid())
        *why = path +
               QCoreApplication::translate("punctora::SingleInstance", " belongs to another user");
    else if ((status.st_mode & 077) != 0)
        *why = path + QCoreApplication::translate("punctora::SingleInstance",
                                                  " can be reached by other users");
    else
        return true;
    return false;
}

// The user's runtime folder, or else a folder of this user's own in the temporary folder,
// made user-only; nullopt (with the reason) when neither is private.
std::optional<QString> privateFolder(QString* why)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime, why))
        return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/punctora-%1").arg(::getuid());
    if (::mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST) {
        *why = own + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    if (!isPrivateFolder(own, why))
        return std::nullopt;
    return own;
}

QString instanceBase(const QString& folder, const QString& key)
{
    const QByteArray hash =
        QCryptographicHash::hash(QDir::cleanPath(key).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return folder +
           QStringLiteral("/punctora-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

constexpr int kConnectTimeoutMs = 2000;
// A copy that has just taken the lock needs a moment before it listens: retry a few times.
constexpr int kHandOverAttempts = 40;
constexpr int kRetryDelayMs = 50;
// Only single characters are ever sent; more than this is not from a copy of ours.
constexpr qint64 kMaxMessage = 16;

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent)
{
    if (const std::optional<QString> folder = privateFolder(&m_unavailable)) {
        m_unavailable.clear();
        m_serverName = instanceBase(*folder, key) + QStringLiteral(".sock");
        m_lock = std::make_unique<QLockFile>(instanceBase(*folder, key) + QStringLiteral(".lock"));
        m_lock->setStaleLockTime(0); // stale only when its process is gone, never by age
    }
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

SingleInstance::Outcome SingleInstance::start(const QByteArray& characters, bool independent)
{
    if (!m_lock) {
        // Better two copies than handing the start to whoever planted a socket.
        std::fprintf(stderr,
                     "punctora: no private folder for the single-copy check (%s); running "
                     "without it.\n",
                     qPrintable(m_unavailable));
        return Outcome::Independent;
    }
    for (int attempt = 0; attempt < kHandOverAttempts; ++attempt) {
        if (m_lock->tryLock(0))
            return listen() ? Outcome::Primary : Outcome::Independent;
        if (independent)
            return Outcome::Independent;
        if (handOver(characters))
            return Outcome::HandedOver;
        QThread::msleep(kRetryDelayMs);
    }
    return Outcome::NoAnswer;
}

bool SingleInstance::listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock makes any socket left at this path a dead copy's.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) {
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] { readClient(client); });
        }
    });
    return true;
}

void SingleInstance::readClient(QLocalSocket* client)
{
    const QByteArray data = client->readAll();
    const qint64 total = client->property("received").toLongLong() + data.size();
    client->setProperty("received", total);
    if (total > kMaxMessage) {
        client->abort();
        return;
    }
    for (const char c : data)
        Q_EMIT characterReceived(QChar::fromLatin1(c));
}

bool SingleInstance::handOver(const QByteArray& characters)
{
    if (m_serverName.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(characters);
    const bool written = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return written;
}

} // namespace punctora
