#include "task_drag.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

#include <cstdlib>

namespace punctora {

QMimeData* MakeTaskDragData(TaskDropSource source)
{
    auto* data = new QMimeData;
    data->setData(source == TaskDropSource::TreeNode ? kTaskNodeMimeType : kTaskRowMimeType,
                  QByteArray());
    return data;
}

TaskDropSource TaskDropSourceOf(const QMimeData* data)
{
    if (data && data->hasFormat(kTaskNodeMimeType))
        return TaskDropSource::TreeNode;
    if (data && data->hasFormat(kTaskRowMimeType))
        return TaskDropSource::TaskRow;
    return TaskDropSource::Other;
}

bool TaskDragTracker::move(const QPoint& pos, bool buttonHeld)
{
    if (!buttonHeld || m_start.x() <= 0 || m_start.y() <= 0)
        return false;
    if (std::abs(pos.x() - m_start.x()) <= m_threshold &&
        std::abs(pos.y() - m_start.y()) <= m_threshold)
        return false;
    clear();
    return true;
}

void RunTaskDrag(QWidget* source, QMimeData* data)
{
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

} // namespace punctora
