// The task lists' part of Sync Settings.
#include "task_list_choice_box.h"

#include "task_files.h"

#include <QComboBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace punctora {

namespace {

// Walks the tree depth first and appends the slash-joined path of each list, such as
// "Home/Groceries" for the list Groceries in the folder Home, in the tree's sorted order. An entry
// with a rawName is skipped, and so is a folder's whole subtree, because no path built from its
// shown name reaches it on disk.
void CollectLists(const QList<TaskTreeEntry>& entries, const QString& prefix, QStringList& out)
{
    for (const TaskTreeEntry& entry : entries) {
        if (!entry.rawName.isEmpty())
            continue;
        const QString path = prefix.isEmpty() ? entry.name : prefix + u'/' + entry.name;
        if (entry.isList)
            out << path;
        else
            CollectLists(entry.children, path, out);
    }
}

} // namespace

TaskListChoiceBox::TaskListChoiceBox(QWidget* parent) : QWidget(parent)
{
    whichCombo = new QComboBox;
    whichCombo->setObjectName(QStringLiteral("taskListWhichCombo"));
    // Each item carries its enum value, so choice() and setChoice() go by findData rather than by
    // the item's position in the combo.
    whichCombo->addItem(tr("No task lists"), int(TaskListSyncChoice::None));
    whichCombo->addItem(tr("All task lists"), int(TaskListSyncChoice::All));
    whichCombo->addItem(tr("The task lists ticked below"), int(TaskListSyncChoice::Picked));
    listPicker = new QListWidget;
    listPicker->setObjectName(QStringLiteral("taskListPicker"));
    // Keeps the picker about six text lines tall.
    listPicker->setMaximumHeight(listPicker->fontMetrics().height() * 6);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(whichCombo);
    layout->addWidget(listPicker);
    setFocusProxy(whichCombo);
    connect(whichCombo, &QComboBox::currentIndexChanged, this, &TaskListChoiceBox::updatePicker);
    // Sets the picker's enabled state for the combo's first item, "No task lists", which leaves
    // the picker disabled.
    updatePicker();
}

// Reads the task tree from disk on every call. Picked paths missing from it are added after the
// tree's lists, at most once each, so they stay ticked and choice() returns them again.
void TaskListChoiceBox::setChoice(const TaskListSyncChoice& choice)
{
    QStringList lists;
    CollectLists(ReadTaskTree(TaskRootDirectory()), {}, lists);
    for (const QString& picked : choice.picked) {
        if (!lists.contains(picked))
            lists << picked;
    }
    listPicker->clear();
    for (const QString& path : std::as_const(lists)) {
        auto* item = new QListWidgetItem(TaskCollectionName(path), listPicker);
        item->setData(Qt::UserRole, path);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(choice.picked.contains(path) ? Qt::Checked : Qt::Unchecked);
    }
    whichCombo->setCurrentIndex(whichCombo->findData(int(choice.which)));
    // Called here too, because setCurrentIndex emits nothing when the index does not change.
    updatePicker();
}

// Fills picked only for Picked, in the picker's order; ticks are dropped for All and None.
TaskListSyncChoice TaskListChoiceBox::choice() const
{
    TaskListSyncChoice choice;
    choice.which = TaskListSyncChoice::Which(whichCombo->currentData().toInt());
    if (choice.which != TaskListSyncChoice::Picked)
        return choice;
    for (int i = 0; i < listPicker->count(); ++i) {
        if (listPicker->item(i)->checkState() == Qt::Checked)
            choice.picked << listPicker->item(i)->data(Qt::UserRole).toString();
    }
    return choice;
}

void TaskListChoiceBox::updatePicker()
{
    listPicker->setEnabled(whichCombo->currentData().toInt() == int(TaskListSyncChoice::Picked));
}

} // namespace punctora
