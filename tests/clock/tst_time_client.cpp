// The RFC 868 client against servers that answer right, wrong, late or not at all, and
// against the time service built into xinetd.
#include "time_check.h"
#include "time_client.h"
#include "time_server_fixture.h"

#include "test_home.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

using namespace punctora;
using namespace punctora::test;

namespace {

// Builds the instant in UTC so the rows below mean the same moment whatever the machine's local
// zone is.
QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// Points a client at the fake server's loopback port and returns whatever request() reports.
// Nothing else is configured, so each case differs only in what the server sends and in the
// time-out, given in ms.
TimeRequestResult ask(const FakeTimeServer& server, int timeoutMs = 5000)
{
    TimeClient client;
    client.setHost(QStringLiteral("127.0.0.1"));
    client.setPort(server.serverPort());
    client.setTimeout(timeoutMs);
    return client.request();
}

} // namespace

// Each slot named with a _data suffix fills the table for the slot of the same name. QTest runs
// that slot once per row.
class TestTimeClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data();
    void decode();
    void answers_data();
    void answers();
    void eventLoopRunsWhileWaiting();
    void refusedConnectionFailsAtOnce();
    void offset();
    void offsetText_data();
    void offsetText();
    void serverAddress_data();
    void serverAddress();
    void checkTimeCommand();
    void xinetdTimeService();
};

// The seconds are the RFC 868 count, taken against a system clock that decides which 2^32-second
// era applies and whether the answer is believable. The rows built on 86400 and 86401 pin the
// boundary: exactly one day behind the clock is accepted, and one second more is refused.
void TestTimeClient::decode_data()
{
    QTest::addColumn<quint32>("seconds");
    QTest::addColumn<QDateTime>("system");
    QTest::addColumn<QDateTime>("expected"); // invalid: refused

    const QDateTime noon = utc(2026, 12, 15, 12, 0, 0);
    QTest::newRow("same time") << quint32(4006324800u) << noon << noon;
    QTest::newRow("a day behind the clock")
        << quint32(4006324800u - 86400) << noon << noon.addDays(-1);
    QTest::newRow("more than a day behind is refused")
        << quint32(4006324800u - 86401) << noon << QDateTime();
    // Decades away from the clock, so it is refused rather than moved into another era.
    QTest::newRow("1990 against 2026 is refused") << quint32(2840140800u) << noon << QDateTime();
    // 2^32 seconds after 1900 is 2036-02-07 06:28:16 UTC; the count starts again at 0.
    QTest::newRow("just after the rollover")
        << quint32(4) << utc(2036, 2, 7, 6, 28, 30) << utc(2036, 2, 7, 6, 28, 20);
    // 4294967290 is 2^32 − 6, so this is 06:28:10 in the era before the rollover. The clock reads
    // 06:28:20, already past 06:28:16, so the value must be read as the old era: 10 s behind, not
    // about 136 years ahead.
    QTest::newRow("just before the rollover, clock already past it")
        << quint32(4294967290u) << utc(2036, 2, 7, 6, 28, 20) << utc(2036, 2, 7, 6, 28, 10);
}

// The presence of a result must match the validity of the expected value. The value itself is
// compared only when there is one.
void TestTimeClient::decode()
{
    QFETCH(quint32, seconds);
    QFETCH(QDateTime, system);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> decoded = DecodeTimeProtocolSeconds(seconds, system);
    QCOMPARE(decoded.has_value(), expected.isValid());
    if (decoded)
        QCOMPARE(*decoded, expected);
}

