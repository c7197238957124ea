#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace punctora {

// The setting that names the time server, below the root path in "Preferences".
inline const QString kTimeServerValue = QStringLiteral("Time Server");
// Used when the setting is empty: the Naval Observatory's public RFC 868 server.
inline const QString kDefaultTimeServer = QStringLiteral("tick.usno.navy.mil");
inline constexpr quint16 kTimeProtocolPort = 37;
inline constexpr int kTimeRequestTimeoutMs = 5000;

// The server setting, or the default when it is empty.
QString ConfiguredTimeServer();

// Reads an RFC 868 answer (seconds since 1900-01-01 00:00 UTC, modulo 2^32) as the instant
// nearest to systemUtc, so the count that wrapped in February 2036 still reads right. nullopt
// when that instant lies more than a day from systemUtc: no server is that far off, so such
// an answer is broken or not a time at all, and setting the clock from it would do harm.
std::optional<QDateTime> DecodeTimeProtocolSeconds(std::uint32_t seconds,
                                                   const QDateTime& systemUtc);

// One measured answer of a time server.
struct TimeAnswer
{
    QDateTime serverUtc;    // the whole seconds the server sent
    QDateTime systemUtc;    // the program's clock when the answer came
    qint64 roundTripMs = 0; // from the connection to the answer
    // Best guess of the true time when the answer came: the server truncates to the second,
    // and the answer took about half the round trip to arrive.
    QDateTime estimatedUtc() const;
    // How far the system clock is ahead of the estimate (negative: behind).
    qint64 offsetMs() const;
    // How far the estimate may be off: the protocol has whole seconds (half a second either
    // way around the estimate) and the answer's travel time is not known (half the round trip).
    qint64 uncertaintyMs() const;
};

struct TimeRequestResult
{
    std::optional<TimeAnswer> answer;
    QString error; // why there is no answer
};

// What the bytes a server sent say, received at systemUtc after roundTripMs: an answer only
// when they are exactly four, big-endian, and decode to an instant within a day of systemUtc;
// otherwise the reason they are not one.
TimeRequestResult ReadTimeAnswer(const QByteArray& received, const QDateTime& systemUtc,
                                 qint64 roundTripMs);

// An RFC 868 client. request() blocks its caller but keeps the event loop running, so
// windows repaint and timers tick meanwhile; it ends within the time-out whatever the
// server does. The host is resolved by the client.
class TimeClient
{
public:
    void setHost(const QString& host) { m_host = host; }
    void setPort(quint16 port) { m_port = port; }
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }
    int timeout() const { return m_timeoutMs; }

    TimeRequestResult request() const;

private:
    QString m_host;
    quint16 m_port = kTimeProtocolPort;
    int m_timeoutMs = kTimeRequestTimeoutMs;
};

// How far the system clock is off, said no finer than the protocol can tell: "within a
// second" under one second, otherwise "2.4 s ahead (± 0.6 s)" or "1.3 s behind (± 0.5 s)".
QString OffsetText(qint64 offsetMs, qint64 uncertaintyMs);
QString OffsetText(const TimeAnswer& answer);

// "HOST" or "HOST:PORT" (an IPv6 address in brackets when a port follows). False when the
// port is not a number from 1 to 65535 or the host is empty.
bool SplitServerAddress(const QString& text, QString* host, quint16* port);

} // namespace punctora
