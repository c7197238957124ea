// The regional formats older keys may be in, and reading a key under each in turn.
#include "key_formats.h"

#include <QSet>

namespace punctora {

namespace {

// What decides how the keys of a format read: formats alike in these are tried once.
QString KeyShape(const FormatSettings& s)
{
    return QStringList{s.shortDateFormat,
                       s.dateSeparator,
                       s.shortTimeFormat,
                       s.timeSeparator,
                       s.timeAMString,
                       s.timePMString,
                       s.shortDayNames.join(u'\x1f'),
                       s.shortMonthNames.join(u'\x1f'),
                       s.longMonthNames.join(u'\x1f')}
        .join(u'\x1e');
}

// Every format of Qt's locales but the key format's, each shape once, in Qt's order.
const QList<FormatSettings>& LocaleFormats()
{
    static const QList<FormatSettings> formats = [] {
        QList<FormatSettings> list;
        QSet<QString> shapes{KeyShape(FormatSettings::storeKeys())};
        for (const QLocale& locale : QLocale::matchingLocales(
                 QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            FormatSettings settings = FormatSettings::fromLocale(locale);
            const QString shape = KeyShape(settings);
            if (shapes.contains(shape))
                continue;
            shapes.insert(shape);
            list.append(std::move(settings));
        }
        return list;
    }();
    return formats;
}

} // namespace

KnownKeyFormats::KnownKeyFormats() : m_current(FormatSettings::current()) {}

const FormatSettings* KnownKeyFormats::at(qsizetype index)
{
    if (index == 0)
        return &FormatSettings::storeKeys();
    if (index == 1)
        return &m_current;
    index -= 2;
    if (m_lastReader) {
        if (index == 0)
            return m_lastReader;
        --index;
    }
    const QList<FormatSettings>& others = LocaleFormats();
    return index < others.size() ? &others.at(index) : nullptr;
}

std::optional<QDate> KnownKeyFormats::date(const QString& key)
{
    return readFirst([&](const FormatSettings& settings) { return ParseDateKey(key, settings); });
}

std::optional<QTime> KnownKeyFormats::time(const QString& key)
{
    return readFirst([&](const FormatSettings& settings) { return ParseTimeKey(key, settings); });
}

std::optional<QString> KnownKeyFormats::dateKey(const QString& key)
{
    const std::optional<QDate> read = date(key);
    return read ? std::optional<QString>(DateKey(*read)) : std::nullopt;
}

std::optional<QString> KnownKeyFormats::timeKey(const QString& key)
{
    const std::optional<QTime> read = time(key);
    return read ? std::optional<QString>(TimeKey(*read)) : std::nullopt;
}

} // namespace punctora
