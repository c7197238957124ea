// The first half of a sync run: listing the server's changes, fetching them and merging
// both sides in the store.
#include "sync_run.h"

#include "calendar_keys.h"
#include "calendar_store.h"
#include "clock.h"
#include "server_events.h"
#include "settings_store.h"
#include "sync_run_shared.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace punctora {

using namespace sync_run;

namespace {

// The most hrefs sent in one calendar-multiget. It is also the threshold above which the first
// fetch of a run uses a single calendar-query instead.
constexpr int kMultigetBatch = 100;

} // namespace

SyncRun::SyncRun(const SyncAccount& account, const QString& password, int timeoutMilliseconds,
                 SyncService::LargeDeletionCheck largeDeletionCheck, QObject* parent)
    : QObject(parent), m_account(account),
      m_client(CalDavConnection{account.serverUrl, account.userName, password,
                                account.pinnedCertificateSha256, timeoutMilliseconds}),
      m_largeDeletionCheck(std::move(largeDeletionCheck))
{}

SyncRun::~SyncRun() = default;

int SyncRun::requestCount() const
{
    return m_client.requestCount();
}

// Hrefs from the server, whether relative, absolute or percent-encoded, are resolved against the
// calendar URL and decoded. That lets them compare equal to the stored hrefs that key m_uidOfPath.
QString SyncRun::pathOf(const QString& href) const
{
    return m_client.resolve(m_account.calendarUrl, href).path(QUrl::FullyDecoded);
}

// The reverse of pathOf(): the calendar URL's scheme and host with the given decoded path.
QUrl SyncRun::urlOf(const QString& path) const
{
    QUrl url = m_account.calendarUrl;
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

QString SyncRun::resourcePathFor(const QString& uid) const
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9@._-]{1,200}$"));
    QString name =
        plain.match(uid).hasMatch()
            ? uid
            : QString::fromLatin1(
                  QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha1).toHex());
    QString base = m_account.calendarUrl.path(QUrl::FullyDecoded);
    if (!base.endsWith(u'/'))
        base += u'/';
    return base + name + QStringLiteral(".ics");
}

IcalReadContext SyncRun::readContext() const
{
    return {UserTimeZoneId({}), Clock::now().date()};
}

void SyncRun::start()
{
    SettingsStore* store = SettingsStore::current();
    if (!store) {
        finish(QCoreApplication::translate("SyncRun", "No settings store is open."));
        return;
    }
    {
        // Records, token, CTag and queue are read under one read transaction, so they form one
        // consistent snapshot for the whole run.
        const StoreReadTransaction snapshot(store);
        SyncRecords records(*store);
        m_records = records.readAll();
        m_token = records.syncToken();
        m_ctag = records.ctag();
        m_queue = ReadQueuedEventChanges(*store);
    }
    // Only records that have an href can be found by path; records not yet on the server are left
    // out.
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
        if (!it->href.isEmpty())
            m_uidOfPath.insert(it->href, it.key());
    }
    emit progress(0, 0,
                  QCoreApplication::translate("SyncRun", "Looking for changes on the server"));
    if (m_token.isEmpty()) {
        listWithoutToken();
        return;
    }
    RequestBody body(kDavNs, QStringLiteral("sync-collection"));
    body.xml().writeTextElement(kDavNs, QStringLiteral("sync-token"), m_token);
    body.xml().writeTextElement(kDavNs, QStringLiteral("sync-level"), QStringLiteral("1"));
    body.properties({{kDavNs, QStringLiteral("getetag")}});
    m_client.report(m_account.calendarUrl, 0, body.finish(), [this](const DavReply& reply) {
        // A token the server no longer knows is refused with 403 (or 409): compare everything.
        const CalDavFailure failure = CalDavClient::failureFor(reply);
        // A Server failure, or a 403 reported as a wrong password, falls through. A reply that is
        // not a success yields a default multistatus with no sync token, and the run goes on by
        // listing without a token.
        if (failure.kind != CalDavFailure::None && failure.kind != CalDavFailure::Server &&
            !(failure.kind == CalDavFailure::WrongPassword && reply.httpStatus == 403)) {
            finish(failure.message);
            return;
        }
        const DavMultistatus answer =
            Succeeded(reply) ? ParseMultistatus(reply.body) : DavMultistatus();
        if (!answer.valid || answer.syncToken.isEmpty()) {
            m_token.clear();
            listWithoutToken();
            return;
        }
        // Entries with status 404 are removals. Other entries count as changes only when they
        // carry an ETag; the rest are ignored.
        for (const DavResponse& response : answer.responses) {
            const QString path = pathOf(response.href);
            if (response.status == 404)
                m_removedPaths.insert(path);
            else if (response.has(kGetEtag))
                m_changedPaths.insert(path, response.text(kGetEtag).toUtf8());
        }
        // The new token is taken now, and settle() asks from it for the changes made after the
        // pull.
        m_token = answer.syncToken;
        QStringList toFetch;
        // Paths whose recorded etag already equals the listed one, such as this program's own
        // earlier pushes, are not fetched again.
        for (auto it = m_changedPaths.cbegin(); it != m_changedPaths.cend(); ++it) {
            const QString uid = m_uidOfPath.value(it.key());
            if (uid.isEmpty() || m_records.value(uid).etag != it.value())
                toFetch << it.key();
        }
        fetch(toFetch);
    });
}

