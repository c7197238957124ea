#include "time_check.h"

#include "time_client.h"

#include <QTextStream>

namespace punctora {

int RunCheckTimeCommand(const QString& server, QTextStream& out, QTextStream& err, int timeoutMs)
{
    const QString address = server.isEmpty() ? ConfiguredTimeServer() : server;
    TimeClient client;
    QString host;
    quint16 port = kTimeProtocolPort;
    if (!SplitServerAddress(address, &host, &port)) {
        err << "punctora: not a server address: " << address << Qt::endl;
        return 1;
    }
    client.setHost(host);
    client.setPort(port);
    client.setTimeout(timeoutMs);
    const TimeRequestResult result = client.request();
    if (!result.answer) {
        err << "punctora: " << address << ": " << result.error << Qt::endl;
        return 1;
    }
    out << address << ": "
        << result.answer->serverUtc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << " UTC, "
        << "system clock " << OffsetText(*result.answer) << Qt::endl;
    return 0;
}

} // namespace punctora
