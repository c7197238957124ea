// Finding calendars on a real Radicale server, making one, and every failure's message.
#include "caldav_client.h"
#include "caldav_discovery.h"
#include "radicale_server.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTranslator>

using namespace punctora;
using test::RadicaleServer;

// These declarations, together with the runtime registration in initTestCase, let the spies record
// the results and give them back through value<>().
Q_DECLARE_METATYPE(punctora::DiscoveryResult)
Q_DECLARE_METATYPE(punctora::MakeCalendarResult)

namespace {

// Twice the connection's 10 s timeout, so discovery reports its own timeout before a spy stops
// waiting.
constexpr int kWait = 20000;

// The user is always the server's. Only the password varies, for the wrong-password case.
CalDavConnection Connection(const QUrl& url, const QString& password = RadicaleServer::kPassword)
{
    CalDavConnection connection;
    connection.serverUrl = url;
    connection.userName = RadicaleServer::kUser;
    connection.password = password;
    connection.timeoutMilliseconds = 10000;
    return connection;
}

// Blocks until discovered fires. On timeout it returns a default DiscoveryResult, which the
// callers' checks then reject.
DiscoveryResult Discover(const CalDavConnection& connection)
{
    CalDavDiscovery discovery(connection);
    QSignalSpy spy(&discovery, &CalDavDiscovery::discovered);
    discovery.discover();
    if (!spy.wait(kWait))
        return {};
    return spy.first().first().value<DiscoveryResult>();
}

} // namespace

class TestCalDavDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy can only record arguments whose types are registered, so this has to happen
        // before any spy is made.
        qRegisterMetaType<DiscoveryResult>();
        qRegisterMetaType<MakeCalendarResult>();
    }

    void multistatusReadsChangesRemovalsAndToken();
    void findsOnlyEventCalendarsAndMakesOne();
    void failuresNameTheirCause_data();
    void failuresNameTheirCause();
    void untrustedCertificateIsRefusedUntilPinned();
};

// Runs offline: it tests only the parser.
void TestCalDavDiscovery::multistatusReadsChangesRemovalsAndToken()
{
    // Three responses: one found with an etag and a 404 propstat for calendar-data, one removed
    // with a 404 on the response itself, and the collection with its types. A sync-token follows
    // them.
    const QByteArray answer = R"(<?xml version="1.0"?>
<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
  <d:response><d:href>/alice/cal/a.ics</d:href>
    <d:propstat><d:prop><d:getetag>"1"</d:getetag></d:prop>
      <d:status>HTTP/1.1 200 OK</d:status></d:propstat>
    <d:propstat><d:prop><c:calendar-data/></d:prop>
      <d:status>HTTP/1.1 404 Not Found</d:status></d:propstat></d:response>
  <d:response><d:href>/alice/cal/gone.ics</d:href>
    <d:status>HTTP/1.1 404 Not Found</d:status></d:response>
  <d:response><d:href>/alice/cal/</d:href>
    <d:propstat><d:prop><d:resourcetype><d:collection/><c:calendar/></d:resourcetype>
      <c:supported-calendar-component-set><c:comp name="VEVENT"/></c:supported-calendar-component-set>
    </d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
  <d:sync-token>http://radicale.org/ns/sync/42</d:sync-token>
</d:multistatus>)";
    const DavMultistatus read = ParseMultistatus(answer);
    QVERIFY(read.valid);
    // The sync-token does not count as a response.
    QCOMPARE(read.responses.size(), 3);
    QCOMPARE(read.responses[0].text(DavKey(kDavNs, "getetag")), "\"1\"");
    // A property the server has not is not read as an empty one.
    QVERIFY(!read.responses[0].has(DavKey(kCalDavNs, "calendar-data")));
    // The status comes from the response element itself, not from a propstat.
    QCOMPARE(read.responses[1].status, 404);
    const DavProperty type = read.responses[2].properties.value(DavKey(kDavNs, "resourcetype"));
    QVERIFY(type.children.contains(DavKey(kCalDavNs, "calendar")));
    QCOMPARE(read.responses[2]
                 .properties.value(DavKey(kCalDavNs, "supported-calendar-component-set"))
                 .compNames,
             QStringList{"VEVENT"});
    QCOMPARE(read.syncToken, "http://radicale.org/ns/sync/42");

    // Both an HTML page and empty input parse as invalid.
    QVERIFY(!ParseMultistatus("<html><body>Not here</body></html>").valid);
    QVERIFY(!ParseMultistatus("").valid);
}

