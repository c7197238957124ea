#include "date_format.h"

#include "clock.h"

#include <algorithm>
#include <array>
#include <span>

namespace punctora {

namespace {

// The day a value without a date stands for, as in Delphi's TDateTime zero.
const QDate kDayZero(1899, 12, 30);

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QChar upper(QChar c)
{
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

QString number(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

class Renderer
{
public:
    Renderer(const QDate& date, const QTime& time, const FormatSettings& settings)
        : m_date(date.isValid() ? date : kDayZero), m_time(time.isValid() ? time : QTime(0, 0)),
          m_settings(settings)
    {}

    // depth guards against settings formats that name themselves (a short date of "ddddd").
    void render(QStringView format, int depth = 0)
    {
        if (depth > 2)
            return;
        const QList<FormatToken> tokens = TokenizeFormat(format);
        render(tokens, depth);
    }

    void render(std::span<const FormatToken> tokens, int depth = 0)
    {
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

    QString result() const { return m_out; }

private:
    void renderAmPm(QStringView written)
    {
        const bool pm = m_time.hour() >= 12;
        if (written.size() == 5) // am/pm, in the case as written
            m_out += written.mid(pm ? 3 : 0, 2);
        else if (written.size() == 3) // a/p
            m_out += written.mid(pm ? 2 : 0, 1);
        else
            m_out += pm ? m_settings.timePMString : m_settings.timeAMString;
    }

    void renderToken(QChar token, qsizetype count, QStringView written, bool twelveHour, int depth)
    {
        switch (token.unicode()) {
        case u'C':
            render(m_settings.shortDateFormat, depth + 1);
            if (m_time.hour() != 0 || m_time.minute() != 0 || m_time.second() != 0) {
                m_out += u' ';
                render(m_settings.longTimeFormat, depth + 1);
            }
            break;
        case u'D':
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
            if (count <= 2)
                m_out += number(std::abs(m_date.year()) % 100, 2);
            else
                m_out += number(std::abs(m_date.year()), 4);
            break;
        case u'H': {
            int hour = m_time.hour();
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
            m_out += written;
            break;
        }
    }

    QDate m_date;
    QTime m_time;
    const FormatSettings& m_settings;
    QString m_out;
};

// ---- Converting a locale's (Qt/CLDR) format strings into the renderer's letters ----

struct QtToken
{
    QChar field;     // d M y h H m s z a A t; null for a literal
    int count = 0;   // length of the field
    QString literal; // the text of a literal
    bool quoted = false;
};

std::vector<QtToken> tokenizeQtFormat(QStringView format)
{
    std::vector<QtToken> tokens;
    auto addLiteral = [&tokens](QStringView text, bool quoted) {
        if (!tokens.empty() && tokens.back().field.isNull() && tokens.back().quoted == quoted)
            tokens.back().literal += text;
        else
            tokens.push_back({QChar(), 0, text.toString(), quoted});
    };
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == u'\'') {
            if (i + 1 < format.size() && format[i + 1] == u'\'') {
                addLiteral(u"'", true);
                i += 2;
                continue;
            }
            QString text;
            ++i;
            while (i < format.size()) {
                if (format[i] == u'\'') {
                    if (i + 1 < format.size() && format[i + 1] == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += format[i++];
            }
            addLiteral(text, true);
            continue;
        }
        if (c == u'a' || c == u'A') {
            const bool twoLetters =
                i + 1 < format.size() && (format[i + 1] == u'p' || format[i + 1] == u'P');
            tokens.push_back({c, twoLetters ? 2 : 1, {}, false});
            i += twoLetters ? 2 : 1;
            continue;
        }
        if (QStringView(u"dMyhHmszt").contains(c)) {
            int count = 1;
            while (i + count < format.size() && format[i + count] == c)
                ++count;
            tokens.push_back({c, count, {}, false});
            i += count;
            continue;
        }
        addLiteral(format.mid(i, 1), false);
        ++i;
    }
    return tokens;
}

void mergeLiterals(std::vector<QtToken>& tokens)
{
    std::vector<QtToken> merged;
    for (auto& token : tokens) {
        if (token.field.isNull() && !merged.empty() && merged.back().field.isNull() &&
            merged.back().quoted == token.quoted)
            merged.back().literal += token.literal;
        else
            merged.push_back(std::move(token));
    }
    tokens = std::move(merged);
}

bool isField(const QtToken& token, QStringView letters)
{
    return !token.field.isNull() && letters.contains(token.field);
}

// The zone name has no place in a key: drop it with the blanks and brackets around it.
void dropZone(std::vector<QtToken>& tokens)
{
    std::erase_if(tokens, [](const QtToken& t) { return t.field == u't'; });
    mergeLiterals(tokens);
    for (auto& token : tokens) {
        if (token.field.isNull() && !token.quoted) {
            token.literal.remove(QStringLiteral("()"));
            token.literal.replace(QStringLiteral("  "), QStringLiteral(" "));
        }
    }
    if (!tokens.empty() && tokens.front().field.isNull() && !tokens.front().quoted) {
        while (tokens.front().literal.startsWith(u' '))
            tokens.front().literal.remove(0, 1);
    }
    if (!tokens.empty() && tokens.back().field.isNull() && !tokens.back().quoted) {
        while (tokens.back().literal.endsWith(u' ') || tokens.back().literal.endsWith(u','))
            tokens.back().literal.chop(1);
    }
    std::erase_if(tokens, [](const QtToken& t) { return t.field.isNull() && t.literal.isEmpty(); });
}

// Drops the seconds (and fractions) together with the separator that leads to them, or, where
// the text after a field names it (H時mm分ss秒), with the name that follows them.
void dropSeconds(std::vector<QtToken>& tokens)
{
    for (qsizetype i = 0; i < qsizetype(tokens.size());) {
        if (!isField(tokens[i], u"sz")) {
            ++i;
            continue;
        }
        const bool leadIn =
            i > 1 && tokens[i - 1].field.isNull() && !tokens[i - 1].literal.trimmed().isEmpty() &&
            std::none_of(tokens[i - 1].literal.cbegin(), tokens[i - 1].literal.cend(),
                         [](QChar c) { return c.isLetter(); });
        if (leadIn) {
            tokens.erase(tokens.begin() + i - 1, tokens.begin() + i + 1);
            --i;
        } else {
            const bool nameAfter = i + 1 < qsizetype(tokens.size()) &&
                                   tokens[i + 1].field.isNull() &&
                                   !tokens[i + 1].literal.trimmed().isEmpty();
            tokens.erase(tokens.begin() + i, tokens.begin() + i + (nameAfter ? 2 : 1));
        }
    }
    mergeLiterals(tokens);
}

// A long time without seconds gets them after the minutes.
void ensureSeconds(std::vector<QtToken>& tokens, QChar timeSeparator)
{
    if (std::any_of(tokens.cbegin(), tokens.cend(),
                    [](const QtToken& t) { return t.field == u's'; }))
        return;
    const auto minutes = std::find_if(tokens.cbegin(), tokens.cend(),
                                      [](const QtToken& t) { return t.field == u'm'; });
    if (minutes == tokens.cend())
        return;
    tokens.insert(minutes + 1,
                  {{QChar(), 0, QString(timeSeparator), false}, {QChar(u's'), 2, {}, false}});
    mergeLiterals(tokens);
}

// The separator of a format: the first unquoted character between fields that is no letter
// and no invisible direction mark; blanks only when nothing else separates the fields.
QChar findSeparator(const std::vector<QtToken>& tokens, QChar fallback)
{
    bool sawBlank = false;
    for (qsizetype i = 1; i + 1 < qsizetype(tokens.size()); ++i) {
        const QtToken& t = tokens[i];
        if (!t.field.isNull() || t.quoted)
            continue;
        for (QChar c : t.literal) {
            if (c.isSpace()) {
                sawBlank = true;
                continue;
            }
            if (c.isLetter() || c.category() == QChar::Other_Format)
                continue;
            return c;
        }
    }
    return sawBlank ? QChar(u' ') : fallback;
}

// Literal text in the renderer's letters: letters and quotes are quoted; "/" and ":" stay
// bare only where they are the separator they would render as anyway.
QString literalText(const QString& text, QChar dateSeparator, QChar timeSeparator)
{
    QString out;
    QString run;
    auto flush = [&]() {
        if (run.isEmpty())
            return;
        if (!run.contains(u'\''))
            out += u'\'' + run + u'\'';
        else if (!run.contains(u'"'))
            out += u'"' + run + u'"';
        else
            for (QChar c : run)
                out += c == u'\'' ? QStringLiteral("\"'\"") : QStringLiteral("'") + c + u'\'';
        run.clear();
    };
    for (QChar c : text) {
        const bool needsQuotes = isAsciiLetter(c) || c == u'\'' || c == u'"' ||
                                 (c == u'/' && dateSeparator != u'/') ||
                                 (c == u':' && timeSeparator != u':');
        if (needsQuotes) {
            run += c;
        } else {
            flush();
            out += c;
        }
    }
    flush();
    return out;
}

QString toDelphiFormat(const std::vector<QtToken>& tokens, QChar dateSeparator, QChar timeSeparator)
{
    QString out;
    QChar lastField;
    for (const QtToken& t : tokens) {
        if (t.field.isNull()) {
            out += literalText(t.literal, dateSeparator, timeSeparator);
            continue;
        }
        const int count = t.count;
        switch (t.field.unicode()) {
        case u'd':
            out += QString(std::min(count, 4), u'd');
            break;
        case u'M':
            out += QString(std::min(count, 4), u'M');
            break;
        case u'y':
            out += count <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        case u'h':
        case u'H':
            out += QString(std::min(count, 2), t.field);
            break;
        case u'm':
            // m right after an hour is the minute; elsewhere n says so unambiguously.
            out +=
                QString(std::min(count, 2), (lastField == u'h' || lastField == u'H') ? u'm' : u'n');
            break;
        case u's':
            out += QString(std::min(count, 2), u's');
            break;
        case u'z':
            out += count == 1 ? QStringLiteral("z") : QStringLiteral("zzz");
            break;
        case u'a':
        case u'A':
            out += QStringLiteral("AMPM");
            break;
        default:
            break;
        }
        lastField = t.field;
    }
    return out;
}

QChar hourSeparator(const std::vector<QtToken>& tokens)
{
    const auto hour = std::find_if(tokens.cbegin(), tokens.cend(),
                                   [](const QtToken& t) { return isField(t, u"hH"); });
    if (hour == tokens.cend())
        return QChar(u':');
    QString between;
    for (auto t = hour + 1; t != tokens.cend() && t->field.isNull(); ++t)
        between += t->literal;
    for (QChar c : between)
        if (!c.isSpace() && !c.isLetter() && c.category() != QChar::Other_Format)
            return c;
    // A Latin letter alone between hours and minutes is the separator (14 h 30); unit names
    // of other scripts (H時mm分) are not.
    const QString word = between.trimmed();
    return word.size() == 1 && word.front().script() == QChar::Script_Latin ? word.front()
                                                                            : QChar(u':');
}

std::optional<FormatSettings>& currentSettings()
{
    static std::optional<FormatSettings> settings;
    return settings;
}

// ---- Parsing ----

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
    const qsizetype start = pos;
    skipBlanks(text, pos);
    const bool blanksSeen = pos > start && pos < text.size();
    if (!separator.isSpace() && pos < text.size() && text[pos] == separator) {
        ++pos;
        skipBlanks(text, pos);
        return true;
    }
    for (const QString& alternative : alternatives) {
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

bool isLetterToken(const FormatToken& token)
{
    return token.kind == FormatToken::Kind::Field || token.kind == FormatToken::Kind::AmPm;
}

// What a run of tokens renders as for the day and time zero, trimmed: the literal texts of a
// format.
QString literalOf(std::span<const FormatToken> tokens, const FormatSettings& s)
{
    Renderer renderer(kDayZero, QTime(0, 0), s);
    renderer.render(tokens);
    return renderer.result().trimmed();
}

// The texts a format writes between its letters, other than the time separator itself ("Kl."
// of 'Kl'. HH.mm, "ч." of H:mm 'ч'.).
QStringList formatLiterals(const QString& format, const FormatSettings& s)
{
    const QList<FormatToken> tokens = TokenizeFormat(format);
    const std::span<const FormatToken> all(tokens.constData(), size_t(tokens.size()));
    QStringList literals;
    size_t start = 0;
    for (size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && !isLetterToken(all[i]))
            continue;
        const QString text = literalOf(all.subspan(start, i - start), s);
        if (!text.isEmpty() && text != QString(s.timeSeparator))
            literals << text;
        start = i + 1;
    }
    return literals;
}

int resolveTwoDigitYear(int year, TwoDigitYears rule, const FormatSettings& s)
{
    if (rule.firstYear) {
        int full = *rule.firstYear / 100 * 100 + year;
        if (full < *rule.firstYear)
            full += 100;
        return full;
    }
    const int pivot = Clock::today().year() - std::max(0, s.twoDigitYearCenturyWindow);
    int full = pivot / 100 * 100 + year;
    if (s.twoDigitYearCenturyWindow > 0 && full < pivot)
        full += 100;
    return full;
}

} // namespace

QList<FormatToken> TokenizeFormat(QStringView format)
{
    using Kind = FormatToken::Kind;
    QList<FormatToken> tokens;
    auto addText = [&tokens](QStringView text) {
        if (text.isEmpty())
            return;
        if (!tokens.isEmpty() && tokens.back().kind == Kind::Text)
            tokens.back().text += text;
        else
            tokens.append({Kind::Text, QChar(), 0, text.toString()});
    };
    QChar lastField;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype close = format.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? format.size() : close; // unclosed: to the end
            addText(format.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == u'/' || c == u':') {
            tokens.append({c == u'/' ? Kind::DateSeparator : Kind::TimeSeparator, QChar(), 0, {}});
            ++i;
            continue;
        }
        if (!isAsciiLetter(c)) {
            addText(format.mid(i, 1));
            ++i;
            continue;
        }
        QChar field = upper(c);
        if (field == u'A') {
            const QStringView rest = format.mid(i);
            qsizetype length = 0;
            for (const QStringView marker : {u"am/pm", u"a/p", u"ampm"}) {
                if (rest.startsWith(marker, Qt::CaseInsensitive)) {
                    length = marker.size();
                    break;
                }
            }
            // A lone a is no marker: it is copied, but still counts as the last letter.
            const Kind kind = length > 0 ? Kind::AmPm : Kind::Field;
            length = std::max<qsizetype>(length, 1);
            tokens.append({kind, field, 1, rest.left(length).toString()});
            lastField = field;
            i += length;
            continue;
        }
        qsizetype count = 1;
        while (i + count < format.size() && upper(format[i + count]) == field)
            ++count;
        if (field == u'M' && lastField == u'H' && count <= 2)
            field = u'N';
        lastField = field;
        tokens.append({Kind::Field, field, int(count), format.mid(i, count).toString()});
        i += count;
    }
    return tokens;
}

bool UsesTwelveHourClock(QStringView format)
{
    const QList<FormatToken> tokens = TokenizeFormat(format);
    return std::any_of(tokens.cbegin(), tokens.cend(),
                       [](const FormatToken& t) { return t.kind == FormatToken::Kind::AmPm; });
}

DateLayout ShortDateLayout(const FormatSettings& s)
{
    const QList<FormatToken> tokens = TokenizeFormat(s.shortDateFormat);
    const std::span<const FormatToken> all(tokens.constData(), size_t(tokens.size()));
    DateLayout layout;
    qsizetype position[3] = {-1, -1, -1}; // D, M, Y
    std::optional<size_t> lastFieldEnd;
    size_t tailStart = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const FormatToken& t = all[i];
        if (!isLetterToken(t))
            continue;
        tailStart = i + 1;
        const int slot = t.field == u'D' ? 0 : t.field == u'M' ? 1 : t.field == u'Y' ? 2 : -1;
        if (slot < 0 || (slot == 0 && t.count > 2)) // a day name is no day number
            continue;
        if (position[slot] < 0)
            position[slot] = qsizetype(i);
        if (slot == 1 && t.count >= 3)
            layout.monthNames = true;
        if (lastFieldEnd) {
            const std::span<const FormatToken> between =
                all.subspan(*lastFieldEnd, i - *lastFieldEnd);
            Renderer renderer(kDayZero, QTime(0, 0), s);
            renderer.render(between);
            const QString gap = renderer.result();
            if (!gap.isEmpty())
                layout.gaps << (gap.trimmed().isEmpty() ? QStringLiteral(" ") : gap.trimmed());
        }
        lastFieldEnd = i + 1;
    }
    if (position[0] >= 0 && position[1] >= 0 && position[2] >= 0) {
        std::array<std::pair<qsizetype, QChar>, 3> sorted{
            {{position[0], u'D'}, {position[1], u'M'}, {position[2], u'Y'}}};
        std::sort(sorted.begin(), sorted.end());
        for (int k = 0; k < 3; ++k)
            layout.fields[k] = sorted[k].second;
    }
    layout.tail = literalOf(all.subspan(tailStart), s);
    return layout;
}

QStringList TimeFormatWords(const FormatSettings& s)
{
    return formatLiterals(s.shortTimeFormat, s) + formatLiterals(s.longTimeFormat, s);
}

FormatSettings FormatSettings::fromLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return unitedStates();

    return fromLocaleFormats(
        locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat),
        locale.timeFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::LongFormat), locale);
}

