// Finding the calendars of a CalDAV account, and MKCALENDAR.
#include "caldav_discovery.h"

#include <QCoreApplication>
#include <QUuid>
#include <QXmlStreamWriter>

namespace punctora {

namespace {

// Builds a WebDAV PROPFIND body that asks for each (namespace, local name) pair as an empty
// element inside d:prop. The three prefixes are declared before the root element, so every
// property element reuses them.
QByteArray PropfindBody(const QList<std::pair<QString, QString>>& properties)
{
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartDocument();
    xml.writeNamespace(kDavNs, QStringLiteral("d"));
    xml.writeNamespace(kCalDavNs, QStringLiteral("c"));
    xml.writeNamespace(kCalServerNs, QStringLiteral("cs"));
    xml.writeStartElement(kDavNs, QStringLiteral("propfind"));
    xml.writeStartElement(kDavNs, QStringLiteral("prop"));
    for (const auto& [ns, name] : properties)
        xml.writeEmptyElement(ns, name);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return body;
}

// These are keys in the form DavKey builds, used to find properties in a parsed DavResponse.
// kCalendarType is never requested; it is matched against the children of resourcetype.
const QString kResourceType = DavKey(kDavNs, QStringLiteral("resourcetype"));
const QString kDisplayName = DavKey(kDavNs, QStringLiteral("displayname"));
const QString kPrincipal = DavKey(kDavNs, QStringLiteral("current-user-principal"));
const QString kHomeSet = DavKey(kCalDavNs, QStringLiteral("calendar-home-set"));
const QString kComponents = DavKey(kCalDavNs, QStringLiteral("supported-calendar-component-set"));
const QString kCalendarType = DavKey(kCalDavNs, QStringLiteral("calendar"));

QByteArray DiscoveryBody()
{
    // Every step (the starting address, the principal and the home) asks for the same five
    // properties, so one answer can show whether an address is a calendar, a home, or a pointer to
    // a principal.
    return PropfindBody({{kDavNs, QStringLiteral("resourcetype")},
                         {kDavNs, QStringLiteral("displayname")},
                         {kDavNs, QStringLiteral("current-user-principal")},
                         {kCalDavNs, QStringLiteral("calendar-home-set")},
                         {kCalDavNs, QStringLiteral("supported-calendar-component-set")}});
}

// A calendar collection that takes events (one that names no components takes all).
bool TakesEvents(const DavResponse& response)
{
    // A collection whose resourcetype lacks the CalDAV calendar child is rejected first, so a home
    // or principal never counts as a calendar, even if it reports components.
    if (!response.properties.value(kResourceType).children.contains(kCalendarType))
        return false;
    const QStringList components = response.properties.value(kComponents).compNames;
    // Component names compare case-insensitively, so "vevent" matches. A set that lists only other
    // components, such as VTODO alone, rejects the collection.
    return !response.has(kComponents) || components.isEmpty() ||
           components.contains(QStringLiteral("VEVENT"), Qt::CaseInsensitive);
}

// The address is shown without user info, so a name or password written into the URL never reaches
// the message.
CalDavFailure NotCalDav(const QUrl& url)
{
    CalDavFailure failure;
    failure.kind = CalDavFailure::NotCalDav;
    failure.message =
        QCoreApplication::translate(
            "CalDavDiscovery", "%1 answers, but it is not a CalDAV server or calendar address.")
            .arg(url.toDisplayString(QUrl::RemoveUserInfo));
    return failure;
}

} // namespace

CalDavDiscovery::CalDavDiscovery(const CalDavConnection& connection, QObject* parent)
    : QObject(parent), m_client(connection)
{}

CalDavDiscovery::~CalDavDiscovery() = default;

void CalDavDiscovery::discover()
{
    QUrl url = m_client.connection().serverUrl;
    // The configured URL is checked before any request. An invalid URL, or a scheme other than
    // http or https, fails through discovered() without touching the network.
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        CalDavFailure failure;
        failure.kind = CalDavFailure::NotCalDav;
        failure.message = QCoreApplication::translate(
            "CalDavDiscovery", "The server address must begin with https:// or http://.");
        fail(failure);
        return;
    }
    // An empty path becomes "/", so a bare host URL is asked about its root.
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    lookAt(url, false);
}

