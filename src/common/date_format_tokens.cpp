// The format tokenizer, and what readers of formats learn from its tokens.
#include "date_format.h"
#include "date_format_internal.h"

#include <algorithm>
#include <utility>

namespace punctora {

using detail::isAsciiLetter;
using detail::kDayZero;
using detail::Renderer;

namespace {

QChar upper(QChar c)
{
    // ASCII-only upper-casing, so format letters match without regard to case while other
    // characters pass unchanged.
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

bool isLetterToken(const FormatToken& token)
{
    // Tokens written with letters; separators and text are not.
    return token.kind == FormatToken::Kind::Field || token.kind == FormatToken::Kind::AmPm;
}

// What a run of tokens renders as for the day and time zero, trimmed: the literal texts of a
// format.
QString literalOf(std::span<const FormatToken> tokens, const FormatSettings& s)
{
    // Callers pass runs without letter tokens, so the day and time only satisfy the renderer; the
    // result is the text, with / and : shown as the settings' separators.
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
    // The loop runs one past the end so the text after the last letter is collected too. Traced on
    // "'Kl'. HH.mm" with '.' as time separator: the runs render as "Kl." and ".", and only "Kl."
    // is kept.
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

} // namespace

// Field tokens hold the upper-cased letter, the run length and the text as written. Quoted text
// with ' or " runs to the same quote with no escape, and an empty pair adds nothing; / and :
// become separator tokens, and other non-letters text merged with neighbouring text.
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
            // The first form matching case-insensitively is the marker; it keeps count 1 and the
            // text as written, e.g. "AMPM" or "a/p".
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
        // lastField ignores separators and text between, so "hh:mm" gives H, a time separator and
        // N, while "HH MMM" keeps a month because the run is longer than two.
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
    // A lone a is a Field, so only the marker forms count.
    const QList<FormatToken> tokens = TokenizeFormat(format);
    return std::any_of(tokens.cbegin(), tokens.cend(),
                       [](const FormatToken& t) { return t.kind == FormatToken::Kind::AmPm; });
}

// Only the first D, M and Y number fields set the order, and layout.fields keeps its default
// unless all three are found; month names are noted when any month run has three or more letters.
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
        // Day names and other letters move the tail start but neither set an order nor end a gap.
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
            // Adjacent fields add no gap; a blank-only gap is stored as one space, which
            // scanSeparator reads as blanks seen. E.g. "dd.MM.yyyy" gives gaps "." and "."; in
            // "M/d/yy" the separator tokens render as the settings' date separator.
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
    // E.g. "г." for "dd.MM.yyyy 'г'."; ParseDate and startsDate accept it as closing text.
    layout.tail = literalOf(all.subspan(tailStart), s);
    return layout;
}

QStringList TimeFormatWords(const FormatSettings& s)
{
    // Short-time words come first; duplicates between the two formats are kept.
    return formatLiterals(s.shortTimeFormat, s) + formatLiterals(s.longTimeFormat, s);
}

} // namespace punctora
