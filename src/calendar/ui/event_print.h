#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace punctora {

class PrintSurface;

// One row of the day list as printed: its Time, Description, Location and Date cells.
struct EventPrintRow
{
    QString time;
    QString description;
    QString location;
    QString date;
};

// What printing needs of the Events window: its selected date, moving it (which redraws the
// window and refills the day list for that date), and the day list's rows in display order.
class EventPrintSource
{
public:
    virtual ~EventPrintSource() = default;
    virtual QDate printDate() const = 0;
    virtual void showPrintDate(const QDate& date) = 0;
    virtual QList<EventPrintRow> printRows() const = 0;
};

// The ranges of a print, numbered as the Print Event Options dialog lists them.
enum class EventPrintRange
{
    Day = 0,
    Week = 1,
    Month = 2,
};

// What a PDF file of a print is proposed to be called (without ".pdf"): "Events" and the
// printed period of date, as "Events March 1999" for its month.
QString EventPrintFileName(EventPrintRange range, const QDate& date);

// The day, week and month layouts of a list of events, each one document on the surface.
// Week and month step the source through their days and put its date back afterwards, also
// when the print fails.
class EventPrinter
{
public:
    EventPrinter(PrintSurface& surface, EventPrintSource& source, bool includeHolidays);

    void PrintDay();
    void PrintWeek();
    void PrintMonth();

    int timeWidth() const { return m_timeWidth; }
    int descriptionWidth() const { return m_descriptionWidth; }
    int locationWidth() const { return m_locationWidth; }
    int dateWidth() const { return m_dateWidth; }

private:
    void computeColumns();
    void printDays(const QDate& first, const QDate& last, const QString& heading);
    void printDayBlock(const QDate& day, int& y);
    void PrintDayRows(int& x, int& y);
    // Prints text wrapped into a column; the y below its last line when it took more than
    // one line, else 0.
    int printWrapped(const QString& text, int width, int left, int y);
    void printCentred(const QString& text, int y);
    QString printedHoliday(const QDate& day) const;
    int descriptionEdge() const { return m_timeWidth; }
    int locationEdge() const { return m_timeWidth + m_descriptionWidth; }
    int dateEdge() const { return m_timeWidth + m_descriptionWidth + m_locationWidth; }

    PrintSurface& m_surface;
    EventPrintSource& m_source;
    bool m_includeHolidays;
    int m_timeWidth = 0;
    int m_descriptionWidth = 0;
    int m_locationWidth = 0;
    int m_dateWidth = 0;
};

} // namespace punctora