void SyncRun::listWithoutToken()
{
    // With no records there is nothing to compare against, so everything is fetched. Otherwise the
    // CTag or a full listing tells what changed.
    if (m_records.isEmpty())
        takeTokenThenFetchAll();
    else
        listWithCtag();
}

// Nothing known of the collection yet (a first sync): its token first, then every event in
// one calendar-query. The listing a comparison would need costs a server such as Radicale
// many times the query, and with nothing to compare there is no use for it. A change made
// between the two requests comes again with the next sync from that token, so none is missed.
void SyncRun::takeTokenThenFetchAll()
{
    RequestBody body(kDavNs, QStringLiteral("propfind"));
    body.properties({{kDavNs, QStringLiteral("sync-token")}});
    m_client.propfind(m_account.calendarUrl, 0, body.finish(), [this](const DavReply& reply) {
        if (const CalDavFailure failure = CalDavClient::failureFor(reply);
            failure.kind != CalDavFailure::None) {
            finish(failure.message);
            return;
        }
        // Depth 0: the first response is the collection itself.
        const QString token = ParseMultistatus(reply.body).responses.value(0).text(kSyncToken);
        if (token.isEmpty()) {
            // No sync-collection here: the CTag and the ETags tell the changes instead.
            listWithCtag();
            return;
        }
        m_token = token;
        // nullopt asks fetchAll() for every event in the collection, with no path filter.
        fetchAll(std::nullopt);
    });
}

void SyncRun::listWithCtag()
{
    RequestBody body(kDavNs, QStringLiteral("propfind"));
    body.properties(
        {{kCalServerNs, QStringLiteral("getctag")}, {kDavNs, QStringLiteral("sync-token")}});
    m_client.propfind(m_account.calendarUrl, 0, body.finish(), [this](const DavReply& reply) {
        if (const CalDavFailure failure = CalDavClient::failureFor(reply);
            failure.kind != CalDavFailure::None) {
            finish(failure.message);
            return;
        }
        const DavResponse collection = ParseMultistatus(reply.body).responses.value(0);
        const QString ctag = collection.text(kCtag);
        const QString token = collection.text(kSyncToken);
        // The CTag matches a non-empty stored one, so the listing is skipped. merge() still runs
        // with nothing fetched, so local changes are pushed. The token comes from the same reply
        // and may be empty.
        if (!ctag.isEmpty() && ctag == m_ctag && !m_records.isEmpty()) {
            m_token = token; // nothing changed there since the last sync
            merge();
            return;
        }
        listAll(token, ctag);
    });
}

// On a failed read the run is finished here with the reason, so callers only return on nullopt.
std::optional<DavMultistatus> SyncRun::readAnswer(const DavReply& reply, const QString& unreadable)
{
    QString why;
    std::optional<DavMultistatus> answer = ReadMultistatus(reply, unreadable, &why);
    if (!answer)
        finish(why);
    return answer;
}

