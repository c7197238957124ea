// The format settings: from a locale's format strings, pinned for tests, and the current ones.
#include "date_format.h"
#include "date_format_internal.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace punctora {

using detail::isAsciiLetter;

namespace {

// ---- Converting a locale's (Qt/CLDR) format strings into the renderer's letters ----

struct QtToken
{
    QChar field;     // d M y h H m s z a A t; null for a literal
    int count = 0;   // length of the field
    QString literal; // the text of a literal
    // Set for text taken from between quotes; quoted literals merge only with quoted ones, and
    // dropZone, findSeparator and literalText-bound trimming of the ends leave them untouched.
    bool quoted = false;
};

// Splits a Qt format into field runs and literals, e.g. "h:mm 'Uhr'" becomes h(1), ":", m(2), " "
// and a quoted "Uhr"; literals are merged as they are added, so no two neighbouring literals share
// a quoting flag.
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
        // A doubled quote outside quotes is one literal apostrophe; otherwise the quote opens a
        // section that runs to the next lone quote, or to the end when unclosed, where a doubled
        // quote stands for one apostrophe.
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
        // a or A followed by p or P is one marker of count 2; a lone a or A is a marker of count
        // 1, and repeated a letters are not grouped into one run.
        if (c == u'a' || c == u'A') {
            const bool twoLetters =
                i + 1 < format.size() && (format[i + 1] == u'p' || format[i + 1] == u'P');
            tokens.push_back({c, twoLetters ? 2 : 1, {}, false});
            i += twoLetters ? 2 : 1;
            continue;
        }
        // Every other field letter takes the whole run of that same letter, so "dddd" is one d
        // token of count 4; case matters here, so h and H are separate fields.
        if (QStringView(u"dMyhHmszt").contains(c)) {
            int count = 1;
            while (i + count < format.size() && format[i + count] == c)
                ++count;
            tokens.push_back({c, count, {}, false});
            i += count;
            continue;
        }
        // Any other character is an unquoted one-character literal, joined to a preceding unquoted
        // literal.
        addLiteral(format.mid(i, 1), false);
        ++i;
    }
    return tokens;
}

