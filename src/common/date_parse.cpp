// The date and time parsers, and the check that typing so far can still become a date.
#include "date_format.h"

#include "clock.h"

#include <algorithm>
#include <span>
#include <utility>

namespace punctora {

namespace {

// Blanks and the invisible direction marks some locales put around their separators.
void skipBlanks(QStringView text, qsizetype& pos)
{
    while (pos < text.size() &&
           (text[pos].isSpace() || text[pos].category() == QChar::Other_Format))
        ++pos;
}

// Reads up to maxDigits decimal digits; nullopt when there are none or too many.
std::optional<int> scanNumber(QStringView text, qsizetype& pos, int maxDigits, int* digits)
{
    // QChar::isDigit and digitValue count decimal digits of any script. A run longer than
    // maxDigits fails outright, e.g. "2024" with maxDigits 2, instead of reading its first two
    // digits; pos moves only on success.
    qsizetype end = pos;
    int value = 0;
    while (end < text.size() && text[end].isDigit()) {
        value = value * 10 + text[end].digitValue();
        ++end;
        if (end - pos > maxDigits)
            return std::nullopt;
    }
    if (end == pos)
        return std::nullopt;
    if (digits)
        *digits = int(end - pos);
    pos = end;
    return value;
}

// The separator, with blanks allowed around it; `alternatives` are further texts the format
// itself writes there (" " for blanks alone).
bool scanSeparator(QStringView text, qsizetype& pos, QChar separator,
                   const QStringList& alternatives = {})
{
    // blanksSeen ignores blanks that reach the end, so trailing blanks never count as a separator.
    // On failure pos stays past the skipped blanks; startsDate restores it itself.
    const qsizetype start = pos;
    skipBlanks(text, pos);
    const bool blanksSeen = pos > start && pos < text.size();
    if (!separator.isSpace() && pos < text.size() && text[pos] == separator) {
        ++pos;
        skipBlanks(text, pos);
        return true;
    }
    for (const QString& alternative : alternatives) {
        // A one-space alternative matches when blanks were seen; other alternatives match
        // case-insensitively and take the blanks after them.
        if (alternative == u" ") {
            if (blanksSeen)
                return true;
        } else if (text.mid(pos).startsWith(alternative, Qt::CaseInsensitive)) {
            pos += alternative.size();
            skipBlanks(text, pos);
            return true;
        }
    }
    return separator.isSpace() && blanksSeen;
}

std::optional<int> scanMonthName(QStringView text, qsizetype& pos, const FormatSettings& s)
{
    // The longest name matching at pos wins across both lists, so "März" beats "Mär"; at equal
    // length the long list, searched first, keeps its match. Indexes past 11 and empty names never
    // match.
    int best = 0;
    qsizetype bestLength = 0;
    for (const QStringList* names : {&s.longMonthNames, &s.shortMonthNames}) {
        for (int m = 0; m < names->size() && m < 12; ++m) {
            const QString& name = names->at(m);
            if (!name.isEmpty() && name.size() > bestLength &&
                text.mid(pos).startsWith(name, Qt::CaseInsensitive)) {
                best = m + 1;
                bestLength = name.size();
            }
        }
    }
    if (best == 0)
        return std::nullopt;
    pos += bestLength;
    return best;
}

int resolveTwoDigitYear(int year, TwoDigitYears rule, const FormatSettings& s)
{
    // With a first year the result falls in the hundred years starting there: firstYear 1950 turns
    // 49 into 2049 and 50 into 1950.
    if (rule.firstYear) {
        int full = *rule.firstYear / 100 * 100 + year;
        if (full < *rule.firstYear)
            full += 100;
        return full;
    }
    // Otherwise those hundred years start at today's year minus the window: with a pivot of 1974,
    // 80 gives 1980 and 10 gives 2010; a window of zero or less keeps today's century, so 99 gives
    // 2099.
    const int pivot = Clock::today().year() - std::max(0, s.twoDigitYearCenturyWindow);
    int full = pivot / 100 * 100 + year;
    if (s.twoDigitYearCenturyWindow > 0 && full < pivot)
        full += 100;
    return full;
}

} // namespace

std::optional<QDate> ParseDate(const QString& text, const FormatSettings& settings,
                               TwoDigitYears twoDigitYears)
{
    const DateLayout order = ShortDateLayout(settings);
    const QStringView input(text);

    // Reads the given fields separated by the date separator; only the format's own closing
    // text (or a last separator) may follow.
    auto read = [&](std::span<const QChar> fields) -> std::optional<std::array<int, 3>> {
        std::array<int, 3> values{};
        qsizetype pos = 0;
        skipBlanks(input, pos);
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0 && !scanSeparator(input, pos, settings.dateSeparator, order.gaps))
                return std::nullopt;
            const QChar field = fields[i];
            // A name is read only when the format writes names and the text there does not start
            // with a digit, so "3" still reads as month 3.
            if (field == u'M' && order.monthNames && pos < input.size() && !input[pos].isDigit()) {
                const auto month = scanMonthName(input, pos, settings);
                if (!month)
                    return std::nullopt;
                values[i] = *month;
                continue;
            }
            int digits = 0;
            const auto value = scanNumber(input, pos, field == u'Y' ? 4 : 2, &digits);
            if (!value)
                return std::nullopt;
            // Only one- or two-digit years are resolved; three or four digits are taken literally,
            // so "024" is the year 24.
            values[i] = field == u'Y' && digits <= 2
                            ? resolveTwoDigitYear(*value, twoDigitYears, settings)
                            : *value;
        }
        // E.g. "3.4.99." passes with '.' as the date separator; any other rest fails the read.
        const QString rest = input.mid(pos).trimmed().toString();
        if (!rest.isEmpty() && rest.compare(order.tail, Qt::CaseInsensitive) != 0 &&
            rest != QString(settings.dateSeparator))
            return std::nullopt;
        return values;
    };
    // year is used only when the fields have no Y; QDate rejects values like day 31 of month 2,
    // giving nullopt.
    auto toDate = [](std::span<const QChar> fields, const std::array<int, 3>& values,
                     int year) -> std::optional<QDate> {
        int day = 0;
        int month = 0;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (fields[i] == u'D')
                day = values[i];
            else if (fields[i] == u'M')
                month = values[i];
            else
                year = values[i];
        }
        const QDate date(year, month, day);
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    };

    // A full read whose values make no valid date returns nullopt here without trying month and
    // day. Traced for "M/d/yy": "3/14" fails the full read at the missing second separator, then
    // reads as March 14 of this year.
    if (const auto values = read(order.fields))
        return toDate(order.fields, *values, 0);
    // Two numbers are month and day, in the format's order, of the current year.
    std::array<QChar, 2> monthDay{};
    std::copy_if(order.fields.cbegin(), order.fields.cend(), monthDay.begin(),
                 [](QChar f) { return f != u'Y'; });
    if (const auto values = read(monthDay))
        return toDate(monthDay, *values, Clock::today().year());
    return std::nullopt;
}

