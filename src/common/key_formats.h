#pragma once

// Reading keys that a copy wrote in the regional format of its moment, before keys had one
// format of their own.
#include "date_format.h"

#include <QList>

#include <optional>
#include <utility>

namespace punctora {

// The formats a key of the store or of a calendar file may have been written in, in the
// order they are tried: the key format, the current format, the format that read the last
// key (a store or file was mostly written under one), then every other format of Qt's
// locales, each once. The others are worked out on the first need.
class KnownKeyFormats
{
public:
    KnownKeyFormats();

    // The first value read gives for a format, in the order above; nullopt when it gives
    // none for any format. read: (const FormatSettings&) -> std::optional<T>.
    template <typename Read>
    auto readFirst(Read read) -> decltype(read(std::declval<const FormatSettings&>()))
    {
        for (qsizetype i = 0;; ++i) {
            const FormatSettings* settings = at(i);
            if (!settings)
                return std::nullopt;
            if (auto value = read(*settings)) {
                if (i > 1)
                    m_lastReader = settings;
                return value;
            }
        }
    }

    // The date key or time key in the key format of a key written under any known format;
    // nullopt when it reads under none. A key already in the key format comes back as it is.
    std::optional<QString> dateKey(const QString& key);
    std::optional<QString> timeKey(const QString& key);
    // The date or time itself.
    std::optional<QDate> date(const QString& key);
    std::optional<QTime> time(const QString& key);

private:
    const FormatSettings* at(qsizetype index);

    FormatSettings m_current;
    const FormatSettings* m_lastReader = nullptr;
};

} // namespace punctora
