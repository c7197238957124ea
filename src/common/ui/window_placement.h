#pragma once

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

} // namespace punctora
