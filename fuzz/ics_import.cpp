// .ics import: whatever the file holds, an import writes only events and holidays, reports
// every event of the file as imported, made a holiday or skipped, writes exactly what it
// planned, and importing the same file a second time changes nothing.
#include "calendar_file.h"
#include "calendar_store.h"
#include "fuzz_support.h"
#include "holiday_store.h"
#include "ical_file.h"

#include <QHash>

using namespace punctora;
using namespace punctora::fuzz;

namespace {

// Holidays sit beside the Events key; an import may write under either one and nowhere else.
const QString kHolidaysKeyPath = kRootPath + QStringLiteral("Holidays");

// Values an import must leave alone, and a stored event and holiday it may meet.
const QList<std::array<QString, 3>> kBefore = {
    {kRootPath + QStringLiteral("EventsArchive\\6/1/2024\\Events"), QStringLiteral("9:00 AM"),
     QStringLiteral("archived")},
    {kRootPath, QStringLiteral("Events"), QStringLiteral("a value, not the key")},
    {kRootPath + QStringLiteral("Preferences"), QStringLiteral("Time Server"),
     QStringLiteral("time.example.org")},
    {QStringLiteral("\\Software\\Other"), QStringLiteral("x"), QStringLiteral("y")},
    {kEventsKeyPath + QStringLiteral("\\6/1/24\\Events"), QStringLiteral("9:00 AM"),
     QStringLiteral("Dentist")},
    {kEventsKeyPath + QStringLiteral("\\6/1/24\\Locations"), QStringLiteral("9:00 AM"),
     QStringLiteral("Main St. 4")},
    {kEventsKeyPath + QStringLiteral("\\Sat\\Events"), QStringLiteral("7:00 PM"),
     QStringLiteral("Choir")},
    {kHolidaysKeyPath + QStringLiteral("\\2024\\7/4"), QString(),
     QStringLiteral("Independence Day")}};

// The fuzzer picks one of these zones for reading the file, among them zones with half-hour
// offsets or shifts.
const QStringList kZones = {QStringLiteral("Europe/Berlin"), QStringLiteral("America/New_York"),
                            QStringLiteral("UTC"), QStringLiteral("Asia/Kolkata"),
                            QStringLiteral("Australia/Lord_Howe")};

// A fixed today is used for both reading and import, so results do not depend on the clock.
const QDate kToday(2024, 6, 1);

// Dump lines are compared with the case-folded key; a line is below the key when it is the key's
// own value line ("key | …") or lies in a subkey. A name that merely starts the same way, such as
// EventsArchive, does not match.
bool Below(const QString& line, const QString& keyPath)
{
    const QString folded = keyPath.toCaseFolded();
    return line.startsWith(folded + QStringLiteral(" | ")) || line.startsWith(folded + u'\\');
}

// Lines under neither the events nor the holidays key: all that the import must leave as it was.
QStringList Outside(const QStringList& dump)
{
    QStringList outside;
    for (const QString& line : dump) {
        if (!Below(line, kEventsKeyPath) && !Below(line, kHolidaysKeyPath))
            outside.append(line);
    }
    return outside;
}

// "day key\time key" -> description of every stored event, and key -> name of every holiday.
struct Calendar
{
    QHash<QString, QString> events;
    QHash<QString, QString> holidays;
};

// Case-folded, so slots that differ only in case count as the same event.
QString Slot(const QString& dayKey, const QString& timeKey)
{
    return (dayKey + u'\\' + timeKey).toCaseFolded();
}

Calendar Read(const SettingsStore& store)
{
    Calendar calendar;
    for (const SubtreeValue& value : store.subtreeValues(kEventsKeyPath)) {
        // The first backslash splits the day key from the rest. Only values in a day's Events
        // subkey are collected; Locations and values on the day key itself are left out, and slash
        // > 0 rejects a path starting with a backslash.
        const qsizetype slash = value.keyPath.indexOf(u'\\');
        if (slash > 0 && value.keyPath.mid(slash + 1).compare(QStringLiteral("Events"),
                                                              Qt::CaseInsensitive) == 0)
            calendar.events.insert(Slot(value.keyPath.left(slash), value.name), value.data);
    }
    for (const SubtreeValue& value : store.subtreeValues(kHolidaysKeyPath)) {
        // Only a key's unnamed value is a holiday; named values under Holidays are ignored.
        if (value.name.isEmpty())
            calendar.holidays.insert(value.keyPath.toCaseFolded(), value.data);
    }
    return calendar;
}

QString Shown(const QHash<QString, QString>& map)
{
    QStringList lines;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        lines.append(Visible(it.key() + QStringLiteral(" = ") + it.value()));
    // Sorted so that hash order does not change failure messages.
    lines.sort();
    return lines.join(u'\n');
}

QString Difference(const QStringList& expected, const QStringList& actual)
{
    QStringList lines;
    // Lines found only in expected are marked "-", and lines found only in actual "+".
    for (const QString& line : expected)
        if (!actual.contains(line))
            lines.append(QStringLiteral("- ") + Visible(line));
    for (const QString& line : actual)
        if (!expected.contains(line))
            lines.append(QStringLiteral("+ ") + Visible(line));
    return lines.join(u'\n');
}

IcalImportPlan Import(const IcalDocument& document, const IcalImportOptions& options)
{
    const IcalImportPlan plan = PlanIcalImport(document, options);
    // A StoreError from applying a plan the code itself made counts as a fuzz failure.
    try {
        ApplyIcalImport(plan);
    } catch (const StoreError& error) {
        Fail("a planned import is written", QString::fromUtf8(error.what()));
    }
    return plan;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PinProcessSeams();
    // One store is kept for all inputs and cleared at the start of each run.
    static FuzzStore home;
    home.clear();
    SettingsStore& store = home.store();
    SettingsStore::setCurrent(&store);
    {
        StoreTransaction transaction(&store);
        // The bystanders and the stored event and holiday are written in one transaction before
        // the import.
        for (const auto& [key, name, text] : kBefore)
            store.writeValue(key, name, text);
        transaction.commit();
    }

    FuzzInput input(data, size);
    IcalImportOptions options;
    // Conflict handling, the all-day choices and the all-day hour all come from the first input
    // bytes.
    options.conflict = std::array{IcalConflict::KeepBoth, IcalConflict::Replace,
                                  IcalConflict::Skip}[input.choice(3)];
    options.allDayAsHolidays = input.choice(2) == 1;
    options.skipUnsupported = input.choice(2) == 1;
    options.allDayTime = QTime(input.choice(24), 0);
    options.today = kToday;
    const IcalReadContext context{kZones.at(input.choice(int(kZones.size()))), kToday};
    const IcalDocument document = ReadIcalText(input.rest(), context);
    // A document that reports a read error must carry no events; nothing is imported and the run
    // ends.
    if (!document.error.isEmpty()) {
        FUZZ_CHECK(document.events.isEmpty(), document.error);
        SettingsStore::setCurrent(nullptr);
        return 0;
    }

    const QStringList dumpBefore = home.dump();
    const Calendar before = Read(store);
    const IcalImportPlan plan = Import(document, options);
    const QStringList dumpAfter = home.dump();
    const Calendar after = Read(store);

    // Every event of the file is accounted for: written entries, holidays and skips add up to the
    // total.
    FUZZ_CHECK(plan.total == document.events.size(), plan.summaryText());
    FUZZ_CHECK(plan.entries.size() + plan.holidays.size() + plan.skippedCount() == plan.total,
               plan.summaryText());
    FUZZ_CHECK(Outside(dumpAfter) == Outside(dumpBefore),
               Difference(Outside(dumpBefore), Outside(dumpAfter)));

    // What the plan says it writes is what the calendar holds afterwards, no more and no less,
    // and an entry replaces a stored or earlier entry's event exactly when it says so.
    Calendar expected = before;
    // Entries are checked in plan order against what is stored plus the earlier entries, so a
    // later entry in an already-used slot must say it replaces.
    for (const IcalImportPlan::Entry& entry : plan.entries) {
        const QString slot = Slot(entry.dayKey, entry.timeKey);
        FUZZ_CHECK(entry.replaces == expected.events.contains(slot),
                   Visible(slot) + QStringLiteral("\n") + Shown(expected.events));
        // The summary is the expected description, matching what Read collects from the Events
        // subkey.
        expected.events.insert(slot, entry.event.summary);
    }
    for (const Holiday& holiday : plan.holidays)
        expected.holidays.insert(HolidayKey(holiday.date).toCaseFolded(), holiday.name);
    FUZZ_CHECK(after.events == expected.events,
               QStringLiteral("expected:\n") + Shown(expected.events) +
                   QStringLiteral("\nstored:\n") + Shown(after.events));
    FUZZ_CHECK(after.holidays == expected.holidays,
               QStringLiteral("expected:\n") + Shown(expected.holidays) +
                   QStringLiteral("\nstored:\n") + Shown(after.holidays));

    // The same file once more: every event of it is there already.
    const IcalImportPlan second = Import(document, options);
    // The whole dump, inside the calendar and outside it, must be exactly as the first import left
    // it.
    const QStringList dumpAgain = home.dump();
    FUZZ_CHECK(dumpAgain == dumpAfter,
               second.summaryText() + QStringLiteral("\n") + Difference(dumpAfter, dumpAgain));
    // Unset so nothing after this run keeps pointing at the static store.
    SettingsStore::setCurrent(nullptr);
    return 0;
}
