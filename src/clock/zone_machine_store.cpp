/*
 * Presents Qt's time-zone database as a read-only machine store. The time-zones key lists one
 * subkey per zone id, and each subkey answers only its "Display" value. loadNames fills the name
 * list and the case-folded lookup once, on the first question. DisplayText joins a freshly
 * computed standard offset to a place name, which is cached per zone. Paths and names are compared
 * after folding case and trimming backslashes, so lookups ignore case.
 */
#include "zone_machine_store.h"

#include "clock.h"
#include "zone_list.h"

#include <QLocale>
#include <QTimeZone>

namespace punctora {

namespace {

// Keys compare as the settings store compares them: separators at either end ignored,
// case folded.
QString foldedPath(const QString& path)
{
    QString folded = path.toCaseFolded();
    // "\\Software\\X\\" and "software\\x" fold to the same text, "software\\x".
    while (folded.startsWith(QLatin1Char('\\')))
        folded.remove(0, 1);
    while (folded.endsWith(QLatin1Char('\\')))
        folded.chop(1);
    return folded;
}

QString offsetText(int seconds)
{
    // Seconds are truncated to whole minutes. -12600 gives 210 minutes, shown as "(GMT-03:30)";
    // zero shows a plus sign.
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("(GMT%1%2:%3)")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

void ZoneMachineStore::loadNames() const
{
    if (m_loaded)
        return;
    // The flag is set before the loop; the const methods fill the mutable members.
    m_loaded = true;
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        const QString name = QString::fromUtf8(id);
        m_names.append(name);
        // The folded name maps back to the id, so "AMERICA/NEW_YORK" finds the same zone as its
        // id.
        m_byFoldedName.insert(name.toCaseFolded(), id);
    }
}

QString ZoneMachineStore::DisplayText(const QByteArray& zoneId, const QDateTime& at) const
{
    const QTimeZone zone(zoneId);
    if (!zone.isValid())
        return {};
    auto cached = m_placeNames.constFind(zoneId);
    if (cached == m_placeNames.constEnd()) {
        // The last segment of the id, with underscores as blanks: "America/St_Johns" gives "St
        // Johns".
        QString place = QString::fromUtf8(zoneId).section(QLatin1Char('/'), -1);
        place.replace(QLatin1Char('_'), QLatin1Char(' '));
        if (zone.territory() != QLocale::AnyTerritory)
            place += QStringLiteral(", ") + QLocale::territoryToString(zone.territory());
        const QString name = zone.displayName(QTimeZone::StandardTime, QTimeZone::LongName);
        // Some back-ends only know a name like "GMT-05:00"; the offset says that already.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("GMT")) &&
            !name.startsWith(QLatin1String("UTC")) && name != place)
            place = name + QStringLiteral(" - ") + place;
        // Only the place text is cached; the offset below is worked out on every call.
        cached = m_placeNames.insert(zoneId, place);
    }
    // The standard offset is used even when daylight saving time is in force at `at`.
    return offsetText(zone.standardTimeOffset(at)) + QLatin1Char(' ') + *cached;
}

QString ZoneMachineStore::readValue(const QString& keyPath, const QString& name) const
{
    // Only the "Display" value exists; any other name reads as empty.
    if (name.compare(QLatin1String("Display"), Qt::CaseInsensitive) != 0)
        return {};
    const QString folded = foldedPath(keyPath);
    const QString prefix = foldedPath(kTimeZonesKey) + QLatin1Char('\\');
    if (!folded.startsWith(prefix))
        return {};
    loadNames();
    // The rest of the path after the time-zones key is the zone name, looked up
    // case-insensitively.
    const auto it = m_byFoldedName.constFind(folded.mid(prefix.size()));
    // Clock::now lets tests pin the instant the offset is taken at.
    return it == m_byFoldedName.constEnd() ? QString() : DisplayText(*it, Clock::now());
}

QStringList ZoneMachineStore::subkeyNames(const QString& keyPath) const
{
    // Only the time-zones key itself has subkeys, listed in Qt's order; LoadZoneList sorts them.
    if (foldedPath(keyPath) != foldedPath(kTimeZonesKey))
        return {};
    loadNames();
    return m_names;
}

} // namespace punctora
