// The task lists' half of a sync run: collections, listing and fetching, the merge into the
// list files, and the pushes.
#include "task_sync_run.h"

#include "settings_store.h"
#include "sync_run_shared.h"
#include "task_todos.h"
#include "task_uids.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>

namespace punctora {

using sync_run::RequestBody;
using sync_run::Succeeded;

namespace {

// At most this many hrefs go in one calendar-multiget. A list with no items and more hrefs than
// this is fetched with one calendar-query instead.
constexpr int kMultigetBatch = 100;
// Pushed and deleted tasks are written to the store once this many have gathered, or all at once
// when the pushes end.
constexpr int kRecordBatch = 100;

// Property keys built by DavKey from namespace and name. They are used to look up values in the
// parsed PROPFIND responses.
const QString kDisplayName = DavKey(kDavNs, QStringLiteral("displayname"));
const QString kComponents = DavKey(kCalDavNs, QStringLiteral("supported-calendar-component-set"));
const QString kCalendarType = DavKey(kCalDavNs, QStringLiteral("calendar"));

// The rows as written in the file. Two row lists are treated as the same list when these strings
// compare equal.
QStringList LinesOf(const QList<TaskRow>& rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const TaskRow& row : rows)
        lines << FormatTaskLine(row);
    return lines;
}

// What tells a line and a server task for the same task apart from a different one, whatever
// format the date is written in.
QString MatchKey(const TaskRow& row)
{
    // A date that TaskLineDate parses is keyed by its ISO form, so two spellings of the same day
    // match. An unparsable date is keyed by its raw text. The rest of the line is left out, and
    // the fields are joined with newlines.
    const std::optional<QDate> date = TaskLineDate(row.date);
    return QStringList{row.task, date ? date->toString(Qt::ISODate) : row.date, row.priority,
                       row.ticked ? QStringLiteral("1") : QStringLiteral("0")}
        .join(u'\n');
}

// Walks the tree depth first and joins names with "/": a folder "Work" holding the list "Website"
// gives "Work/Website". A skipped entry also skips everything below it.
void CollectLists(const QList<TaskTreeEntry>& entries, const QString& prefix, QStringList& out)
{
    for (const TaskTreeEntry& entry : entries) {
        if (!entry.rawName.isEmpty())
            continue; // reached by no path until it has a readable name
        const QString path = prefix.isEmpty() ? entry.name : prefix + u'/' + entry.name;
        if (entry.isList)
            out << path;
        else
            CollectLists(entry.children, path, out);
    }
}

// Normalises collection paths so "/dav/tasks" and "/dav/tasks/" compare and hash as the same key.
QString WithSlash(QString path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// The server's task as ReadServerTask() reads it with local as the line here: a date naming
// the same day keeps the line's form, and the line's rest stays when the server has none.
TaskRow AsWrittenHere(TaskRow server, const TaskRow& local)
{
    // Example: the server writes a day in one form and the local line writes the same day in
    // another. The local text is kept, so the row compares equal and is not counted as pulled.
    const std::optional<QDate> date = TaskLineDate(server.date);
    if (date && TaskLineDate(local.date) == date)
        server.date = local.date;
    if (server.rest.isEmpty())
        server.rest = local.rest;
    return server;
}

// A list's rows; none for a list removed here or not made here yet (one from the server).
QList<TaskRow> RowsOf(bool gone, const QString& path)
{
    // ReadTaskList can throw TaskFileError. It is left to the caller, which ends the run with its
    // message.
    if (gone || !QFileInfo::exists(path))
        return {};
    return ReadTaskList(path);
}

// Only calendar collections count. They are taken when the server gives no component set, an empty
// one, or one that names VTODO in any case.
bool TakesTasks(const DavResponse& response)
{
    if (!response.properties.value(sync_run::kResourceType).children.contains(kCalendarType))
        return false;
    const QStringList components = response.properties.value(kComponents).compNames;
    return !response.has(kComponents) || components.isEmpty() ||
           components.contains(QStringLiteral("VTODO"), Qt::CaseInsensitive);
}

} // namespace

// The client gets the account's server, credentials and pinned certificate hash. The deletion
// check is kept to be asked in mergeAll.
TaskSyncRun::TaskSyncRun(const SyncAccount& account, const QString& password,
                         int timeoutMilliseconds,
                         SyncService::LargeDeletionCheck largeDeletionCheck, QObject* parent)
    : QObject(parent), m_account(account),
      m_client(CalDavConnection{account.serverUrl, account.userName, password,
                                account.pinnedCertificateSha256, timeoutMilliseconds}),
      m_largeDeletionCheck(std::move(largeDeletionCheck))
{}

TaskSyncRun::~TaskSyncRun() = default;

int TaskSyncRun::requestCount() const
{
    return m_client.requestCount();
}

// Example: tree path "Work/Website" becomes TaskRootDirectory()/Work/Website followed by
// kTaskListExtension.
QString TaskSyncRun::filePathOf(const QString& treePath) const
{
    return TaskRootDirectory() + u'/' + treePath + kTaskListExtension;
}

// Keeps the calendar URL's scheme, host and port and swaps in the given path. The path is passed
// unencoded, hence DecodedMode.
QUrl TaskSyncRun::urlOf(const QString& path) const
{
    QUrl url = m_account.calendarUrl;
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

// Resolves an href, relative or absolute, against the collections' home and decodes it. Paths from
// responses then compare with recorded collection and item paths.
QString TaskSyncRun::pathOf(const QString& href) const
{
    return m_client.resolve(m_home, href).path(QUrl::FullyDecoded);
}

QString TaskSyncRun::newItemPath(const ListWork& list, const QString& uid) const
{
    // UIDs of 1 to 200 plain characters become the file name as they are. Any other UID is named
    // by the 40-character hex SHA-1 of its UTF-8 bytes, then ".ics" is added.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9@._-]{1,200}$"));
    const QString name =
        plain.match(uid).hasMatch()
            ? uid
            : QString::fromLatin1(
                  QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha1).toHex());
    return WithSlash(list.record.collection) + name + QStringLiteral(".ics");
}

void TaskSyncRun::start()
{
    // Entry point of the asynchronous chain: listHome, link, prepareCollections, listItems, fetch,
    // mergeAll, pushNext, settle, and finally finish.
    SettingsStore* store = SettingsStore::current();
    if (!store) {
        finish(QCoreApplication::translate("TaskSyncRun", "No settings store is open."));
        return;
    }
    m_choice = ReadTaskListSyncChoice();
    {
        // The records are read inside one read transaction, so all lists come from the same state
        // of the store.
        const StoreReadTransaction snapshot(store);
        m_records = TaskSyncRecords(*store).readAll();
    }
    // When nothing is chosen and nothing was synced, finish is queued instead of called. The
    // finished signal then arrives after start returns, just as in a real run.
    if (m_choice.which == TaskListSyncChoice::None && m_records.isEmpty()) {
        // Nothing to do; answered from the event loop as a run would be.
        QMetaObject::invokeMethod(
            this, [this] { finish({}); }, Qt::QueuedConnection);
        return;
    }
    // The task lists' collections live beside the calendar, in its home.
    QString home = m_account.calendarUrl.path(QUrl::FullyDecoded);
    if (home.endsWith(u'/'))
        home.chop(1);
    home = home.left(home.lastIndexOf(u'/') + 1);
    m_home = m_account.calendarUrl;
    m_home.setPath(home, QUrl::DecodedMode);
    emit progress(
        0, 0, QCoreApplication::translate("TaskSyncRun", "Looking for task lists on the server"));
    listHome();
}

std::optional<DavMultistatus> TaskSyncRun::readAnswer(const DavReply& reply,
                                                      const QString& unreadable)
{
    // On an unreadable reply the run is finished with the reason and nullopt is returned. Callers
    // then just return.
    QString why;
    std::optional<DavMultistatus> answer = sync_run::ReadMultistatus(reply, unreadable, &why);
    if (!answer)
        finish(why);
    return answer;
}

// Returns true only after finishing the run with the server's failure message. A reply without
// failure gives false and leaves the run going.
bool TaskSyncRun::finishedOnFailure(const DavReply& reply)
{
    const CalDavFailure failure = CalDavClient::failureFor(reply);
    if (failure.kind == CalDavFailure::None)
        return false;
    finish(failure.message);
    return true;
}

void TaskSyncRun::listHome()
{
    // A depth-1 PROPFIND on the home: each child's resource type, name, component set and CTag
    // feed TakesTasks and link.
    RequestBody body(kDavNs, QStringLiteral("propfind"));
    body.properties({{kDavNs, QStringLiteral("resourcetype")},
                     {kDavNs, QStringLiteral("displayname")},
                     {kCalDavNs, QStringLiteral("supported-calendar-component-set")},
                     {kCalServerNs, QStringLiteral("getctag")}});
    m_client.propfind(m_home, 1, body.finish(), [this](const DavReply& reply) {
        const std::optional<DavMultistatus> read = readAnswer(
            reply, QCoreApplication::translate(
                       "TaskSyncRun",
                       "The server's list of task lists could not be read; nothing was changed."));
        if (!read)
            return;
        const DavMultistatus& answer = *read;
        // The account's own calendar is left out even if it takes VTODOs, so it is never linked as
        // a task list.
        const QString calendar = WithSlash(m_account.calendarUrl.path(QUrl::FullyDecoded));
        QList<DavResponse> collections;
        for (const DavResponse& response : answer.responses) {
            if (TakesTasks(response) && WithSlash(pathOf(response.href)) != calendar)
                collections << response;
        }
        // link returns false only after it has finished the run, so nothing more is sent.
        if (link(collections))
            prepareCollections(0);
    });
}

// Pairs recorded lists, local list files and server collections into m_lists, and puts records to
// drop into m_forget. Returns false only after finishing the run.
bool TaskSyncRun::link(const QList<DavResponse>& collections)
{
    // Pointers into collections, valid only inside this call while the caller's list lives.
    QHash<QString, const DavResponse*> byPath;
    for (const DavResponse& response : collections)
        byPath.insert(WithSlash(pathOf(response.href)), &response);
    int linkedBefore = 0;
    for (const TaskListRecord& record : std::as_const(m_records))
        linkedBefore += record.collection.isEmpty() ? 0 : 1;
    // linkedBefore counts records that have a collection. With none, an empty answer just means
    // there is nothing on the server yet.
    if (collections.isEmpty() && linkedBefore > 0) {
        // An empty answer is far likelier a fault of the server than every list gone.
        finish(QCoreApplication::translate(
            "TaskSyncRun",
            "The server listed no task lists although %n were synced with it before; "
            "nothing was removed here.",
            nullptr, linkedBefore));
        return false;
    }

    QStringList local;
    CollectLists(ReadTaskTree(TaskRootDirectory()), {}, local);
    QSet<QString> onDisk(local.cbegin(), local.cend());
    QSet<QString> recordedPaths;
    for (const TaskListRecord& record : std::as_const(m_records))
        recordedPaths.insert(record.path);
    // Local lists no record knows. They serve first as rename candidates, then as new lists to
    // link or upload.
    QStringList unrecorded;
    for (const QString& path : std::as_const(local)) {
        if (!recordedPaths.contains(path))
            unrecorded << path;
    }
    // An unreadable file counts as empty. It then neither matches a moved list nor stops the
    // linking.
    const auto readRows = [this](const QString& path) {
        try {
            return ReadTaskList(filePathOf(path));
        } catch (const TaskFileError&) {
            return QList<TaskRow>();
        }
    };

    QSet<QString> linkedPaths;
    QSet<QString> linkedCollections;
    for (const TaskListRecord& record : std::as_const(m_records)) {
        ListWork work;
        work.record = record;
        bool hasFile = onDisk.contains(record.path);
        // Only records with lines are searched for, since every empty file would match an empty
        // record. The first unrecorded file with exactly the same lines is adopted.
        if (!hasFile && !record.lines.isEmpty()) {
            // Renamed or moved by another program: a list no record knows holds its lines.
            const QStringList lines = LinesOf(record.lines);
            for (const QString& candidate : std::as_const(unrecorded)) {
                if (LinesOf(readRows(candidate)) == lines) {
                    work.record.path = candidate;
                    unrecorded.removeOne(candidate);
                    hasFile = true;
                    break;
                }
            }
        }
        // A list stays synced when either its recorded path or the path found by rename detection
        // is chosen.
        if (!m_choice.includes(work.record.path) && !m_choice.includes(record.path)) {
            m_forget << record.id; // no longer synced: its collection stays as it is
            continue;
        }
        const DavResponse* collection = byPath.value(WithSlash(record.collection));
        // The server no longer lists the record's collection.
        if (!collection) {
            if (!hasFile) {
                m_forget << record.id; // gone on both sides
                continue;
            }
            const QList<TaskRow> rows = readRows(work.record.path);
            // Untouched means the file's lines equal the recorded ones and each recorded line has
            // an item whose agreed line matches. Any edit here since the last sync makes it false.
            bool unchanged = LinesOf(rows) == LinesOf(record.lines) &&
                             record.items.size() == record.lines.size();
            for (qsizetype i = 0; unchanged && i < record.lines.size(); ++i)
                unchanged = record.items.value(record.uids.value(i)).line ==
                            FormatTaskLine(record.lines.at(i));
            // Only a list that was linked before can have been removed there. A record never
            // linked goes up instead.
            if (unchanged && !record.collection.isEmpty()) {
                work.trashFile = true; // removed elsewhere, untouched here
            } else {
                // Changed here since: it goes back to the server.
                work.record.collection.clear();
                work.record.items.clear();
                work.record.ctag.clear();
                work.makeCollection = true;
                work.record.name = TaskCollectionName(work.record.path);
            }
        } else {
            const QString serverName = collection->text(kDisplayName);
            work.serverCtag = collection->text(sync_run::kCtag);
            // The name derived from the current path differs from the recorded name, so
            // prepareCollections sends the new display name.
            if (TaskCollectionName(work.record.path) != record.name) {
                work.renameCollection = true; // renamed here, also when renamed there too
            } else if (hasFile && serverName != record.name) {
                // Renamed elsewhere: the file follows when the new place is free.
                const QString target = TreePathOfCollectionName(serverName);
                const QString to = filePathOf(target);
                if (!target.isEmpty() && !QFileInfo::exists(to) &&
                    QDir().mkpath(QFileInfo(to).absolutePath()) &&
                    QFile::rename(filePathOf(work.record.path), to)) {
                    try {
                        // Called after the file has moved. A StoreError from it ends the run.
                        FollowTaskListMove(filePathOf(work.record.path), to);
                    } catch (const StoreError& error) {
                        finish(error.message());
                        return false;
                    }
                    // The choice follows the move, so includes() keeps matching the list under its
                    // new path.
                    for (QString& picked : m_choice.picked) {
                        if (picked == work.record.path)
                            picked = target;
                    }
                    work.record.path = target;
                    work.record.name = serverName;
                }
            }
            // The file was removed here. The collection is deleted only when the server's CTag
            // still equals the one last agreed on. Otherwise the server's tasks are listed and
            // merged back.
            if (!hasFile) {
                work.fileGone = true;
                work.deleteCollection = !record.ctag.isEmpty() && record.ctag == work.serverCtag;
            }
            // Listing is skipped only when both CTags are known and equal. For example, recorded
            // "abc" and server "abc" give no listing, while an empty CTag on either side gives
            // one.
            work.listServer = !work.deleteCollection &&
                              (work.serverCtag.isEmpty() || work.serverCtag != record.ctag);
            linkedCollections.insert(WithSlash(record.collection));
        }
        linkedPaths.insert(work.record.path);
        m_lists << work;
    }

    // Lists not synced before: linked to a collection of their name, else one is made.
    for (const QString& path : std::as_const(unrecorded)) {
        if (linkedPaths.contains(path) || !m_choice.includes(path))
            continue;
        ListWork work;
        work.record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        work.record.path = path;
        work.record.name = TaskCollectionName(path);
        for (const DavResponse& response : collections) {
            const QString collectionPath = WithSlash(pathOf(response.href));
            if (!linkedCollections.contains(collectionPath) &&
                response.text(kDisplayName) == work.record.name) {
                work.record.collection = collectionPath;
                work.serverCtag = response.text(sync_run::kCtag);
                work.listServer = true;
                break;
            }
        }
        work.makeCollection = work.record.collection.isEmpty();
        linkedCollections.insert(work.record.collection);
        linkedPaths.insert(path);
        m_lists << work;
    }

    // Collections no list here has yet: each becomes a list at the place its name gives.
    for (const DavResponse& response : collections) {
        const QString collectionPath = WithSlash(pathOf(response.href));
        const QString target = TreePathOfCollectionName(response.text(kDisplayName));
        if (linkedCollections.contains(collectionPath) || target.isEmpty() ||
            linkedPaths.contains(target) || !m_choice.includes(target) ||
            QFileInfo::exists(filePathOf(target)))
            continue;
        ListWork work;
        work.record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        work.record.path = target;
        work.record.name = response.text(kDisplayName);
        work.record.collection = collectionPath;
        work.serverCtag = response.text(sync_run::kCtag);
        work.listServer = true;
        linkedCollections.insert(collectionPath);
        linkedPaths.insert(target);
        m_lists << work;
    }
    return true;
}

// Handles one list at a time. The next list needing a collection made or renamed gets one request,
// and the answer resumes here at the same index, whose flags are then cleared.
void TaskSyncRun::prepareCollections(int index)
{
    for (; index < m_lists.size(); ++index) {
        ListWork& list = m_lists[index];
        if (list.makeCollection || list.renameCollection)
            break;
    }
    if (index >= m_lists.size()) {
        listItems(0);
        return;
    }
    ListWork& list = m_lists[index];
    const QString name = TaskCollectionName(list.record.path);
    // m_lists[index] is looked up again when the answer arrives rather than held by reference from
    // before the request.
    const auto recorded = [this, index, name](const QString& collection) {
        ListWork& list = m_lists[index];
        list.record.collection = collection;
        list.record.name = name;
        list.makeCollection = false;
        list.renameCollection = false;
        try {
            // At once: a run cut short later still knows the collection it made.
            SettingsStore* store = SettingsStore::current();
            StoreTransaction transaction(store);
            TaskSyncRecords(*store).writeList(list.record);
            transaction.commit();
        } catch (const StoreError& error) {
            finish(error.message());
            return;
        }
        prepareCollections(index);
    };

    // MKCALENDAR gets a display name and a VTODO-only component set. PROPPATCH gets only the
    // display name. writeEndDocument closes every element still open.
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeNamespace(kDavNs, QStringLiteral("d"));
    xml.writeNamespace(kCalDavNs, QStringLiteral("c"));
    xml.writeStartElement(list.makeCollection ? kCalDavNs : kDavNs,
                          list.makeCollection ? QStringLiteral("mkcalendar")
                                              : QStringLiteral("propertyupdate"));
    xml.writeStartElement(kDavNs, QStringLiteral("set"));
    xml.writeStartElement(kDavNs, QStringLiteral("prop"));
    xml.writeTextElement(kDavNs, QStringLiteral("displayname"), name);
    if (list.makeCollection) {
        xml.writeStartElement(kCalDavNs, QStringLiteral("supported-calendar-component-set"));
        xml.writeEmptyElement(kCalDavNs, QStringLiteral("comp"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("VTODO"));
        xml.writeEndElement();
    }
    xml.writeEndDocument();

    emit progress(0, 0,
                  QCoreApplication::translate("TaskSyncRun", "Preparing task lists on the server"));
    if (list.makeCollection) {
        // A new collection is named by a random UUID under the home, with a trailing slash.
        const QString collection = WithSlash(m_home.path(QUrl::FullyDecoded)) +
                                   QUuid::createUuid().toString(QUuid::WithoutBraces) + u'/';
        m_client.mkcalendar(urlOf(collection), bytes,
                            [this, collection, recorded](const DavReply& reply) {
                                if (finishedOnFailure(reply))
                                    return;
                                recorded(collection);
                            });
    } else {
        const QString collection = list.record.collection;
        m_client.proppatch(urlOf(collection), bytes,
                           [this, collection, recorded](const DavReply& reply) {
                               if (finishedOnFailure(reply))
                                   return;
                               recorded(collection);
                           });
    }
}

// Lists whose CTag shows no change are skipped. After the last list, merging starts.
void TaskSyncRun::listItems(int index)
{
    for (; index < m_lists.size(); ++index) {
        if (m_lists.at(index).listServer)
            break;
    }
    if (index >= m_lists.size()) {
        mergeAll();
        return;
    }
    RequestBody body(kDavNs, QStringLiteral("propfind"));
    body.properties(
        {{kDavNs, QStringLiteral("getetag")}, {kDavNs, QStringLiteral("resourcetype")}});
    const QString collection = WithSlash(m_lists.at(index).record.collection);
    emit progress(0, 0,
                  QCoreApplication::translate("TaskSyncRun", "Looking for changes on the server"));
    m_client.propfind(
        urlOf(collection), 1, body.finish(), [this, index, collection](const DavReply& reply) {
            const std::optional<DavMultistatus> read = readAnswer(
                reply, QCoreApplication::translate(
                           "TaskSyncRun",
                           "The server's list of tasks could not be read; nothing was changed."));
            if (!read)
                return;
            const DavMultistatus& answer = *read;
            ListWork& list = m_lists[index];
            // uidOfHref finds a recorded task by its server path. onServer counts tasks that have
            // an ETag, meaning they are known to be on the server.
            QHash<QString, QString> uidOfHref;
            int onServer = 0;
            for (auto it = list.record.items.cbegin(); it != list.record.items.cend(); ++it) {
                uidOfHref.insert(it->href, it.key());
                onServer += it->etag.isEmpty() ? 0 : 1;
            }
            QHash<QString, QByteArray> listed;
            for (const DavResponse& response : answer.responses) {
                const QString path = pathOf(response.href);
                // The collection itself and any subcollection are left out, so only task resources
                // are listed.
                if (WithSlash(path) == collection ||
                    response.properties.value(sync_run::kResourceType)
                        .children.contains(sync_run::kCollection))
                    continue;
                listed.insert(path, response.text(sync_run::kGetEtag).toUtf8());
            }
            // Same guard as for the collections: an empty listing of a list that had tasks on the
            // server stops the run.
            if (listed.isEmpty() && onServer > 0) {
                finish(QCoreApplication::translate(
                           "TaskSyncRun",
                           "The server listed no tasks in \"%1\" although %n were synced with it "
                           "before; nothing was removed here.",
                           nullptr, onServer)
                           .arg(list.record.name));
                return;
            }
            QStringList toFetch;
            for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
                const QString uid = uidOfHref.value(it.key());
                // A task is fetched when its path is unknown, its ETag changed, or the server gave
                // none. A push answered without an ETag is recorded as "-", which differs from any
                // listed value, so it is fetched once.
                if (uid.isEmpty() || list.record.items.value(uid).etag != it.value() ||
                    it.value().isEmpty())
                    toFetch << it.key();
            }
            // Recorded with an ETag but no longer listed means removed on the server. Tasks never
            // pushed have no ETag and are not counted as removed.
            for (auto it = list.record.items.cbegin(); it != list.record.items.cend(); ++it) {
                if (!it->etag.isEmpty() && !listed.contains(it->href))
                    list.removed.insert(it.key());
            }
            // Sorting gives the same batches in the same order for the same listing.
            toFetch.sort();
            fetch(index, toFetch);
        });
}

// Fetches the list's hrefs in rounds and calls itself with what is left. An empty list moves on to
// the next list.
void TaskSyncRun::fetch(int index, QStringList hrefs)
{
    if (hrefs.isEmpty()) {
        listItems(index + 1);
        return;
    }
    const QString collection = WithSlash(m_lists.at(index).record.collection);
    // Many tasks of a list never fetched: one calendar-query costs the server far less than
    // a multiget per hundred.
    const bool all = m_lists.at(index).record.items.isEmpty() && hrefs.size() > kMultigetBatch;
    const QStringList batch = all ? hrefs : hrefs.mid(0, kMultigetBatch);
    // hrefs keeps only what this round does not cover, and it is handed to the answer for the next
    // round.
    hrefs.remove(0, batch.size());
    RequestBody body(kCalDavNs,
                     all ? QStringLiteral("calendar-query") : QStringLiteral("calendar-multiget"));
    body.properties(
        {{kDavNs, QStringLiteral("getetag")}, {kCalDavNs, QStringLiteral("calendar-data")}});
    QXmlStreamWriter& xml = body.xml();
    if (all) {
        xml.writeStartElement(kCalDavNs, QStringLiteral("filter"));
        xml.writeStartElement(kCalDavNs, QStringLiteral("comp-filter"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("VCALENDAR"));
        xml.writeEmptyElement(kCalDavNs, QStringLiteral("comp-filter"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("VTODO"));
        xml.writeEndElement();
        xml.writeEndElement();
    } else {
        for (const QString& path : batch)
            xml.writeTextElement(kDavNs, QStringLiteral("href"),
                                 urlOf(path).path(QUrl::FullyEncoded));
    }
    emit progress(0, 0,
                  QCoreApplication::translate("TaskSyncRun", "Fetching tasks from the server"));
    m_client.report(
        urlOf(collection), 1, body.finish(),
        [this, index, batch, hrefs, all](const DavReply& reply) {
            const std::optional<DavMultistatus> read = readAnswer(
                reply,
                QCoreApplication::translate(
                    "TaskSyncRun", "The server's tasks could not be read; nothing was changed."));
            if (!read)
                return;
            const DavMultistatus& answer = *read;
            ListWork& list = m_lists[index];
            const QSet<QString> wanted(batch.cbegin(), batch.cend());
            QSet<QString> answered;
            for (const DavResponse& response : answer.responses) {
                const QString path = pathOf(response.href);
                // Responses for paths not asked for, or without calendar data, are ignored. For a
                // calendar-query, that includes resources outside the listing.
                if (!wanted.contains(path) || !response.has(sync_run::kCalendarData))
                    continue;
                answered.insert(path);
                const QByteArray data = response.text(sync_run::kCalendarData).toUtf8();
                const std::optional<ServerTask> task = ReadServerTask(data);
                // The first copy of a UID wins. Later copies and resources holding no task are
                // skipped.
                if (!task || task->uid.isEmpty() || list.fetched.contains(task->uid))
                    continue; // no task (another kind of resource), or a second copy of one
                list.fetched.insert(task->uid, {path, response.text(sync_run::kGetEtag).toUtf8(),
                                                data, task->uid, task->row});
            }
            QStringList rest = hrefs;
            for (const QString& path : batch) {
                if (answered.contains(path))
                    continue;
                // In calendar-query mode, a listed task the query left out is asked for again by
                // path in the next round.
                if (all)
                    rest << path; // left out by the query: asked for by its path
                // In multiget mode, a path the server did not answer marks any item recorded there
                // as removed.
                for (auto it = list.record.items.cbegin(); !all && it != list.record.items.cend();
                     ++it) {
                    if (it->href == path)
                        list.removed.insert(it.key()); // gone between the listing and the fetch
                }
            }
            fetch(index, rest);
        });
}

// UIDs are chosen in order of preference: MatchTaskUids against the recorded lines, then a fetched
// task new to the records with the same MatchKey, then a task vanished from another list, then a
// fresh UUID.
QStringList TaskSyncRun::matchUids(const ListWork& list, const QList<TaskRow>& rows,
                                   QHash<QString, TaskRow>* vanishedElsewhere) const
{
    QStringList uids = MatchTaskUids(list.record.lines, list.record.uids, rows);
    QSet<QString> taken(uids.cbegin(), uids.cend());
    // A line new here that the server already has (a list linked for the first time, or a
    // push whose answer was lost) takes the server's UID instead of going up twice.
    QHash<QString, QStringList> serverByKey;
    // Sorted so that, when several server tasks share a key, the rows pair with them the same way
    // every run.
    QStringList fetchedUids = list.fetched.keys();
    fetchedUids.sort();
    for (const QString& uid : std::as_const(fetchedUids)) {
        // UIDs already given to a row, or with a record of their own, are not offered to new rows.
        if (taken.contains(uid) || list.record.items.contains(uid))
            continue;
        serverByKey[MatchKey(list.fetched.value(uid).row)] << uid;
    }
    QHash<QString, QStringList> vanishedByKey;
    if (vanishedElsewhere) {
        for (auto it = vanishedElsewhere->cbegin(); it != vanishedElsewhere->cend(); ++it)
            vanishedByKey[MatchKey(it.value())] << it.key();
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!uids.at(i).isEmpty())
            continue;
        const QString key = MatchKey(rows.at(i));
        QStringList& server = serverByKey[key];
        while (!server.isEmpty() && uids.at(i).isEmpty()) {
            const QString uid = server.takeFirst();
            if (!taken.contains(uid))
                uids[i] = uid;
        }
        // Moved here from another list: the task keeps its UID.
        QStringList& moved = vanishedByKey[key];
        while (!moved.isEmpty() && uids.at(i).isEmpty()) {
            const QString uid = moved.takeFirst();
            // A vanished UID is taken out of vanishedElsewhere once used, so at most one row in
            // any list gets it.
            if (!taken.contains(uid) && vanishedElsewhere->contains(uid)) {
                uids[i] = uid;
                vanishedElsewhere->remove(uid);
            }
        }
        // Each row ends with a UID, and every UID is added to taken, so no two rows share one.
        if (uids.at(i).isEmpty())
            uids[i] = QUuid::createUuid().toString(QUuid::WithoutBraces);
        taken.insert(uids.at(i));
    }
    return uids;
}

// Builds the list's new rows, UIDs, item writes and removals from the local rows and what the
// server sent. It does not change the list itself.
TaskSyncRun::Merged TaskSyncRun::merge(const ListWork& list, const QList<TaskRow>& rows,
                                       QStringList uids) const
{
    Merged merged;
    const QHash<QString, TaskItemRecord>& items = list.record.items;
    const QSet<QString> here(uids.cbegin(), uids.cend());
    const auto take = [&merged](const TaskRow& row, const QString& uid) {
        merged.rows << row;
        merged.uids << uid;
    };
    const auto pulled = [&merged](const QString& uid, const Fetched& fetched, const TaskRow& row) {
        merged.itemWrites.insert(uid, {fetched.href, fetched.etag, FormatTaskLine(row)});
        merged.originals.insert(uid, fetched.data);
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TaskRow& row = rows.at(i);
        const QString& uid = uids.at(i);
        const auto item = items.constFind(uid);
        const bool known = item != items.cend();
        // A row is changed here when it has no record or differs from the line both sides last
        // agreed on.
        const bool changedHere = !known || item->line != FormatTaskLine(row);
        if (const auto fetched = list.fetched.constFind(uid); fetched != list.fetched.cend()) {
            const TaskRow server = AsWrittenHere(fetched->row, row);
            take(server, uid);
            pulled(uid, *fetched, server);
            // pulled counts only rows whose visible text changes here.
            if (server != row)
                ++merged.pulled;
            // Example: agreed line A, local B, server C. C is kept under the UID, and B follows it
            // under a new UUID with a conflict note.
            if (changedHere && server != row) {
                // Both changed: the server's version stays, and this one becomes a task of
                // its own beside it.
                take(row, QUuid::createUuid().toString(QUuid::WithoutBraces));
                merged.conflictNotes
                    << QCoreApplication::translate(
                           "TaskSyncRun",
                           "\"%1\" in %2: changed here and on the server; both are kept.")
                           .arg(row.task, TaskCollectionName(list.record.path));
            }
        } else if (list.removed.contains(uid)) {
            // The edited row keeps its UID. Clearing its ETag marks it as not on the server, so
            // mergeAll queues it for a push.
            if (changedHere && known) {
                // An edit is never lost to a deletion: the task goes back to the server.
                take(row, uid);
                TaskItemRecord back = *item;
                back.etag.clear();
                merged.itemWrites.insert(uid, back);
            } else {
                ++merged.pulled;
                ++merged.removedHere;
                merged.itemRemovals.insert(uid);
            }
        } else {
            take(row, uid);
        }
    }
    // Tasks the server has and no line here: new there, or removed here but changed there
    // since (an edit beats a deletion).
    QList<const Fetched*> arrived;
    // QHash order is unspecified, so arriving tasks are sorted by href to be appended in a stable
    // order.
    for (const Fetched& fetched : list.fetched) {
        if (!here.contains(fetched.uid))
            arrived << &fetched;
    }
    std::sort(arrived.begin(), arrived.end(),
              [](const Fetched* a, const Fetched* b) { return a->href < b->href; });
    for (const Fetched* fetched : std::as_const(arrived)) {
        take(fetched->row, fetched->uid);
        pulled(fetched->uid, *fetched, fetched->row);
        ++merged.pulled;
    }
    // Tasks removed here.
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        if (here.contains(it.key()) || list.fetched.contains(it.key()))
            continue;
        if (list.removed.contains(it.key()) || it->etag.isEmpty())
            merged.itemRemovals.insert(it.key());
        else
            merged.deletions << it.key();
    }
    return merged;
}

// Reads every list, merges it, checks the size of the removals, writes the lists, then orders the
// pushes.
void TaskSyncRun::mergeAll()
{
    // Each list as it is now, and the tasks removed from one list that may have moved to
    // another.
    QList<QStringList> uids;
    QHash<QString, TaskRow> vanished;
    try {
        // All lists are read first, so vanished covers every list before any matching. A task
        // moved into an earlier list from a later one can still keep its UID.
        for (ListWork& list : m_lists) {
            if (list.trashFile || list.deleteCollection) {
                uids << QStringList();
                continue;
            }
            list.readRows = RowsOf(list.fileGone, filePathOf(list.record.path));
            uids << MatchTaskUids(list.record.lines, list.record.uids, list.readRows);
            const QSet<QString> here(uids.last().cbegin(), uids.last().cend());
            for (auto it = list.record.items.cbegin(); it != list.record.items.cend(); ++it) {
                if (!here.contains(it.key()) && !list.fetched.contains(it.key()) &&
                    !list.removed.contains(it.key()))
                    vanished.insert(it.key(), ParseTaskLine(it->line));
            }
        }
    } catch (const TaskFileError& error) {
        finish(QString::fromUtf8(error.what()));
        return;
    }
    QList<Merged> merged;
    int removals = 0;
    int total = 0;
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        const ListWork& list = m_lists.at(i);
        if (list.trashFile || list.deleteCollection) {
            // A list removed whole counts its larger side, lines or items, as removals.
            const int count = int(std::max(list.record.lines.size(), list.record.items.size()));
            removals += count;
            total += count;
            merged << Merged();
            continue;
        }
        merged << merge(list, list.readRows, matchUids(list, list.readRows, &vanished));
        removals += merged.last().removedHere + int(merged.last().deletions.size());
        total += int(std::max(list.readRows.size(), list.record.items.size()));
    }
    // Example: 12 removals of 40 tasks gives 48 > 40, so the check is asked and the run stops
    // unless it agrees. 12 of 50 gives 48 ≤ 50, which goes ahead. Ten or fewer never ask.
    if (removals > 10 && removals * 4 > total &&
        !(m_largeDeletionCheck && m_largeDeletionCheck(removals, total))) {
        finish(QCoreApplication::translate(
                   "TaskSyncRun",
                   "The sync would remove %1 of your %2 tasks, here or on the server; nothing "
                   "was removed.")
                   .arg(removals)
                   .arg(total));
        return;
    }

