#pragma once

// A time server on 127.0.0.1 that answers as told, for the client's every kind of answer.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <functional>

namespace punctora::test {

// The four bytes an RFC 868 server sends for utc (modulo 2^32, so times after 2036 wrap).
inline QByteArray timeProtocolBytes(const QDateTime& utc)
{
    const quint32 seconds = quint32(quint64(utc.toSecsSinceEpoch() + 2208988800LL));
    QByteArray bytes(4, '\0');
    qToBigEndian(seconds, bytes.data());
    return bytes;
}

class FakeTimeServer : public QTcpServer
{
public:
    enum class Then
    {
        Close, // close after sending
        Hold,  // keep the connection open and send nothing more
    };

    FakeTimeServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, &FakeTimeServer::answer);
    }
    void answerWith(const QByteArray& bytes, Then then)
    {
        m_bytes = bytes;
        m_then = then;
    }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

    int connections = 0;
    std::function<void()> onConnection; // runs as each connection comes in

private:
    void answer()
    {
        while (QTcpSocket* socket = nextPendingConnection()) {
            ++connections;
            if (onConnection)
                onConnection();
            m_open.append(socket);
            if (!m_bytes.isEmpty()) {
                socket->write(m_bytes);
                socket->flush();
            }
            if (m_then == Then::Close)
                socket->disconnectFromHost();
        }
    }

    QByteArray m_bytes;
    Then m_then = Then::Close;
    QList<QPointer<QTcpSocket>> m_open;
};

} // namespace punctora::test
