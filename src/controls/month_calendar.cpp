/*
 * Paints one month as a six-week page and moves the active day on a left click. firstShown() finds
 * the Sunday on or before the first of m_date's month, and dayRect() turns a date into a cell on
 * that page. paintEvent and mouseReleaseEvent both go through dayRect(), so a click always hits
 * the cell that was drawn. m_date is the only state; setDate() changes it and requests a repaint.
 */
#include "month_calendar.h"

#include "date_format.h"

#include <QMouseEvent>
#include <QPainter>

namespace punctora {

namespace {
constexpr int kWeeks = 6;
constexpr int kDaysPerWeek = 7;
// The colours of the date field's drop-down calendar, so both calendars look alike.
const QColor kRed(Qt::red);
const QColor kMaroon(128, 0, 0);
const QColor kTitleBlue(0, 0, 192);
} // namespace

MonthCalendar::MonthCalendar(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MonthCalendar::setDate(const QDate& date)
{
    if (!date.isValid())
        return;
    // An invalid date is ignored and the page stays as it was.
    m_date = date;
    update();
}

QString MonthCalendar::title() const
{
    return FormatDateTime(QStringLiteral("mmmm yyyy"), m_date);
}

QDate MonthCalendar::firstShown() const
{
    const QDate first(m_date.year(), m_date.month(), 1);
    // A month starting on Wednesday (3) steps back three days to Sunday; one starting on Sunday
    // (7) steps back 7 % 7 = 0 days.
    return first.addDays(-(first.dayOfWeek() % 7)); // dayOfWeek: Monday 1 .. Sunday 7
}

int MonthCalendar::titleHeight() const
{
    return fontMetrics().height() + 8;
}

QRect MonthCalendar::gridRect() const
{
    // Two pixels of margin at the left, right and bottom; the title band takes the top.
    return rect().adjusted(2, titleHeight(), -2, -2);
}

QRect MonthCalendar::dayRect(const QDate& date) const
{
    const qint64 index = firstShown().daysTo(date);
    // 42 cells make one page; dates outside it get an empty rect.
    if (index < 0 || index >= kWeeks * kDaysPerWeek)
        return {};
    const QRect grid = gridRect();
    const qreal w = grid.width() / qreal(kDaysPerWeek);
    // Seven rows: row 0 holds the day names, which is why the week row below is offset by one.
    const qreal h = grid.height() / qreal(kWeeks + 1);
    const int column = int(index % kDaysPerWeek);
    const int row = int(index / kDaysPerWeek) + 1;
    // Cells are sized in fractions and rounded only at the end, so the leftover pixels are spread
    // over the row: a 300-pixel grid gives about 42.86 per column.
    return QRectF(grid.left() + column * w, grid.top() + row * h, w, h).toRect();
}

QSize MonthCalendar::sizeHint() const
{
    const QFontMetrics fm(font());
    // A cell is wide enough for two digits or "Wed", whichever is wider, plus 10 pixels.
    const int cell = std::max(fm.horizontalAdvance(QStringLiteral("00")),
                              fm.horizontalAdvance(QStringLiteral("Wed"))) +
                     10;
    // Seven cells plus the 2-pixel side margins; height is the title band, seven rows of font
    // height + 4, and the 2-pixel bottom margin.
    return QSize(cell * kDaysPerWeek + 4, titleHeight() + (fm.height() + 4) * (kWeeks + 1) + 2);
}

void MonthCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FormatSettings& settings = FormatSettings::current();
    const QPalette& pal = palette();
    const bool dark = pal.color(QPalette::Base).lightness() < 128;
    // On a dark background the designed dark colours are lightened to stay readable.
    const auto readable = [dark](const QColor& color) {
        // The title blue is lightened more (260) than the other colours (200).
        return dark ? color.lighter(color == kTitleBlue ? 260 : 200) : color;
    };
    QFont bold = font();
    bold.setBold(true);

    painter.setFont(bold);
    painter.setPen(readable(kTitleBlue));
    painter.drawText(QRect(0, 0, width(), titleHeight()), Qt::AlignCenter, title());

    const QRect grid = gridRect();
    const qreal w = grid.width() / qreal(kDaysPerWeek);
    const qreal h = grid.height() / qreal(kWeeks + 1);
    painter.setFont(font());
    painter.setPen(readable(kMaroon));
    for (int c = 0; c < kDaysPerWeek; ++c)
        painter.drawText(QRectF(grid.left() + c * w, grid.top(), w, h), Qt::AlignCenter,
                         settings.shortDayNames.value(c).left(3));
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(QPointF(grid.left(), grid.top() + h - 1),
                     QPointF(grid.right(), grid.top() + h - 1));

    const QDate first = firstShown();
    for (int i = 0; i < kWeeks * kDaysPerWeek; ++i) {
        const QDate day = first.addDays(i);
        const QRect r = dayRect(day);
        const bool active = day == m_date;
        // dayOfWeek 6 and 7 are Saturday and Sunday.
        const bool weekend = day.dayOfWeek() >= 6;
        const bool inMonth = day.month() == m_date.month();
        if (active) {
            painter.setPen(QPen(readable(kRed), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(r).adjusted(2, 1, -2, -1), 3, 3);
        }
        painter.setFont(active ? bold : font());
        // Grey for other months wins over the weekend and active-day red.
        if (!inMonth)
            painter.setPen(pal.color(QPalette::Disabled, QPalette::Text));
        else if (weekend || active)
            painter.setPen(readable(kRed));
        else
            painter.setPen(pal.color(QPalette::Text));
        painter.drawText(r, Qt::AlignCenter, QString::number(day.day()));
    }
}

void MonthCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QDate first = firstShown();
    for (int i = 0; i < kWeeks * kDaysPerWeek; ++i) {
        const QDate day = first.addDays(i);
        if (dayRect(day).contains(event->position().toPoint())) {
            // A grey day belongs to a neighbouring month, so clicking it turns the page to that
            // month.
            setDate(day);
            Q_EMIT dateClicked(day);
            return;
        }
    }
}

} // namespace punctora
