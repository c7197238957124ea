#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class QWidget;

namespace punctora {

// Called from a window's show handler, before it is first drawn. Absorbs every failure.
void RestoreWindowPlacement(const QString& rootPath, QWidget* window, const QString& placementKey,
                            bool restoreWidth, bool restoreHeight);
// Called from a window's close handler.
void SaveWindowPlacement(const QString& rootPath, QWidget* window, const QString& placementKey,
                         bool saveWidth, bool saveHeight);

// Keeps the window above others (the tool windows' "float" item) or lets it go, where it is:
// changing the flag hides the window, so it is shown again at its old geometry.
void SetWindowFloating(QWidget* window, bool on);

// Where a window meant for wanted goes so that it does not hide one already at a place of
// taken (windows of one kind opened together, each restoring the same placement): down and
// to the right by step until it sits less than a step from none of them.
QPoint CascadedPosition(QPoint wanted, const QList<QPoint>& taken, int step);

} // namespace punctora
