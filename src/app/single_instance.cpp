#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace punctora {

namespace {

QString runtimeBase(const QString& key)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    const QByteArray hash =
        QCryptographicHash::hash(QDir::cleanPath(key).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return dir + QStringLiteral("/punctora-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
}

constexpr int kConnectTimeoutMs = 2000;
// A copy that has just taken the lock needs a moment before it listens: retry a few times.
constexpr int kHandOverAttempts = 40;
constexpr int kRetryDelayMs = 50;
// Only single characters are ever sent; more than this is not from a copy of ours.
constexpr qint64 kMaxMessage = 16;

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), m_serverName(runtimeBase(key) + QStringLiteral(".sock")),
      m_lock(runtimeBase(key) + QStringLiteral(".lock"))
{
    m_lock.setStaleLockTime(0); // stale only when its process is gone, never by age
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

SingleInstance::Outcome SingleInstance::start(const QByteArray& characters, bool independent)
{
    for (int attempt = 0; attempt < kHandOverAttempts; ++attempt) {
        if (m_lock.tryLock(0))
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
