/*
 * Builds the rows of the Time Zones window from the machine store and keeps the selected row in
 * "Last Zone". Each zone subkey's Display text is parsed for its GMT offset, which decides whether
 * the row gets a current time. That time comes from the zone's own rules or from the parsed
 * offset, rendered in the short-time format. The rows are then sorted by collated name, and
 * ReadLastZone and WriteLastZone turn the stored row number into a row of that list and back.
 */
#include "zone_list.h"

#include "clock.h"
#include "date_format.h"
#include "settings_store.h"

#include <QCollator>
#include <QTimeZone>

#include <algorithm>

namespace punctora {

namespace {

const QString kPreferences = QStringLiteral("Preferences");

// Digits only, as the unsigned conversion reads them; nullopt for anything else.
std::optional<int> digitsValue(const QString& text)
{
    // More than two characters is refused, so an hour or minute field reads at most 99; "123"
    // gives nullopt.
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

std::optional<int> ParseDisplayOffset(const QString& display)
{
    const qsizetype p = display.indexOf(QLatin1String("(GMT"));
    if (p < 0)
        return std::nullopt;
    const qsizetype k = display.indexOf(QLatin1Char(':'));
    // The colon is the first one anywhere in the text; a text without one, or whose first colon is
    // past index 8, counts as offset 0.
    if (k < 0 || k > 8) // no colon among the first nine characters
        return 0;
    const qsizetype close = display.indexOf(QLatin1Char(')'));
    // The colon must come after the "(GMT" and before the first ")". For "(GMT-03:30)
    // Newfoundland" p is 0, k is 7 and close is 10.
    if (k < p + 4 || close < k)
        return std::nullopt;
    // The hours sit between "(GMT" and the colon: "-03" in the example, which gives negative and
    // 3.
    QString hours = display.mid(p + 4, k - (p + 4));
    bool negative = false;
    if (hours.startsWith(QLatin1Char('+')) || hours.startsWith(QLatin1Char('-'))) {
        negative = hours.startsWith(QLatin1Char('-'));
        hours.remove(0, 1);
    }
    const std::optional<int> h = digitsValue(hours);
    const std::optional<int> m = digitsValue(display.mid(k + 1, close - (k + 1)));
    // Hours may run to 99, but minutes above 59 are refused. The example gives 3 * 60 + 30 = 210,
    // returned as -210.
    if (!h || !m || *m > 59)
        return std::nullopt;
    const int minutes = *h * 60 + *m;
    return negative ? -minutes : minutes;
}

QList<ZoneRow> LoadZoneList(const QLocale& collation)
{
    QList<ZoneRow> rows;
    // Without a machine store the window simply shows an empty list.
    const MachineStore* machine = MachineStore::current();
    if (!machine)
        return rows;
    // One instant serves every row, so all rows show the same moment.
    const QDateTime utcNow = Clock::now().toUTC();
    const QString zonesRoot = kTimeZonesKey + QLatin1Char('\\');
    const QStringList names = machine->subkeyNames(kTimeZonesKey);
    rows.reserve(names.size());
    for (const QString& name : names) {
        ZoneRow row{name, {}, ReadSetting(zonesRoot, name, QStringLiteral("Display"), true)};
        // A text naming no offset still gets a row, with an empty current time.
        if (const std::optional<int> offset = ParseDisplayOffset(row.location)) {
            const QTimeZone zone(name.toUtf8());
            // The zone's own rules give its time now; shifting every zone by the local
            // daylight adjustment would put all of them an hour out half the year.
            const QDateTime there =
                zone.isValid() ? utcNow.toTimeZone(zone) : utcNow.addSecs(qint64(*offset) * 60);
            row.currentTime = FormatDateTime(QStringLiteral("t"), there.date(), there.time());
        }
        rows.append(row);
    }
    QCollator collator(collation);
    collator.setCaseSensitivity(Qt::CaseSensitive);
    // A stable sort keeps the store's order for names the collator calls equal.
    std::stable_sort(rows.begin(), rows.end(), [&collator](const ZoneRow& a, const ZoneRow& b) {
        return collator.compare(a.zone, b.zone) < 0;
    });
    return rows;
}

int ReadLastZone(int rowCount)
{
    bool ok = false;
    // A value that does not convert, or is negative, falls back to row 0.
    int row = ReadSetting(kRootPath, kPreferences, kLastZoneValue).trimmed().toInt(&ok);
    if (!ok || row < 0)
        row = 0;
    // A stored 5 with 3 rows gives -1. With no rows every value gives -1, since even 0 is out of
    // range.
    return row < rowCount ? row : -1;
}

void WriteLastZone(int row)
{
    // An empty value is what ReadLastZone reads back as row 0.
    WriteSetting(kRootPath, kPreferences, kLastZoneValue,
                 row < 0 ? QString() : QString::number(row));
}

} // namespace punctora
