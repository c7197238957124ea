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
    // Matched by hand: a name filter compiles a regular expression, a cost at every start.
    const QStringList files = QDir(QStringLiteral(":/defaults")).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (file.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
            RegisterShippedDefault({QStringLiteral(":/defaults/") + file, file});
    }
    // The task root folder starts empty; the priorities are the built-in eight.
    RegisterShippedDefault({QString(), QStringLiteral("Task Folders")});
    RegisterShippedDefault(
        {QStringLiteral(":/defaults/Priority List.txt"), QStringLiteral("Priority List.txt")});
}

} // namespace punctora
