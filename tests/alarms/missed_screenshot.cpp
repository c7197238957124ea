// Draws the Missed Alarms window for the README: a start at 9:41 on a fixed day with two
// one-time alarms of the morning, and a daily one a clock jump passed over. Writes
// missed-alarms.png into the folder given as the first argument. Run it under a real (virtual)
// X server for real fonts. "--dark" draws in a dark Fusion palette and "--german" with German
// formats; each adds its word to the file name (missed-alarms-dark.png).
#include "alarm_store.h"
#include "clock.h"
#include "date_format.h"
#include "missed_alarms.h"
#include "screenshot.h"
#include "settings_store.h"
#include "shell_services.h"
#include "missed_alarms_window.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace punctora;

namespace {

const QDate kToday(2024, 6, 3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto args = screenshot::ReadArguments(app.arguments(), "[--dark] [--german]");
    if (!args)
        return 2;
    QString suffix;
    if (args->has("--dark")) {
        screenshot::UseDarkLook();
        suffix += QStringLiteral("-dark");
    }
    const bool german = args->has("--german");
    FormatSettings::setCurrent(german ? FormatSettings::germany() : FormatSettings::unitedStates());
    if (german)
        suffix += QStringLiteral("-german");
    QTemporaryDir home;
    Clock::setSource([] { return QDateTime(kToday, QTime(9, 41)); });
    SetApplicationDirectory(home.path());
    SettingsStore store(home.filePath(QStringLiteral("settings.db")));
    SettingsStore::setCurrent(&store);

    const QString today = DateKey(kToday);
    AddAlarm(today, TimeKey(QTime(6, 40)),
             QStringLiteral("Take the blood pressure pills|Bell.wav"));
    AddAlarm(today, TimeKey(QTime(8, 15)),
             QStringLiteral("Call the garage about the brakes|Chimes.wav"));
    AddAlarm(kDailyKey, TimeKey(QTime(7, 0)), QStringLiteral("Wake up|Rising.wav"));
    MissedAlarmsWindow window;
    const QDateTime from(kToday, QTime(0, 0));
    const QDateTime to(kToday, QTime(9, 40));
    window.addAlarms(GatherOneTimeAlarms(from, to) + GatherDailyAlarms(from, to));
    window.show();
    const bool ok =
        screenshot::SaveGrab(&window, args->out, QStringLiteral("missed-alarms%1.png").arg(suffix));
    SettingsStore::setCurrent(nullptr);
    return ok ? 0 : 1;
}
