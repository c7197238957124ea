#pragma once

#include "drag_start.h"

#include <QPoint>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace punctora {

// What the month grid receives: a row of the day list or a picture of the icon grid.
inline const QString kEventRowMimeType = QStringLiteral("application/x-punctora-event-row");
inline const QString kDayIconMimeType = QStringLiteral("application/x-punctora-day-icon");

QMimeData* MakeEventRowMimeData();
QMimeData* MakeDayIconMimeData(int iconNumber);
enum class DropSource
{
    EventRow,
    DayIcon,
    Other
};
DropSource SourceOf(const QMimeData* data);
// The picture number of a day-icon drag; 0 when there is none.
int DroppedIconNumber(const QMimeData* data);

} // namespace punctora