// Each row scripts what the fake server sends, whether it then closes, and the system clock the
// client sees. The expected server time is the whole second on the wire, not adjusted by the 400
// ms gap in the first row.
void TestTimeClient::answers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("hold");     // the server keeps the line open after sending
    QTest::addColumn<QDateTime>("now"); // the system clock, in UTC
    QTest::addColumn<QDateTime>("expected");
    QTest::addColumn<QString>("error"); // a part of the error when none is expected

    const QDateTime t = utc(2026, 12, 15, 6, 30, 12);
    QTest::newRow("right") << timeProtocolBytes(t) << false << t.addMSecs(400) << t << QString();
    // The date comes from the server too: setting only the time of day would put the clock
    // a day ahead here.
    const QDateTime beforeMidnight = utc(2026, 12, 15, 23, 59, 58);
    QTest::newRow("across midnight") << timeProtocolBytes(beforeMidnight) << false
                                     << utc(2026, 12, 16, 0, 0, 3) << beforeMidnight << QString();
    const QDateTime after2036 = utc(2036, 3, 1, 10, 0, 0);
    // The clock is 2 s behind a time past 2036, so the wrapped count must still decode to 2036,
    // not 1900.
    QTest::newRow("after the rollover")
        << timeProtocolBytes(after2036) << false << after2036.addSecs(-2) << after2036 << QString();
    // The server never closes, so the client has to finish after reading four bytes instead of
    // waiting for end of stream.
    QTest::newRow("four bytes, then the line held")
        << timeProtocolBytes(t) << true << t << t << QString();
    // Three days behind the clock, past the one-day limit that decode() shows.
    QTest::newRow("implausible") << timeProtocolBytes(t.addDays(-3)) << false << t << QDateTime()
                                 << QStringLiteral("more than a day");
    QTest::newRow("two bytes") << QByteArray("\xEC\xE9", 2) << false << t << QDateTime()
                               << QStringLiteral("after 2 of four bytes");
    // Eight bytes on a held line: the client must notice the surplus instead of taking the first
    // four.
    QTest::newRow("eight bytes") << (timeProtocolBytes(t) + timeProtocolBytes(t)) << true << t
                                 << QDateTime() << QStringLiteral("more than four bytes");
    QTest::newRow("closes at once")
        << QByteArray() << false << t << QDateTime() << QStringLiteral("without an answer");
    // The 300 in the expected text matches the time-out that answers() passes to ask().
    QTest::newRow("silent") << QByteArray() << true << t << QDateTime()
                            << QStringLiteral("did not answer within 300 ms");
}

// Runs each row against a fresh home and server with a 300 ms time-out.
void TestTimeClient::answers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, hold);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, expected);
    QFETCH(QString, error);
    TestHome home;
    // The fake clock is set in local time. QDateTime compares instants, so the systemUtc check
    // below still holds against the UTC value.
    home.now = now.toLocalTime();
    FakeTimeServer server;
    server.answerWith(bytes, hold ? FakeTimeServer::Then::Hold : FakeTimeServer::Then::Close);

    // A short time-out keeps the silent cases quick; every case must end within it.
    QElapsedTimer took;
    took.start();
    const TimeRequestResult result = ask(server, 300);
    // 3000 ms is ten times the time-out. A client that waited on its own longer delay, or hung on
    // a held line, would overrun it.
    QVERIFY2(took.elapsed() < 3000, qPrintable(QString::number(took.elapsed())));
    // Exactly one connection: a failed or short answer must not be retried.
    QCOMPARE(server.connections, 1);
    if (expected.isValid()) {
        QVERIFY2(result.answer, qPrintable(result.error));
        QCOMPARE(result.answer->serverUtc, expected);
        // The answer's system time equals the faked now, so the client reads the clock that
        // TestHome sets and not the real one.
        QCOMPARE(result.answer->systemUtc, now);
    } else {
        QVERIFY(!result.answer);
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
    }
}

// A 10 ms timer runs while the client waits 200 ms on a silent server. At least 3 ticks out of a
// possible 20 or so shows that request() keeps the event loop turning instead of blocking it.
void TestTimeClient::eventLoopRunsWhileWaiting()
{
    TestHome home;
    FakeTimeServer server;
    server.answerWith({}, FakeTimeServer::Then::Hold);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(10);
    const TimeRequestResult result = ask(server, 200);
    QVERIFY(!result.answer);
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
}

void TestTimeClient::refusedConnectionFailsAtOnce()
{
    TestHome home;
    // The server exists only inside the braces to claim a free port. Once it is destroyed, nothing
    // listens there and the connection is refused.
    quint16 port = 0;
    {
        FakeTimeServer closed;
        port = closed.serverPort();
    }
    TimeClient client;
    client.setHost(QStringLiteral("127.0.0.1"));
    client.setPort(port);
    QElapsedTimer took;
    took.start();
    const TimeRequestResult result = client.request();
    QVERIFY(!result.answer);
    QVERIFY(!result.error.isEmpty());
    // No time-out is set here, so a refused connection has to end on its own in under 4 s instead
    // of running out a time-out.
    QVERIFY2(took.elapsed() < 4000, "waited for the time-out instead of failing");
}

