/*
 * Lays out printed event lists on a PrintSurface: a single day as a headed table, or a week or
 * month as a run of day blocks. Column widths are fixed fractions of the page width, and the
 * Description, Location and Date edges are sums of them. Week and month printing move the
 * EventPrintSource to each day in turn and read its rows, so a DateRestorer puts the source back
 * and a Document guard aborts the surface document if printing leaves early, e.g. by an exception.
 * Text starts 100 units down and a new page begins whenever too little height remains.
 */
#include "event_print.h"

#include "calendar_store.h"
#include "date_format.h"
#include "print_surface.h"

#include <QCoreApplication>

#include <algorithm>

namespace punctora {

namespace {

const QColor kRed(255, 0, 0);
const QColor kNavy(0, 0, 128);

// Begins a document and makes sure it is either ended or dropped.
class Document
{
public:
    // Begins the document at once; every way out of the owner either calls end() or lets the
    // destructor abort it.
    Document(PrintSurface& surface, const QString& title) : m_surface(surface)
    {
        m_surface.beginDoc(title);
    }
    // Without end(), e.g. when an exception leaves PrintDay, the half-made document is aborted
    // instead of being left open.
    ~Document()
    {
        if (!m_ended)
            m_surface.abortDoc();
    }
    // The flag is set before endDoc, so an endDoc that throws is not followed by abortDoc.
    void end()
    {
        m_ended = true;
        m_surface.endDoc();
    }

private:
    PrintSurface& m_surface;
    bool m_ended = false;
};

// Puts the Events window back on the date it showed, however the print ends.
class DateRestorer
{
public:
    // Captures the source's date at construction, before any day of the range is shown.
    explicit DateRestorer(EventPrintSource& source) : m_source(source), m_date(source.printDate())
    {}
    ~DateRestorer() { restore(); }
    // Runs only once: printDays calls it before ending the document, and the destructor's later
    // call then does nothing.
    void restore()
    {
        if (m_restored)
            return;
        m_restored = true;
        m_source.showPrintDate(m_date);
    }

private:
    EventPrintSource& m_source;
    QDate m_date;
    bool m_restored = false;
};

// Weeks run from Sunday; Qt counts Monday 1 to Sunday 7.
QDate weekStart(const QDate& day)
{
    // dayOfWeek() % 7 maps Sunday 7 to 0 and Monday to Saturday to 1 to 6, e.g. a Wednesday (3)
    // steps back 3 days to its Sunday.
    return day.addDays(-(day.dayOfWeek() % 7));
}

} // namespace

// Day uses the fixed "dddddd" pattern and Week names its Sunday through weekStart; Month breaks
// out of the switch to the month-and-year name after it.
QString EventPrintFileName(EventPrintRange range, const QDate& date)
{
    switch (range) {
    case EventPrintRange::Day:
        return QCoreApplication::translate("EventPrinter", "Events %1")
            .arg(FormatDateTime(QStringLiteral("dddddd"), date));
    case EventPrintRange::Week:
        return QCoreApplication::translate("EventPrinter", "Events week of %1")
            //: Date pattern: d day, mmmm month name, yyyy year; quote other letters.
            .arg(FormatDateTime(QCoreApplication::translate("EventPrinter", "mmmm d, yyyy"),
                                weekStart(date)));
    case EventPrintRange::Month:
        break;
    }
    return QCoreApplication::translate("EventPrinter", "Events %1")
        //: Date pattern: mmmm month name, yyyy year.
        .arg(FormatDateTime(QCoreApplication::translate("EventPrinter", "mmmm yyyy"), date));
}

EventPrinter::EventPrinter(PrintSurface& surface, EventPrintSource& source, bool includeHolidays)
    : m_surface(surface), m_source(source), m_includeHolidays(includeHolidays)
{}

// Truncated fractions of the page width: e.g. a 2000-unit page gives 260, 860, 700 and 200, so
// Description starts at 260, Location at 1120 and Date at 1820.
void EventPrinter::computeColumns()
{
    const int width = m_surface.pageWidth();
    m_timeWidth = int(0.13 * width);
    m_descriptionWidth = int(0.43 * width);
    m_locationWidth = int(0.35 * width);
    m_dateWidth = int(0.1 * width);
}

// Empty whenever holidays are excluded, so callers need only test for an empty string.
QString EventPrinter::printedHoliday(const QDate& day) const
{
    return m_includeHolidays ? ReadHoliday(day) : QString();
}

// Centres by the width of the text in the current font, so the font must be set before the call.
void EventPrinter::printCentred(const QString& text, int y)
{
    m_surface.textOut((m_surface.pageWidth() - m_surface.textWidth(text)) / 2, y, text);
}

// Prints the source's current date only; it does not move the source, so it needs no DateRestorer.
void EventPrinter::PrintDay()
{
    const QDate day = m_source.printDate();
    Document document(m_surface, QCoreApplication::translate("EventPrinter", "Punctora events"));
    PrintFont& font = m_surface.font();
    // The font is a reference into the surface, so each change applies to the following textOut
    // calls.
    font.pointSize = 12;
    m_surface.setPenWidth(2);
    font.bold = true;

    const QString heading = FormatDateTime(QStringLiteral("dddddd"), day);
    printCentred(heading, 100);
    // y runs below the bold 12-point heading; a holiday adds 25 and is printed red there.
    int y = 100 + m_surface.textHeight(heading);
    font.bold = false;

    const QString holiday = printedHoliday(day);
    if (!holiday.isEmpty()) {
        y += 25;
        font.color = kRed;
        printCentred(holiday, y);
    }

    font.color = Qt::black;
    font.pointSize = 10;
    computeColumns();

    // The column titles sit one 10-point line height plus 50 below the heading or holiday.
    y += m_surface.textHeight(QStringLiteral("Time")) + 50;
    m_surface.textOut(25, y, QCoreApplication::translate("punctora::EventPrint", "Time"));
    m_surface.textOut(descriptionEdge(), y,
                      QCoreApplication::translate("punctora::EventPrint", "Description"));
    m_surface.textOut(locationEdge(), y,
                      QCoreApplication::translate("punctora::EventPrint", "Location"));
    m_surface.textOut(dateEdge(), y, QCoreApplication::translate("punctora::EventPrint", "Date"));
    y += m_surface.textHeight(QStringLiteral("Date"));

    // Each underline stops 25 short of the next column's edge, leaving a gap between columns.
    const auto underline = [&](int from, int to) {
        m_surface.moveTo(from, y);
        m_surface.lineTo(to, y);
    };
    underline(25, descriptionEdge() - 25);
    underline(descriptionEdge(), locationEdge() - 25);
    underline(locationEdge(), dateEdge() - 25);
    underline(dateEdge(), dateEdge() + m_dateWidth - 25);

    int x = 25;
    y += 50;
    PrintDayRows(x, y);
    document.end();
}

// Seven days from the Sunday on or before the source date, e.g. Wednesday the 10th prints Sunday
// the 7th thru Saturday the 13th.
void EventPrinter::PrintWeek()
{
    const QDate day = m_source.printDate();
    const QDate first = weekStart(day);
    const QDate last = first.addDays(6);
    printDays(
        first, last,
        //: The heading of a printed week: its first and its last day.
        QCoreApplication::translate("EventPrinter", "Week of %1 thru %2")
            //: Date pattern of the printed week's heading: d day, mmmm month name.
            .arg(FormatDateTime(QCoreApplication::translate("EventPrinter", "mmmm d"), first),
                 FormatDateTime(QCoreApplication::translate("EventPrinter", "mmmm d"), last)));
}

// Runs from the 1st to the month's last day: for a leap-year February daysInMonth() is 29, so the
// range ends on the 29th.
void EventPrinter::PrintMonth()
{
    const QDate day = m_source.printDate();
    const QDate first(day.year(), day.month(), 1);
    printDays(first, first.addDays(day.daysInMonth() - 1),
              FormatDateTime(QCoreApplication::translate("EventPrinter", "mmmm yyyy"), day));
}

// The day blocks start at y = 175 below the centred heading. restore() runs before end() so the
// window is back on its date when the document closes; if anything throws, the destructors abort
// the document and then restore the date.
void EventPrinter::printDays(const QDate& first, const QDate& last, const QString& heading)
{
    DateRestorer restorer(m_source);
    Document document(m_surface, QCoreApplication::translate("EventPrinter", "Punctora events"));
    m_surface.setPenWidth(2);
    PrintFont& font = m_surface.font();
    font.pointSize = 12;
    font.face = QStringLiteral("Arial");
    font.bold = true;
    computeColumns();

    printCentred(heading, 100);
    int y = 175;
    font.bold = false;
    for (QDate day = first; day <= last; day = day.addDays(1))
        printDayBlock(day, y);
    restorer.restore();
    document.end();
}

// Moving the source to day refills its rows, which printRows then returns. Days with no rows and
// no printed holiday are skipped and leave y unchanged.
void EventPrinter::printDayBlock(const QDate& day, int& y)
{
    m_source.showPrintDate(day);
    const QString holiday = printedHoliday(day);
    if (m_source.printRows().isEmpty() && holiday.isEmpty())
        return;

    PrintFont& font = m_surface.font();
    //: Date pattern of a printed day: dddd weekday, d day, mmmm month name.
    const QString title =
        FormatDateTime(QCoreApplication::translate("EventPrinter", "dddd, mmmm d"), day);
    y += m_surface.textHeight(title) + 25;
    font.pointSize = 10;
    font.bold = true;
    // Saturday (6) and Sunday (7) titles are navy; a holiday is centred in red on the same line.
    if (day.dayOfWeek() >= 6)
        font.color = kNavy;
    m_surface.textOut(25, y, title);
    if (!holiday.isEmpty()) {
        font.color = kRed;
        printCentred(holiday, y);
    }

    font.bold = false;
    font.color = Qt::black;
    y += m_surface.textHeight(title);
    // Two lines one unit apart make a heavier rule from the left margin to the page edge.
    for (int offset : {0, 1}) {
        m_surface.moveTo(25, y + offset);
        m_surface.lineTo(m_surface.pageWidth(), y + offset);
    }

    int x = 25;
    y += 50;
    font.pointSize = 10;
    PrintDayRows(x, y);
    // A new page starts when fewer than 300 units remain below the rows, and y returns to the top
    // margin of 100.
    if (m_surface.pageHeight() < y + 300) {
        m_surface.newPage();
        y = 100;
    }
}

// Each row gets a navy frame, three nested outlines at x 50 units square; its time ends 25 before
// the Description edge.
void EventPrinter::PrintDayRows(int& x, int& y)
{
    const QList<EventPrintRow> rows = m_source.printRows();
    for (const EventPrintRow& row : rows) {
        m_surface.setBrushColor(kNavy);
        for (int inset = 0; inset < 3; ++inset)
            m_surface.frameRect(QRect(x + inset, y + inset, 50 - 2 * inset, 50 - 2 * inset));
        m_surface.setBrushColor(Qt::white);

        m_surface.textOut(m_timeWidth - m_surface.textWidth(row.time) - 25, y, row.time);
        const int belowDescription =
            printWrapped(row.description, m_descriptionWidth, descriptionEdge(), y);
        const int belowLocation = printWrapped(row.location, m_locationWidth, locationEdge(), y);
        m_surface.textOut(dateEdge(), y, row.date);

        x = 25;
        const int below = std::max(belowDescription, belowLocation);
        // The next row starts 20 below the lower wrapped column, or one line height plus 20 when
        // both fitted on one line (printWrapped returned 0); e.g. a description ending at 640 puts
        // the next row at 660 and its separator at 650.
        y = below != 0 ? below + 20 : y + m_surface.textHeight(QStringLiteral("W")) + 20;
        m_surface.moveTo(25, y - 10);
        m_surface.lineTo(m_surface.pageWidth(), y - 10);
        // Rows break to a new page with a smaller reserve, 150 units, than day blocks use.
        if (m_surface.pageHeight() < y + 150) {
            m_surface.newPage();
            y = 100;
        }
    }
}

// Wraps to the column width less 25 for the gap. A single line prints the whole text and returns
// 0; several lines stack by each one's height, e.g. two 40-high lines from y = 500 return 580.
int EventPrinter::printWrapped(const QString& text, int width, int left, int y)
{
    if (text.isEmpty())
        return 0;
    const QStringList lines = WrapPrintText(m_surface, text, width - 25);
    if (lines.size() == 1) {
        m_surface.textOut(left, y, text);
        return 0;
    }
    for (const QString& line : lines) {
        m_surface.textOut(left, y, line);
        y += m_surface.textHeight(line);
    }
    return y;
}

} // namespace punctora
