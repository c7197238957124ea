// Shows the Time Zones window with the machine's zones on the current display, for looking
// at it under Xvfb; not a test. Arguments: the remembered row (default 9) and how long it
// stays open in ms (default 8000). The settings live in a temporary home.
#include "date_format.h"
#include "screenshot.h"
#include "settings_store.h"
#include "shell_services.h"
#include "time_zones_window.h"
#include "zone_machine_store.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

using namespace punctora;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // PUNCTORA_DARK=1 draws it in a dark Fusion palette.
    if (qEnvironmentVariableIntValue("PUNCTORA_DARK")) {
        screenshot::UseDarkLook();
    }
    QTemporaryDir home;
    SettingsStore store(home.filePath(QStringLiteral("settings.db")));
    SettingsStore::setCurrent(&store);
    FormatSettings::setCurrent(FormatSettings::fromLocale(QLocale::system()));
    ZoneMachineStore zones;
    MachineStore::setCurrent(&zones);
    // The remembered row: argument 1, else the tenth.
    WriteSetting(kRootPath, QStringLiteral("Preferences"), QStringLiteral("Last Zone"),
                 argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("9"));
    auto* window = new TimeZonesWindow;
    window->show();
    // Long enough to take a picture of it.
    QTimer::singleShot(argc > 2 ? atoi(argv[2]) : 8000, window, &QWidget::close);
    QObject::connect(window, &QObject::destroyed, &app, &QApplication::quit);
    const int code = app.exec();
    MachineStore::setCurrent(nullptr);
    SettingsStore::setCurrent(nullptr);
    return code;
}