void CalDavDiscovery::lookAt(const QUrl& url, bool triedWellKnown)
{
    // This is one depth-0 PROPFIND. The first response decides the next step, in this order: the
    // address is a calendar, it names a calendar-home-set, or it names a current-user-principal.
    // Otherwise there is one retry at /.well-known/caldav, and triedWellKnown keeps that retry
    // from repeating.
    m_client.propfind(url, 0, DiscoveryBody(), [this, url, triedWellKnown](const DavReply& reply) {
        const CalDavFailure failure = CalDavClient::failureFor(reply);
        // Authentication, connection and certificate failures end discovery at once, since the
        // well-known retry would meet the same problem. Every other failure kind falls through to
        // that retry.
        if (failure.kind == CalDavFailure::WrongPassword ||
            failure.kind == CalDavFailure::NoServer ||
            failure.kind == CalDavFailure::UntrustedCertificate) {
            fail(failure);
            return;
        }
        // When the reply failed, its body is not parsed and a default DavMultistatus is used.
        const DavMultistatus answer =
            failure.kind == CalDavFailure::None ? ParseMultistatus(reply.body) : DavMultistatus();
        // value(0) gives a default DavResponse when there are no responses, so found can be taken
        // before the check on the next line.
        const DavResponse found = answer.responses.value(0);
        if (answer.valid && !answer.responses.isEmpty()) {
            if (TakesEvents(found)) {
                // The address is a calendar itself.
                DiscoveryResult result;
                // The calendar's address is the reply's URL. Without a display name, the URL's
                // path is used as the name.
                result.calendars.append({reply.url, found.text(kDisplayName).isEmpty()
                                                        ? reply.url.path()
                                                        : found.text(kDisplayName)});
                emit discovered(result);
                return;
            }
            // A home-set href may be relative, so it is resolved against the reply URL. Only the
            // first href is followed.
            if (const QStringList homes = found.properties.value(kHomeSet).hrefs;
                !homes.isEmpty()) {
                listCalendars(m_client.resolve(reply.url, homes.first()));
                return;
            }
            if (const QStringList principal = found.properties.value(kPrincipal).hrefs;
                !principal.isEmpty()) {
                findHome(m_client.resolve(reply.url, principal.first()));
                return;
            }
        }
        if (!triedWellKnown) {
            // The well-known path replaces the whole path of url but keeps its scheme, host and
            // port.
            QUrl wellKnown = url;
            wellKnown.setPath(QStringLiteral("/.well-known/caldav"));
            lookAt(wellKnown, true);
            return;
        }
        // The message names the configured server URL, not the well-known address that failed
        // last.
        fail(NotCalDav(m_client.connection().serverUrl));
    });
}

void CalDavDiscovery::findHome(const QUrl& principal)
{
    // Unlike lookAt, this step ends discovery on any failure kind. A principal without a
    // calendar-home-set is reported as not CalDAV.
    m_client.propfind(principal, 0, DiscoveryBody(), [this](const DavReply& reply) {
        if (const CalDavFailure failure = CalDavClient::failureFor(reply);
            failure.kind != CalDavFailure::None) {
            fail(failure);
            return;
        }
        const DavMultistatus answer = ParseMultistatus(reply.body);
        // The chain of value() calls gives an empty list when there are no responses or no home
        // set, which leads to the NotCalDav branch.
        const QStringList homes = answer.responses.value(0).properties.value(kHomeSet).hrefs;
        if (homes.isEmpty()) {
            fail(NotCalDav(m_client.connection().serverUrl));
            return;
        }
        listCalendars(m_client.resolve(reply.url, homes.first()));
    });
}

