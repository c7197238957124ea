// Draws the Events Calendar for the README: a fixed day, en-US formats, a temporary home with
// the shipped pictures and a month of sample events, colours, icons and a holiday. Writes
// events-calendar.png (and the Custom panel, the event editor and the grid menu beside it) into the
// folder given as the first argument. Run it under a real (virtual) X server for real fonts.
// "--dark" draws in a dark Fusion palette, "--wide" in a 900 by 700 window and "--font=20" with
// a 20-pixel font, "--german" in German with German formats; each adds its word to the file
// names (events-calendar-dark.png, events-calendar-de.png).
#include "calendar_store.h"
#include "clock.h"
#include "date_format.h"
#include "day_list.h"
#include "event_editor.h"
#include "events_window.h"
#include "holiday_store.h"
#include "screenshot.h"
#include "settings_store.h"
#include "shell_services.h"
#include "shipped_assets.h"
#include "ui_language.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace punctora;

namespace {

const QDate kToday(2024, 5, 15);

void add(const QDate& date, int hour, int minute, const QString& format, const QString& text,
         const QString& location, int icon)
{
    AddEvent(QDateTime(date, QTime(hour, minute)), format, text, location,
             {true, false, false, false}, icon);
}

QString g_suffix; // "-dark", "-wide": the options the files were drawn with

bool save(QWidget* widget, const QDir& folder, QString name)
{
    name.insert(name.lastIndexOf(u'.'), g_suffix);
    return screenshot::SaveGrab(widget, folder, name);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto args =
        screenshot::ReadArguments(app.arguments(), "[--dark] [--wide] [--font=PIXELS] [--german]");
    if (!args)
        return 2;
    if (args->has("--dark")) {
        screenshot::UseDarkLook();
        g_suffix += QStringLiteral("-dark");
    }
    for (const QString& option : args->options) {
        // "--font=20": the desktop font's pixel size, to see the windows with large fonts.
        if (option.startsWith(QLatin1String("--font="))) {
            QFont font = QApplication::font();
            font.setPixelSize(option.mid(7).toInt());
            QApplication::setFont(font);
            g_suffix += QStringLiteral("-font") + option.mid(7);
        }
    }
    const bool wide = args->has("--wide");
    if (wide)
        g_suffix += QStringLiteral("-wide");
    const bool german = args->has("--german");
    if (german) {
        InstallTranslations(QStringLiteral("de"));
        g_suffix += QStringLiteral("-de");
    }
    QTemporaryDir home;
    FormatSettings::setCurrent(german ? FormatSettings::germany() : FormatSettings::unitedStates());
    Clock::setSource([] { return QDateTime(kToday, QTime(9, 41)); });
    SetApplicationDirectory(home.path());
    RegisterShippedAssets();
    InstallShippedDefaults();
    SettingsStore store(home.filePath(QStringLiteral("settings.db")));
    SettingsStore::setCurrent(&store);

    add(kToday, 9, 30, kFormatThisDayOnly, QStringLiteral("Dentist"), QStringLiteral("Main St."),
        7);
    add(kToday, 12, 0, kFormatThisDayOnly, QStringLiteral("Lunch with Sam"),
        QStringLiteral("Café Nord"), 0);
    add(kToday, 8, 0, kFormatWeekly, QStringLiteral("Team meeting"), QStringLiteral("Room 4"), 0);
    add(kToday, 18, 30, kFormatMonthly, QStringLiteral("Pay the rent"), QString(), 0);
    add(QDate(2024, 5, 3), 20, 0, kFormatYearly, QStringLiteral("Mum's birthday"), QString(), 12);
    add(QDate(2024, 5, 22), 14, 0, kFormatThisDayOnly, QStringLiteral("Car service"),
        QStringLiteral("Garage"), 20);
    add(QDate(2024, 5, 9), 7, 0, kFormatThisDayOnly, QStringLiteral("Flight to Oslo"), QString(),
        30);
    StoreDayColor(QDate(2024, 5, 9), 65535);     // yellow
    StoreDayColor(QDate(2024, 5, 24), 8388608);  // navy
    StoreDayColor(QDate(2024, 5, 29), 16776960); // aqua
    StoreDayColor(QDate(2024, 5, 13), 0x7F0000); // the colour dialog's dark blue
    StoreDayIcon(QDate(2024, 5, 24), 4);
    StoreHoliday(QDate(2024, 5, 27), QStringLiteral("Memorial Day"));
    StoreHoliday(QDate(2024, 6, 1), QStringLiteral("Summer party"));

    int failures = 0;
    // On the heap: the window deletes itself when it closes, and quitting closes it.
    QPointer<EventsWindow> events = new EventsWindow;
    EventsWindow& window = *events;
    window.setPopupRunner([&](QMenu& menu, const QPoint& pos) {
        menu.popup(pos);
        QTimer::singleShot(200, &menu, [&] {
            failures += !save(&menu, args->out, QStringLiteral("grid-menu.png"));
            menu.close();
            app.quit();
        });
    });
    if (wide)
        window.resize(900, 700);
    window.show(); // at its first size
    window.move(40, 40);
    QTimer::singleShot(200, &window, [&] {
        failures += !save(&window, args->out, QStringLiteral("events-calendar.png"));
        window.customizeButton->click();
        QTimer::singleShot(100, &window, [&] {
            failures += !save(&window, args->out, QStringLiteral("events-custom.png"));
            window.customizeButton->click();
            const EventEntry row = window.dayList->entries().value(1);
            auto* editor = new EventEditor(&window, row, &window.images());
            editor->setFieldsFromEntry(row);
            editor->show();
            QTimer::singleShot(200, editor, [&, editor] {
                failures += !save(editor, args->out, QStringLiteral("event-editor.png"));
                editor->deleteLater();
                // The grid's right-click menu of today, which has events of every frequency.
                window.showGridMenu(3, 3, window.dayGrid->mapToGlobal(QPoint(20, 20)));
            });
        });
    });
    app.exec();
    delete events;
    SettingsStore::setCurrent(nullptr);
    return failures == 0 ? 0 : 1;
}
