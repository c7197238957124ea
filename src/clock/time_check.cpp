/*
 * Implements the one-shot time check: it picks the address (the argument, or the configured server
 * when that is empty) and splits it. It then makes one TimeClient request and writes either the
 * formatted answer to out or the reason to err.
 */
#include "time_check.h"

#include "time_client.h"

#include <QCoreApplication>
#include <QTextStream>

namespace punctora {

int RunCheckTimeCommand(const QString& server, QTextStream& out, QTextStream& err, int timeoutMs)
{
    const QString address = server.isEmpty() ? ConfiguredTimeServer() : server;
    TimeClient client;
    QString host;
    quint16 port = kTimeProtocolPort;
    // A malformed address fails here without any network traffic, returning 1.
    if (!SplitServerAddress(address, &host, &port)) {
        err << "punctora: "
            << QCoreApplication::translate("TimeCheck", "not a server address: %1").arg(address)
            << Qt::endl;
        return 1;
    }
    client.setHost(host);
    client.setPort(port);
    client.setTimeout(timeoutMs);
    const TimeRequestResult result = client.request();
    // No answer: result.error holds the reason, from the socket, the time-out or the answer's
    // validation.
    if (!result.answer) {
        err << "punctora: " << address << ": " << result.error << Qt::endl;
        return 1;
    }
    out << QCoreApplication::translate("TimeCheck", "%1: %2 UTC, system clock %3")
               .arg(address,
                    result.answer->serverUtc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                    OffsetText(*result.answer))
        << Qt::endl;
    return 0;
}

} // namespace punctora
