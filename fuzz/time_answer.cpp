// An RFC 868 answer: whatever bytes the server sends, exactly four give the instant they
// encode (seconds since 1900 modulo 2^32, taken in the era nearest the system clock) when it
// lies within a day of the clock, and anything else is reported as no answer, never as a time.
#include "fuzz_support.h"
#include "time_client.h"

#include <QtEndian>

using namespace punctora;
using namespace punctora::fuzz;

namespace {

constexpr qint64 kFirstSecond = -62135596800LL; // 0001-01-01T00:00:00Z
constexpr qint64 kLastSecond = 253402300799LL;  // 9999-12-31T23:59:59Z
constexpr qint64 kWrap = 2085978496LL;          // 2036-02-07T06:28:16Z, where 2^32 wraps

qint64 Number(FuzzInput& input, int bytes)
{
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | input.byte();
    return qint64(value);
}

// The system clock: near the wrap of the count, near today, or any second of years 1-9999.
qint64 SystemSeconds(FuzzInput& input)
{
    switch (input.choice(3)) {
    case 0:
        return kWrap + qint32(Number(input, 4));
    case 1:
        return 1733000000LL + qint32(Number(input, 4));
    default:
        return kFirstSecond +
               qint64(quint64(Number(input, 8)) % quint64(kLastSecond - kFirstSecond + 1));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const qint64 system = SystemSeconds(input);
    const qint64 roundTripMs = Number(input, 2);
    const QByteArray received = input.rest();
    const QDateTime systemUtc = QDateTime::fromSecsSinceEpoch(system, Qt::UTC);

    const TimeRequestResult result = ReadTimeAnswer(received, systemUtc, roundTripMs);
    const QString context = QStringLiteral("%1 bytes %2 at %3")
                                .arg(received.size())
                                .arg(QString::fromLatin1(received.toHex()))
                                .arg(systemUtc.toString(Qt::ISODate));
    FUZZ_CHECK(result.answer.has_value() == result.error.isEmpty(), context + u' ' + result.error);
    if (received.size() != 4) {
        FUZZ_CHECK(!result.answer, context);
        return 0;
    }

    // The one instant congruent to the count that lies nearest the clock (2^32 s apart,
    // so at most one within a day).
    const qint64 era = 4294967296LL;
    const qint64 encoded = qint64(qFromBigEndian<quint32>(received.constData())) - 2208988800LL;
    qint64 apart = (encoded - system) % era;
    if (apart < -era / 2)
        apart += era;
    else if (apart >= era / 2)
        apart -= era;
    if (std::abs(apart) > 86400) {
        FUZZ_CHECK(!result.answer, context + QStringLiteral(" gave ") +
                                       result.answer->serverUtc.toString(Qt::ISODate));
        return 0;
    }
    FUZZ_CHECK(result.answer, context + u' ' + result.error);
    FUZZ_CHECK(result.answer->serverUtc.isValid() &&
                   result.answer->serverUtc.toSecsSinceEpoch() == system + apart,
               context + QStringLiteral(" gave ") + result.answer->serverUtc.toString(Qt::ISODate));
    FUZZ_CHECK(result.answer->systemUtc == systemUtc && result.answer->roundTripMs == roundTripMs,
               context);
    return 0;
}