    QList<Push> collections;
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        ListWork& list = m_lists[i];
        // When the trash cannot take the file, it is removed outright.
        if (list.trashFile) {
            // Removed on the server and untouched here: to the trash, where it can be had back.
            if (!QFile::moveToTrash(filePathOf(list.record.path)))
                QFile::remove(filePathOf(list.record.path));
            m_forget << list.record.id;
            ++m_summary.pulled;
        } else if (list.deleteCollection) {
            // Push here lists the list index, UID, deletion flag and collection flag, in that
            // order.
            collections << Push{int(i), {}, true, true};
        } else if (!writeList(list, merged[i])) {
            return;
        }
    }
    // Up first, then removed: a task moved between lists is never on the server in neither.
    QList<Push> deletions;
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        const ListWork& list = m_lists.at(i);
        if (list.trashFile || list.deleteCollection)
            continue;
        // A row is pushed when it has no item, its ETag is empty, or its line differs from the
        // agreed one.
        for (qsizetype row = 0; row < list.record.lines.size(); ++row) {
            const QString& uid = list.record.uids.at(row);
            const auto item = list.record.items.constFind(uid);
            if (item == list.record.items.cend() || item->etag.isEmpty() ||
                item->line != FormatTaskLine(list.record.lines.at(row)))
                m_pushes << Push{int(i), uid, false};
        }
        for (const QString& uid : merged.at(i).deletions)
            deletions << Push{int(i), uid, true};
        // Removed here, and nothing came back from the server: the collection goes too.
        if (list.fileGone && list.record.lines.isEmpty())
            collections << Push{int(i), {}, true, true};
    }
    // Order of the queue: uploads, then task deletions, then collection deletions.
    m_pushes << deletions << collections;
    m_pushTotal = int(m_pushes.size());
    pushNext();
}

