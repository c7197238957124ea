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
    ZoneMachineStore();
    QString readValue(const QString& keyPath, const QString& name) const override;
    QStringList subkeyNames(const QString& keyPath) const override;

    // The display text of one zone at the instant `at`.
    static QString DisplayText(const QByteArray& zoneId, const QDateTime& at);

private:
    QStringList m_names;
    QHash<QString, QByteArray> m_byFoldedName; // names compare case-insensitively
};

} // namespace punctora
