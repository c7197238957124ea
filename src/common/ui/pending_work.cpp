#include "pending_work.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace punctora {

bool SavePendingWork(ProgramEnd end)
{
    // Guarded pointers: a window may go away while another one asks its question.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget>& window : std::as_const(windows)) {
        // A window closed already settled its work; it only waits to be deleted.
        if (!window || !window->isVisible())
            continue;
        if (auto* work = qobject_cast<PendingWork*>(window.data());
            work && !work->savePendingWork(end) && end == ProgramEnd::Attended)
            return false;
    }
    return true;
}

} // namespace punctora
