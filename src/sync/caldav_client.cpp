// HTTP for CalDAV over QNetworkAccessManager, and the multistatus reader.
#include "caldav_client.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>
#include <QXmlStreamReader>

namespace punctora {

namespace {

// Redirects followed per request: with 5, redirects 0 to 4 each bump the count, so five hops are
// followed and a sixth 3xx answer goes to finish() as it is.
constexpr int kMaxRedirects = 5;
// Set on the reply by the sslErrors handler; finish() reads it to tell a refused certificate from
// the other failures that leave the HTTP status at 0.
const char* const kFingerprintProperty = "punctoraCertificate";
// The certificate itself, for the question that shows whom it names.
const char* const kCertificatePemProperty = "punctoraCertificatePem";

// "AB:CD:..." as certificate viewers show it.
QString ShownFingerprint(const QByteArray& hex)
{
    // Takes the hex two characters at a time, so "abcd" gives "AB:CD"; an odd last character is
    // dropped because i + 1 must stay inside the array.
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        pairs << QString::fromLatin1(hex.mid(i, 2)).toUpper();
    return pairs.join(u':');
}

// Reads the element the reader is on into property (its text, hrefs, children, comp names).
void ReadPropertyContent(QXmlStreamReader& xml, DavProperty& property, int depth)
{
    // Each nested start element is consumed by a recursive call, or by readElementText for an
    // href, so the first end element met here closes the element this call started on. Text from
    // every nesting level is appended to property.text. Invalid stops the loop on an XML error or
    // the end of the data.
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement())
            return;
        if (xml.isCharacters()) {
            property.text += xml.text();
        } else if (xml.isStartElement()) {
            // Only direct children are named: a resourcetype holding DAV:collection gives
            // "DAV:|collection", while deeper elements add only their text, hrefs or comp names.
            if (depth == 0)
                property.children << DavKey(xml.namespaceUri().toString(), xml.name().toString());
            if (xml.namespaceUri() == kCalDavNs && xml.name() == QLatin1String("comp"))
                property.compNames << xml.attributes().value(QLatin1String("name")).toString();
            if (xml.namespaceUri() == kDavNs && xml.name() == QLatin1String("href")) {
                // readElementText also consumes the href's end element, so the loop must continue
                // here; recursing as well would eat the end element of the enclosing property.
                property.hrefs << xml.readElementText().trimmed();
                continue;
            }
            ReadPropertyContent(xml, property, depth + 1);
        }
    }
}

int StatusCode(const QString& statusLine)
{
    // "HTTP/1.1 200 OK"
    const QStringList parts = statusLine.simplified().split(u' ');
    // "HTTP/1.1 404 Not Found" becomes 404; a line with fewer than two words or a non-numeric code
    // gives 0.
    return parts.size() >= 2 ? parts.at(1).toInt() : 0;
}

bool Is(const QXmlStreamReader& xml, const QString& ns, const char* local)
{
    return xml.namespaceUri() == ns && xml.name() == QLatin1String(local);
}

void ReadPropstat(QXmlStreamReader& xml, DavResponse& response)
{
    QHash<QString, DavProperty> properties;
    // A propstat without a status element counts as 200, so its properties are kept.
    int status = 200;
    while (xml.readNextStartElement()) {
        if (Is(xml, kDavNs, "prop")) {
            while (xml.readNextStartElement()) {
                DavProperty property;
                const QString key = DavKey(xml.namespaceUri().toString(), xml.name().toString());
                ReadPropertyContent(xml, property, 0);
                property.text = property.text.trimmed();
                properties.insert(key, property);
            }
        } else if (Is(xml, kDavNs, "status")) {
            status = StatusCode(xml.readElementText());
        } else {
            xml.skipCurrentElement();
        }
    }
    if (status >= 200 && status < 300)
        response.properties.insert(properties);
}

} // namespace

QString DavKey(const QString& ns, const QString& local)
{
    return ns + u'|' + local;
}

DavMultistatus ParseMultistatus(const QByteArray& bytes)
{
    DavMultistatus result;
    QXmlStreamReader xml(bytes);
    // Empty bytes, non-XML or a root other than DAV:multistatus all give valid false with no
    // responses.
    if (!xml.readNextStartElement() || !Is(xml, kDavNs, "multistatus"))
        return result;
    while (xml.readNextStartElement()) {
        if (Is(xml, kDavNs, "response")) {
            DavResponse response;
            while (xml.readNextStartElement()) {
                if (Is(xml, kDavNs, "href"))
                    response.href = xml.readElementText().trimmed();
                else if (Is(xml, kDavNs, "propstat"))
                    ReadPropstat(xml, response);
                else if (Is(xml, kDavNs, "status"))
                    response.status = StatusCode(xml.readElementText());
                else
                    xml.skipCurrentElement();
            }
            // Appended even without an href or any found property, so callers see removals that
            // carry only a status.
            result.responses.append(std::move(response));
        } else if (Is(xml, kDavNs, "sync-token")) {
            result.syncToken = xml.readElementText().trimmed();
        } else {
            xml.skipCurrentElement();
        }
    }
    // Only XML errors after the root decide this; a multistatus with no responses is still valid.
    result.valid = !xml.hasError();
    return result;
}