void TestCalDavDiscovery::findsOnlyEventCalendarsAndMakesOne()
{
    if (const QString missing = RadicaleServer::missingReason(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    RadicaleServer server;
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
    const CalDavConnection connection = Connection(server.url());

    // A new server has no calendars, and the home lies under the user's name.
    DiscoveryResult found = Discover(connection);
    QVERIFY2(found.ok(), qPrintable(found.failure.message));
    QVERIFY(found.calendars.isEmpty());
    QCOMPARE(found.calendarHome.path(), "/alice/");

    // A task list is no place for events.
    CalDavClient client(connection);
    bool madeTasks = false;
    // The component set allows VTODO only, so this calendar cannot hold events.
    client.mkcalendar(
        server.url("/alice/tasks/"),
        R"(<?xml version="1.0"?><c:mkcalendar xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:set><d:prop><c:supported-calendar-component-set><c:comp name="VTODO"/></c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>)",
        [&](const DavReply& reply) { madeTasks = reply.httpStatus == 201; });
    // Runs the event loop until the callback sets the flag. A reply other than 201 leaves it
    // false, and the test fails after kWait.
    QTRY_VERIFY_WITH_TIMEOUT(madeTasks, kWait);

    CalDavDiscovery discovery(connection);
    QSignalSpy discovered(&discovery, &CalDavDiscovery::discovered);
    QSignalSpy made(&discovery, &CalDavDiscovery::calendarMade);
    discovery.discover();
    QVERIFY(discovered.wait(kWait));
    // Called on the same object only after its discover has answered.
    discovery.makeCalendar("Punctora");
    QVERIFY(made.wait(kWait));
    const auto result = made.first().first().value<MakeCalendarResult>();
    QVERIFY2(result.ok(), qPrintable(result.failure.message));

    found = Discover(connection);
    QVERIFY(found.ok());
    // Only the new calendar is listed. The VTODO-only one is left out.
    QCOMPARE(found.calendars.size(), 1);
    QCOMPARE(found.calendars.first().displayName, "Punctora");
    QCOMPARE(found.calendars.first().url, result.calendar.url);

    // The calendar's own address is found as such.
    found = Discover(Connection(result.calendar.url));
    QCOMPARE(found.calendars.size(), 1);
    QCOMPARE(found.calendars.first().url, result.calendar.url);
}

void TestCalDavDiscovery::failuresNameTheirCause_data()
{
    // "closed" is a port that was free and then closed again. "web" is a local TCP server that
    // returns HTML.
    QTest::addColumn<QString>("server"); // "radicale", "closed", "web"
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("language"); // the translation loaded
    QTest::newRow("wrong password") << "radicale"
                                    << "wrong" << int(CalDavFailure::WrongPassword)
                                    << "The server refused the user name or password."
                                    << "en";
    // A closed port gets the connection refused, which is reported as NoServer with the host
    // named.
    QTest::newRow("no server") << "closed"
                               << "x" << int(CalDavFailure::NoServer)
                               << "The server 127.0.0.1 refused the connection."
                               << "en";
    QTest::newRow("not CalDAV") << "web"
                                << "x" << int(CalDavFailure::NotCalDav)
                                << "answers, but it is not a CalDAV server"
                                << "en";
    // The same cause with the German translation installed, which checks that the message is
    // translated.
    QTest::newRow("no server, in German") << "closed"
                                          << "x" << int(CalDavFailure::NoServer)
                                          << "Der Server 127.0.0.1 hat die Verbindung abgelehnt."
                                          << "de";
    QTest::newRow("not CalDAV, in German")
        << "web"
        << "x" << int(CalDavFailure::NotCalDav) << "antwortet, ist aber kein CalDAV-Server"
        << "de";
}

void TestCalDavDiscovery::failuresNameTheirCause()
{
    QFETCH(QString, server);
    QFETCH(QString, password);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, language);
    QTranslator translation; // the program's own, as built; leaves again with the test
    if (language != QLatin1String("en")) {
        // The folder comes from a build-time define, so "de" loads punctora_de.
        QVERIFY(translation.load(QStringLiteral(PUNCTORA_TRANSLATIONS "/punctora_") + language));
        QVERIFY(QCoreApplication::installTranslator(&translation));
    }
    RadicaleServer radicale;
    QTcpServer web; // answers every request with a web page
    QUrl url;
    if (server == "radicale") {
        if (const QString missing = RadicaleServer::missingReason(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        QString why;
        QVERIFY2(radicale.start(&why), qPrintable(why));
        url = radicale.url();
    } else {
        QVERIFY(web.listen(QHostAddress::LocalHost));
        url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(web.serverPort()));
        // Listening first reserves a free port, and closing it leaves nothing there to answer.
        if (server == "closed") {
            web.close();
        } else {
            // Every connection gets the same 200 page whatever was asked. "<p>Hello</p>\n" is 13
            // bytes, matching Content-Length.
            connect(&web, &QTcpServer::newConnection, &web, [&web] {
                QTcpSocket* socket = web.nextPendingConnection();
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                                  "Content-Length: 13\r\n\r\n<p>Hello</p>\n");
                });
            });
        }
    }
    const DiscoveryResult found = Discover(Connection(url, password));
    QCOMPARE(int(found.failure.kind), kind);
    // Matched with contains, because the message holds more than the checked part.
    QVERIFY2(found.failure.message.contains(message), qPrintable(found.failure.message));
}

