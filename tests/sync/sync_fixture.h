/*
 * Home 1 is the TestHome's store and home 2 is a second SettingsStore in its own temporary folder,
 * and the only thing they share is the Radicale server. Both homes use one FakeVault for the
 * password. The shared state is the process-wide current SettingsStore: useHome switches it, and
 * startServer, sync and events each set it before they work. startServer has to run first,
 * normally through START_SERVER_OR_SKIP, because it creates the calendar and saves the same
 * account into both homes. The server-side helpers call the server directly through ServerRequest
 * and never go through the sync code.
 */
#pragma once

// Two homes (stores) syncing through one real Radicale calendar, with a vault that knows the
// password and helpers to make, change and compare events.
#include "caldav_client.h"
#include "calendar_store.h"
#include "password_vault.h"
#include "radicale_server.h"
#include "settings_store.h"
#include "sync_account.h"
#include "sync_service.h"
#include "test_home.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace punctora::test {

// Reports private-file keeping. readPassword hands back whatever storePassword last received, and
// store and forget both return nullopt, the value the vault tests treat as no failure.
class FakeVault : public PasswordVault
{
public:
    // Starts as the server's password so that syncs authenticate. Changing it makes every later
    // readPassword return the new value.
    QString password = RadicaleServer::kPassword;
    PasswordKeeping keeping() const override { return PasswordKeeping::PrivateFile; }
    PasswordLookup readPassword(const SyncAccount&) override { return {password, {}}; }
    std::optional<QString> storePassword(const SyncAccount&, const QString& value) override
    {
        password = value;
        return std::nullopt;
    }
    std::optional<QString> forgetPassword(const SyncAccount&) override { return std::nullopt; }
};

// This is longer than the 10 s request timeout that sync() gives the service, so the service's own
// timeout reports before the fixture gives up.
inline constexpr int kNetworkWait = 30000;

// Lets fixture-level problems ("not started", "no answer") come back through the same failure
// field as a failed sync.
inline SyncSummary Failed(const QString& reason)
{
    SyncSummary summary;
    summary.failure = reason;
    return summary;
}

// One request to the server as its user, waited for; an empty reply when none came.
inline DavReply
ServerRequest(const RadicaleServer& server,
              const std::function<void(CalDavClient&, CalDavClient::Callback)>& send)
{
    CalDavConnection connection;
    connection.serverUrl = server.url();
    connection.userName = RadicaleServer::kUser;
    connection.password = RadicaleServer::kPassword;
    // Uses a fresh client for each call, with the server's fixed user and password, so it does not
    // depend on the vault or on either home.
    CalDavClient client(connection);
    std::optional<DavReply> reply;
    send(client, [&reply](const DavReply& answer) { reply = answer; });
    // Runs the event loop until the callback has filled reply. After kNetworkWait it returns a
    // default DavReply.
    if (!QTest::qWaitFor([&reply] { return reply.has_value(); }, kNetworkWait))
        return {};
    return reply.value_or(DavReply{});
}

class SyncFixture
{
public:
    SyncFixture()
    {
        // Home 2's settings database lives in its own temporary folder, so the two homes share no
        // local state.
        QVERIFY(otherFolder.isValid());
        other = std::make_unique<SettingsStore>(otherFolder.filePath("settings.db"));
    }
    // Members are destroyed in reverse order, so `other` goes before `home`. Pointing the current
    // store back at home 1 keeps it from naming a destroyed store.
    ~SyncFixture() { SettingsStore::setCurrent(home.store.get()); }

    // Starts the server with an empty calendar and sets the account in both homes.
    bool startServer(QString* why)
    {
        // The first start picks the port and writes the configuration. A restart after stop()
        // reuses both.
        if (!server.start(why))
            return false;
        calendarUrl = server.url("/alice/calendar/");
        const DavReply made = request([&](CalDavClient& client, CalDavClient::Callback done) {
            client.mkcalendar(calendarUrl, {}, std::move(done));
        });
        // Any answer other than 201 Created, a timed-out request included, means the calendar was
        // not made.
        if (made.httpStatus != 201) {
            *why = QStringLiteral("MKCALENDAR answered %1").arg(made.httpStatus);
            return false;
        }
        // The account holds no password. Syncs read it from the vault.
        SyncAccount account;
        account.serverUrl = server.url();
        account.userName = RadicaleServer::kUser;
        account.calendarUrl = calendarUrl;
        account.calendarName = "Calendar";
        // SaveSyncAccount writes to the current store, hence the switching. It ends on home 1 so
        // that tests begin there.
        useHome(1);
        SaveSyncAccount(account);
        useHome(2);
        SaveSyncAccount(account);
        useHome(1);
        return true;
    }

