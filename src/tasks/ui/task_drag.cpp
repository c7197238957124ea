/*
 * Marks a drag's source by an empty payload under one of two MIME types, and reads that mark back
 * on drop.
 */
#include "task_drag.h"

#include <QMimeData>
#include <QWidget>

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
    // A node mark wins when both formats are present; null data counts as Other.
    if (data && data->hasFormat(kTaskNodeMimeType))
        return TaskDropSource::TreeNode;
    if (data && data->hasFormat(kTaskRowMimeType))
        return TaskDropSource::TaskRow;
    return TaskDropSource::Other;
}

} // namespace punctora
