/*
 * Tracks a press until the movement passes the threshold, then runs the drag.
 */
#include "drag_start.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

#include <cstdlib>

namespace punctora {

bool DragStartTracker::move(const QPoint& pos, bool buttonHeld)
{
    // clear stores (0, 0), so a cleared tracker never starts a drag.
    if (!buttonHeld || m_start.x() <= 0 || m_start.y() <= 0)
        return false;
    // With threshold 4 and a press at (10, 10), (14, 10) stays put and (15, 10) starts the drag.
    if (std::abs(pos.x() - m_start.x()) <= m_threshold &&
        std::abs(pos.y() - m_start.y()) <= m_threshold)
        return false;
    clear();
    return true;
}

void RunDrag(QWidget* source, QMimeData* data)
{
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

} // namespace punctora