void CalDavDiscovery::listCalendars(const QUrl& home)
{
    // m_home is set before the request, so makeCalendar can use it even if listing fails. On
    // success it is also handed out in calendarHome.
    m_home = home;
    // Depth 1 returns the home and its direct children. The home's own response is dropped by
    // TakesEvents unless it is itself a calendar.
    m_client.propfind(home, 1, DiscoveryBody(), [this](const DavReply& reply) {
        if (const CalDavFailure failure = CalDavClient::failureFor(reply);
            failure.kind != CalDavFailure::None) {
            fail(failure);
            return;
        }
        const DavMultistatus answer = ParseMultistatus(reply.body);
        // An unparseable body is reported as not CalDAV. A valid answer with no event calendars
        // still succeeds, with an empty list.
        if (!answer.valid) {
            fail(NotCalDav(m_client.connection().serverUrl));
            return;
        }
        DiscoveryResult result;
        result.calendarHome = m_home;
        for (const DavResponse& response : answer.responses) {
            if (!TakesEvents(response))
                continue;
            // Each href is resolved against the reply URL, so relative hrefs become absolute.
            const QUrl url = m_client.resolve(reply.url, response.href);
            const QString name = response.text(kDisplayName);
            result.calendars.append({url, name.isEmpty() ? url.path() : name});
        }
        emit discovered(result);
    });
}

void CalDavDiscovery::fail(const CalDavFailure& failure)
{
    // Failures use the same discovered() signal as successes, and carry an empty calendar list and
    // no home.
    DiscoveryResult result;
    result.failure = failure;
    emit discovered(result);
}

void CalDavDiscovery::makeCalendar(const QString& displayName, const QUrl& home)
{
    // An explicit home overrides the one kept from discover(). With neither, calendarMade reports
    // NotCalDav without sending a request.
    const QUrl base = home.isEmpty() ? m_home : home;
    if (base.isEmpty()) {
        MakeCalendarResult result;
        result.failure = NotCalDav(m_client.connection().serverUrl);
        emit calendarMade(result);
        return;
    }
    QUrl url = base;
    // The new path is the home path with a trailing slash, a random UUID and a final slash, so
    // /cal/user becomes /cal/user/<uuid>/. The chosen display name never appears in the URL.
    QString path = url.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + QUuid::createUuid().toString(QUuid::WithoutBraces) + u'/');

    // The MKCALENDAR body sets the display name and a component set holding only VEVENT, so the
    // new calendar passes TakesEvents on the next discovery.
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartDocument();
    xml.writeNamespace(kDavNs, QStringLiteral("d"));
    xml.writeNamespace(kCalDavNs, QStringLiteral("c"));
    xml.writeStartElement(kCalDavNs, QStringLiteral("mkcalendar"));
    xml.writeStartElement(kDavNs, QStringLiteral("set"));
    xml.writeStartElement(kDavNs, QStringLiteral("prop"));
    xml.writeTextElement(kDavNs, QStringLiteral("displayname"), displayName);
    xml.writeStartElement(kCalDavNs, QStringLiteral("supported-calendar-component-set"));
    xml.writeEmptyElement(kCalDavNs, QStringLiteral("comp"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("VEVENT"));
    // writeAttribute put name="VEVENT" on the comp element. These four calls close
    // supported-calendar-component-set, prop, set and mkcalendar.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();

    // On success, the result carries the URL that was requested and the name that was asked for,
    // not values read back from the server.
    m_client.mkcalendar(url, body, [this, url, displayName](const DavReply& reply) {
        MakeCalendarResult result;
        result.failure = CalDavClient::failureFor(reply);
        if (result.failure.kind == CalDavFailure::None)
            result.calendar = {url, displayName};
        emit calendarMade(result);
    });
}

} // namespace punctora