// Rereads the file, merges again if it changed, records the result and rewrites the file, all in
// one store transaction. Returns false only after finishing the run.
bool TaskSyncRun::writeList(ListWork& list, const Merged& mergedFirst)
{
    const QString path = filePathOf(list.record.path);
    Merged merged = mergedFirst;
    try {
        // The list as it is now: a text editor may have saved it while the server answered.
        const QList<TaskRow> now = RowsOf(list.fileGone, path);
        // The merge is redone without vanished tasks, so this second pass never moves a UID
        // between lists.
        if (LinesOf(now) != LinesOf(list.readRows)) {
            list.readRows = now;
            merged = merge(list, now, matchUids(list, now, nullptr));
        }
        SettingsStore* store = SettingsStore::current();
        StoreTransaction transaction(store);
        TaskSyncRecords records(*store);
        for (const QString& uid : merged.itemRemovals) {
            records.removeItem(list.record.id, uid);
            list.record.items.remove(uid);
        }
        for (auto it = merged.itemWrites.cbegin(); it != merged.itemWrites.cend(); ++it) {
            records.writeItem(list.record.id, it.key(), it.value());
            list.record.items.insert(it.key(), it.value());
        }
        for (auto it = merged.originals.cbegin(); it != merged.originals.cend(); ++it)
            records.setOriginal(list.record.id, it.key(), it.value());
        list.record.lines = merged.rows;
        list.record.uids = merged.uids;
        records.writeList(list.record);
        // Written inside the transaction: a list that cannot be written leaves the records
        // as they were.
        const bool stayGone = list.fileGone && merged.rows.isEmpty();
        // The file is written only when its lines would change or it does not exist.
        if (!stayGone && (LinesOf(merged.rows) != LinesOf(now) || !QFileInfo::exists(path))) {
            if (!QDir().mkpath(QFileInfo(path).absolutePath()))
                throw TaskFileError(
                    QCoreApplication::translate(
                        "TaskSyncRun", "The folder of the task list \"%1\" could not be made.")
                        .arg(TaskCollectionName(list.record.path)));
            WriteTaskList(path, merged.rows);
        }
        transaction.commit();
    } catch (const TaskFileError& error) {
        finish(QString::fromUtf8(error.what()));
        return false;
    } catch (const StoreError& error) {
        finish(error.message());
        return false;
    }
    // rowOf is filled only after the commit. pushNext takes each pushed task's row from it by UID.
    for (qsizetype i = 0; i < merged.rows.size(); ++i)
        list.rowOf.insert(merged.uids.at(i), merged.rows.at(i));
    m_summary.pulled += merged.pulled;
    m_summary.conflicts += int(merged.conflictNotes.size());
    m_summary.conflictNotes << merged.conflictNotes;
    return true;
}

