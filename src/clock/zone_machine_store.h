#pragma once

#include "settings_store.h"

#include <QDateTime>
#include <QHash>

namespace punctora {

// The read-only machine store of time zones, built from the IANA database that Qt reads:
// below the time-zones key one subkey per zone, named by its IANA name, whose "Display"
// value is "(GMT+hh:mm) " with the zone's standard offset now, then its name and place.
// Nothing else is there.
class ZoneMachineStore : public MachineStore
{
public:
    // Cheap: the database is first read when a zone is asked for.
    ZoneMachineStore() = default;
    QString readValue(const QString& keyPath, const QString& name) const override;
    QStringList subkeyNames(const QString& keyPath) const override;

    // The display text of one zone at the instant `at`.
    QString DisplayText(const QByteArray& zoneId, const QDateTime& at) const;

private:
    // The zone's long name costs the locale library about a millisecond; the names do not
    // change while the program runs, the offsets might, so only the names are kept.
    mutable QHash<QByteArray, QString> m_placeNames;
    void loadNames() const;

    mutable bool m_loaded = false;
    mutable QStringList m_names;
    mutable QHash<QString, QByteArray> m_byFoldedName; // names compare case-insensitively
};

} // namespace punctora
