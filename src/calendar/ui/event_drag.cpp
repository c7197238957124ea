#include "event_drag.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

#include <cstdlib>

namespace punctora {

QMimeData* MakeEventRowMimeData()
{
    auto* data = new QMimeData;
    // The dropped row is always the list's selected row, so the data only marks the source.
    data->setData(kEventRowMimeType, QByteArray());
    return data;
}

QMimeData* MakeDayIconMimeData(int iconNumber)
{
    auto* data = new QMimeData;
    data->setData(kDayIconMimeType, QByteArray::number(iconNumber));
    return data;
}

DropSource SourceOf(const QMimeData* data)
{
    if (!data)
        return DropSource::Other;
    if (data->hasFormat(kEventRowMimeType))
        return DropSource::EventRow;
    if (data->hasFormat(kDayIconMimeType))
        return DropSource::DayIcon;
    return DropSource::Other;
}

int DroppedIconNumber(const QMimeData* data)
{
    return data ? data->data(kDayIconMimeType).toInt() : 0;
}

bool DragStartTracker::move(const QPoint& pos, bool buttonHeld)
{
    if (!buttonHeld || m_start.x() <= 0 || m_start.y() <= 0)
        return false;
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
