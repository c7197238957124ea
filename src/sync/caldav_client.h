#pragma once

// The WebDAV/CalDAV requests the sync needs, over QNetworkAccessManager, with the answers'
// XML read by QXmlStreamReader. Every request is asynchronous and answers through its
// callback on the client's thread.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkReply;

namespace punctora {

// Where and as whom to connect.
struct CalDavConnection
{
    QUrl serverUrl;
    QString userName;
    QString password;
    // Lower-case hex SHA-256 of a certificate the user accepted; see SyncAccount.
    QByteArray pinnedCertificateSha256;
    int timeoutMilliseconds = 30000;
};

// Why a request or a whole discovery or sync failed, for the user and for the dialogs.
struct CalDavFailure
{
    enum Kind
    {
        None,
        WrongPassword,        // 401 or 403 with these credentials
        NoServer,             // host not found, connection refused, time-out
        NotCalDav,            // answers, but is no CalDAV server or calendar
        UntrustedCertificate, // certificateSha256 holds the fingerprint to show and pin
        Server,               // any other failure the server reported
    };
    Kind kind = None;
    QString message;              // for the user, naming the cause
    QByteArray certificateSha256; // lower-case hex, with UntrustedCertificate
    QByteArray certificatePem;    // the certificate itself, with UntrustedCertificate
};

// One property of a multistatus answer, read generically.
struct DavProperty
{
    QString text;          // the element's text (trimmed)
    QStringList hrefs;     // DAV:href elements inside it
    QStringList children;  // "namespace|local" names of its child elements
    QStringList compNames; // name attributes of CalDAV comp elements inside it
};

// One response element of a multistatus answer: the properties found (status 200), keyed by
// "namespace|local".
struct DavResponse
{
    QString href;   // as the server wrote it (path, percent-encoded)
    int status = 0; // of the response when given (sync-collection removals: 404)
    QHash<QString, DavProperty> properties;
    bool has(const QString& key) const { return properties.contains(key); }
    QString text(const QString& key) const { return properties.value(key).text; }
};

struct DavMultistatus
{
    QList<DavResponse> responses;
    QString syncToken;  // sync-collection's new token
    bool valid = false; // a multistatus document was read
};

// Reads a multistatus document; valid is false when bytes are not one.
DavMultistatus ParseMultistatus(const QByteArray& bytes);

// XML names used by the sync.
inline const QString kDavNs = QStringLiteral("DAV:");
inline const QString kCalDavNs = QStringLiteral("urn:ietf:params:xml:ns:caldav");
inline const QString kCalServerNs = QStringLiteral("http://calendarserver.org/ns/");
QString DavKey(const QString& ns, const QString& local); // "ns|local"

// A finished request.
struct DavReply
{
    int httpStatus = 0; // 0 when no HTTP answer came
    QByteArray body;
    QByteArray etag;       // as the ETag header gave it, quotes included
    QUrl url;              // after redirects
    CalDavFailure failure; // kind None for any HTTP answer; see failureFor()
};

class CalDavClient : public QObject
{
    Q_OBJECT

public:
    explicit CalDavClient(const CalDavConnection& connection, QObject* parent = nullptr);
    ~CalDavClient() override;

    using Callback = std::function<void(const DavReply&)>;

    const CalDavConnection& connection() const;
    // Requests sent since the client was made (redirects followed count once).
    int requestCount() const;

    void propfind(const QUrl& url, int depth, const QByteArray& body, Callback done);
    void report(const QUrl& url, int depth, const QByteArray& body, Callback done);
    void get(const QUrl& url, Callback done);
    // etag empty: create only (If-None-Match: *); else replace only that version (If-Match).
    void put(const QUrl& url, const QByteArray& icalendar, const QByteArray& etag, Callback done);
    // With If-Match when etag is given.
    void remove(const QUrl& url, const QByteArray& etag, Callback done);
    void mkcalendar(const QUrl& url, const QByteArray& body, Callback done);
    void proppatch(const QUrl& url, const QByteArray& body, Callback done);

    // The failure an HTTP answer stands for (401/403: wrong password, other errors: the
    // server's), for requests that must succeed.
    static CalDavFailure failureFor(const DavReply& reply);
    // The server's answer for a path or absolute href it gave.
    QUrl resolve(const QUrl& base, const QString& href) const;

private:
    void send(const QByteArray& verb, const QUrl& url, const QByteArray& body,
              const QList<std::pair<QByteArray, QByteArray>>& headers, Callback done);
    void finish(QNetworkReply* reply, Callback done);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace punctora
