// The writes of the windows that have no command of their own, for scripts/crash-test.sh:
// each command reads what a window would list, changes it as a user's edit would and stores
// it through the very call the window makes, so a kill meets the real write. Not installed.
//
//   punctora_crash_writer HOME fill-day YYYY-MM-DD   (setup: an event at every minute of the
//                                                     date, and every five minutes weekly,
//                                                     monthly and yearly)
//   punctora_crash_writer HOME fill-alarms COUNT     (setup: COUNT alarms in one transaction)
//   punctora_crash_writer HOME edit-event YYYY-MM-DD   (the Events window's Edit or Move To
//                                                     of the date's first event)
//   punctora_crash_writer HOME replace-alarms          (every alarm rewritten)
//   punctora_crash_writer HOME save-task-list FILE     (the Task Lists window's save)
#include "alarm_store.h"
#include "calendar_store.h"
#include "date_format.h"
#include "settings_store.h"
#include "shell_services.h"
#include "task_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

using namespace punctora;

namespace {

const QString kEdited = QStringLiteral(" (edited)");

// The first row is deleted and every other one edited: any half-done write differs from
// both the old and the new state.
template <typename Row, typename Field> QList<Row> deleteFirstAndEdit(QList<Row> rows, Field field)
{
    if (!rows.isEmpty())
        rows.removeFirst();
    for (Row& row : rows)
        row.*field += kEdited;
    return rows;
}

void fillDay(const QDate& date)
{
    StoreTransaction transaction(SettingsStore::current());
    int number = 0;
    for (const QString& format :
         {kFormatThisDayOnly, kFormatWeekly, kFormatMonthly, kFormatYearly}) {
        const int step = format == kFormatThisDayOnly ? 1 : 5;
        for (int minute = 0; minute < 24 * 60; minute += step, ++number)
            AddEvent(QDateTime(date, QTime(0, 0).addSecs(qint64(minute) * 60)), format,
                     QStringLiteral("Event %1").arg(number), QStringLiteral("Room %1").arg(number),
                     {minute % 2 == 0, minute % 3 == 0, false, minute % 5 == 0}, minute % 7);
    }
    transaction.commit();
}

// Every field of the date's first event changed, and the event moved to the next day as a
// weekly one: a half-done write differs from both the old and the new state.
void editEvent(const QDate& date)
{
    const QList<EventEntry> listed = ListDayEvents(date);
    if (listed.isEmpty())
        return;
    const EventEntry& before = listed.first();
    EventEntry after = before;
    after.description += kEdited;
    after.location += kEdited;
    after.iconNumber = before.iconNumber + 1;
    for (QString& reminder : after.reminders)
        reminder = reminder.isEmpty() ? QStringLiteral("Yes") : QString();
    after.frequencyFormat = kFormatWeekly;
    after.listedDayKey = DayKey(date.addDays(1), kFormatWeekly);
    after.listedDateKey = DateKey(date.addDays(1));
    after.timeKey = TimeKey(QTime(23, 59));
    ReplaceEvent(date, before, after);
}

void fillAlarms(int count)
{
    StoreTransaction transaction(SettingsStore::current());
    for (int i = 0; i < count; ++i) {
        // Daily alarms use the minutes of one day; the rest go to dates a minute apart.
        const QTime time = QTime(0, 0).addSecs(qint64(i % 1440) * 60);
        const QString day = i < 1440 ? kDailyKey : DateKey(QDate(2030, 1, 1).addDays(i / 1440));
        AddAlarm(day, TimeKey(time),
                 JoinAlarmValue(QStringLiteral("Alarm %1").arg(i), QStringLiteral("Ring.wav")));
    }
    transaction.commit();
}

int run(const QStringList& arguments)
{
    const QString command = arguments.value(2);
    const QString argument = arguments.value(3);
    const QDate date = QDate::fromString(argument, Qt::ISODate);
    if (command == QLatin1String("fill-day") && date.isValid()) {
        fillDay(date);
    } else if (command == QLatin1String("fill-alarms")) {
        fillAlarms(argument.toInt());
    } else if (command == QLatin1String("edit-event") && date.isValid()) {
        editEvent(date);
    } else if (command == QLatin1String("replace-alarms")) {
        ReplaceAlarms(deleteFirstAndEdit(ListAlarms(), &AlarmRow::description));
    } else if (command == QLatin1String("save-task-list")) {
        WriteTaskList(argument, deleteFirstAndEdit(ReadTaskList(argument), &TaskRow::task));
    } else {
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: punctora_crash_writer HOME COMMAND [ARGUMENT]\n", stderr);
        return 2;
    }
    SetApplicationDirectory(QDir::cleanPath(QFileInfo(arguments.at(1)).absoluteFilePath()));
    try {
        SettingsStore store(DefaultSettingsPath());
        SettingsStore::setCurrent(&store);
        FormatSettings::setCurrent(FormatSettings::fromLocale(QLocale::system()));
        const int code = run(arguments);
        SettingsStore::setCurrent(nullptr);
        if (code == 2)
            std::fputs("punctora_crash_writer: unknown command or argument\n", stderr);
        return code;
    } catch (const StoreError& error) {
        std::fprintf(stderr, "punctora_crash_writer: %s\n", qPrintable(error.message()));
    } catch (const TaskFileError& error) {
        std::fprintf(stderr, "punctora_crash_writer: %s\n", error.what());
    }
    SettingsStore::setCurrent(nullptr);
    return 1;
}
