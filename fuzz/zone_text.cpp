// Time-zone display texts: the text the zone list shows for any zone at any moment reads
// back as that zone's standard offset then; a text in the "(GMT+hh:mm) place" form reads as
// its offset whatever the place says; and any text reads as no offset or one within the
// two digits of hours the form allows, never as one without "(GMT".
#include "fuzz_support.h"
#include "zone_list.h"
#include "zone_machine_store.h"

#include <QTimeZone>

using namespace punctora;
using namespace punctora::fuzz;

namespace {

constexpr int kLargestOffset = 99 * 60 + 59;

qint64 Number(FuzzInput& input, int bytes)
{
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | input.byte();
    return qint64(value);
}

QString Context(const QString& text, std::optional<int> read)
{
    return Visible(text) + QStringLiteral(" read as ") +
           (read ? QString::number(*read) : QStringLiteral("no offset"));
}

void CheckZone(FuzzInput& input)
{
    static const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    static const ZoneMachineStore zones;
    FUZZ_CHECK(!ids.isEmpty(), QStringLiteral("no time-zone database"));
    const QByteArray id = ids.at(int(Number(input, 2) % ids.size()));
    // Any second from 1850 to 2150: old local mean times, today's rules and beyond.
    const qint64 first = -3786825600LL;
    const qint64 span = 9467280000LL;
    const QDateTime at =
        QDateTime::fromSecsSinceEpoch(first + qint64(quint64(Number(input, 5)) % span), Qt::UTC);
    const QString text = zones.DisplayText(id, at);
    const QTimeZone zone(id);
    const int expected = zone.standardTimeOffset(at) / 60; // the text has no seconds
    const std::optional<int> read = ParseDisplayOffset(text);
    FUZZ_CHECK(read == expected, Context(text, read) + QStringLiteral(", expected %1 (%2 at %3)")
                                                           .arg(expected)
                                                           .arg(QString::fromUtf8(id))
                                                           .arg(at.toString(Qt::ISODate)));
}

// "(GMT", a sign or none, one or two digits of hours, ":", two of minutes, ")", any place.
void CheckWrittenOffset(FuzzInput& input)
{
    const int sign = input.choice(3); // none, "+", "-"
    const int hours = input.choice(100);
    const int minutes = input.choice(60);
    const bool twoDigits = hours >= 10 || input.choice(2) == 1;
    const QString text = QStringLiteral("(GMT%1%2:%3)%4")
                             .arg(sign == 0   ? QString()
                                  : sign == 1 ? QStringLiteral("+")
                                              : QStringLiteral("-"))
                             .arg(hours, twoDigits ? 2 : 1, 10, QLatin1Char('0'))
                             .arg(minutes, 2, 10, QLatin1Char('0'))
                             .arg(input.text());
    const int expected = (sign == 2 ? -1 : 1) * (hours * 60 + minutes);
    const std::optional<int> read = ParseDisplayOffset(text);
    FUZZ_CHECK(read == expected,
               Context(text, read) + QStringLiteral(", expected %1").arg(expected));
}

void CheckAnyText(FuzzInput& input)
{
    const QString text = QString::fromUtf8(input.rest());
    const std::optional<int> read = ParseDisplayOffset(text);
    FUZZ_CHECK(!read || text.contains(QStringLiteral("(GMT")), Context(text, read));
    FUZZ_CHECK(!read || std::abs(*read) <= kLargestOffset, Context(text, read));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    switch (input.choice(3)) {
    case 0:
        CheckZone(input);
        break;
    case 1:
        CheckWrittenOffset(input);
        break;
    default:
        CheckAnyText(input);
        break;
    }
    return 0;
}
