#include "shipped_assets.h"

#include "shell_services.h"

namespace punctora {

void RegisterShippedAssets()
{
    RegisterShippedDefault(
        {QStringLiteral(":/defaults/Event Images"), QStringLiteral("Event Images")});
    RegisterShippedDefault({QStringLiteral(":/defaults/Help"), QStringLiteral("Help")});
    for (const QString& sound :
         {QStringLiteral("Beep.wav"), QStringLiteral("Bell.wav"), QStringLiteral("Chimes.wav")})
        RegisterShippedDefault({QStringLiteral(":/defaults/") + sound, sound});
    // The task root folder starts empty; the priorities are the built-in eight.
    RegisterShippedDefault({QString(), QStringLiteral("Task Folders")});
    RegisterShippedDefault(
        {QStringLiteral(":/defaults/Priority List.txt"), QStringLiteral("Priority List.txt")});
}

} // namespace punctora
