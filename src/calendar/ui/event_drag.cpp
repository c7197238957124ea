#include "event_drag.h"

#include <QMimeData>
#include <QWidget>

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

} // namespace punctora
