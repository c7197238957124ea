#pragma once

#include "drag_start.h"

#include <QPoint>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace punctora {

// What the folder tree receives: one of its own nodes, or the task list view's selected row.
// The data only marks the source; the node and the row are the window's own selections.
inline const QString kTaskNodeMimeType = QStringLiteral("application/x-punctora-task-node");
inline const QString kTaskRowMimeType = QStringLiteral("application/x-punctora-task-row");

enum class TaskDropSource
{
    TreeNode,
    TaskRow,
    Other
};
QMimeData* MakeTaskDragData(TaskDropSource source);
TaskDropSource TaskDropSourceOf(const QMimeData* data);

} // namespace punctora
