#pragma once

#include <QPoint>

#include <functional>

class QMimeData;
class QWidget;

namespace punctora {

// Decides when a press-and-move becomes a drag: only from a recorded press whose X and Y are
// both above 0, and once the pointer is more than threshold pixels away from it
// horizontally or vertically. Starting forgets the press.
class DragStartTracker
{
public:
    explicit DragStartTracker(int threshold) : m_threshold(threshold) {}

    void press(const QPoint& pos) { m_start = pos; }
    void clear() { m_start = QPoint(0, 0); }
    QPoint start() const { return m_start; }
    // True when a drag starts now (the press is forgotten then).
    bool move(const QPoint& pos, bool buttonHeld);

private:
    int m_threshold;
    QPoint m_start;
};

// Runs a drag of data from source (QDrag by default; tests take the data instead).
using DragRunner = std::function<void(QWidget* source, QMimeData* data)>;
void RunDrag(QWidget* source, QMimeData* data);

} // namespace punctora
