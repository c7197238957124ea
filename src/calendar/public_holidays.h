#pragma once

#include "holiday_store.h"

#include <QDate>
#include <QList>
#include <QString>

namespace punctora {

// A country whose public holidays the program can compute, offline, from rules it ships.
struct PublicHolidayCountry
{
    QString code; // ISO 3166 alpha-2, e.g. "DE"
    QString name; // as the chooser lists it
};

// The countries with rules, in the order the chooser lists them.
QList<PublicHolidayCountry> PublicHolidayCountries();

// Easter Sunday of a Gregorian year (the Western Church's date).
QDate EasterSunday(int year);

// The public holidays of countryCode that fall in year, by date, one per date (two feasts on
// one day share it, their names joined). Where a country gives a weekday off for a holiday
// that falls on a weekend, that day is listed too, named after the holiday. Empty for a
// country without rules.
QList<Holiday> PublicHolidays(const QString& countryCode, int year);

// What storing a list of holidays did: dates written, dates skipped because the user already
// has a holiday there.
struct AddedHolidays
{
    int added = 0;
    int kept = 0;
};

// Stores the holidays whose dates hold no holiday yet, in one transaction; a date that
// already has one keeps the user's name. Throws StoreError when the store cannot be written,
// leaving it as it was.
AddedHolidays AddHolidays(const QList<Holiday>& holidays);

} // namespace punctora