// Worked case: the server second is 06:30:12, the system read 1000 ms later, and a round trip of
// 200 ms. Estimate = server + 500 (half of the truncated second) + 100 (half the round trip) =
// +600. Offset = 1000 − 600 = 400 ms ahead. Uncertainty = 500 + 100 = 600.
void TestTimeClient::offset()
{
    // The server truncates to whole seconds and its answer took half the round trip.
    const QDateTime server = utc(2026, 12, 15, 6, 30, 12);
    const TimeAnswer answer{server, server.addMSecs(1000), 200};
    QCOMPARE(answer.estimatedUtc(), server.addMSecs(600));
    QCOMPARE(answer.offsetMs(), qint64(400));
    QCOMPARE(answer.uncertaintyMs(), qint64(600));
}

// Whole seconds on the wire: nothing finer than a second is claimed, and a larger offset
// says how far it may be off.
void TestTimeClient::offsetText_data()
{
    // Any offset under 1000 ms either way, such as −999, reads "within a second". Otherwise both
    // numbers are rounded to tenths: −1250 gives "1.3 s behind", and uncertainties of 540 and 750
    // give 0.5 and 0.8.
    QTest::addColumn<qint64>("offsetMs");
    QTest::addColumn<qint64>("uncertaintyMs");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.4 s ahead") << qint64(400) << qint64(600) << "within a second";
    QTest::newRow("0.999 s behind") << qint64(-999) << qint64(500) << "within a second";
    QTest::newRow("one second") << qint64(1000) << qint64(500) << "1.0 s ahead (± 0.5 s)";
    QTest::newRow("behind") << qint64(-1250) << qint64(540) << "1.3 s behind (± 0.5 s)";
    QTest::newRow("far ahead") << qint64(125000) << qint64(750) << "125.0 s ahead (± 0.8 s)";
}

// Compares the whole text, so spacing, the ± sign and the one decimal are all part of the
// contract.
void TestTimeClient::offsetText()
{
    QFETCH(qint64, offsetMs);
    QFETCH(qint64, uncertaintyMs);
    QFETCH(QString, text);
    QCOMPARE(OffsetText(offsetMs, uncertaintyMs), text);
}

// Without a port the default is 37, and surrounding spaces are trimmed. A bare IPv6 address is all
// host: a port after IPv6 needs brackets. Port 0, ports above 65535, a non-numeric port, an empty
// host and an empty string are all refused.
void TestTimeClient::serverAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("name") << "time.example.org" << true << "time.example.org" << 37;
    QTest::newRow("name and port") << " 127.0.0.1:3737 " << true << "127.0.0.1" << 3737;
    QTest::newRow("IPv6") << "::1" << true << "::1" << 37;
    QTest::newRow("IPv6 and port") << "[::1]:40" << true << "::1" << 40;
    QTest::newRow("port 0") << "host:0" << false << "" << 0;
    QTest::newRow("port too big") << "host:65536" << false << "" << 0;
    QTest::newRow("port not a number") << "host:abc" << false << "" << 0;
    QTest::newRow("no host") << ":37" << false << "" << 0;
    QTest::newRow("empty") << "" << false << "" << 0;
}

// The host and port are only compared on success, because their values after a refusal are not
// part of the contract.
void TestTimeClient::serverAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, host);
    QFETCH(int, port);
    QString gotHost;
    quint16 gotPort = 0;
    QCOMPARE(SplitServerAddress(text, &gotHost, &gotPort), ok);
    if (ok) {
        QCOMPARE(gotHost, host);
        QCOMPARE(int(gotPort), port);
    }
}

// The clock is set 2 s after the second the server sends, and no address is given on the command
// line, so the stored setting has to supply it.
void TestTimeClient::checkTimeCommand()
{
    TestHome home;
    const QDateTime t = utc(2026, 12, 15, 6, 30, 12);
    home.now = t.addMSecs(2000).toLocalTime();
    FakeTimeServer server;
    server.answerWith(timeProtocolBytes(t), FakeTimeServer::Then::Close);
    // The setting names the server when the command line does not.
    WriteSetting(kRootPath, QStringLiteral("Preferences"), kTimeServerValue, server.address());

    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    // Exit code 0 on success, and nothing written to the error stream.
    QCOMPARE(RunCheckTimeCommand({}, out, err), 0);
    QVERIFY2(errText.isEmpty(), qPrintable(errText));
    // 2 s after the whole second it sent, less half a second and half the round trip.
    QVERIFY2(outText.startsWith(server.address() +
                                QStringLiteral(": 2026-12-15 06:30:12 UTC, system clock 1.")),
             qPrintable(outText));
    // The uncertainty is half a second plus half a loopback round trip, so it starts with "0." as
    // long as that trip stays under a second.
    QVERIFY2(outText.contains(QStringLiteral(" s ahead (± 0.")), qPrintable(outText));

    // Only the output is cleared. The error stream keeps growing, so contains() below still finds
    // the new message.
    outText.clear();
    server.answerWith(QByteArray("\x01\x02", 2), FakeTimeServer::Then::Close);
    // The fourth argument is the time-out in ms. A two-byte answer makes the command fail with
    // exit code 1 and write only to the error stream.
    QCOMPARE(RunCheckTimeCommand(server.address(), out, err, 300), 1);
    QVERIFY(outText.isEmpty());
    QVERIFY2(errText.contains(QStringLiteral("after 2 of four bytes")), qPrintable(errText));
    // An address with an out-of-range port also ends in exit code 1.
    QCOMPARE(RunCheckTimeCommand(QStringLiteral("host:99999"), out, err, 300), 1);
}

