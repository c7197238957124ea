#pragma once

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

// Replaces the holidays of year by holidays, in one transaction (all or nothing). Subkeys
// that ListHolidays does not list are kept. Each holiday is stored under its own date's key;
// a year left with nothing loses its year key.
void RewriteHolidayYear(int year, const QList<Holiday>& holidays);

// Stores one holiday, replacing any holiday of that date.
void StoreHoliday(const QDate& date, const QString& name);

} // namespace punctora
