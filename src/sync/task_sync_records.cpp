// The task sync's records in the settings store.
#include "task_sync_records.h"

#include "settings_store.h"
#include "task_uids.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace punctora {

namespace {

// Each list's values sit in a subkey named by its id under TaskListRecordsPath(). Key paths here
// are joined with a backslash.
QString ListPath(const QString& id)
{
    return TaskListRecordsPath() + u'\\' + id;
}

// Holds one value per task UID: a compact JSON object with href, etag and line. writeItem writes
// it and readAll parses it.
QString ItemsPath(const QString& id)
{
    return ListPath(id) + QStringLiteral("\\Items");
}

// Holds one value per task UID: the server's iCalendar text for that task, kept apart from the
// item so readAll never loads it.
QString OriginalsPath(const QString& id)
{
    return ListPath(id) + QStringLiteral("\\Originals");
}

} // namespace

TaskSyncRecords::TaskSyncRecords(SettingsStore& store) : m_store(store) {}

QList<TaskListRecord> TaskSyncRecords::readAll() const
{
    QList<TaskListRecord> lists;
    // Each subkey under the root is one list record. Its values are read back in the shapes
    // writeList and writeItem store them.
    for (const QString& id : m_store.subkeyNames(TaskListRecordsPath())) {
        const QString key = ListPath(id);
        TaskListRecord record;
        record.id = id;
        record.path = m_store.readValue(key, kTaskListPathValue);
        record.collection = m_store.readValue(key, QStringLiteral("Collection"));
        record.name = m_store.readValue(key, QStringLiteral("Name"));
        record.ctag = m_store.readValue(key, QStringLiteral("CTag"));
        // Lines holds a JSON array of [uid, line] pairs. An empty or unparsable value gives an
        // empty array, so the record has no lines.
        const QJsonArray lines =
            QJsonDocument::fromJson(m_store.readValue(key, QStringLiteral("Lines")).toUtf8())
                .array();
        for (const QJsonValue& entry : lines) {
            const QJsonArray pair = entry.toArray();
            // UIDs and lines are appended together, so index i of one always belongs to index i of
            // the other. A short pair gives empty strings.
            record.uids << pair.at(0).toString();
            record.lines << ParseTaskLine(pair.at(1).toString());
        }
        for (const auto& [uid, data] : m_store.values(ItemsPath(id))) {
            const QJsonObject object = QJsonDocument::fromJson(data.toUtf8()).object();
            // The etag is stored as text and turned back into bytes. A missing field gives an
            // empty etag, which the sync reads as not on the server yet.
            record.items.insert(uid, {object.value(QLatin1String("href")).toString(),
                                      object.value(QLatin1String("etag")).toString().toUtf8(),
                                      object.value(QLatin1String("line")).toString()});
        }
        // A key without a path value is not returned as a list, so its items and originals are
        // never seen by the sync.
        if (!record.path.isEmpty())
            lists << record;
    }
    return lists;
}

void TaskSyncRecords::writeList(const TaskListRecord& record)
{
    const QString key = ListPath(record.id);
    // The key is made before its values are written, so a list written for the first time gets its
    // own subkey.
    m_store.createKey(key);
    m_store.writeValue(key, kTaskListPathValue, record.path);
    m_store.writeValue(key, QStringLiteral("Collection"), record.collection);
    m_store.writeValue(key, QStringLiteral("Name"), record.name);
    m_store.writeValue(key, QStringLiteral("CTag"), record.ctag);
    QJsonArray lines;
    for (qsizetype i = 0; i < record.lines.size(); ++i)
        lines.append(QJsonArray{record.uids.value(i), FormatTaskLine(record.lines.at(i))});
    // An empty list stores an empty string rather than "[]". readAll parses either into an empty
    // array.
    m_store.writeValue(
        key, QStringLiteral("Lines"),
        lines.isEmpty() ? QString()
                        : QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact)));
}

void TaskSyncRecords::setCtag(const QString& id, const QString& ctag)
{
    m_store.writeValue(ListPath(id), QStringLiteral("CTag"), ctag);
}

void TaskSyncRecords::removeList(const QString& id)
{
    m_store.deleteKey(ListPath(id));
}

void TaskSyncRecords::writeItem(const QString& id, const QString& uid, const TaskItemRecord& item)
{
    // Same object shape that readAll parses. The etag bytes go in as UTF-8 text.
    const QJsonObject object{{QLatin1String("href"), item.href},
                             {QLatin1String("etag"), QString::fromUtf8(item.etag)},
                             {QLatin1String("line"), item.line}};
    m_store.writeValue(ItemsPath(id), uid,
                       QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void TaskSyncRecords::removeItem(const QString& id, const QString& uid)
{
    // Removing an item also drops its stored server component, so no component outlives its UID in
    // the records.
    m_store.deleteValue(ItemsPath(id), uid);
    m_store.deleteValue(OriginalsPath(id), uid);
}

QByteArray TaskSyncRecords::original(const QString& id, const QString& uid) const
{
    return m_store.readValue(OriginalsPath(id), uid).toUtf8();
}

void TaskSyncRecords::setOriginal(const QString& id, const QString& uid,
                                  const QByteArray& icalendar)
{
    m_store.writeValue(OriginalsPath(id), uid, QString::fromUtf8(icalendar));
}

} // namespace punctora