void TestCalDavDiscovery::untrustedCertificateIsRefusedUntilPinned()
{
    if (const QString missing = RadicaleServer::missingReason(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    // A TLS server with a self-signed certificate. If openssl cannot make one, start fails and the
    // test is skipped, not failed.
    RadicaleServer server(true);
    QString why;
    if (!server.start(&why))
        QSKIP(qPrintable(why));
    CalDavConnection connection = Connection(server.url());
    DiscoveryResult found = Discover(connection);
    // With no pin the certificate is refused. The failure carries its hash and PEM so that it can
    // be pinned.
    QCOMPARE(found.failure.kind, CalDavFailure::UntrustedCertificate);
    QCOMPARE(found.failure.certificateSha256, server.certificateSha256());
    QVERIFY(found.failure.certificatePem.startsWith("-----BEGIN CERTIFICATE-----"));
    // The message shows the fingerprint's first two bytes in upper case with a colon between them:
    // "ab12…" becomes "AB:12".
    QVERIFY2(found.failure.message.contains(
                 QString::fromLatin1(server.certificateSha256().left(4).toUpper()).insert(2, u':')),
             qPrintable(found.failure.message));

    // A pin that differs from the real hash in its first two hex digits is still refused.
    connection.pinnedCertificateSha256 = "00" + server.certificateSha256().mid(2);
    QCOMPARE(Discover(connection).failure.kind, CalDavFailure::UntrustedCertificate);
    // Only the exact hash lets discovery through.
    connection.pinnedCertificateSha256 = server.certificateSha256();
    found = Discover(connection);
    QVERIFY2(found.ok(), qPrintable(found.failure.message));
}

// Uses a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCalDavDiscovery)
#include "tst_caldav_discovery.moc"
