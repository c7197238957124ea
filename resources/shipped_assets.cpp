#include "shipped_assets.h"

#include "shell_services.h"

#include <QDir>

namespace punctora {

void RegisterShippedAssets()
{
    RegisterShippedDefault(
        {QStringLiteral(":/defaults/Event Images"), QStringLiteral("Event Images")});
    RegisterShippedDefault({QStringLiteral(":/defaults/Help"), QStringLiteral("Help")});
    // The alarm sounds, as many as resources/CMakeLists.txt ships.
    const QStringList sounds = QDir(QStringLiteral(":/defaults"))
                                   .entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    for (const QString& sound : sounds)
        RegisterShippedDefault({QStringLiteral(":/defaults/") + sound, sound});
    // The task root folder starts empty; the priorities are the built-in eight.
    RegisterShippedDefault({QString(), QStringLiteral("Task Folders")});
    RegisterShippedDefault(
        {QStringLiteral(":/defaults/Priority List.txt"), QStringLiteral("Priority List.txt")});
}

} // namespace punctora