FormatSettings FormatSettings::fromLocaleFormats(const QString& shortDateFormat,
                                                 const QString& longDateFormat,
                                                 const QString& shortTimeFormat,
                                                 const QString& longTimeFormat,
                                                 const QLocale& locale)
{
    FormatSettings s;
    auto shortDate = tokenizeQtFormat(shortDateFormat);
    auto longDate = tokenizeQtFormat(longDateFormat);
    auto shortTime = tokenizeQtFormat(shortTimeFormat);
    auto longTime = tokenizeQtFormat(longTimeFormat);
    dropZone(shortTime);
    dropZone(longTime);
    dropSeconds(shortTime);
    s.dateSeparator = findSeparator(shortDate, QChar(u'/'));
    s.timeSeparator = hourSeparator(shortTime);
    ensureSeconds(longTime, s.timeSeparator);
    s.shortDateFormat = toDelphiFormat(shortDate, s.dateSeparator, QChar());
    s.longDateFormat = toDelphiFormat(longDate, s.dateSeparator, QChar());
    s.shortTimeFormat = toDelphiFormat(shortTime, QChar(), s.timeSeparator);
    s.longTimeFormat = toDelphiFormat(longTime, QChar(), s.timeSeparator);

    // Show the AM/PM strings in the case the locale's time format asks for.
    s.timeAMString = locale.amText();
    s.timePMString = locale.pmText();
    for (const auto* tokens : {&longTime, &shortTime}) {
        const auto marker = std::find_if(tokens->cbegin(), tokens->cend(),
                                         [](const QtToken& t) { return isField(t, u"aA"); });
        if (marker == tokens->cend())
            continue;
        if (marker->field == u'A') {
            s.timeAMString = s.timeAMString.toUpper();
            s.timePMString = s.timePMString.toUpper();
        } else {
            s.timeAMString = s.timeAMString.toLower();
            s.timePMString = s.timePMString.toLower();
        }
        break;
    }

    for (int day : {7, 1, 2, 3, 4, 5, 6}) { // Sunday first
        s.shortDayNames << locale.dayName(day, QLocale::ShortFormat);
        s.longDayNames << locale.dayName(day, QLocale::LongFormat);
    }
    for (int month = 1; month <= 12; ++month) {
        s.shortMonthNames << locale.monthName(month, QLocale::ShortFormat);
        s.longMonthNames << locale.monthName(month, QLocale::LongFormat);
    }
    return s;
}