namespace {

// Ignores case, so a partly typed name like "Ma" passes.
bool isMonthNamePrefix(QStringView text, const FormatSettings& s)
{
    for (const QStringList* names : {&s.shortMonthNames, &s.longMonthNames})
        for (const QString& name : *names)
            if (name.startsWith(text, Qt::CaseInsensitive))
                return true;
    return false;
}

// Whether text is the start of the given fields as ParseDate reads them, followed by the
// format's closing text.
bool startsDate(QStringView input, std::span<const QChar> fields, const DateLayout& layout,
                const FormatSettings& s)
{
    // Returns true as soon as the input runs out, since what is typed so far could still be
    // completed; it fails only on text no completion can fix.
    qsizetype pos = 0;
    skipBlanks(input, pos);
    for (size_t i = 0; i < fields.size(); ++i) {
        if (pos == input.size())
            return true;
        if (i > 0) {
            const qsizetype before = pos;
            if (!scanSeparator(input, pos, s.dateSeparator, layout.gaps)) {
                // Blanks alone, or the start of a text the format writes between fields.
                pos = before;
                skipBlanks(input, pos);
                const QStringView rest = input.mid(pos);
                // Traced on "dd.MM.yy": "12 " fails the separator, and after the blanks nothing is
                // left, so it passes.
                return rest.isEmpty() ||
                       std::any_of(
                           layout.gaps.cbegin(), layout.gaps.cend(), [&](const QString& gap) {
                               return gap != u" " && gap.startsWith(rest, Qt::CaseInsensitive);
                           });
            }
            if (pos == input.size())
                return true;
        }
        const QChar field = fields[i];
        // input[pos] is in range because an exhausted input returned earlier.
        if (field == u'M' && layout.monthNames && !input[pos].isDigit()) {
            if (isMonthNamePrefix(input.mid(pos), s))
                return true;
            if (!scanMonthName(input, pos, s))
                return false;
            continue;
        }
        int digits = 0;
        const auto value = scanNumber(input, pos, field == u'Y' ? 4 : 2, &digits);
        if (!value)
            return false;
        // A second digit completes a day or month number, which must then fit.
        const bool complete = digits == 2 && field != u'Y';
        // One digit always passes since a second may follow: "3" passes for a day, "32" and "00"
        // do not. Years are never range-checked.
        if (complete && (*value < 1 || *value > (field == u'D' ? 31 : 12)))
            return false;
    }
    skipBlanks(input, pos);
    const QStringView rest = input.mid(pos).trimmed();
    // The closing text may be partly typed: with tail "г." a trailing "г" passes.
    return rest.isEmpty() || QStringView(layout.tail).startsWith(rest, Qt::CaseInsensitive);
}

} // namespace