// Sends one queued push and continues from its answer. An empty queue records what is left and
// settles.
void TaskSyncRun::pushNext()
{
    if (m_pushes.isEmpty()) {
        recordPushes(true);
        if (!m_finished)
            settle();
        return;
    }
    const Push push = m_pushes.takeFirst();
    // Example: 5 pushes with 4 left after taking this one shows step 0 of 5.
    emit progress(m_pushTotal - int(m_pushes.size()) - 1, m_pushTotal,
                  QCoreApplication::translate("TaskSyncRun", "Sending tasks to the server"));
    ListWork& list = m_lists[push.list];
    const int index = push.list;
    const auto failed = [this](const DavReply& reply) {
        const CalDavFailure failure = CalDavClient::failureFor(reply);
        if (failure.kind == CalDavFailure::None)
            return false;
        recordPushes(true);
        finish(failure.message);
        return true;
    };
    if (push.collection) {
        m_client.remove(urlOf(list.record.collection), {},
                        [this, index, failed](const DavReply& reply) {
                            // A collection already gone (404) counts as deleted.
                            if (reply.httpStatus != 404 && failed(reply))
                                return;
                            m_forget << m_lists.at(index).record.id;
                            ++m_summary.pushed;
                            pushNext();
                        });
        return;
    }
    const TaskItemRecord item = list.record.items.value(push.uid);
    if (push.deletion) {
        m_client.remove(urlOf(item.href), item.etag,
                        [this, index, uid = push.uid, failed](const DavReply& reply) {
                            // 412: changed there since; the next sync brings it back.
                            if (reply.httpStatus != 412) {
                                if (reply.httpStatus != 404 && failed(reply))
                                    return;
                                // A 404 also counts as deleted, since the task is gone either way.
                                m_deletedItems << std::pair{index, uid};
                                m_lists[index].pushed = true;
                                ++m_summary.pushed;
                            }
                            recordPushes(false);
                            if (!m_finished)
                                pushNext();
                        });
        return;
    }
    const TaskRow row = list.rowOf.value(push.uid);
    // A task never placed on the server gets a new path inside its collection.
    const QString href = item.href.isEmpty() ? newItemPath(list, push.uid) : item.href;
    QByteArray original;
    // The edit is applied onto the server's stored component, if any, so properties the line does
    // not carry are kept.
    if (SettingsStore* store = SettingsStore::current())
        original = TaskSyncRecords(*store).original(list.record.id, push.uid);
    const QByteArray body = ApplyTaskEdit(original, push.uid, row);
    m_client.put(urlOf(href), body, item.etag,
                 [this, index, uid = push.uid, href, row, body, failed](const DavReply& reply) {
                     // 412: changed there since; the next sync merges both.
                     if (reply.httpStatus != 412) {
                         if (failed(reply))
                             return;
                         // Without an ETag the version is unknown: the next listing fetches it.
                         const QByteArray etag = reply.etag.isEmpty() ? "-" : reply.etag;
                         m_pushedItems << std::pair{
                             index,
                             std::pair{uid, TaskItemRecord{href, etag, FormatTaskLine(row)}}};
                         m_pushedBodies << std::pair{index, std::pair{uid, body}};
                         m_lists[index].pushed = true;
                         ++m_summary.pushed;
                     }
                     recordPushes(false);
                     if (!m_finished)
                         pushNext();
                 });
}