FormatSettings FormatSettings::unitedStates()
{
    FormatSettings s;
    s.shortDateFormat = QStringLiteral("M/d/yy");
    s.longDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
    s.dateSeparator = u'/';
    s.shortTimeFormat = QStringLiteral("h:mm AMPM");
    s.longTimeFormat = QStringLiteral("h:mm:ss AMPM");
    s.timeSeparator = u':';
    s.timeAMString = QStringLiteral("AM");
    s.timePMString = QStringLiteral("PM");
    s.shortDayNames = {u"Sun"_qs, u"Mon"_qs, u"Tue"_qs, u"Wed"_qs, u"Thu"_qs, u"Fri"_qs, u"Sat"_qs};
    s.longDayNames = {u"Sunday"_qs,   u"Monday"_qs, u"Tuesday"_qs, u"Wednesday"_qs,
                      u"Thursday"_qs, u"Friday"_qs, u"Saturday"_qs};
    s.shortMonthNames = {u"Jan"_qs, u"Feb"_qs, u"Mar"_qs, u"Apr"_qs, u"May"_qs, u"Jun"_qs,
                         u"Jul"_qs, u"Aug"_qs, u"Sep"_qs, u"Oct"_qs, u"Nov"_qs, u"Dec"_qs};
    s.longMonthNames = {u"January"_qs,   u"February"_qs, u"March"_qs,    u"April"_qs,
                        u"May"_qs,       u"June"_qs,     u"July"_qs,     u"August"_qs,
                        u"September"_qs, u"October"_qs,  u"November"_qs, u"December"_qs};
    return s;
}

