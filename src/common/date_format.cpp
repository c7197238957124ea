// The format renderer: a date and time written in a format's letters.
#include "date_format.h"
#include "date_format_internal.h"

#include "clock.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

namespace punctora {

using detail::kDayZero;
using detail::Renderer;

namespace {

// Pads to at least width digits and never cuts: number(7, 2) is "07", number(123, 2) is "123".
QString number(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

void detail::Renderer::render(QStringView format, int depth)
{
    // C, ddddd, dddddd, t and tt render other formats one level deeper. This limit stops a format
    // that names itself after three levels instead of recursing.
    if (depth > 2)
        return;
    const QList<FormatToken> tokens = TokenizeFormat(format);
    render(tokens, depth);
}

void detail::Renderer::render(std::span<const FormatToken> tokens, int depth)
{
    // Any AmPm token in this token list turns every hour in it to 12-hour form; nested formats
    // decide for themselves.
    const bool twelveHour = std::any_of(tokens.begin(), tokens.end(), [](const auto& t) {
        return t.kind == FormatToken::Kind::AmPm;
    });
    for (const FormatToken& token : tokens) {
        switch (token.kind) {
        case FormatToken::Kind::Text:
            m_out += token.text;
            break;
        case FormatToken::Kind::DateSeparator:
            m_out += m_settings.dateSeparator;
            break;
        case FormatToken::Kind::TimeSeparator:
            m_out += m_settings.timeSeparator;
            break;
        case FormatToken::Kind::AmPm:
            renderAmPm(token.text);
            break;
        case FormatToken::Kind::Field:
            renderToken(token.field, token.count, token.text, twelveHour, depth);
            break;
        }
    }
}

void detail::Renderer::renderAmPm(QStringView written)
{
    const bool pm = m_time.hour() >= 12;
    // For "AM/PM" at 14:00 the written "PM" is copied; for "a/p" at 9:00 it is "a".
    if (written.size() == 5) // am/pm, in the case as written
        m_out += written.mid(pm ? 3 : 0, 2);
    else if (written.size() == 3) // a/p
        m_out += written.mid(pm ? 2 : 0, 1);
    else
        m_out += pm ? m_settings.timePMString : m_settings.timeAMString;
}

void detail::Renderer::renderToken(QChar token, qsizetype count, QStringView written,
                                   bool twelveHour, int depth)
{
    switch (token.unicode()) {
    case u'C':
        render(m_settings.shortDateFormat, depth + 1);
        // Milliseconds are ignored here, so 00:00:00.500 still prints the date alone.
        if (m_time.hour() != 0 || m_time.minute() != 0 || m_time.second() != 0) {
            m_out += u' ';
            render(m_settings.longTimeFormat, depth + 1);
        }
        break;
    case u'D':
        // The runs select different output: one or two letters give the day number, three or four
        // the day names, five the short date format and six or more the long date format.
        if (count <= 2)
            m_out += number(m_date.day(), int(count));
        else if (count == 3)
            m_out += m_settings.shortDayNames.value(m_date.dayOfWeek() % 7);
        else if (count == 4)
            m_out += m_settings.longDayNames.value(m_date.dayOfWeek() % 7);
        else if (count == 5)
            render(m_settings.shortDateFormat, depth + 1);
        else
            render(m_settings.longDateFormat, depth + 1);
        break;
    case u'M':
        if (count <= 2)
            m_out += number(m_date.month(), int(count));
        else if (count == 3)
            m_out += m_settings.shortMonthNames.value(m_date.month() - 1);
        else
            m_out += m_settings.longMonthNames.value(m_date.month() - 1);
        break;
    case u'Y':
        // 2024 gives "24"; the sign of a negative year is dropped.
        if (count <= 2)
            m_out += number(std::abs(m_date.year()) % 100, 2);
        else
            m_out += number(std::abs(m_date.year()), 4);
        break;
    case u'H': {
        int hour = m_time.hour();
        // 0 and 12 become 12, and 13 becomes 1.
        if (twelveHour)
            hour = hour % 12 == 0 ? 12 : hour % 12;
        m_out += number(hour, count == 1 ? 1 : 2);
        break;
    }
    case u'N':
        m_out += number(m_time.minute(), count == 1 ? 1 : 2);
        break;
    case u'S':
        m_out += number(m_time.second(), count == 1 ? 1 : 2);
        break;
    case u'Z':
        m_out += number(m_time.msec(), count == 1 ? 1 : 3);
        break;
    case u'T':
        render(count == 1 ? m_settings.shortTimeFormat : m_settings.longTimeFormat, depth + 1);
        break;
    default:
        // Field letters the renderer does not know are copied as written.
        m_out += written;
        break;
    }
}

QString FormatDateTime(const QString& format, const QDate& date, const QTime& time,
                       const FormatSettings& settings)
{
    Renderer renderer(date, time, settings);
    renderer.render(format);
    return renderer.result();
}

QString FormatDateTime(const QString& format, const QDateTime& dateTime,
                       const FormatSettings& settings)
{
    return FormatDateTime(format, dateTime.date(), dateTime.time(), settings);
}

QString DateKey(const QDate& date, const FormatSettings& settings)
{
    // Midnight keeps the time fields at zero; only the date is rendered.
    return FormatDateTime(QStringLiteral("ddddd"), date, QTime(0, 0), settings);
}

QString TimeKey(const QTime& time, const FormatSettings& settings)
{
    // kDayZero fills the date, which "t" never shows.
    return FormatDateTime(QStringLiteral("t"), kDayZero, time, settings);
}

std::optional<QDate> ParseDateKey(const QString& key, const FormatSettings& settings,
                                  TwoDigitYears twoDigitYears)
{
    const std::optional<QDate> date = ParseDate(key, settings, twoDigitYears);
    // A key counts only when it round-trips, compared ignoring case: any text that parses to a
    // date whose key differs from it is refused.
    if (!date || DateKey(*date, settings).compare(key, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return date;
}

std::optional<QTime> ParseTimeKey(const QString& key, const FormatSettings& settings)
{
    const std::optional<QTime> time = ParseTime(key, settings);
    if (!time || TimeKey(*time, settings).compare(key, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return time;
}

DateSpan StorableDates()
{
    // As ParseDate reads a two-digit year of the key format.
    const int window = FormatSettings::storeKeys().twoDigitYearCenturyWindow;
    const int year = Clock::today().year();
    // With a window of 50 in 2024 the span is 1974-01-01 to 2073-12-31. With 0 it is the current
    // century, 2000-01-01 to 2099-12-31.
    const int first = window > 0 ? year - window : year / 100 * 100;
    return {QDate(first, 1, 1), QDate(first + 99, 12, 31)};
}

QString StorableDatesText()
{
    const DateSpan span = StorableDates();
    //: A span of dates: "2000-01-01 to 2099-12-31"
    return QCoreApplication::translate("DateFormat", "%1 to %2")
        .arg(span.first.toString(Qt::ISODate), span.last.toString(Qt::ISODate));
}

QString ShortDateText(const QDate& date, const FormatSettings& settings)
{
    // The user's short date is the date key rendered under the user's settings.
    return DateKey(date, settings);
}

QString ShortTimeText(const QTime& time, const FormatSettings& settings)
{
    return TimeKey(time, settings);
}

} // namespace punctora
