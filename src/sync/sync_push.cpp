// The second half of a sync run: pushing local changes, resolving what the server refused,
// and settling the collection's state.
#include "sync_run.h"

#include "calendar_keys.h"
#include "calendar_store.h"
#include "clock.h"
#include "server_events.h"
#include "settings_store.h"
#include "sync_run_shared.h"

namespace punctora {

using namespace sync_run;

// Called again after every finished push, deletion or conflict, so the queue is worked through one
// request at a time; once it is empty, settle() ends the run. The progress index counts from zero:
// with m_pushTotal 5, the first take leaves 4 queued and reports 5 - 4 - 1 = 0. A uid that a
// conflict puts back at the front makes the same index show again, since m_pushTotal stays the
// same.
void SyncRun::pushNext()
{
    if (m_pushes.isEmpty()) {
        settle();
        return;
    }
    const QString uid = m_pushes.takeFirst();
    emit progress(m_pushTotal - int(m_pushes.size()) - 1, m_pushTotal,
                  QCoreApplication::translate("SyncRun", "Sending changes to the server"));
    // A uid that is no longer among the local events was queued by merge() only because its held
    // record still has an etag, so it goes to the server as a deletion.
    if (const auto event = m_local.constFind(uid); event != m_local.cend())
        push(*event);
    else
        pushDeletion(uid);
}

// When the server's own component was kept, the edit is applied to it so that whatever the server
// stored and this program does not model goes back unchanged. If that component cannot be read, a
// fresh one is built from the event. moved is true when the event's day or time key differs from
// where the server's event was placed here.
void SyncRun::push(const EventEntry& event)
{
    SettingsStore* store = SettingsStore::current();
    const SyncRecord record = m_records.value(event.uid);
    // A record without an href was never on the server, so a path is made from the UID.
    const QString path = record.href.isEmpty() ? resourcePathFor(event.uid) : record.href;
    const QByteArray original = SyncRecords(*store).original(event.uid).toUtf8();
    QByteArray body;
    if (!original.isEmpty()) {
        const std::optional<IcalEvent> read = ReadServerEvent(original, readContext());
        const bool moved =
            !SameKeys(record.placedDayKey, record.placedTimeKey, event.listedDayKey, event.timeKey);
        body = read ? ApplyEditToOriginal(original, *read, event, moved, {})
                    : BuildEventIcalText(event, {});
    } else {
        body = BuildEventIcalText(event, {});
    }
    // Nothing to send: the record is left as it was and the run goes on with the next uid.
    if (body.isEmpty()) {
        pushNext();
        return;
    }
    // Captured for the callback, so that a new body is stored as the original only when an
    // original existed before.
    const bool hadOriginal = !original.isEmpty();
    m_client.put(
        urlOf(path), body, record.etag,
        [this, event, path, body, hadOriginal](const DavReply& reply) {
            // 412 means the etag sent no longer matches the server's version.
            // resolvePushConflict() fetches that version and merges it instead of overwriting it.
            if (reply.httpStatus == 412) {
                resolvePushConflict(event.uid, path);
                return;
            }
            if (const CalDavFailure failure = CalDavClient::failureFor(reply);
                failure.kind != CalDavFailure::None) {
                finish(failure.message);
                return;
            }
            if (!reply.etag.isEmpty()) {
                recordPushed(event, path, reply.etag, body, hadOriginal);
                return;
            }
            // The server gave no version with its answer: ask for it.
            RequestBody ask(kDavNs, QStringLiteral("propfind"));
            ask.properties({{kDavNs, QStringLiteral("getetag")}});
            m_client.propfind(urlOf(path), 0, ask.finish(), [=, this](const DavReply& answer) {
                const DavResponse response = ParseMultistatus(answer.body).responses.value(0);
                recordPushed(event, path, response.text(kGetEtag).toUtf8(), body, hadOriginal);
            });
        });
}

// Record and original are written in one transaction. The in-memory maps change only after the
// commit, so a store failure leaves them matching the store. The event's digest becomes the state
// both sides agree on, and m_pushedAny makes settle() ask for the collection's new token.
void SyncRun::recordPushed(const EventEntry& event, const QString& path, const QByteArray& etag,
                           const QByteArray& body, bool hadOriginal)
{
    try {
        SettingsStore* store = SettingsStore::current();
        StoreTransaction transaction(store);
        SyncRecords records(*store);
        SyncRecord record;
        record.href = path;
        record.etag = etag;
        record.digest = EventDigest(event);
        record.placedDayKey = event.listedDayKey;
        record.placedTimeKey = event.timeKey;
        records.write(event.uid, record);
        if (hadOriginal)
            records.setOriginal(event.uid, body);
        transaction.commit();
        m_records.insert(event.uid, record);
        m_uidOfPath.insert(path, event.uid);
    } catch (const StoreError& error) {
        finish(error.message());
        return;
    }
    ++m_summary.pushed;
    m_pushedAny = true;
    pushNext();
}

void SyncRun::pushDeletion(const QString& uid)
{
    const SyncRecord record = m_records.value(uid);
    m_client.remove(urlOf(record.href), record.etag, [this, uid, record](const DavReply& reply) {
        if (reply.httpStatus == 412) {
            resolvePushConflict(uid, record.href);
            return;
        }
        // 404 is taken as success: the event is already gone from the server, so only the local
        // record has to go.
        if (reply.httpStatus != 404) {
            if (const CalDavFailure failure = CalDavClient::failureFor(reply);
                failure.kind != CalDavFailure::None) {
                finish(failure.message);
                return;
            }
        }
        try {
            SettingsStore* store = SettingsStore::current();
            StoreTransaction transaction(store);
            SyncRecords(*store).remove(uid);
            transaction.commit();
        } catch (const StoreError& error) {
            finish(error.message());
            return;
        }
        m_records.remove(uid);
        m_uidOfPath.remove(record.href);
        ++m_summary.pushed;
        m_pushedAny = true;
        pushNext();
    });
}

// The server's version changed since it was last seen (or a create met one already there):
// fetch it and merge, never overwrite.
void SyncRun::resolvePushConflict(const QString& uid, const QString& path)
{
    // A second 412 for the same uid in one run ends the run. Without this, a server that keeps
    // refusing would make fetch, push and refuse repeat forever.
    if (m_conflictsResolved.contains(uid)) {
        finish(QCoreApplication::translate("SyncRun",
                                           "The server keeps refusing the changed event \"%1\".")
                   .arg(m_local.value(uid).description));
        return;
    }
    m_conflictsResolved.insert(uid);
    m_client.get(urlOf(path), [this, uid, path](const DavReply& reply) {
        const auto event = m_local.constFind(uid);
        // With the etag cleared, an edited event is prepended and goes up again as a create. A
        // local deletion needs nothing more on the server.
        if (reply.httpStatus == 404) {
            // Gone there meanwhile: an edit goes up as a new event, a deletion is done.
            m_records[uid].etag.clear();
            if (event != m_local.cend())
                m_pushes.prepend(uid);
            else
                m_records.remove(uid);
            pushNext();
            return;
        }
        if (const CalDavFailure failure = CalDavClient::failureFor(reply);
            failure.kind != CalDavFailure::None) {
            finish(failure.message);
            return;
        }
        const std::optional<IcalEvent> server = ReadServerEvent(reply.body, readContext());
        QList<EventEntry> copies;
        // Both sides differ: the local version becomes a conflict copy at the next free minute.
        // The copy is prepended to the pushes so it goes up next, and the server's version
        // replaces the original.
        if (event != m_local.cend() && server && !sameAsLocal(*server, *event)) {
            const EventEntry copy = conflictCopy(*event);
            copies.append(copy);
            m_local.insert(copy.uid, copy);
            m_pushes.prepend(copy.uid);
            ++m_summary.conflicts;
            m_summary.conflictNotes
                << QCoreApplication::translate("SyncRun",
                                               "\"%1\": changed here and on the server. The "
                                               "server's version is kept; yours is now at %2.")
                       .arg(event->description, ShortTimeText(*ParseTimeKey(copy.timeKey)));
        }
        try {
            StoreTransaction transaction(SettingsStore::current());
            // applyServerEvents() replaces the local event with the server's version and counts
            // one pull for it.
            applyServerEvents({Fetched{path, reply.etag, reply.body}}, copies);
            transaction.commit();
        } catch (const StoreError& error) {
            finish(error.message());
            return;
        }
        // A copy of our own earlier push whose answer was lost counts as pushed, not pulled.
        if (copies.isEmpty() && event != m_local.cend())
            --m_summary.pulled;
        pushNext();
    });
}

// After pushing, the collection's new token covers our own changes only if nobody else
// changed anything meanwhile; otherwise the token from the start stays, and the next sync
// sees those changes.
void SyncRun::settle()
{
    // The queued changes removed here are only those read at the start of the run, so changes
    // queued while the sync ran stay for the next one.
    const auto done = [this](const QString& token, const QString& ctag) {
        try {
            SettingsStore* store = SettingsStore::current();
            StoreTransaction transaction(store);
            SyncRecords(*store).setCollectionState(token, ctag);
            RemoveQueuedEventChanges(*store, m_queue);
            transaction.commit();
        } catch (const StoreError& error) {
            finish(error.message());
            return;
        }
        finish({});
    };
    // If nothing was pushed, the token and CTag from the start of the run are kept. If something
    // was pushed but there is no token, the CTag is stored empty, because the pushes changed it;
    // the next sync then finds no CTag match and lists the whole collection.
    if (!m_pushedAny || m_token.isEmpty()) {
        done(m_token, m_pushedAny ? QString() : m_ctag);
        return;
    }
    RequestBody body(kDavNs, QStringLiteral("sync-collection"));
    body.xml().writeTextElement(kDavNs, QStringLiteral("sync-token"), m_token);
    body.xml().writeTextElement(kDavNs, QStringLiteral("sync-level"), QStringLiteral("1"));
    body.properties({{kDavNs, QStringLiteral("getetag")}});
    m_client.report(m_account.calendarUrl, 0, body.finish(), [this, done](const DavReply& reply) {
        const DavMultistatus answer =
            Succeeded(reply) ? ParseMultistatus(reply.body) : DavMultistatus();
        // A removal keeps onlyOurs only when its path maps to a record whose held is false. A
        // change keeps it only when its path maps to a known uid whose recorded etag equals the
        // listed one, which is the version this run stored.
        bool onlyOurs = answer.valid && !answer.syncToken.isEmpty();
        for (const DavResponse& response : answer.responses) {
            const QString path = pathOf(response.href);
            const QString uid = m_uidOfPath.value(path);
            if (response.status == 404)
                onlyOurs = onlyOurs && !m_records.value(uid).held;
            else
                onlyOurs = onlyOurs && !uid.isEmpty() &&
                           m_records.value(uid).etag == response.text(kGetEtag).toUtf8();
        }
        done(onlyOurs ? answer.syncToken : m_token, QString());
    });
}

void SyncRun::finish(const QString& failure)
{
    // Only the first outcome is kept. Later callbacks that reach finish() again change neither the
    // summary nor the stored state, and finished is emitted only once.
    if (m_finished)
        return;
    m_finished = true;
    m_summary.failure = failure;
    m_summary.requests = m_client.requestCount();
    SyncState state;
    state.outcome = failure.isEmpty() ? SyncOutcome::Succeeded : SyncOutcome::Failed;
    state.finishedAt = Clock::now().toUTC();
    state.pulled = m_summary.pulled;
    state.pushed = m_summary.pushed;
    state.conflicts = m_summary.conflicts;
    state.failure = failure;
    try {
        WriteSyncState(state);
    } catch (const StoreError& error) {
        // A failure to store the state is reported only if the run itself succeeded, so it never
        // hides the run's own failure.
        if (m_summary.failure.isEmpty())
            m_summary.failure = error.message();
    }
    emit finished(m_summary);
}

} // namespace punctora