void SyncRun::listAll(const QString& token, const QString& ctag)
{
    RequestBody body(kDavNs, QStringLiteral("propfind"));
    body.properties(
        {{kDavNs, QStringLiteral("getetag")}, {kDavNs, QStringLiteral("resourcetype")}});
    m_client.propfind(
        m_account.calendarUrl, 1, body.finish(), [this, token, ctag](const DavReply& reply) {
            const std::optional<DavMultistatus> read = readAnswer(
                reply, QCoreApplication::translate(
                           "SyncRun",
                           "The server's list of events could not be read; nothing was changed."));
            if (!read)
                return;
            const DavMultistatus& answer = *read;
            const QString calendarPath = m_account.calendarUrl.path(QUrl::FullyDecoded);
            QHash<QString, QByteArray> listed;
            for (const DavResponse& response : answer.responses) {
                const QString path = pathOf(response.href);
                // The collection's own entry, with or without a trailing slash, and any
                // sub-collection are not events.
                if (path == calendarPath || path + u'/' == calendarPath ||
                    response.properties.value(kResourceType).children.contains(kCollection))
                    continue;
                listed.insert(path, response.text(kGetEtag).toUtf8());
            }
            // Counts records that were on the server (those with an etag); records not yet pushed
            // do not count.
            int onServer = 0;
            for (const SyncRecord& record : std::as_const(m_records))
                onServer += record.etag.isEmpty() ? 0 : 1;
            if (listed.isEmpty() && onServer > 0) {
                // An empty answer is far likelier a fault of the server than every event gone.
                finish(QCoreApplication::translate(
                    "SyncRun",
                    "The server listed no events although %n were synced with it before; "
                    "nothing was removed here.",
                    nullptr, onServer));
                return;
            }
            QStringList toFetch;
            for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
                const QString uid = m_uidOfPath.value(it.key());
                // A listed path with no ETag is fetched every time, since its version cannot be
                // compared.
                if (uid.isEmpty() || m_records.value(uid).etag != it.value() ||
                    it.value().isEmpty())
                    toFetch << it.key();
            }
            // A record with an etag whose href is missing from the listing was removed on the
            // server. Records without an etag were never there, so they are not treated as
            // removed.
            for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
                if (!it->etag.isEmpty() && !listed.contains(it->href))
                    m_removedPaths.insert(it->href);
            }
            // Token and CTag are adopted only after the listing was read. They are stored in
            // settle() only if the run gets that far.
            m_token = token;
            m_ctag = ctag;
            fetch(toFetch);
        });
}

void SyncRun::fetch(QStringList paths)
{
    if (paths.isEmpty()) {
        merge();
        return;
    }
    // Only the first fetch step of a run can switch to a query. For example, 250 paths use
    // fetchAll(), while 100 paths use a single multiget.
    if (m_fetched.isEmpty() && paths.size() > kMultigetBatch) {
        fetchAll(paths);
        return;
    }
    fetchBatches(paths);
}

void SyncRun::fetchBatches(QStringList paths)
{
    if (paths.isEmpty()) {
        merge();
        return;
    }
    // The rest of the paths goes into the callback by value and is handled by the next call. With
    // 250 paths the batches are 100, 100 and 50, and the second batch reports 100 of 250.
    const QStringList batch = paths.mid(0, kMultigetBatch);
    paths.remove(0, batch.size());
    emit progress(int(m_fetched.size()), int(m_fetched.size() + batch.size() + paths.size()),
                  QCoreApplication::translate("SyncRun", "Fetching events from the server"));
    RequestBody body(kCalDavNs, QStringLiteral("calendar-multiget"));
    body.properties(
        {{kDavNs, QStringLiteral("getetag")}, {kCalDavNs, QStringLiteral("calendar-data")}});
    for (const QString& path : batch)
        body.xml().writeTextElement(kDavNs, QStringLiteral("href"),
                                    urlOf(path).path(QUrl::FullyEncoded));
    m_client.report(
        m_account.calendarUrl, 1, body.finish(), [this, batch, paths](const DavReply& reply) {
            const std::optional<DavMultistatus> read = readAnswer(
                reply,
                QCoreApplication::translate(
                    "SyncRun", "The server's events could not be read; nothing was changed."));
            if (!read)
                return;
            const DavMultistatus& answer = *read;
            QSet<QString> answered;
            for (const DavResponse& response : answer.responses) {
                const QString path = pathOf(response.href);
                // A response without calendar-data, such as a 404 entry, is not an event to pull.
                if (!response.has(kCalendarData))
                    continue;
                answered.insert(path);
                m_fetched.append({path, response.text(kGetEtag).toUtf8(),
                                  response.properties.value(kCalendarData).text.toUtf8()});
            }
            // Gone between the listing and the fetch.
            for (const QString& path : batch) {
                // Only known paths become removals. An unanswered path that was never recorded is
                // dropped.
                if (!answered.contains(path) && m_uidOfPath.contains(path))
                    m_removedPaths.insert(path);
            }
            fetchBatches(paths);
        });
}

