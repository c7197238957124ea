// Event edits: the Events window's changes to one listed event touch that event only,
// whatever texts the day keys hold (time keys that do not parse, names differing only in
// case, numbers that are not numbers). An edit saved unchanged changes no listed field; a
// deletion takes its own event and no other; a deletion from a stale list takes nothing.
#include "calendar_store.h"
#include "fuzz_support.h"

#include <algorithm>

using namespace punctora;
using namespace punctora::fuzz;

namespace {

const std::array<QString, 4> kFrequencies = {kFormatThisDayOnly, kFormatWeekly, kFormatMonthly,
                                             kFormatYearly};
const std::array<QString, 4> kReminderTexts = {QString(), QStringLiteral("Yes"),
                                               QStringLiteral("yes"), QStringLiteral("No")};

// Everything of an event but its keys.
QString Fields(const EventEntry& entry)
{
    return QStringList{entry.frequencyFormat, entry.description,
                       entry.location,        QString::number(entry.iconNumber),
                       entry.reminders[0],    entry.reminders[1],
                       entry.reminders[2],    entry.reminders[3]}
        .join(QStringLiteral(" | "));
}

QStringList AllFields(const QList<EventEntry>& entries)
{
    QStringList fields;
    for (const EventEntry& entry : entries)
        fields.append(Visible(Fields(entry)));
    fields.sort();
    return fields;
}

// A time key as the program writes it, or one of another hand, or any text.
QString TimeKeyText(FuzzInput& input)
{
    switch (input.choice(3)) {
    case 0:
        return TimeKey(QTime(input.choice(24), input.choice(60)));
    case 1:
        return QTime(input.choice(24), input.choice(60)).toString(QStringLiteral("HH:mm"));
    default:
        return input.text();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PinProcessSeams();
    static FuzzStore home;
    home.clear();
    SettingsStore& store = home.store();
    SettingsStore::setCurrent(&store);
    FuzzInput input(data, size);
    const FormatSettings formats = ChosenFormats(input);
    FormatSettings::setCurrent(formats);
    const QDate date = QDate(2024, 1, 1).addDays(input.choice(366));

    const QString events = kRootPath + QStringLiteral("Events\\");
    StoreTransaction filling(&store);
    for (int count = 0; count < 12 && !input.atEnd(); ++count) {
        const QString day = events + DayKey(date, kFrequencies[input.choice(4)]) + u'\\';
        const QString timeKey = TimeKeyText(input);
        const QString description = input.text();
        switch (input.choice(4)) {
        case 0: // the day's own decoration
            store.writeValue(
                day, input.choice(2) ? QStringLiteral("CalIndex") : QStringLiteral("CalColor"),
                description);
            continue;
        case 1: // a location, icon or reminder without its event
            store.writeValue(day + QStringLiteral("Locations"), timeKey, description);
            continue;
        default:
            break;
        }
        if (timeKey.isEmpty() || description.isEmpty())
            continue;
        store.writeValue(day + QStringLiteral("Events"), timeKey, description);
        store.writeValue(day + QStringLiteral("Locations"), timeKey, input.text());
        store.writeValue(day + QStringLiteral("Icons"), timeKey,
                         input.choice(2) ? QString::number(input.byte()) : input.text());
        for (const QString& kind : kReminderKinds)
            store.writeValue(day + QStringLiteral("Reminders\\") + kind, timeKey,
                             kReminderTexts[input.choice(4)]);
    }

    filling.commit();

    const QList<EventEntry> before = ListDayEvents(date);
    const QStringList fields = AllFields(before);
    for (const EventEntry& entry : before) {
        const ListedState state = ReplaceEvent(date, entry, entry);
        FUZZ_CHECK(state == ListedState::AsListed, Visible(Fields(entry)));
        const QStringList after = AllFields(ListDayEvents(date));
        FUZZ_CHECK(after == fields, QStringLiteral("edited:\n") + Visible(Fields(entry)) +
                                        QStringLiteral("\nbefore:\n") + fields.join(u'\n') +
                                        QStringLiteral("\nafter:\n") + after.join(u'\n'));
    }

    QStringList left = fields;
    for (const EventEntry& entry : before) {
        FUZZ_CHECK(DeleteEvent(date, entry) == ListedState::AsListed, Visible(Fields(entry)));
        left.removeOne(Visible(Fields(entry)));
        const QStringList after = AllFields(ListDayEvents(date));
        FUZZ_CHECK(after == left, QStringLiteral("deleted:\n") + Visible(Fields(entry)) +
                                      QStringLiteral("\nexpected:\n") + left.join(u'\n') +
                                      QStringLiteral("\nafter:\n") + after.join(u'\n'));
        // The same row again, as a list that missed the deletion still shows it.
        FUZZ_CHECK(DeleteEvent(date, entry) == ListedState::Gone, Visible(Fields(entry)));
        FUZZ_CHECK(AllFields(ListDayEvents(date)) == left, Visible(Fields(entry)));
    }
    SettingsStore::setCurrent(nullptr);
    return 0;
}
