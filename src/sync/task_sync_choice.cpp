// The task lists' sync choice in the settings store, and their names on the server.
#include "task_sync_choice.h"

#include "event_changes.h"
#include "settings_store.h"
#include "task_files.h"
#include "task_uids.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace punctora {

namespace {

// The settings key the choice lives under, beside the account's sync values.
QString SyncPath()
{
    return kRootPath + kSyncKey;
}

const QString kWhichValue = QStringLiteral("Task Lists To Sync");

} // namespace

// Falls back to None when there is no store or the stored word is neither "All" nor "Picked". The
// picked paths are read whatever the choice, and both reads come from the same snapshot.
TaskListSyncChoice ReadTaskListSyncChoice()
{
    TaskListSyncChoice choice;
    const SettingsStore* store = SettingsStore::current();
    if (!store)
        return choice;
    const StoreReadTransaction snapshot;
    const QString which = store->readValue(SyncPath(), kWhichValue);
    if (which == QLatin1String("All"))
        choice.which = TaskListSyncChoice::All;
    else if (which == QLatin1String("Picked"))
        choice.which = TaskListSyncChoice::Picked;
    // Stored text that is not a JSON array, including the empty string written for no picks,
    // yields an empty list.
    const QJsonArray picked =
        QJsonDocument::fromJson(store->readValue(SyncPath(), kPickedTaskListsValue).toUtf8())
            .array();
    for (const QJsonValue& path : picked)
        choice.picked << path.toString();
    return choice;
}

void WriteTaskListSyncChoice(const TaskListSyncChoice& choice)
{
    SettingsStore* store = SettingsStore::current();
    if (!store)
        return;
    StoreTransaction transaction(store);
    // Indexed by the enum, so this order must stay None, All, Picked.
    static const char* const names[] = {"None", "All", "Picked"};
    store->writeValue(SyncPath(), kWhichValue, QString::fromLatin1(names[choice.which]));
    store->writeValue(
        SyncPath(), kPickedTaskListsValue,
        choice.picked.isEmpty()
            ? QString()
            : QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(choice.picked))
                                    .toJson(QJsonDocument::Compact)));
    transaction.commit();
}

QString TaskCollectionName(const QString& treePath)
{
    // "Work/Projects" becomes "Work / Projects".
    return treePath.split(u'/').join(QStringLiteral(" / "));
}

QString TreePathOfCollectionName(const QString& name)
{
    // "Work / Projects" gives back "Work/Projects". "Work /  Projects" gives empty, because its
    // part " Projects" has a leading space that trimming would change.
    const QStringList parts = name.split(QStringLiteral(" / "));
    for (const QString& part : parts) {
        if (!CheckNodeName(part).isEmpty() || part.trimmed() != part || part.startsWith(u'.'))
            return {};
    }
    return parts.join(u'/');
}

} // namespace punctora