// Many events: one calendar-query for the whole collection costs the server far less than a
// multiget per hundred, each of which may have it read every item. listed: the paths wanted,
// or none to take every event the collection holds.
void SyncRun::fetchAll(const std::optional<QStringList>& listed)
{
    emit progress(0, listed ? int(listed->size()) : 0,
                  QCoreApplication::translate("SyncRun", "Fetching events from the server"));
    RequestBody body(kCalDavNs, QStringLiteral("calendar-query"));
    body.properties(
        {{kDavNs, QStringLiteral("getetag")}, {kCalDavNs, QStringLiteral("calendar-data")}});
    QXmlStreamWriter& xml = body.xml();
    // The filter is a VCALENDAR comp-filter with an empty VEVENT comp-filter inside it, so the
    // server sends only calendars that hold events.
    xml.writeStartElement(kCalDavNs, QStringLiteral("filter"));
    xml.writeStartElement(kCalDavNs, QStringLiteral("comp-filter"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("VCALENDAR"));
    xml.writeEmptyElement(kCalDavNs, QStringLiteral("comp-filter"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("VEVENT"));
    xml.writeEndElement();
    xml.writeEndElement();
    m_client.report(m_account.calendarUrl, 1, body.finish(), [this, listed](const DavReply& reply) {
        const std::optional<DavMultistatus> read = readAnswer(
            reply, QCoreApplication::translate(
                       "SyncRun", "The server's events could not be read; nothing was changed."));
        if (!read)
            return;
        const DavMultistatus& answer = *read;
        QSet<QString> wanted;
        if (listed)
            wanted = QSet<QString>(listed->cbegin(), listed->cend());
        QSet<QString> answered;
        for (const DavResponse& response : answer.responses) {
            const QString path = pathOf(response.href);
            // When paths were listed, any other resource the query returns is ignored, so
            // unchanged events are not pulled again.
            if ((listed && !wanted.contains(path)) || !response.has(kCalendarData))
                continue;
            answered.insert(path);
            m_fetched.append({path, response.text(kGetEtag).toUtf8(),
                              response.properties.value(kCalendarData).text.toUtf8()});
        }
        // What the query left out of a listing (a resource of another kind) is fetched by
        // its path.
        QStringList missing = listed.value_or(QStringList());
        // With no listing, missing stays empty and merge() follows directly.
        missing.removeIf([&answered](const QString& path) { return answered.contains(path); });
        if (missing.isEmpty())
            merge();
        else
            fetchBatches(missing);
    });
}

bool SyncRun::sameAsLocal(const IcalEvent& server, const EventEntry& local) const
{
    // Reminders are compared as flags: a local reminder counts as on when its text is non-empty.
    // The time is compared to the minute, so a server time of 09:30:45 matches a local 09:30. The
    // date is the next occurrence if there is one, written as a day key in the local event's
    // frequency format and compared without case. A local time key that cannot be parsed counts as
    // different.
    if (server.summary != local.description || server.location != local.location ||
        server.iconNumber != local.iconNumber)
        return false;
    for (int kind = 0; kind < 4; ++kind) {
        if (server.reminders[kind] != !local.reminders[kind].isEmpty())
            return false;
    }
    const std::optional<QTime> time = ParseTimeKey(local.timeKey);
    const QDate date = server.nextDate.value_or(server.date);
    return time && server.time.isValid() &&
           QTime(server.time.hour(), server.time.minute()) == *time &&
           DayKey(date, local.frequencyFormat).compare(local.listedDayKey, Qt::CaseInsensitive) ==
               0;
}

EventEntry SyncRun::conflictCopy(const EventEntry& local) const
{
    // The next free minute of the same day key, as an import places an event whose time is
    // taken.
    EventEntry copy = local;
    copy.uid = NewEventUid();
    const QTime start = ParseTimeKey(local.timeKey).value_or(QTime(0, 0));
    // Up to 1439 minutes on are tried, and addSecs wraps past midnight. For example, an event at
    // 09:00 with 09:01 taken lands at 09:02. If every minute is taken, the copy keeps the original
    // time key.
    for (int minutes = 1; minutes < 24 * 60; ++minutes) {
        const QString key = TimeKey(start.addSecs(60 * minutes));
        if (!EventExists(local.listedDayKey, key)) {
            copy.timeKey = key;
            break;
        }
    }
    return copy;
}

void SyncRun::merge()
{
    const QList<EventEntry> events = ListAllEvents();
    QHash<QString, EventEntry> local;
    for (const EventEntry& event : events)
        local.insert(event.uid, event);

    QList<EventEntry> copies;
    QList<Fetched> pulls;
    for (const Fetched& fetched : std::as_const(m_fetched)) {
        const std::optional<IcalEvent> server = ReadServerEvent(fetched.data, readContext());
        const QString uid = server ? server->uid : QString();
        const auto found = local.constFind(uid);
        if (!uid.isEmpty() && found != local.cend()) {
            const auto record = m_records.constFind(uid);
            // No record, or a digest that differs from the last agreed state, means the event was
            // edited here. An event unchanged here is simply replaced by the server's version.
            const bool changedHere =
                record == m_records.cend() || record->digest != EventDigest(*found);
            if (changedHere && !sameAsLocal(*server, *found)) {
                const EventEntry copy = conflictCopy(*found);
                copies.append(copy);
                ++m_summary.conflicts;
                m_summary.conflictNotes
                    << QCoreApplication::translate("SyncRun",
                                                   "\"%1\": changed here and on the server. The "
                                                   "server's version is kept; yours is now at %2.")
                           .arg(found->description, ShortTimeText(*ParseTimeKey(copy.timeKey)));
            }
        }
        // Every fetched item is pulled, whether or not it caused a conflict: the server's version
        // wins in place, and the local one survives as the copy.
        pulls.append(fetched);
    }

    QStringList removals;
    for (const QString& path : std::as_const(m_removedPaths)) {
        const QString uid = m_uidOfPath.value(path);
        if (uid.isEmpty())
            continue;
        const auto found = local.constFind(uid);
        // Removed paths come from m_uidOfPath, so uid names a record that is already there.
        SyncRecord& record = m_records[uid];
        // When the local event is already gone, or the server's event was never stored here, there
        // is nothing local to delete.
        if (found == local.cend() || !record.held) {
            removals << uid; // only the record goes
        } else if (record.digest != EventDigest(*found)) {
            // An edit is never lost to a deletion: the event goes back to the server.
            record.etag.clear();
        } else {
            removals << uid;
        }
    }
    int localRemovals = 0;
    for (const QString& uid : std::as_const(removals))
        localRemovals += local.contains(uid) ? 1 : 0;
    const int localCount = int(local.size());
    // A removal is large when it touches more than 10 events and more than a quarter of them. 12
    // of 40 events (48 > 40) needs the callback's consent; 12 of 60 (48 < 60) goes ahead without
    // it.
    if (localRemovals > 10 && localRemovals * 4 > localCount &&
        !(m_largeDeletionCheck && m_largeDeletionCheck(localRemovals, localCount))) {
        finish(QCoreApplication::translate(
                   "SyncRun", "The server would remove %1 of your %2 events; nothing was removed.")
                   .arg(localRemovals)
                   .arg(localCount));
        return;
    }

    SettingsStore* store = SettingsStore::current();
    try {
        StoreTransaction transaction(store);
        const EventChangeQueuePause pause;
        SyncRecords records(*store);
        for (const QString& uid : std::as_const(removals)) {
            if (const auto found = local.constFind(uid); found != local.cend()) {
                RemoveEventAt(found->listedDayKey, found->timeKey);
                ++m_summary.pulled;
            }
            records.remove(uid);
            m_records.remove(uid);
        }
        // Records whose etag was cleared above are written, so they are pushed as new even if the
        // run stops before pushing.
        for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
            if (it->etag.isEmpty() && m_removedPaths.contains(it->href))
                records.write(it.key(), *it);
        }
        applyServerEvents(pulls, copies);
        transaction.commit();
    } catch (const StoreError& error) {
        finish(error.message());
        return;
    }

    // What to push: the queued changes in their order, then whatever else differs from
    // what both sides last agreed on (changes made before the account was set, or by a copy
    // of the program without the queue).
    m_local.clear();
    for (const EventEntry& event : ListAllEvents())
        m_local.insert(event.uid, event);
    QStringList order;
    QSet<QString> seen;
    // Order: queued uids first, in their queue order and without duplicates, then every local
    // event, then records without a local event, which are local deletions.
    for (const QueuedEventChange& change : std::as_const(m_queue)) {
        if (!seen.contains(change.uid)) {
            seen.insert(change.uid);
            order << change.uid;
        }
    }
    for (const EventEntry& event : ListAllEvents()) {
        if (!seen.contains(event.uid)) {
            seen.insert(event.uid);
            order << event.uid;
        }
    }
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
        if (!seen.contains(it.key())) {
            seen.insert(it.key());
            order << it.key();
        }
    }
    for (const QString& uid : std::as_const(order)) {
        const auto record = m_records.constFind(uid);
        const auto event = m_local.constFind(uid);
        if (event != m_local.cend()) {
            // An event is pushed if it has no record, its digest moved on since the last
            // agreement, or its etag is empty (not on the server).
            if (record == m_records.cend() || record->digest != EventDigest(*event) ||
                record->etag.isEmpty())
                m_pushes << uid;
        } else if (record != m_records.cend() && record->held && !record->etag.isEmpty()) {
            m_pushes << uid;
        }
    }
    m_pushTotal = int(m_pushes.size());
    pushNext();
}

