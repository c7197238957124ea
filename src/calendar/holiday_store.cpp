#include "holiday_store.h"

#include "calendar_store.h"
#include "date_format.h"
#include "settings_store.h"

#include <algorithm>

namespace punctora {

namespace {

QString YearPath(int year)
{
    return kRootPath + QStringLiteral("Holidays\\") +
           FormatDateTime(QStringLiteral("yyyy"), QDate(year, 1, 1), QTime(0, 0),
                          FormatSettings::storeKeys());
}

// The date a day key of year names ("12/25" in the key format), or an invalid date when the
// name is no month and day of that year. Only the name the date renders back to counts:
// "012/25" beside "12/25" would otherwise be listed twice, and a Delete of either row can only
// take the name the date renders to.
QDate HolidayDate(int year, const QString& dayKeyName)
{
    const qsizetype separator = dayKeyName.indexOf(FormatSettings::storeKeys().dateSeparator);
    if (separator < 0)
        return {};
    bool monthOk = false;
    bool dayOk = false;
    const int month = dayKeyName.left(separator).toInt(&monthOk);
    const int day = dayKeyName.mid(separator + 1).toInt(&dayOk);
    if (!monthOk || !dayOk)
        return {};
    const QDate date(year, month, day);
    if (!date.isValid() || DayKey(date, kFormatYearly) != dayKeyName)
        return {};
    return date;
}

} // namespace

QList<Holiday> ListHolidays(int year)
{
    QList<Holiday> holidays;
    const SettingsStore* store = SettingsStore::current();
    if (!store)
        return holidays;
    const QString yearPath = YearPath(year);
    for (const QString& name : store->subkeyNames(yearPath)) {
        const QDate date = HolidayDate(year, name);
        if (date.isValid())
            holidays.append({date, store->readValue(yearPath + u'\\' + name, QString())});
    }
    std::stable_sort(holidays.begin(), holidays.end(),
                     [](const Holiday& a, const Holiday& b) { return a.date < b.date; });
    return holidays;
}

ListedState DeleteHoliday(const Holiday& listed)
{
    SettingsStore* store = SettingsStore::current();
    if (!store)
        throw StoreError(QStringLiteral("No settings store is open."));
    const QString path = kRootPath + QStringLiteral("Holidays\\") + HolidayKey(listed.date);
    StoreTransaction transaction(store);
    const QString name = store->readValue(path, QString());
    const ListedState state = name.isEmpty()        ? ListedState::Gone
                              : name == listed.name ? ListedState::AsListed
                                                    : ListedState::Changed;
    if (state == ListedState::AsListed) {
        store->deleteKey(path);
        DeleteKeyIfEmpty(YearPath(listed.date.year()));
    }
    transaction.commit();
    return state;
}

void StoreHoliday(const QDate& date, const QString& name)
{
    WriteSetting(kRootPath, QStringLiteral("Holidays\\") + HolidayKey(date), QString(), name);
}

} // namespace punctora
