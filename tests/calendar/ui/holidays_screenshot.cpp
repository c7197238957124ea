// Draws the Holiday Editor, Add New Holiday, Add Public Holidays and Calendar Preferences on a
// fixed day with a temporary home, for looking at them: writes holiday-editor.png,
// new-holiday.png, public-holidays.png and calendar-preferences.png into the folder given as the
// first argument. "--dark" draws them in a dark Fusion palette, "--german" with de-DE formats.
// Run it under a real (virtual) X server for real fonts.
#include "calendar_preferences_dialog.h"
#include "clock.h"
#include "date_format.h"
#include "holiday_editor.h"
#include "holiday_store.h"
#include "new_holiday_dialog.h"
#include "public_holidays.h"
#include "public_holidays_dialog.h"
#include "screenshot.h"
#include "settings_store.h"
#include "shell_services.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace punctora;

namespace {

bool save(QWidget* widget, const QDir& folder, const QString& name)
{
    widget->show();
    QApplication::processEvents();
    const bool ok = screenshot::SaveGrab(widget, folder, name);
    widget->hide();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto args = screenshot::ReadArguments(app.arguments(), "[--dark] [--german]");
    if (!args)
        return 2;
    if (args->has("--dark"))
        screenshot::UseDarkLook();
    const bool german = args->has("--german");
    FormatSettings::setCurrent(german ? FormatSettings::germany() : FormatSettings::unitedStates());
    Clock::setSource([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 41)); });
    QTemporaryDir home;
    SetApplicationDirectory(home.path());
    SettingsStore store(home.filePath(QStringLiteral("settings.db")));
    SettingsStore::setCurrent(&store);
    AddHolidays(PublicHolidays(german ? QStringLiteral("DE") : QStringLiteral("US"), 2026));
    StoreHoliday(QDate(2026, 12, 31), QStringLiteral("New Year's Eve party"));
    WriteSetting(kRootPath, QStringLiteral("Preferences"), QStringLiteral("Public Holiday Country"),
                 german ? QStringLiteral("DE") : QStringLiteral("GB"));

    int failures = 0;
    {
        HolidayEditor editor;
        failures += !save(&editor, args->out, QStringLiteral("holiday-editor.png"));
        NewHolidayDialog add;
        add.setDate(QDate(2026, 12, 15));
        add.holidayEdit->setText(QStringLiteral("Office closed"));
        failures += !save(&add, args->out, QStringLiteral("new-holiday.png"));
        PublicHolidaysDialog chooser(nullptr, 2027);
        failures += !save(&chooser, args->out, QStringLiteral("public-holidays.png"));
        CalendarPreferencesDialog prefs;
        failures += !save(&prefs, args->out, QStringLiteral("calendar-preferences.png"));
    }
    SettingsStore::setCurrent(nullptr);
    return failures == 0 ? 0 : 1;
}