bool IsDatePrefix(QStringView text, const FormatSettings& settings)
{
    const DateLayout layout = ShortDateLayout(settings);
    // Either form passing is enough, since ParseDate tries both.
    if (startsDate(text, layout.fields, layout, settings))
        return true;
    // Month and day alone, as ParseDate also reads them.
    std::array<QChar, 2> monthDay{};
    std::copy_if(layout.fields.cbegin(), layout.fields.cend(), monthDay.begin(),
                 [](QChar f) { return f != u'Y'; });
    return startsDate(text, monthDay, layout, settings);
}

std::optional<QTime> ParseTime(const QString& text, const FormatSettings& settings)
{
    QString rest = text.trimmed();
    // The settings' strings and the English ones, longest first so "a.m." wins over "a".
    QList<std::pair<QString, bool>> markers;
    // Blank markers are left out, so settings without AM/PM strings still match the English ones;
    // kept markers are trimmed.
    for (const auto& [marker, pm] :
         {std::pair{settings.timeAMString, false}, std::pair{settings.timePMString, true},
          std::pair{QStringLiteral("AM"), false}, std::pair{QStringLiteral("PM"), true}})
        if (!marker.trimmed().isEmpty())
            markers.append({marker.trimmed(), pm});
    // stable_sort keeps ties in listed order, the settings' strings before the English ones.
    std::stable_sort(markers.begin(), markers.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    std::optional<bool> pm;
    // Only one marker is removed, at the start or the end, by the first marker that fits; "2:30
    // pm" sets pm and leaves "2:30".
    for (const auto& [marker, isPm] : markers) {
        if (rest.startsWith(marker, Qt::CaseInsensitive)) {
            pm = isPm;
            rest = rest.mid(marker.size()).trimmed();
            break;
        }
        if (rest.endsWith(marker, Qt::CaseInsensitive)) {
            pm = isPm;
            rest = rest.left(rest.size() - marker.size()).trimmed();
            break;
        }
    }

    // The words some locales write around the time ('Kl'. HH.mm, H:mm 'ч'.).
    for (const QString& literal : TimeFormatWords(settings)) {
        if (rest.startsWith(literal, Qt::CaseInsensitive))
            rest = rest.mid(literal.size()).trimmed();
        if (rest.endsWith(literal, Qt::CaseInsensitive))
            rest = rest.left(rest.size() - literal.size()).trimmed();
    }

    const QStringView input(rest);
    qsizetype pos = 0;
    // Each part takes at most two digits, so "1430" fails instead of splitting; minutes and
    // seconds are optional, so "14" reads as 14:00:00.
    const auto hour = scanNumber(input, pos, 2, nullptr);
    if (!hour)
        return std::nullopt;
    int minute = 0;
    int second = 0;
    if (scanSeparator(input, pos, settings.timeSeparator)) {
        const auto m = scanNumber(input, pos, 2, nullptr);
        if (!m)
            return std::nullopt;
        minute = *m;
        if (scanSeparator(input, pos, settings.timeSeparator)) {
            const auto s = scanNumber(input, pos, 2, nullptr);
            if (!s)
                return std::nullopt;
            second = *s;
        }
    }
    // Anything left unread, such as a second marker or a fourth part, makes the text no time.
    if (pos != input.size())
        return std::nullopt;

    int h = *hour;
    if (pm) {
        if (h > 12)
            return std::nullopt;
        // 12 am gives 0, 12 pm gives 12, 3 pm gives 15, and 0 gives 0 or 12.
        h = h % 12 + (*pm ? 12 : 0);
    }
    // Without a marker the hour is used as written, and QTime rejects an hour of 24 or a minute of
    // 60.
    const QTime time(h, minute, second);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

} // namespace punctora