    // 1 or 2: which store the calendar functions work on.
    void useHome(int which)
    {
        // Any value other than 1 selects home 2.
        SettingsStore::setCurrent(which == 1 ? home.store.get() : other.get());
    }

    // Each call builds a new service over the shared vault. Without a check, the large-deletion
    // check answers false for any counts.
    SyncSummary sync(int which, SyncService::LargeDeletionCheck check = {})
    {
        useHome(which);
        SyncService service(&vault);
        service.setRequestTimeout(10000);
        service.setLargeDeletionCheck(check ? check : [](int, int) { return false; });
        QSignalSpy finished(&service, &SyncService::finished);
        if (!service.start())
            return Failed(QStringLiteral("not started"));
        // The signal may already have been emitted inside start(). In that case wait() times out,
        // but the spy already holds it.
        if (!finished.wait(kNetworkWait) && finished.isEmpty())
            return Failed(QStringLiteral("no answer"));
        // The first argument of the first emission. Reading it needs the Q_DECLARE_METATYPE at the
        // end of the file.
        return finished.first().first().value<SyncSummary>();
    }

    DavReply request(const std::function<void(CalDavClient&, CalDavClient::Callback)>& send)
    {
        return ServerRequest(server, send);
    }

    // What the server holds: one resource's text, and the number of resources.
    QByteArray serverText(const QString& name)
    {
        return request([&](CalDavClient& client, CalDavClient::Callback done) {
                   client.get(server.url("/alice/calendar/" + name), std::move(done));
               })
            .body;
    }
    int serverCount()
    {
        const DavReply listing = request([&](CalDavClient& client, CalDavClient::Callback done) {
            client.propfind(calendarUrl, 1, {}, std::move(done));
        });
        // A depth-1 PROPFIND lists the collection and each member, so 3 responses mean 2
        // resources.
        return int(ParseMultistatus(listing.body).responses.size()) - 1; // the collection
    }
    int putOnServer(const QString& name, const QByteArray& ics)
    {
        return request([&](CalDavClient& client, CalDavClient::Callback done) {
                   client.put(server.url("/alice/calendar/" + name), ics, {}, std::move(done));
               })
            .httpStatus;
    }

    // The events of a home, one line each, sorted: comparable across homes.
    QStringList events(int which)
    {
        useHome(which);
        QStringList lines;
        for (const EventEntry& event : ListAllEvents())
            lines << QStringList{event.listedDayKey, event.timeKey, event.description,
                                 event.location, event.uid}
                         .join(u'|');
        // Sorting removes any dependence on listing order, so two homes with the same events give
        // equal lists.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    TestHome home;
    QTemporaryDir otherFolder;
    std::unique_ptr<SettingsStore> other;
    RadicaleServer server;
    FakeVault vault;
    // Empty until startServer sets it.
    QUrl calendarUrl;
};

// Starts the fixture's server, or skips the test saying why it cannot run here.
#define START_SERVER_OR_SKIP(fixture)                                                              \
    do {                                                                                           \
        if (const QString missing = RadicaleServer::missingReason(); !missing.isEmpty())           \
            QSKIP(qPrintable(missing));                                                            \
        QString why;                                                                               \
        QVERIFY2((fixture).startServer(&why), qPrintable(why));                                    \
    } while (false)

// A minimal VEVENT with CRLF line ends and a fixed DTSTAMP. extra goes in just before END:VEVENT,
// so each of its lines must end with CRLF.
inline QByteArray ServerEvent(const QByteArray& uid, const QByteArray& start,
                              const QByteArray& summary, const QByteArray& extra = {})
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20240601T000000Z\r\nDTSTART:" + start + "\r\nSUMMARY:" + summary + "\r\n" +
           extra + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

} // namespace punctora::test

Q_DECLARE_METATYPE(punctora::SyncSummary)
