#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace punctora {

// Where the machine store keeps one subkey per time zone, each with its "Display" text.
inline const QString kTimeZonesKey =
    QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Time Zones");
inline const QString kLastZoneValue = QStringLiteral("Last Zone");

// The offset in minutes that a display text such as "(GMT-03:30) Newfoundland" names:
// "(GMT" then an optional sign, hours, a colon among the first nine characters, minutes and
// ")". A text with "(GMT" but no such colon, as "(GMT) Greenwich", names 0. nullopt when the
// text has no "(GMT", or its hours or minutes are not numbers (no time beats a wrong one).
std::optional<int> ParseDisplayOffset(const QString& display);

// One row of the Time Zones window.
struct ZoneRow
{
    QString zone;        // the zone's name, the subkey
    QString currentTime; // rendered "t"; empty when the display text names no offset
    QString location;    // the whole display text

    friend bool operator==(const ZoneRow&, const ZoneRow&) = default;
};

// Every zone of the machine store with its time now, sorted by name in the collation of
// `collation` (case-sensitive). A zone the time-zone database knows shows its own time now,
// daylight saving time included; any other shows UTC shifted by its display text's offset.
QList<ZoneRow> LoadZoneList(const QLocale& collation = QLocale());

// The row to select from "Last Zone": absent, empty, negative or not a number count as 0;
// -1 when that row is not in a list of rowCount rows.
int ReadLastZone(int rowCount);
// Stores the selected row; -1 (nothing selected) clears the value, which then reads as 0.
void WriteLastZone(int row);

} // namespace punctora
