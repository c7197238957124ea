/*
 * Implements the RFC 868 client. request() opens a read-only TCP connection, runs a local event
 * loop until four bytes arrive, the line closes, the socket fails or the timer fires, and records
 * when the answer came. ReadTimeAnswer then checks the byte count and has
 * DecodeTimeProtocolSeconds place the 32-bit count in the era nearest the system clock. TimeAnswer
 * derives the estimate, offset and uncertainty that OffsetText puts into words. SplitServerAddress
 * and ConfiguredTimeServer supply the host and port.
 */
#include "time_client.h"

#include "clock.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QtEndian>
#include <QTimer>

#include <cmath>

namespace punctora {

namespace {

constexpr qint64 kSecondsFrom1900To1970 = 2208988800LL;
constexpr qint64 kEraSeconds = 4294967296LL; // the count wraps after 2^32 seconds
constexpr qint64 kPlausibleSeconds = 86400;

} // namespace

QString ConfiguredTimeServer()
{
    const QString server =
        ReadSetting(kRootPath, QStringLiteral("Preferences"), kTimeServerValue).trimmed();
    return server.isEmpty() ? kDefaultTimeServer : server;
}

std::optional<QDateTime> DecodeTimeProtocolSeconds(std::uint32_t seconds,
                                                   const QDateTime& systemUtc)
{
    // Takes the count as if it were in the first era. Example: 3900000000 gives 3900000000 −
    // 2208988800 = 1691011200 Unix seconds.
    const qint64 base = qint64(seconds) - kSecondsFrom1900To1970; // era 0, Unix seconds
    const qint64 system = systemUtc.toSecsSinceEpoch();
    // Picks the era that brings the instant nearest the system clock. After the wrap, a count of
    // 100 gives base −2208988700; with system 2085978600 the difference over 2^32 rounds to 1,
    // giving 2085978596, four seconds from the system clock.
    const qint64 era = std::llround(double(system - base) / double(kEraSeconds));
    const qint64 unixSeconds = base + era * kEraSeconds;
    // More than 86400 s from the system clock after choosing the era is refused.
    if (std::abs(unixSeconds - system) > kPlausibleSeconds)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC);
}

QDateTime TimeAnswer::estimatedUtc() const
{
    // Adds half a second for truncation and half the round trip for travel, e.g. a 200 ms round
    // trip gives serverUtc + 600 ms.
    return serverUtc.addMSecs(500 + roundTripMs / 2);
}

qint64 TimeAnswer::offsetMs() const
{
    // System minus estimate: positive when the system clock is ahead.
    return estimatedUtc().msecsTo(systemUtc);
}

qint64 TimeAnswer::uncertaintyMs() const
{
    // Rounds half the round trip up, e.g. 201 ms gives 500 + 101 = 601 ms.
    return 500 + (roundTripMs + 1) / 2;
}

TimeRequestResult TimeClient::request() const
{
    QTcpSocket socket;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QByteArray received;
    QString socketError;
    bool timedOut = false;
    bool closed = false;
    // Milliseconds from the connection to the moment the fourth byte arrived; it becomes
    // TimeAnswer::roundTripMs.
    qint64 receivedAfterMs = 0;
    QDateTime receivedAt;
    QElapsedTimer elapsed;

    const auto readAvailable = [&] {
        received += socket.readAll();
        // Stamps only the first read that reaches four bytes, so later reads do not move the
        // timestamp.
        if (received.size() >= 4 && !receivedAt.isValid()) {
            receivedAfterMs = elapsed.elapsed();
            receivedAt = Clock::now().toUTC();
        }
        // Anything beyond four bytes is not an RFC 868 answer; no need to wait for more.
        if (received.size() > 4)
            loop.quit();
    };
    // The round trip runs from the connection (the server sends as it accepts) to the answer;
    // the name look-up and the handshake before it are no part of the answer's delay.
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&elapsed] { elapsed.start(); });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, readAvailable);
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, [&] {
        closed = true;
        loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError error) {
                         if (error == QAbstractSocket::RemoteHostClosedError)
                             closed = true;
                         else
                             socketError = socket.errorString();
                         loop.quit();
                     });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });

    // Started here as well, so elapsed() is valid even if the connected signal is never seen.
    elapsed.start(); // restarted when connected
    timer.start(m_timeoutMs);
    socket.connectToHost(m_host, m_port, QIODevice::ReadOnly);
    // An error can be reported at once, before the loop runs, and a quit then is lost.
    if (socketError.isEmpty() && !closed)
        loop.exec();
    // Takes in bytes still buffered when the loop ended through a close, error or time-out, before
    // the abort discards them.
    if (socket.bytesAvailable() > 0)
        readAvailable();
    socket.disconnect(&loop); // the abort below is ours, not the server closing
    socket.abort();

    if (received.size() >= 4) // four bytes count even when the server then holds the line open
        return ReadTimeAnswer(received, receivedAt, receivedAfterMs);
    // No four bytes: the socket error comes first, then a close by the server, then the time-out.
    TimeRequestResult result;
    if (!socketError.isEmpty())
        result.error = socketError;
    else if (closed)
        result.error =
            received.isEmpty()
                ? QCoreApplication::translate("TimeClient",
                                              "The server closed the connection without an answer.")
                : QCoreApplication::translate("TimeClient",
                                              "The server closed the connection after %1 of four "
                                              "bytes.")
                      .arg(received.size());
    else if (timedOut)
        result.error =
            QCoreApplication::translate("TimeClient", "The server did not answer within %1 ms.")
                .arg(m_timeoutMs);
    else
        result.error =
            QCoreApplication::translate("TimeClient", "The request ended without an answer.");
    return result;
}

