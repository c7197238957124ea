#pragma once

// Which task lists sync: all, none, or the ones ticked in the list of every task list.
#include "task_sync_choice.h"

#include <QWidget>

class QComboBox;
class QListWidget;

namespace punctora {

class TaskListChoiceBox : public QWidget
{
    Q_OBJECT
public:
    explicit TaskListChoiceBox(QWidget* parent = nullptr);

    // Shows choice, with every list of the task tree to pick from (and picked ones that are
    // not there now, so saving keeps them).
    void setChoice(const TaskListSyncChoice& choice);
    TaskListSyncChoice choice() const;

    QComboBox* whichCombo = nullptr;
    QListWidget* listPicker = nullptr;

private:
    void updatePicker();
};

} // namespace punctora