struct CalDavClient::Private
{
    CalDavConnection connection;
    QNetworkAccessManager network;
    // Counts send() calls; redirect hops reuse the same call and do not add to it.
    int requests = 0;
};

CalDavClient::CalDavClient(const CalDavConnection& connection, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->connection = connection;
    // send() follows redirects itself, so each hop re-sends the same verb, body and headers and
    // decides anew whether the credentials go along.
    d->network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Credentials go with every request; a server that still asks refused them.
    connect(&d->network, &QNetworkAccessManager::authenticationRequired, this,
            [](QNetworkReply*, QAuthenticator*) {});
    connect(&d->network, &QNetworkAccessManager::sslErrors, this,
            [this](QNetworkReply* reply, const QList<QSslError>& errors) {
                const QList<QSslCertificate> chain =
                    reply->sslConfiguration().peerCertificateChain();
                if (chain.isEmpty())
                    return;
                // toHex gives lower-case hex, which is why the pinned value is lower-cased before
                // comparing. Only the first certificate of the chain is fingerprinted and checked.
                const QByteArray fingerprint =
                    chain.first().digest(QCryptographicHash::Sha256).toHex();
                reply->setProperty(kFingerprintProperty, fingerprint);
                reply->setProperty(kCertificatePemProperty, chain.first().toPem());
                // Errors are ignored only when the pinned fingerprint matches; otherwise the
                // handshake fails, the reply ends with status 0, and finish() reports
                // UntrustedCertificate.
                if (!d->connection.pinnedCertificateSha256.isEmpty() &&
                    fingerprint == d->connection.pinnedCertificateSha256.toLower())
                    reply->ignoreSslErrors(errors);
            });
}

CalDavClient::~CalDavClient() = default;

const CalDavConnection& CalDavClient::connection() const
{
    return d->connection;
}

int CalDavClient::requestCount() const
{
    return d->requests;
}

QUrl CalDavClient::resolve(const QUrl& base, const QString& href) const
{
    // The href is taken as already percent-encoded; an absolute href replaces base, while a path
    // keeps base's scheme and host.
    return base.resolved(QUrl::fromEncoded(href.toUtf8()));
}

void CalDavClient::propfind(const QUrl& url, int depth, const QByteArray& body, Callback done)
{
    send("PROPFIND", url, body,
         {{"Depth", QByteArray::number(depth)}, {"Content-Type", "application/xml; charset=utf-8"}},
         std::move(done));
}

void CalDavClient::report(const QUrl& url, int depth, const QByteArray& body, Callback done)
{
    send("REPORT", url, body,
         {{"Depth", QByteArray::number(depth)}, {"Content-Type", "application/xml; charset=utf-8"}},
         std::move(done));
}

void CalDavClient::get(const QUrl& url, Callback done)
{
    send("GET", url, {}, {}, std::move(done));
}

void CalDavClient::put(const QUrl& url, const QByteArray& icalendar, const QByteArray& etag,
                       Callback done)
{
    QList<std::pair<QByteArray, QByteArray>> headers = {
        {"Content-Type", "text/calendar; charset=utf-8"}};
    // With If-None-Match: * the server refuses the PUT when the resource already exists; with
    // If-Match it refuses when the stored version differs from the etag, which is sent as given,
    // quotes included.
    if (etag.isEmpty())
        headers.emplaceBack("If-None-Match", "*");
    else
        headers.emplaceBack("If-Match", etag);
    send("PUT", url, icalendar, headers, std::move(done));
}

void CalDavClient::remove(const QUrl& url, const QByteArray& etag, Callback done)
{
    QList<std::pair<QByteArray, QByteArray>> headers;
    // With no etag the DELETE is unconditional.
    if (!etag.isEmpty())
        headers.emplaceBack("If-Match", etag);
    send("DELETE", url, {}, headers, std::move(done));
}

void CalDavClient::mkcalendar(const QUrl& url, const QByteArray& body, Callback done)
{
    send("MKCALENDAR", url, body, {{"Content-Type", "application/xml; charset=utf-8"}},
         std::move(done));
}

void CalDavClient::proppatch(const QUrl& url, const QByteArray& body, Callback done)
{
    send("PROPPATCH", url, body, {{"Content-Type", "application/xml; charset=utf-8"}},
         std::move(done));
}

