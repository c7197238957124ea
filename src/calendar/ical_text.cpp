// The text of an iCalendar file before libical reads it: decoded, its line ends made one,
// its structure checked with messages that name the line.
#include "ical_support.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringDecoder>

namespace punctora::ical {

namespace {

bool Blank(char c)
{
    return c == ' ' || c == '\t';
}

// One line as the file has it, without its line end.
struct PhysicalLine
{
    QByteArrayView bytes;
    int number = 0;
};

// A content line: a physical line and the ones folded onto it.
struct ContentLine
{
    QList<PhysicalLine> pieces;
    int number() const { return pieces.constFirst().number; }
    // The line unfolded: each continuation without its leading blank.
    QByteArray unfolded() const
    {
        QByteArray text = pieces.constFirst().bytes.toByteArray();
        for (qsizetype i = 1; i < pieces.size(); ++i)
            text += pieces.at(i).bytes.sliced(1);
        return text;
    }
};

QByteArray FromWindows1252(QByteArrayView bytes)
{
    QStringDecoder decoder("Windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes).toUtf8();
    return QString(decoder(bytes)).toUtf8();
}

// A file another program saved as UTF-16 or UTF-32 says so in its byte-order mark; a UTF-8
// mark is dropped.
QByteArray WithoutByteOrderMark(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(bytes);
    if (!marked)
        return bytes;
    if (*marked == QStringConverter::Utf8)
        return bytes.sliced(3);
    QStringDecoder decoder(*marked);
    return QString(decoder(bytes)).toUtf8();
}

// The name of a content line ("BEGIN", "SUMMARY") in upper case, and where its value begins
// (after the first colon outside a quoted parameter value); -1 when it has no value.
struct NameAndValue
{
    QByteArray name;
    bool parameters = false;
    qsizetype value = -1;
};

NameAndValue Split(const QByteArray& line)
{
    NameAndValue split;
    qsizetype i = 0;
    while (i < line.size() && line.at(i) != ';' && line.at(i) != ':')
        ++i;
    split.name = line.first(i).trimmed().toUpper();
    split.parameters = i < line.size() && line.at(i) == ';';
    bool quoted = false;
    for (; i < line.size(); ++i) {
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (line.at(i) == ':' && !quoted)
            break;
    }
    if (i < line.size())
        split.value = i + 1;
    return split;
}

class Scanner
{
public:
    Scanner(ScannedText& result, [[maybe_unused]] IcalReadControl* control) : m_result(result) {}

    // False when the scan ends here (an error, or the read was cancelled).
    bool take(const ContentLine& line);
    void finish();

private:
    bool fail(const QString& error)
    {
        m_result.error = error;
        return false;
    }
    void write(const ContentLine& line);
    bool structure(const ContentLine& line, const QByteArray& unfolded);
    void place(qsizetype depth, const QByteArray& closing, qsizetype from);

    struct Open
    {
        QByteArray name;
        int line;
    };
    ScannedText& m_result;
    // Directly inside a VEVENT of a calendar (not in one of its alarms).
    bool inCalendarEvent() const
    {
        return m_open.size() == 2 && m_open.constFirst().name == "VCALENDAR" &&
               m_open.constLast().name == "VEVENT";
    }

    QList<Open> m_open;
    bool m_seenContent = false;
    qsizetype m_componentFrom = 0; // in text, of the component open directly in a calendar
};

bool Scanner::take(const ContentLine& line)
{
    for (const PhysicalLine& piece : line.pieces) {
        if (piece.bytes.contains('\0'))
            return fail(QCoreApplication::translate(
                            "IcalText", "Line %1 holds a NUL byte, which no calendar text has.")
                            .arg(piece.number));
    }
    const QByteArray unfolded = line.unfolded();
    if (unfolded.trimmed().isEmpty()) {
        write(line);
        return true;
    }
    const qsizetype depth = m_open.size();
    const QByteArray closing = depth > 0 ? m_open.constLast().name : QByteArray();
    if (!structure(line, unfolded))
        return false;
    const qsizetype from = m_result.text.size();
    write(line);
    place(depth, closing, from);
    return true;
}

// Where the line just written (from `from` on in text) goes when libical is given the file a
// component at a time; depth and closing: the components open before it and the innermost.
void Scanner::place(qsizetype depth, const QByteArray& closing, qsizetype from)
{
    if (!m_result.componentwise)
        return;
    const QByteArrayView written = QByteArrayView(m_result.text).sliced(from);
    const qsizetype now = m_open.size();
    const bool inCalendar = !m_open.isEmpty() && m_open.constFirst().name == "VCALENDAR";
    if (now > depth && now == 1) { // a component at the top: only calendars may be there
        if (m_open.constFirst().name != "VCALENDAR") {
            m_result.componentwise = false;
            return;
        }
        m_result.calendars.append({written.toByteArray(), {}});
    } else if (now > depth && now == 2) {
        const QByteArray& name = m_open.constLast().name;
        // A component named with parameters is left to the whole-file reading.
        if (name.contains(':') || name.contains(';')) {
            m_result.componentwise = false;
            return;
        }
        m_componentFrom = from;
    } else if (now < depth && now == 0) { // END:VCALENDAR
        m_result.calendars.last().frame += written;
    } else if (now < depth && now == 1) {
        if (closing == "VEVENT")
            m_result.calendars.last().events.append({m_componentFrom, m_result.text.size()});
        else if (closing == "VTIMEZONE")
            m_result.calendars.last().frame +=
                QByteArrayView(m_result.text).sliced(m_componentFrom);
    } else if (now == 1 && now == depth && inCalendar) { // a line of the calendar's own
        m_result.calendars.last().frame += written;
    }
}

// Each content line is one text: UTF-8 when it reads as UTF-8 (also when a character was
// folded across two lines), else the Windows code page older programs wrote.
void Scanner::write(const ContentLine& line)
{
    const bool utf8 = QUtf8StringView(line.unfolded()).isValidUtf8();
    for (const PhysicalLine& piece : line.pieces) {
        if (utf8)
            m_result.text += piece.bytes;
        else
            m_result.text += FromWindows1252(piece.bytes);
        m_result.text += '\n';
    }
}

bool Scanner::structure(const ContentLine& line, const QByteArray& unfolded)
{
    const int number = line.number();
    const NameAndValue split = Split(unfolded);
    const bool begin = split.name == "BEGIN";
    const bool end = split.name == "END";
    // A BEGIN or END with parameters names no component libical knows: kept whole, so
    // that it never pairs with a plain END.
    const QByteArray component = (begin || end) && !split.parameters && split.value >= 0
                                     ? unfolded.sliced(split.value).trimmed().toUpper()
                                     : unfolded.sliced(split.name.size()).trimmed().toUpper();
    if (!m_seenContent) {
        m_seenContent = true;
        if (!begin || component != "VCALENDAR")
            return fail(QCoreApplication::translate(
                            "IcalText", "This is not an iCalendar file: line %1 does not begin a "
                                        "calendar (BEGIN:VCALENDAR).")
                            .arg(number));
    }
    if (begin) {
        if (m_open.size() >= kMaxIcalNesting)
            return fail(QCoreApplication::translate(
                            "IcalText", "Line %1: the components of the file nest deeper than "
                                        "%2 levels, which no calendar file does.")
                            .arg(number)
                            .arg(kMaxIcalNesting));
        if (component == "VEVENT" && m_open.isEmpty())
            m_result.strayEventLines.append(number);
        const bool inCalendar = m_open.size() == 1 && m_open.constFirst().name == "VCALENDAR";
        if (component == "VEVENT" && inCalendar) {
            ScannedEvent event;
            event.line = number;
            m_result.events.append(std::move(event));
        }
        if (component == "VTIMEZONE" && inCalendar)
            m_result.zoneLines.append(number);
        m_open.append({component, number});
        return true;
    }
    if (end) {
        if (m_open.isEmpty())
            return fail(QCoreApplication::translate("IcalText", "Line %1: END:%2 closes nothing.")
                            .arg(number)
                            .arg(QString::fromUtf8(component)));
        if (m_open.constLast().name != component)
            return fail(
                QCoreApplication::translate(
                    "IcalText", "Line %1: END:%2 does not close the %3 begun on line %4.")
                    .arg(number)
                    .arg(QString::fromUtf8(component), QString::fromUtf8(m_open.constLast().name))
                    .arg(m_open.constLast().line));
        m_open.removeLast();
        return true;
    }
    if (m_open.isEmpty())
        return fail(QCoreApplication::translate("IcalText", "Line %1 lies outside the calendar.")
                        .arg(number));
    if (inCalendarEvent()) {
        ScannedEvent& event = m_result.events.last();
        if (split.name == "DTSTART")
            ++event.startLines;
        else if (split.name == "RRULE")
            ++event.ruleLines;
        else if (split.value >= 0 && split.name == "SUMMARY" && !event.summary)
            event.summary = unfolded.sliced(split.value);
        else if (split.value >= 0 && split.name == "LOCATION" && !event.location)
            event.location = unfolded.sliced(split.value);
    }
    return true;
}

void Scanner::finish()
{
    if (!m_result.error.isEmpty())
        return;
    if (!m_seenContent)
        m_result.error = QCoreApplication::translate("IcalText", "The file is empty.");
    else if (!m_open.isEmpty())
        m_result.error = QCoreApplication::translate(
                             "IcalText", "The file ends early (it may be cut off): the %1 begun on "
                                         "line %2 is not closed.")
                             .arg(QString::fromUtf8(m_open.constLast().name))
                             .arg(m_open.constLast().line);
}

} // namespace

ScannedText ScanIcalText(const QByteArray& raw, IcalReadControl* control)
{
    ScannedText result;
    const QByteArray bytes = WithoutByteOrderMark(raw);
    result.text.reserve(bytes.size() + bytes.size() / 32);
    Scanner scanner(result, control);
    ContentLine pending;
    const auto flush = [&] {
        const bool ok = pending.pieces.isEmpty() || scanner.take(pending);
        pending.pieces.clear();
        return ok;
    };
    int number = 0;
    qsizetype from = 0;
    const qsizetype size = bytes.size();
    while (from < size) {
        qsizetype end = from;
        while (end < size && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        const PhysicalLine line{QByteArrayView(bytes).sliced(from, end - from), ++number};
        // CR LF, LF or a lone CR ends the line.
        from = end + (end + 1 < size && bytes.at(end) == '\r' && bytes.at(end + 1) == '\n' ? 2 : 1);
        if (line.bytes.size() > kMaxIcalLineLength) {
            result.error =
                QCoreApplication::translate("IcalText", "Line %1 is longer than %2 characters.")
                    .arg(number)
                    .arg(QLocale(QLocale::English).toString(kMaxIcalLineLength));
            return result;
        }
        if (number % 4096 == 0 && control) {
            if (control->cancelled())
                return result;
            control->setProgress(int(100 * from / size));
        }
        if (line.bytes.isEmpty())
            continue;
        if (Blank(line.bytes.front()) && !pending.pieces.isEmpty()) {
            pending.pieces.append(line);
            continue;
        }
        if (!flush())
            return result;
        pending.pieces.append(line);
    }
    if (flush())
        scanner.finish();
    return result;
}

QString WithRawBlanks(const QString& parsed, const std::optional<QByteArray>& raw)
{
    if (!raw)
        return parsed;
    qsizetype lead = 0;
    while (lead < raw->size() && Blank(raw->at(lead)))
        ++lead;
    if (lead == raw->size())
        return parsed.isEmpty() ? QString::fromUtf8(*raw) : parsed; // blanks only
    qsizetype trail = 0;
    while (trail < raw->size() - lead && Blank(raw->at(raw->size() - 1 - trail)))
        ++trail;
    const QString before = QString::fromUtf8(raw->first(lead));
    const QString after = QString::fromUtf8(raw->last(trail));
    QString text = parsed;
    if (!text.startsWith(before))
        text.prepend(before);
    if (!after.isEmpty() && !text.endsWith(after))
        text.append(after);
    return text;
}

WrittenText TextForWriting(const QString& text)
{
    WrittenText written;
    QList<QByteArray> kinds;
    QString value;
    value.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            kinds.append("CRLF");
            ++i;
        } else if (c == u'\r') {
            kinds.append("CR");
        } else if (c == u'\n') {
            kinds.append("LF");
        } else {
            value.append(c);
            continue;
        }
        value.append(u'\n');
    }
    written.value = value.toUtf8();
    if (kinds.count("LF") == kinds.size())
        return written;
    if (kinds.count(kinds.constFirst()) == kinds.size())
        written.lineBreaks = kinds.constFirst();
    else
        written.lineBreaks = kinds.join(',');
    return written;
}

QString TextAsWritten(const QString& value, const QByteArray& lineBreaks)
{
    if (lineBreaks.isEmpty())
        return value;
    const QList<QByteArray> kinds = lineBreaks.toUpper().split(',');
    for (const QByteArray& kind : kinds) {
        if (kind != "CRLF" && kind != "CR" && kind != "LF")
            return value;
    }
    const qsizetype breaks = value.count(u'\n');
    if (kinds.size() != 1 && kinds.size() != breaks)
        return value;
    QString text;
    text.reserve(value.size() + breaks);
    qsizetype index = 0;
    for (const QChar c : value) {
        if (c != u'\n') {
            text.append(c);
            continue;
        }
        const QByteArray& kind = kinds.at(kinds.size() == 1 ? 0 : index++);
        text.append(kind == "CRLF" ? QStringLiteral("\r\n")
                    : kind == "CR" ? QStringLiteral("\r")
                                   : QStringLiteral("\n"));
    }
    return text;
}

QByteArray ComponentText(icalcomponent* component)
{
    char* text = icalcomponent_as_ical_string_r(component);
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

} // namespace punctora::ical