FormatSettings FormatSettings::unitedKingdom()
{
    FormatSettings s = unitedStates();
    s.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    s.longDateFormat = QStringLiteral("dddd, d MMMM yyyy");
    s.shortTimeFormat = QStringLiteral("HH:mm");
    s.longTimeFormat = QStringLiteral("HH:mm:ss");
    s.timeAMString = QStringLiteral("am");
    s.timePMString = QStringLiteral("pm");
    s.shortMonthNames[8] = QStringLiteral("Sept");
    return s;
}

FormatSettings FormatSettings::germany()
{
    FormatSettings s;
    s.shortDateFormat = QStringLiteral("dd.MM.yy");
    s.longDateFormat = QStringLiteral("dddd, d. MMMM yyyy");
    s.dateSeparator = u'.';
    s.shortTimeFormat = QStringLiteral("HH:mm");
    s.longTimeFormat = QStringLiteral("HH:mm:ss");
    s.timeSeparator = u':';
    s.timeAMString = QStringLiteral("AM");
    s.timePMString = QStringLiteral("PM");
    s.shortDayNames = {u"So"_qs, u"Mo"_qs, u"Di"_qs, u"Mi"_qs, u"Do"_qs, u"Fr"_qs, u"Sa"_qs};
    s.longDayNames = {u"Sonntag"_qs,    u"Montag"_qs,  u"Dienstag"_qs, u"Mittwoch"_qs,
                      u"Donnerstag"_qs, u"Freitag"_qs, u"Samstag"_qs};
    s.shortMonthNames = {u"Jan"_qs, u"Feb"_qs, u"Mär"_qs, u"Apr"_qs, u"Mai"_qs, u"Jun"_qs,
                         u"Jul"_qs, u"Aug"_qs, u"Sep"_qs, u"Okt"_qs, u"Nov"_qs, u"Dez"_qs};
    s.longMonthNames = {u"Januar"_qs,    u"Februar"_qs, u"März"_qs,     u"April"_qs,
                        u"Mai"_qs,       u"Juni"_qs,    u"Juli"_qs,     u"August"_qs,
                        u"September"_qs, u"Oktober"_qs, u"November"_qs, u"Dezember"_qs};
    return s;
}

