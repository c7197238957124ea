/*
 * Runs a fake logind Manager on a private bus. start launches the bus, makes it the process's
 * system bus through the environment, opens a named connection of its own, exports the Manager
 * object and then takes the logind name. Inhibit records each call and hands out one end of a Unix
 * socket pair, keeping the other so openLocks can poll it for a hang-up. While replies are held,
 * each answer is queued and only sent by releaseReplies on the same named connection.
 */
#include "fake_logind.h"

#include <QStandardPaths>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace punctora::test {

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kConnectionName = QStringLiteral("fake-logind");
} // namespace

// Closing the kept ends lets any holder of a handed-out end see end of file.
FakeLogindManager::~FakeLogindManager()
{
    for (int fd : std::as_const(m_keptEnds))
        ::close(fd);
}

QDBusUnixFileDescriptor FakeLogindManager::Inhibit(const QString& what, const QString& who,
                                                   const QString& why, const QString& mode)
{
    calls.append({what, who, why, mode});
    int ends[2];
    // The call is recorded even when this fails; the caller then gets a D-Bus error instead of a
    // descriptor.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        sendErrorReply(QDBusError::Failed, QStringLiteral("socketpair failed"));
        return {};
    }
    m_keptEnds.append(ends[0]);
    QDBusUnixFileDescriptor handed;
    // handed now owns ends[1], so that end stays open only as long as some copy of handed does.
    handed.giveFileDescriptor(ends[1]);
    if (m_holdReplies) {
        setDelayedReply(true);
        // The queued reply carries a copy of handed, which keeps ends[1] open until the reply is
        // sent.
        m_held.append(message().createReply(QVariant::fromValue(handed)));
        return {};
    }
    return handed;
}

void FakeLogindManager::releaseReplies()
{
    // The manager holds no connection itself, so it looks up the named one its calls arrived on.
    QDBusConnection bus = QDBusConnection(kConnectionName);
    for (const QDBusMessage& reply : std::as_const(m_held))
        bus.send(reply);
    m_held.clear();
}

int FakeLogindManager::openLocks() const
{
    int open = 0;
    for (int fd : m_keptEnds) {
        pollfd watch{fd, POLLIN, 0};
        // With a zero timeout poll only looks: 0 means nothing pending, so the lock counts open; a
        // result of POLLIN alone still counts open, while POLLIN|POLLHUP, as after the holder
        // closes its end, does not.
        if (::poll(&watch, 1, 0) == 0 || !(watch.revents & (POLLHUP | POLLERR)))
            ++open;
    }
    return open;
}

FakeLogind::~FakeLogind()
{
    if (m_connection.isConnected()) {
        m_connection.unregisterObject(kPath);
        QDBusConnection::disconnectFromBus(kConnectionName);
    }
    m_bus.stop();
}

QString FakeLogind::start()
{
    if (const QString failure = m_bus.start(); !failure.isEmpty())
        return failure;
    const QByteArray address = m_bus.address();
    // Set before any systemBus() call, which reads this variable to find the bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    // logind on a connection of its own, as the real one would be.
    m_connection = QDBusConnection::connectToBus(QString::fromUtf8(address), kConnectionName);
    if (!m_connection.isConnected())
        return QStringLiteral("cannot connect to the private bus: ") +
               m_connection.lastError().message();
    m_manager = std::make_unique<FakeLogindManager>();
    if (!m_connection.registerObject(kPath, m_manager.get(), QDBusConnection::ExportAllSlots))
        return QStringLiteral("cannot register the logind Manager object");
    // The name is taken last, so a client that sees it appear finds the Manager object already
    // exported.
    if (!setRegistered(true))
        return QStringLiteral("cannot take the name ") + kService;
    return {};
}

bool FakeLogind::setRegistered(bool registered)
{
    return registered ? m_connection.registerService(kService)
                      : m_connection.unregisterService(kService);
}

bool FakeLogind::sendPrepareForSleep(bool start)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        kPath, QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
    signal << start;
    return m_connection.send(signal);
}

} // namespace punctora::test
