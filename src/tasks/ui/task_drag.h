#pragma once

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

// Decides when a press-and-move becomes a drag: only from a recorded press whose X and Y are
// both above 0, once the pointer is more than threshold pixels away horizontally or
// vertically. Starting forgets the press.
class TaskDragTracker
{
public:
    explicit TaskDragTracker(int threshold) : m_threshold(threshold) {}
    void press(const QPoint& pos) { m_start = pos; }
    void clear() { m_start = QPoint(0, 0); }
    bool move(const QPoint& pos, bool buttonHeld);

private:
    int m_threshold;
    QPoint m_start;
};

// Runs a drag of data from source (QDrag by default; tests take the data instead).
using TaskDragRunner = std::function<void(QWidget* source, QMimeData* data)>;
void RunTaskDrag(QWidget* source, QMimeData* data);

} // namespace punctora
