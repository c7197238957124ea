#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace punctora {

// An alarm asked for on the command line (punctora --alarm TIME [--date DATE] [--daily]
// [--sound FILE] [DESCRIPTION]).
struct AlarmRequest
{
    QString time;
    QString date; // empty: the next time the clock shows TIME (today, else tomorrow)
    bool daily = false;
    QString sound; // empty: the first wave file of the data directory, as the Alarm Manager
    QString description;
};

struct AlarmCommandResult
{
    int exitCode = 0;
    QString message; // one line for stdout (0) or stderr (1)
};

// Reads a time in the user's short time format or as 24-hour HH:MM; nullopt otherwise.
std::optional<QTime> ParseCommandTime(const QString& text);
// Reads a date in the user's short date format or as ISO YYYY-MM-DD; nullopt otherwise.
std::optional<QDate> ParseCommandDate(const QString& text);

// Stores the alarm as the Alarm Manager's Create would; refuses a duplicate, a bad time or
// date, a one-time alarm already gone or on a date the store cannot hold, and a sound that is not a
// wave file of the data directory. The store must be current.
AlarmCommandResult AddAlarmFromCommand(const AlarmRequest& request, const QDateTime& now);
// The alarms as rows, one a line: time and date (or "Daily") in the user's formats,
// description, sound, tab-separated, each field escaped by EscapeListField.
QStringList AlarmListLines();
// A field of a one-line, tab-separated listing: backslash, line feed, tab and carriage return
// become \\, \n, \t and \r, every other control character \xNN, so a record stays one line
// and no escape sequence reaches the terminal.
QString EscapeListField(const QString& text);

} // namespace punctora