// For each fetched item, any local event with the same UID is removed first. A record is then
// written with held false, together with the server's component as the original. Only events that
// the import plan places, and whose UID came in this fetch, are written back, marked held, and
// given their digest and placed keys.
bool SyncRun::applyServerEvents(const QList<Fetched>& fetched, const QList<EventEntry>& copies)
{
    SettingsStore* store = SettingsStore::current();
    SyncRecords records(*store);
    StoreTransaction transaction(store);
    const EventChangeQueuePause pause;
    QHash<QString, EventEntry> local;
    for (const EventEntry& event : ListAllEvents())
        local.insert(event.uid, event);
    IcalDocument document;
    QHash<QString, const Fetched*> fetchedByUid;
    for (const Fetched& item : fetched) {
        std::optional<IcalEvent> server = ReadServerEvent(item.data, readContext());
        QString uid = server ? server->uid : QString();
        // Without a UID the item is keyed by "server:" plus its path. It is never added to the
        // import document, so its record stays not held.
        if (uid.isEmpty())
            uid = QStringLiteral("server:") + item.path; // kept track of, never held here
        if (const auto found = local.constFind(uid); found != local.cend())
            RemoveEventAt(found->listedDayKey, found->timeKey);
        fetchedByUid.insert(uid, &item);
        SyncRecord record;
        record.href = item.path;
        record.etag = item.etag;
        record.held = false;
        records.write(uid, record);
        records.setOriginal(uid, item.data);
        m_records.insert(uid, record);
        m_uidOfPath.insert(item.path, uid);
        ++m_summary.pulled;
        // A cancelled event is tracked and its component kept, but it is not placed here, so its
        // record stays not held.
        if (server && !server->cancelled)
            document.events.append(*server);
    }
    // The local side of a conflict, a minute on, goes up as an event of its own.
    for (const EventEntry& copy : copies)
        WriteEventAt(copy);
    IcalImportOptions options;
    // KeepBoth lets the plan place an event elsewhere when its slot is taken. The keys actually
    // chosen are recorded as placedDayKey and placedTimeKey.
    options.conflict = IcalConflict::KeepBoth;
    options.today = readContext().today;
    const IcalImportPlan plan = PlanIcalImport(document, options);
    for (const IcalImportPlan::Entry& entry : plan.entries) {
        const std::optional<DayKeyMeaning> meaning = ReadDayKey(entry.dayKey);
        EventEntry event;
        event.listedDayKey = entry.dayKey;
        event.timeKey = entry.timeKey;
        event.description = entry.event.summary;
        event.location = entry.event.location;
        event.iconNumber = entry.event.iconNumber;
        for (int kind = 0; kind < 4; ++kind)
            event.reminders[kind] = entry.event.reminders[kind] ? QStringLiteral("Yes") : QString();
        // A day key that cannot be read falls back to this-day-only.
        event.frequencyFormat = meaning ? meaning->frequencyFormat : kFormatThisDayOnly;
        event.uid = entry.event.uid;
        if (event.uid.isEmpty() || !fetchedByUid.contains(event.uid))
            continue;
        WriteEventAt(event);
        SyncRecord& record = m_records[event.uid];
        record.held = true;
        record.digest = EventDigest(event);
        record.placedDayKey = event.listedDayKey;
        record.placedTimeKey = event.timeKey;
        records.write(event.uid, record);
    }
    transaction.commit();
    return true;
}

} // namespace punctora