void CalDavClient::send(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                        const QList<std::pair<QByteArray, QByteArray>>& headers, Callback done)
{
    ++d->requests;
    struct Attempt
    {
        QByteArray verb;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        int redirects = 0;
    };
    // Shared by every hop so the redirect count and the original verb, body and headers survive
    // each re-send.
    auto attempt = std::make_shared<Attempt>(Attempt{verb, body, headers, 0});
    // The closure holds its own shared pointer so that it lives until the final reply; the pointer
    // is reset after finish() to release it.
    auto start = std::make_shared<std::function<void(const QUrl&)>>();
    *start = [this, attempt, start, done = std::move(done)](const QUrl& target) {
        QNetworkRequest request(target);
        // The time-out applies to each hop, so every redirect gets the full time again.
        request.setTransferTimeout(d->connection.timeoutMilliseconds);
        const QByteArray credentials =
            (d->connection.userName + u':' + d->connection.password).toUtf8().toBase64();
        // The credentials go only to the server they are for, also after a redirect.
        if (target.host() == d->connection.serverUrl.host())
            request.setRawHeader("Authorization", "Basic " + credentials);
        for (const auto& [name, value] : attempt->headers)
            request.setRawHeader(name, value);
        QNetworkReply* reply = d->network.sendCustomRequest(request, attempt->verb, attempt->body);
        connect(reply, &QNetworkReply::finished, this, [this, reply, attempt, start, done] {
            // Deleted later rather than now, so finish() can still read the body, headers and
            // properties.
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QUrl location =
                reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
            // 304 Not Modified is no redirect, and a 3xx without a valid Location is finished as
            // it is.
            if (status >= 300 && status < 400 && status != 304 && location.isValid() &&
                attempt->redirects < kMaxRedirects) {
                ++attempt->redirects;
                (*start)(reply->url().resolved(location));
                return;
            }
            finish(reply, done);
            *start = nullptr; // breaks the cycle through the captured pointer
        });
    };
    (*start)(url);
}

void CalDavClient::finish(QNetworkReply* reply, Callback done)
{
    DavReply answer;
    answer.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply that never connected may be closed, leaving the body empty.
    if (reply->isOpen())
        answer.body = reply->readAll();
    answer.etag = reply->rawHeader("ETag");
    answer.url = reply->url();
    const QByteArray fingerprint = reply->property(kFingerprintProperty).toByteArray();
    // Status 0 together with a fingerprint means the handshake failed on the certificate; once
    // errors were ignored for a pinned certificate, the server's HTTP answer comes through as a
    // normal reply.
    if (!fingerprint.isEmpty() && answer.httpStatus == 0) {
        answer.failure.kind = CalDavFailure::UntrustedCertificate;
        answer.failure.certificateSha256 = fingerprint;
        answer.failure.certificatePem = reply->property(kCertificatePemProperty).toByteArray();
        answer.failure.message =
            QCoreApplication::translate(
                "CalDavClient",
                "The server's certificate is not trusted by this system. Its SHA-256 "
                "fingerprint is %1.")
                .arg(ShownFingerprint(fingerprint));
    } else if (answer.httpStatus == 0) {
        answer.failure.kind = CalDavFailure::NoServer;
        const QString host = reply->url().host();
        switch (reply->error()) {
        case QNetworkReply::HostNotFoundError:
            answer.failure.message =
                QCoreApplication::translate("CalDavClient", "The server %1 was not found.")
                    .arg(host);
            break;
        case QNetworkReply::ConnectionRefusedError:
            answer.failure.message =
                QCoreApplication::translate("CalDavClient", "The server %1 refused the connection.")
                    .arg(host);
            break;
        // The transfer time-out set in send() aborts the reply as cancelled, so both errors read
        // as no answer in time.
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TimeoutError:
            answer.failure.message =
                QCoreApplication::translate("CalDavClient", "The server %1 did not answer in time.")
                    .arg(host);
            break;
        default:
            answer.failure.message =
                QCoreApplication::translate("CalDavClient", "The server %1 cannot be reached: %2")
                    .arg(host, reply->errorString());
            break;
        }
    }
    done(answer);
}

CalDavFailure CalDavClient::failureFor(const DavReply& reply)
{
    // A failure already set by finish(), with no HTTP answer at all, passes through unchanged.
    if (reply.failure.kind != CalDavFailure::None)
        return reply.failure;
    CalDavFailure failure;
    // Only 2xx succeeds, so a final 3xx after five redirects, or a 304, counts as a server
    // failure.
    if (reply.httpStatus >= 200 && reply.httpStatus < 300)
        return failure;
    if (reply.httpStatus == 401 || reply.httpStatus == 403) {
        failure.kind = CalDavFailure::WrongPassword;
        failure.message = QCoreApplication::translate(
            "CalDavClient", "The server refused the user name or password.");
    } else {
        failure.kind = CalDavFailure::Server;
        failure.message =
            QCoreApplication::translate("CalDavClient", "The server answered %1 for %2.")
                .arg(reply.httpStatus)
                .arg(reply.url.toDisplayString(QUrl::RemoveUserInfo));
    }
    return failure;
}

} // namespace punctora
