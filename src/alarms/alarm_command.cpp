/*
 * Turns a command-line alarm request into a stored alarm, and lists the stored alarms as escaped,
 * tab-separated lines. AddAlarmFromCommand reads the time, then the date, and works out the day
 * the alarm rings. It then checks the sound and builds a default description in the user's short
 * formats. Finally it passes the keys and the joined value to AddNewAlarm. Each refusal, and each
 * store error, becomes exit code 1 with a message. AlarmListLines runs every row from ListAlarms
 * through EscapeListField.
 */
#include "alarm_command.h"

#include "alarm_scheduler.h"
#include "alarm_store.h"
#include "date_format.h"
#include "settings_store.h"
#include "shell_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace punctora {

namespace {

QString firstWaveFile()
{
    // Names are sorted, so this is the alphabetically first .wav of the application directory;
    // value(0) gives an empty name when there is none.
    const QStringList files =
        QDir(ApplicationDirectory()).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    return files.value(0);
}

AlarmCommandResult failure(const QString& message)
{
    // Exit code 1 goes with a message meant for stderr.
    return {1, message};
}

} // namespace

QString EscapeListField(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // A backslash is doubled, so a written "\n" can always be told apart from a real backslash
        // followed by n.
        case u'\\':
            escaped += QLatin1String("\\\\");
            break;
        case u'\n':
            escaped += QLatin1String("\\n");
            break;
        case u'\t':
            escaped += QLatin1String("\\t");
            break;
        case u'\r':
            escaped += QLatin1String("\\r");
            break;
        default:
            // The other C0 and C1 controls and DEL: an escape sequence starts with one.
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0))
                escaped += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                escaped += c;
        }
    }
    return escaped;
}

std::optional<QTime> ParseCommandTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The fixed H:mm form is tried first, so "7:05" reads as 07:05 whatever the user's short time
    // format is.
    const QTime plain = QTime::fromString(trimmed, QStringLiteral("H:mm"));
    if (plain.isValid())
        return plain;
    // Seconds from the user's format are dropped, leaving only hour and minute.
    if (std::optional<QTime> time = ParseTime(trimmed))
        return QTime(time->hour(), time->minute());
    return std::nullopt;
}

std::optional<QDate> ParseCommandDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QDate iso = QDate::fromString(trimmed, Qt::ISODate);
    // Only a ten-character text is taken as ISO; any other text goes to the user's short date
    // format.
    if (iso.isValid() && trimmed.size() == 10)
        return iso;
    return ParseDate(trimmed);
}

AlarmCommandResult AddAlarmFromCommand(const AlarmRequest& request, const QDateTime& now)
{
    const std::optional<QTime> time = ParseCommandTime(request.time);
    if (!time)
        return failure(QCoreApplication::translate("AlarmCommand", "\"%1\" is not a valid time.")
                           .arg(request.time));
    // With no date given, today is the default, moved to tomorrow below when needed.
    QDate date = now.date();
    if (!request.date.isEmpty()) {
        const std::optional<QDate> parsed = ParseCommandDate(request.date);
        if (!parsed)
            return failure(
                QCoreApplication::translate("AlarmCommand", "\"%1\" is not a valid date.")
                    .arg(request.date));
        date = *parsed;
        // Its key would read back a century off, and the alarm would never ring.
        if (!request.daily && !StorableDates().contains(date))
            return failure(
                QCoreApplication::translate("AlarmCommand",
                                            "%1 cannot be stored: alarms can be set for dates from "
                                            "%2.")
                    .arg(date.toString(Qt::ISODate), StorableDatesText()));
        // It would never ring.
        if (!request.daily && !CanStillRing(QDateTime(date, *time), now))
            return failure(QCoreApplication::translate("AlarmCommand", "%1 %2 has already passed.")
                               .arg(DateKey(date), TimeKey(*time)));
    } else if (!request.daily && *time <= QTime(now.time().hour(), now.time().minute())) {
        // A time of day already gone today (this minute included) is meant for tomorrow.
        date = date.addDays(1);
    }

    // An empty sound takes the first wave file; the result can itself be empty when the directory
    // has none.
    QString sound = request.sound;
    if (sound.isEmpty()) {
        sound = firstWaveFile();
    } else if (sound.contains(u'/') || sound == QLatin1String("..") ||
               !QFileInfo(QDir(ApplicationDirectory()).filePath(sound)).isFile()) {
        // Alarm values hold a bare name of a file in the data directory.
        return failure(
            QCoreApplication::translate("AlarmCommand", "\"%1\" is not a sound file in %2.")
                .arg(sound, QDir::toNativeSeparators(ApplicationDirectory())));
    }

    // Daily alarms are filed under kDailyKey, so the date worked out above only keys one-time
    // alarms.
    const QString dateKey = request.daily ? kDailyKey : DateKey(date);
    const QString timeKey = TimeKey(*time);
    // What the user reads: in the user's formats, as the Alarm Manager writes it.
    const QString shownTime = ShortTimeText(*time);
    const QString shownDate = ShortDateText(date);
    QString description = request.description;
    if (description.isEmpty()) {
        description = request.daily
                          ? QStringLiteral("Daily Alarm set for ") + shownTime
                          : QStringLiteral("Alarm set for ") + shownDate + u' ' + shownTime;
    }

    try {
        // A false return from AddNewAlarm is reported as an alarm already set at these keys.
        if (!AddNewAlarm(dateKey, timeKey, JoinAlarmValue(description, sound)))
            return failure(QCoreApplication::translate(
                "AlarmCommand", "You already have an alarm set for the selected date and time."));
    } catch (const StoreError& error) {
        // A full or read-only disk: the alarm was not kept, and the command says why.
        return failure(error.message());
    }
    // Exit code 0 goes with the confirmation, in the same short formats as the default
    // description.
    return {
        0,
        request.daily
            ? QCoreApplication::translate("AlarmCommand", "Daily alarm set for %1.").arg(shownTime)
            : QCoreApplication::translate("AlarmCommand", "Alarm set for %1 %2.")
                  .arg(shownDate, shownTime)};
}

QStringList AlarmListLines()
{
    QStringList lines;
    // Rows keep the order ListAlarms gives; fields are joined by real tabs, which escaping has
    // removed from inside each field.
    for (const AlarmRow& row : ListAlarms())
        lines << QStringList{EscapeListField(row.shownTime()), EscapeListField(row.shownDate()),
                             EscapeListField(row.description), EscapeListField(row.sound)}
                     .join(u'\t');
    return lines;
}

} // namespace punctora
