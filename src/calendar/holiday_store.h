#pragma once

#include "calendar_store.h"

#include <QDate>
#include <QList>
#include <QString>

namespace punctora {

// A holiday: the default value of "Holidays\yyyy\m/d" (see HolidayKey).
struct Holiday
{
    QDate date;
    QString name;

    friend bool operator==(const Holiday&, const Holiday&) = default;
};

// The holidays stored for year, ordered by date (earliest first). Subkeys whose names are
// not a valid month and day of that year as the key format writes them ("3/15", not "03/15")
// are not listed.
QList<Holiday> ListHolidays(int year);

// The Holiday Editor's Delete: removes the holiday listed as `listed` from what is stored
// now, in one transaction, when it is still stored as listed (another writer may have
// removed or renamed it meanwhile). A year left with nothing loses its year key.
ListedState DeleteHoliday(const Holiday& listed);

// Stores one holiday, replacing any holiday of that date.
void StoreHoliday(const QDate& date, const QString& name);

} // namespace punctora