TimeRequestResult ReadTimeAnswer(const QByteArray& received, const QDateTime& systemUtc,
                                 qint64 roundTripMs)
{
    TimeRequestResult result;
    // Checked before the short case so that five or more bytes give their own reason.
    if (received.size() > 4) {
        result.error = QCoreApplication::translate(
            "TimeClient", "The server sent more than four bytes, which is not a "
                          "time protocol answer.");
        return result;
    }
    if (received.size() < 4) {
        result.error =
            QCoreApplication::translate("TimeClient", "The server sent %1 of four bytes.")
                .arg(received.size());
        return result;
    }
    // The four bytes are read as a big-endian unsigned count.
    const std::uint32_t seconds = qFromBigEndian<quint32>(received.constData());
    const std::optional<QDateTime> server = DecodeTimeProtocolSeconds(seconds, systemUtc);
    if (!server) {
        result.error = QCoreApplication::translate(
                           "TimeClient", "The server's time (%1 seconds since 1900) is more "
                                         "than a day away from the system clock; it was not "
                                         "used.")
                           .arg(seconds);
        return result;
    }
    result.answer = TimeAnswer{*server, systemUtc, roundTripMs};
    return result;
}

QString OffsetText(qint64 offsetMs, qint64 uncertaintyMs)
{
    // Offsets under one second either way, including exactly zero, read as "within a second" with
    // no ± part.
    if (std::abs(offsetMs) < 1000)
        return QCoreApplication::translate("TimeClient", "within a second");
    const auto seconds = [](qint64 ms) {
        // Rounds to the nearest tenth of a second, e.g. 2449 ms gives (2449 + 50) / 100 = 24,
        // shown as "2.4".
        const qint64 tenths = (std::abs(ms) + 50) / 100;
        return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    };
    return offsetMs > 0 ? QCoreApplication::translate("TimeClient", "%1 s ahead (± %2 s)")
                              .arg(seconds(offsetMs), seconds(uncertaintyMs))
                        : QCoreApplication::translate("TimeClient", "%1 s behind (± %2 s)")
                              .arg(seconds(offsetMs), seconds(uncertaintyMs));
}

QString OffsetText(const TimeAnswer& answer)
{
    return OffsetText(answer.offsetMs(), answer.uncertaintyMs());
}

bool SplitServerAddress(const QString& text, QString* host, quint16* port)
{
    const QString address = text.trimmed();
    QString hostPart = address;
    QString portPart;
    // Bracketed form: "[::1]:123" gives host "::1" and port 123; "[::1]" keeps port 37; anything
    // after "]" other than ":port" is refused.
    if (address.startsWith(QLatin1Char('['))) {
        const qsizetype close = address.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        hostPart = address.mid(1, close - 1);
        const QString rest = address.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return false;
            portPart = rest.mid(1);
        }
    } else if (address.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = address.indexOf(QLatin1Char(':'));
        hostPart = address.left(colon);
        portPart = address.mid(colon + 1);
    } // more than one colon without brackets: a bare IPv6 address
    if (hostPart.isEmpty())
        return false;
    quint16 number = kTimeProtocolPort;
    // A trailing colon with nothing after it ("host:") reaches toUInt with an empty string, which
    // fails, so the address is refused.
    if (!address.isEmpty() && (address.endsWith(QLatin1Char(':')) || !portPart.isEmpty())) {
        bool ok = false;
        const uint value = portPart.toUInt(&ok);
        if (!ok || value < 1 || value > 65535)
            return false;
        number = quint16(value);
    }
    *host = hostPart;
    *port = number;
    return true;
}

} // namespace punctora