// The passes below call this after erasing or inserting tokens, which can leave two literals of
// equal quoting side by side; the input's elements are moved into the new list, which then
// replaces it.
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
    // Traced on "HH:mm:ss (t)": removing t leaves " (" and ")" side by side, the merge gives "
    // ()", removing "()" leaves " ", and the trailing trim empties it so the last erase drops it.
    std::erase_if(tokens, [](const QtToken& t) { return t.field == u't'; });
    mergeLiterals(tokens);
    for (auto& token : tokens) {
        if (token.field.isNull() && !token.quoted) {
            token.literal.remove(QStringLiteral("()"));
            token.literal.replace(QStringLiteral("  "), QStringLiteral(" "));
        }
    }
    // Only unquoted literals at the very ends are trimmed, leading blanks at the front and
    // trailing blanks and commas at the back, such as the ", " a zone after the time would leave.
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
    // The index advances only past other tokens; after an erase it stays at, or steps back to, the
    // position where the next unexamined token now sits.
    for (qsizetype i = 0; i < qsizetype(tokens.size());) {
        if (!isField(tokens[i], u"sz")) {
            ++i;
            continue;
        }
        // A lead-in needs some token before the literal (i > 1) and a literal holding more than
        // blanks but no letters: in "HH:mm:ss" the second ":" goes with ss, while a letter such as
        // 分 marks a unit name instead.
        const bool leadIn =
            i > 1 && tokens[i - 1].field.isNull() && !tokens[i - 1].literal.trimmed().isEmpty() &&
            std::none_of(tokens[i - 1].literal.cbegin(), tokens[i - 1].literal.cend(),
                         [](QChar c) { return c.isLetter(); });
        if (leadIn) {
            tokens.erase(tokens.begin() + i - 1, tokens.begin() + i + 1);
            // Stepping back keeps i at the token that followed the erased pair, e.g. the "."
            // before zzz in "mm:ss.zzz", which then leads in to zzz and is erased with it.
            --i;
        } else {
            // Without a lead-in, a non-blank literal right after the field is erased with it as
            // its name: "H時mm分ss秒" loses ss and 秒, keeping H時mm分.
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
    // Any s field, of any width, means nothing is added.
    if (std::any_of(tokens.cbegin(), tokens.cend(),
                    [](const QtToken& t) { return t.field == u's'; }))
        return;
    const auto minutes = std::find_if(tokens.cbegin(), tokens.cend(),
                                      [](const QtToken& t) { return t.field == u'm'; });
    if (minutes == tokens.cend())
        return;
    // An unquoted separator and a two-digit s go right after the first m, so "HH:mm" becomes
    // HH:mm:ss with the given separator; a format without minutes gets nothing.
    tokens.insert(minutes + 1,
                  {{QChar(), 0, QString(timeSeparator), false}, {QChar(u's'), 2, {}, false}});
    mergeLiterals(tokens);
}

// The separator of a format: the first unquoted character between fields that is no letter
// and no invisible direction mark; blanks only when nothing else separates the fields.
QChar findSeparator(const std::vector<QtToken>& tokens, QChar fallback)
{
    bool sawBlank = false;
    // Only literals strictly between the first and last token are read: "dd.MM.y" gives '.', "d
    // MMMM y" has only blanks and gives ' ', and a format with no inner unquoted literal gives the
    // fallback.
    for (qsizetype i = 1; i + 1 < qsizetype(tokens.size()); ++i) {
        const QtToken& t = tokens[i];
        if (!t.field.isNull() || t.quoted)
            continue;
        for (QChar c : t.literal) {
            if (c.isSpace()) {
                sawBlank = true;
                continue;
            }
            // Letters and Unicode format characters are passed over within a literal, so a later
            // character of the same literal can still be the separator.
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
    // Runs are wrapped in single quotes, or in double quotes when they hold an apostrophe, since
    // TokenizeFormat ends quoted text at the same quote with no doubled-quote escape; a run with
    // both kinds quotes each character alone. E.g. "Kl." becomes 'Kl'.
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
        // ASCII letters would read as fields, so they are quoted; a bare / or : renders as the
        // settings' separator, so it stays bare only when it equals it. Callers pass a null time
        // separator for dates and a null date separator for times, so there a ':' or '/' is always
        // quoted; other marks such as '.' stay bare.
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

// Widths are capped at what the renderer's letters read: d and M up to four, hours, minutes and
// seconds up to two; y of one or two becomes yy, longer yyyy; z of one stays z, longer zzz; a and
// A of either width become AMPM; any other field, such as t, writes nothing.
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
        // Updated for every field, even ones written as nothing, so a minute counts as following
        // an hour only when no other field came between them; "mm:ss" thus becomes nn:ss.
        lastField = t.field;
    }
    return out;
}

// Reads only the literals right after the first hour field up to the next field, so "H:mm" gives
// ':' and "HH.mm" gives '.', passing over blanks, letters and direction marks; a format without an
// hour gives ':'.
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

// A function-local static, created on first use; empty until current() fills it or setCurrent()
// sets it.
std::optional<FormatSettings>& currentSettings()
{
    static std::optional<FormatSettings> settings;
    return settings;
}

} // namespace

FormatSettings FormatSettings::fromLocale(const QLocale& locale)
{
    // Qt's C locale gets the fixed United States settings rather than its own format strings.
    if (locale.language() == QLocale::C)
        return unitedStates();

    return fromLocaleFormats(
        locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat),
        locale.timeFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::LongFormat), locale);
}

// Zones are dropped first, then the short time's seconds; the time separator is read from what
// remains of the short time and is the one ensureSeconds puts into the long time. Each format is
// converted with only its own kind of separator, so a ':' in a date or a '/' in a time is written
// quoted.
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
    // The first marker found decides both strings, long time before short: A upper-cases, a
    // lower-cases, and with no marker in either the locale's text is kept as it is.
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

    // Qt numbers days 1 for Monday to 7 for Sunday, so this order fills indexes 0 to 6 with Sunday
    // to Saturday.
    for (int day : {7, 1, 2, 3, 4, 5, 6}) { // Sunday first
        s.shortDayNames << locale.dayName(day, QLocale::ShortFormat);
        s.longDayNames << locale.dayName(day, QLocale::LongFormat);
    }
    // Indexes 0 to 11 hold January to December, the order scanMonthName turns into month numbers.
    for (int month = 1; month <= 12; ++month) {
        s.shortMonthNames << locale.monthName(month, QLocale::ShortFormat);
        s.longMonthNames << locale.monthName(month, QLocale::LongFormat);
    }
    return s;
}

// Written directly in the renderer's letters and independent of the system locale; fromLocale
// returns these for the C locale and storeKeys holds them.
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
    // Keeps the United States separators and day names and overrides only the orders, 24-hour
    // times, lower-case markers and the September abbreviation at index 8.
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
    // Built from scratch, not from unitedStates, so every field it needs is set here.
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
    // The first call without setCurrent reads the system locale once. Since the optional is
    // assigned in place, references returned earlier see the values of a later setCurrent.
    auto& settings = currentSettings();
    if (!settings)
        settings = fromLocale(QLocale::system());
    return *settings;
}

void FormatSettings::setCurrent(const FormatSettings& settings)
{
    // Replaces what current() returns, whether or not current() was called before.
    currentSettings() = settings;
}

const FormatSettings& FormatSettings::storeKeys()
{
    // Built once on first call and untouched by setCurrent, so it stays the United States settings
    // whatever the locale.
    static const FormatSettings keys = unitedStates();
    return keys;
}

} // namespace punctora
