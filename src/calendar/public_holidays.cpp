/*
 * Computes a country's public holidays for one year from rule tables built into the program, and
 * writes a chosen list into the holiday store. Each country is a span of Rule entries. ruleDate
 * turns one rule into a date for one year, and holidaysOfRules applies the year ranges and adds
 * the weekdays given for weekend holidays. PublicHolidays runs that for the year before, the year
 * itself and the year after, keeps the dates inside the year and merges names that share a date.
 * AddHolidays stores any such list in one transaction without overwriting dates the user already
 * has.
 */
#include "public_holidays.h"

#include "calendar_store.h"
#include "settings_store.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <span>

namespace punctora {

namespace {

// How ruleDate reads a rule's month, day and weekday fields: day is a count for NthWeekday, a day
// of the month for Fixed and WeekdayBefore, an offset for Easter, and unused for LastWeekday.
enum class Kind
{
    Fixed,         // month/day
    NthWeekday,    // the nth weekday of month (n in day)
    LastWeekday,   // the last weekday of month
    WeekdayBefore, // the last weekday on or before month/day
    // Easter rules leave month at 0, which ruleDate never reads for them; day may be negative, as
    // -2 gives Good Friday.
    Easter,        // Easter Sunday plus day days
};

// What a country gives for a holiday that falls on a weekend.
enum class Weekend
{
    // The weekend date stays the only entry; no weekday is added.
    Nothing,
    Observed,      // Saturday's is kept the Friday before, Sunday's the Monday after
    // Substitutes given earlier in the same year count as holidays, so two weekend holidays in a
    // row take two different weekdays.
    NextWorkday,   // the next weekday that is no holiday yet
    SundayToMonday // only Sunday's moves, to the Monday
};

// One holiday of one country; fromYear and untilYear bound the years it applies to, both
// inclusive, and the defaults cover every year PublicHolidays accepts.
struct Rule
{
    const char* name;
    Kind kind;
    int month = 0;
    int day = 0;
    int weekday = 0; // Qt::DayOfWeek
    Weekend weekend = Weekend::Nothing;
    int fromYear = 0;
    int untilYear = 9999;
};

// Short names so each table row stays on one line.
constexpr int Mon = Qt::Monday;
constexpr int Thu = Qt::Thursday;

// Nationwide holidays only: days that only some states or provinces keep are left out, as are
// one-off days (jubilees, moved bank holidays).
constexpr Rule kUnitedStates[] = {
    {"New Year's Day", Kind::Fixed, 1, 1, 0, Weekend::Observed},
    {"Martin Luther King Jr. Day", Kind::NthWeekday, 1, 3, Mon, Weekend::Nothing, 1986},
    {"Washington's Birthday", Kind::NthWeekday, 2, 3, Mon, Weekend::Nothing, 1971},
    {"Memorial Day", Kind::LastWeekday, 5, 0, Mon, Weekend::Nothing, 1971},
    {"Juneteenth", Kind::Fixed, 6, 19, 0, Weekend::Observed, 2021},
    {"Independence Day", Kind::Fixed, 7, 4, 0, Weekend::Observed},
    {"Labor Day", Kind::NthWeekday, 9, 1, Mon},
    {"Columbus Day", Kind::NthWeekday, 10, 2, Mon, Weekend::Nothing, 1971},
    {"Veterans Day", Kind::Fixed, 11, 11, 0, Weekend::Observed},
    {"Thanksgiving Day", Kind::NthWeekday, 11, 4, Thu, Weekend::Nothing, 1942},
    {"Christmas Day", Kind::Fixed, 12, 25, 0, Weekend::Observed},
};

constexpr Rule kUnitedKingdom[] = {
    {"New Year's Day", Kind::Fixed, 1, 1, 0, Weekend::NextWorkday},
    {"Good Friday", Kind::Easter, 0, -2},
    {"Easter Monday", Kind::Easter, 0, 1},
    {"Early May bank holiday", Kind::NthWeekday, 5, 1, Mon, Weekend::Nothing, 1978},
    {"Spring bank holiday", Kind::LastWeekday, 5, 0, Mon, Weekend::Nothing, 1971},
    {"Summer bank holiday", Kind::LastWeekday, 8, 0, Mon, Weekend::Nothing, 1971},
    {"Christmas Day", Kind::Fixed, 12, 25, 0, Weekend::NextWorkday},
    {"Boxing Day", Kind::Fixed, 12, 26, 0, Weekend::NextWorkday},
};

constexpr Rule kGermany[] = {
    {"New Year's Day", Kind::Fixed, 1, 1},
    {"Good Friday", Kind::Easter, 0, -2},
    {"Easter Monday", Kind::Easter, 0, 1},
    {"Labour Day", Kind::Fixed, 5, 1},
    {"Ascension Day", Kind::Easter, 0, 39},
    {"Whit Monday", Kind::Easter, 0, 50},
    {"German Unity Day", Kind::Fixed, 10, 3, 0, Weekend::Nothing, 1990},
    {"Christmas Day", Kind::Fixed, 12, 25},
    {"Second Day of Christmas", Kind::Fixed, 12, 26},
};

constexpr Rule kFrance[] = {
    {"New Year's Day", Kind::Fixed, 1, 1},
    {"Easter Monday", Kind::Easter, 0, 1},
    {"Labour Day", Kind::Fixed, 5, 1},
    {"Victory in Europe Day", Kind::Fixed, 5, 8, 0, Weekend::Nothing, 1982},
    {"Ascension Day", Kind::Easter, 0, 39},
    {"Whit Monday", Kind::Easter, 0, 50},
    {"Bastille Day", Kind::Fixed, 7, 14},
    {"Assumption Day", Kind::Fixed, 8, 15},
    {"All Saints' Day", Kind::Fixed, 11, 1},
    {"Armistice Day", Kind::Fixed, 11, 11},
    {"Christmas Day", Kind::Fixed, 12, 25},
};

constexpr Rule kCanada[] = {
    {"New Year's Day", Kind::Fixed, 1, 1, 0, Weekend::NextWorkday},
    {"Good Friday", Kind::Easter, 0, -2},
    {"Victoria Day", Kind::WeekdayBefore, 5, 24, Mon},
    {"Canada Day", Kind::Fixed, 7, 1, 0, Weekend::SundayToMonday},
    {"Labour Day", Kind::NthWeekday, 9, 1, Mon},
    {"National Day for Truth and Reconciliation", Kind::Fixed, 9, 30, 0, Weekend::Nothing, 2021},
    {"Thanksgiving", Kind::NthWeekday, 10, 2, Mon, Weekend::Nothing, 1957},
    {"Remembrance Day", Kind::Fixed, 11, 11},
    {"Christmas Day", Kind::Fixed, 12, 25, 0, Weekend::NextWorkday},
    {"Boxing Day", Kind::Fixed, 12, 26, 0, Weekend::NextWorkday},
};

// Queen's Birthday and King's Birthday share one date rule, and their year ranges meet at
// 2022/2023, so each year gets exactly one of the two names.
constexpr Rule kAustralia[] = {
    {"New Year's Day", Kind::Fixed, 1, 1, 0, Weekend::NextWorkday},
    {"Australia Day", Kind::Fixed, 1, 26, 0, Weekend::NextWorkday, 1994},
    {"Good Friday", Kind::Easter, 0, -2},
    {"Easter Monday", Kind::Easter, 0, 1},
    {"Anzac Day", Kind::Fixed, 4, 25},
    {"Queen's Birthday", Kind::NthWeekday, 6, 2, Mon, Weekend::Nothing, 0, 2022},
    {"King's Birthday", Kind::NthWeekday, 6, 2, Mon, Weekend::Nothing, 2023},
    {"Christmas Day", Kind::Fixed, 12, 25, 0, Weekend::NextWorkday},
    {"Boxing Day", Kind::Fixed, 12, 26, 0, Weekend::NextWorkday},
};

// A row of the country list: the code findCountry matches, the name the chooser shows, and a view
// of one rule table.
struct Country
{
    const char* code;
    const char* name;
    std::span<const Rule> rules;
};

// The order here is the order PublicHolidayCountries returns.
const Country kCountries[] = {
    {"AU", "Australia", kAustralia},
    {"CA", "Canada", kCanada},
    {"FR", "France", kFrance},
    {"DE", "Germany", kGermany},
    {"GB", "United Kingdom (England and Wales)", kUnitedKingdom},
    {"US", "United States", kUnitedStates},
};

bool isWeekend(const QDate& date)
{
    // Qt numbers Monday 1 to Sunday 7, so 6 and 7 are Saturday and Sunday.
    return date.dayOfWeek() >= Qt::Saturday;
}

QDate ruleDate(const Rule& rule, int year)
{
    switch (rule.kind) {
    case Kind::Fixed:
        return QDate(year, rule.month, rule.day);
    case Kind::NthWeekday: {
        const QDate first(year, rule.month, 1);
        // Moves from the 1st to the first matching weekday, then whole weeks on. US Thanksgiving
        // 2024: 1 November is a Friday (5), Thursday is 4, (4 - 5 + 7) % 7 = 6 gives 7 November,
        // and 7 * 3 more days give 28 November.
        return first.addDays((rule.weekday - first.dayOfWeek() + 7) % 7 + 7 * (rule.day - 1));
    }
    case Kind::LastWeekday: {
        const QDate first(year, rule.month, 1);
        const QDate last = first.addDays(first.daysInMonth() - 1);
        // Steps back from the month's last day to the weekday. Memorial Day 2024: 31 May is a
        // Friday (5), and (5 - 1 + 7) % 7 = 4 gives 27 May.
        return last.addDays(-((last.dayOfWeek() - rule.weekday + 7) % 7));
    }
    case Kind::WeekdayBefore: {
        const QDate limit(year, rule.month, rule.day);
        // Victoria Day 2024: 24 May is a Friday, so it steps back 4 days to Monday 20 May; a 24
        // May that is itself a Monday is kept.
        return limit.addDays(-((limit.dayOfWeek() - rule.weekday + 7) % 7));
    }
    case Kind::Easter:
        return EasterSunday(year).addDays(rule.day);
    }
    // Only reached for a kind outside the enum; the returned null date is invalid.
    return {};
}

// One holiday entry before dates are merged: either a rule's own date or a weekend substitute.
struct Dated
{
    QDate date;
    QString name;
};

// The holidays of one year's rules, with the weekdays given for those on a weekend (which
// may fall into a neighbouring year).
QList<Dated> holidaysOfRules(std::span<const Rule> rules, int year)
{
    QList<Dated> actual;
    // moved[i] is the rule that produced actual[i]; the two lists grow in step so the index order
    // below reaches both.
    QList<const Rule*> moved;
    for (const Rule& rule : rules) {
        if (year < rule.fromYear || year > rule.untilYear)
            continue;
        const QDate date = ruleDate(rule, year);
        actual.append({date, QString::fromLatin1(rule.name)});
        moved.append(&rule);
    }
    // Own dates come first and substitutes are appended after them, so the list is not in date
    // order; PublicHolidays orders it.
    QList<Dated> result = actual;
    // Seeded with every own date of the year so NextWorkday skips real holidays; each substitute
    // it hands out is added as well.
    QSet<QDate> taken;
    for (const Dated& holiday : actual)
        taken.insert(holiday.date);
    // In date order, so Christmas takes the first free weekday before Boxing Day does.
    QList<qsizetype> order(actual.size());
    std::iota(order.begin(), order.end(), 0);
    // UK 2021: Christmas is Saturday 25 and Boxing Day Sunday 26 December. Christmas takes Monday
    // 27, and Boxing Day, finding 27 taken, takes Tuesday 28.
    std::sort(order.begin(), order.end(),
              [&](qsizetype a, qsizetype b) { return actual[a].date < actual[b].date; });
    for (const qsizetype i : order) {
        const QDate date = actual[i].date;
        const QString& name = actual[i].name;
        if (!isWeekend(date))
            continue;
        switch (moved[i]->weekend) {
        case Weekend::Nothing:
            break;
        case Weekend::Observed:
            // US 2026: 4 July is a Saturday, so Independence Day (observed) is Friday 3 July. A
            // Saturday 1 January moves into the previous year.
            result.append({date.addDays(date.dayOfWeek() == Qt::Saturday ? -1 : 1),
                           name + QStringLiteral(" (observed)")});
            break;
        case Weekend::SundayToMonday:
            // A Saturday holiday gets no substitute.
            if (date.dayOfWeek() == Qt::Sunday)
                result.append({date.addDays(1), name + QStringLiteral(" (substitute day)")});
            break;
        case Weekend::NextWorkday: {
            QDate day = date.addDays(1);
            // Stops at the first weekday that is neither an own date nor an earlier substitute.
            while (isWeekend(day) || taken.contains(day))
                day = day.addDays(1);
            // Marks the day so a later weekend holiday cannot take it as well.
            taken.insert(day);
            result.append({day, name + QStringLiteral(" (substitute day)")});
            break;
        }
        }
    }
    return result;
}

// Matches case-insensitively, so "de" finds Germany; an unknown or empty code gives nullptr.
const Country* findCountry(const QString& code)
{
    for (const Country& country : kCountries) {
        if (code.compare(QLatin1String(country.code), Qt::CaseInsensitive) == 0)
            return &country;
    }
    return nullptr;
}

} // namespace

QList<PublicHolidayCountry> PublicHolidayCountries()
{
    QList<PublicHolidayCountry> countries;
    for (const Country& country : kCountries)
        countries.append({QString::fromLatin1(country.code), QString::fromLatin1(country.name)});
    return countries;
}

// The anonymous Gregorian algorithm (Meeus/Jones/Butcher).
QDate EasterSunday(int year)
{
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // Worked for 2024: a = 10, b = 20, c = 24, d = 5, e = 0, f = 1, g = 6, h = 4, i = 6, k = 0, l
    // = 5 and m = 0, so h + l + 114 = 123, month 123 / 31 = 3 and day 123 % 31 + 1 = 31, giving 31
    // March.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

QList<Holiday> PublicHolidays(const QString& countryCode, int year)
{
    const Country* country = findCountry(countryCode);
    if (!country || year < 1583) // the rules and Easter are Gregorian
        return {};
    // A weekend holiday of a neighbouring year can be kept in this one (1 January on a
    // Saturday is observed on 31 December).
    QMap<QDate, QStringList> names;
    for (int y = year - 1; y <= year + 1; ++y) {
        for (const Dated& holiday : holidaysOfRules(country->rules, y)) {
            // Keeps only dates inside year, and a name already listed for a date is not added
            // again.
            if (holiday.date.year() == year && !names[holiday.date].contains(holiday.name))
                names[holiday.date].append(holiday.name);
        }
    }
    // QMap iterates its keys in ascending order, so the list comes out by date. Germany 2008:
    // Ascension Day fell on 1 May, which gives one entry named "Labour Day / Ascension Day".
    QList<Holiday> holidays;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        holidays.append({it.key(), it.value().join(QStringLiteral(" / "))});
    return holidays;
}

AddedHolidays AddHolidays(const QList<Holiday>& holidays)
{
    SettingsStore* store = SettingsStore::current();
    // Throws before anything is written when no settings store is open.
    if (!store)
        throw StoreError(QStringLiteral("No settings store is open."));
    AddedHolidays result;
    // Every write below happens inside this transaction, which is committed only after the whole
    // list has been walked.
    StoreTransaction transaction(store);
    for (const Holiday& holiday : holidays) {
        // Invalid dates and empty names are skipped and counted in neither added nor kept.
        if (!holiday.date.isValid() || holiday.name.isEmpty())
            continue;
        // A date whose stored holiday name is not empty keeps that name and counts as kept.
        if (!ReadHoliday(holiday.date).isEmpty()) {
            ++result.kept;
            continue;
        }
        StoreHoliday(holiday.date, holiday.name);
        ++result.added;
    }
    transaction.commit();
    return result;
}

} // namespace punctora