const FormatSettings& FormatSettings::current()
{
    auto& settings = currentSettings();
    if (!settings)
        settings = fromLocale(QLocale::system());
    return *settings;
}

void FormatSettings::setCurrent(const FormatSettings& settings)
{
    currentSettings() = settings;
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
    return FormatDateTime(QStringLiteral("ddddd"), date, QTime(0, 0), settings);
}

QString TimeKey(const QTime& time, const FormatSettings& settings)
{
    return FormatDateTime(QStringLiteral("t"), kDayZero, time, settings);
}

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
            values[i] = field == u'Y' && digits <= 2
                            ? resolveTwoDigitYear(*value, twoDigitYears, settings)
                            : *value;
        }
        const QString rest = input.mid(pos).trimmed().toString();
        if (!rest.isEmpty() && rest.compare(order.tail, Qt::CaseInsensitive) != 0 &&
            rest != QString(settings.dateSeparator))
            return std::nullopt;
        return values;
    };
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
        if (complete && (*value < 1 || *value > (field == u'D' ? 31 : 12)))
            return false;
    }
    skipBlanks(input, pos);
    const QStringView rest = input.mid(pos).trimmed();
    return rest.isEmpty() || QStringView(layout.tail).startsWith(rest, Qt::CaseInsensitive);
}

} // namespace

bool IsDatePrefix(QStringView text, const FormatSettings& settings)
{
    const DateLayout layout = ShortDateLayout(settings);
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
    for (const auto& [marker, pm] :
         {std::pair{settings.timeAMString, false}, std::pair{settings.timePMString, true},
          std::pair{QStringLiteral("AM"), false}, std::pair{QStringLiteral("PM"), true}})
        if (!marker.trimmed().isEmpty())
            markers.append({marker.trimmed(), pm});
    std::stable_sort(markers.begin(), markers.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    std::optional<bool> pm;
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
    if (pos != input.size())
        return std::nullopt;

    int h = *hour;
    if (pm) {
        if (h > 12)
            return std::nullopt;
        h = h % 12 + (*pm ? 12 : 0);
    }
    const QTime time(h, minute, second);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

} // namespace punctora