// Runs the client against a real RFC 868 server: xinetd's built-in time service on a private
// loopback port. The test skips rather than fails whenever the environment cannot provide it.
void TestTimeClient::xinetdTimeService()
{
    const QString xinetd = QStandardPaths::findExecutable(
        QStringLiteral("xinetd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (xinetd.isEmpty())
        QSKIP("xinetd is not installed (scripts/install-deps.sh installs it)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    quint16 port = 0;
    {
        // Same trick as above: a throwaway listener finds a port that is free at that moment.
        FakeTimeServer probe; // a free loopback port
        port = probe.serverPort();
    }
    const QString config = dir.filePath(QStringLiteral("xinetd.conf"));
    writeFile(config, QStringLiteral("defaults\n{\n}\n"
                                     "service time\n{\n"
                                     "    type = INTERNAL UNLISTED\n"
                                     "    id = time-stream\n"
                                     "    socket_type = stream\n"
                                     "    protocol = tcp\n"
                                     "    wait = no\n"
                                     "    user = %1\n"
                                     "    bind = 127.0.0.1\n"
                                     "    port = %2\n"
                                     "}\n")
                          .arg(qEnvironmentVariable("USER", QStringLiteral("root")))
                          .arg(port)
                          .toUtf8());
    QProcess service;
    // Merged channels let readAll() in the skip message show whatever xinetd printed about why it
    // would not serve.
    service.setProcessChannelMode(QProcess::MergedChannels);
    // -dontfork keeps xinetd as this child process, so terminate() and kill() reach the server
    // itself. The pid file goes into the temporary directory.
    service.start(xinetd, {QStringLiteral("-f"), config, QStringLiteral("-dontfork"),
                           QStringLiteral("-pidfile"), dir.filePath(QStringLiteral("pid"))});
    if (!service.waitForStarted())
        QSKIP("xinetd could not be started");
    // QSKIP and a failing QVERIFY return from the function, so the guard is what stops xinetd on
    // every path.
    const auto stop = qScopeGuard([&service] {
        service.terminate();
        if (!service.waitForFinished(5000))
            service.kill();
    });

    // Wait until it listens; it may refuse to run here (not root, say), then skip.
    TimeClient client;
    client.setHost(QStringLiteral("127.0.0.1"));
    client.setPort(port);
    TimeRequestResult result;
    QElapsedTimer waited;
    waited.start();
    // Polls every 50 ms for up to 5 s. It stops as soon as an answer arrives or xinetd exits,
    // since a dead process will never answer.
    do {
        result = client.request();
        if (result.answer || service.state() != QProcess::Running)
            break;
        QTest::qWait(50); // polls for the service to come up, not a timing assumption
    } while (waited.elapsed() < 5000);
    if (!result.answer)
        QSKIP(qPrintable(QStringLiteral("xinetd's time service did not answer (%1): %2")
                             .arg(result.error, QString::fromLocal8Bit(service.readAll()))));
    // The real clock on both ends: the answer is this machine's time.
    const qint64 apart =
        std::abs(result.answer->serverUtc.msecsTo(QDateTime::currentDateTimeUtc()));
    // Both ends read the same machine clock, so only transport delay and whole-second truncation
    // separate them.
    QVERIFY2(apart < 5000, qPrintable(QString::number(apart)));
    QVERIFY(std::abs(result.answer->offsetMs()) < 5000);
}

// The client needs only an event loop and no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestTimeClient)
#include "tst_time_client.moc"