// Pushed tasks are recorded a hundred at a time: a run cut short in between finds the rest
// on the server at the next sync, as the lines it already has.
void TaskSyncRun::recordPushes(bool all)
{
    // With all, anything gathered is written. Otherwise writing waits for kRecordBatch items.
    if (m_pushedItems.size() + m_deletedItems.size() < (all ? 1 : kRecordBatch))
        return;
    try {
        SettingsStore* store = SettingsStore::current();
        StoreTransaction transaction(store);
        TaskSyncRecords records(*store);
        for (const auto& [index, pushed] : std::as_const(m_pushedItems)) {
            records.writeItem(m_lists.at(index).record.id, pushed.first, pushed.second);
            m_lists[index].record.items.insert(pushed.first, pushed.second);
        }
        for (const auto& [index, body] : std::as_const(m_pushedBodies))
            records.setOriginal(m_lists.at(index).record.id, body.first, body.second);
        for (const auto& [index, uid] : std::as_const(m_deletedItems)) {
            records.removeItem(m_lists.at(index).record.id, uid);
            m_lists[index].record.items.remove(uid);
        }
        transaction.commit();
    } catch (const StoreError& error) {
        finish(error.message());
    }
    m_pushedItems.clear();
    m_pushedBodies.clear();
    m_deletedItems.clear();
}

// The collection's CTag is kept only where this run sent nothing: after a push the next sync
// lists the collection once, and keeps the CTag then when nothing else changed.
void TaskSyncRun::settle()
{
    try {
        SettingsStore* store = SettingsStore::current();
        StoreTransaction transaction(store);
        TaskSyncRecords records(*store);
        for (const ListWork& list : std::as_const(m_lists)) {
            // A list with pushes gets an empty CTag, so the next sync lists it. The others keep
            // the server's CTag seen in this run.
            if (!m_forget.contains(list.record.id) && !list.record.collection.isEmpty())
                records.setCtag(list.record.id, list.pushed ? QString() : list.serverCtag);
        }
        // Records to forget are removed after the CTags are set, in the same transaction.
        for (const QString& id : std::as_const(m_forget))
            records.removeList(id);
        transaction.commit();
    } catch (const StoreError& error) {
        finish(error.message());
        return;
    }
    finish({});
}

void TaskSyncRun::finish(const QString& failure)
{
    // Only the first call reports. Later failures and callers' checks of m_finished see the run as
    // over.
    if (m_finished)
        return;
    m_finished = true;
    m_summary.failure = failure;
    m_summary.requests = m_client.requestCount();
    emit finished(m_summary);
}

} // namespace punctora
