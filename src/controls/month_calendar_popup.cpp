/*
 * Shows a month grid in a pop-up frame and reports the date the user picks. popup() records the
 * caller's date as the revert target, selects it and places the frame below or above the anchor.
 * The arrow and page keys and the month buttons change the selection or the month shown. The grid
 * child reads the popup's m_year, m_month and m_selected directly and never keeps its own copy. A
 * click on a day, the Today button or Return all go through choose(), which hides the frame and
 * emits dateChosen(); Escape and Revert never emit it.
 */
#include "month_calendar_popup.h"

#include "clock.h"
#include "date_format.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace punctora {

namespace {
constexpr int kWeeks = 6;
constexpr int kDaysPerWeek = 7;
const QColor kRed(Qt::red);
const QColor kMaroon(128, 0, 0);
const QColor kTitleBlue(0, 0, 192);
} // namespace

// The painted 7 × 7 block: day names, then six weeks from Sunday.
class MonthDayGrid : public QWidget
{
public:
    explicit MonthDayGrid(MonthCalendarPopup* owner) : QWidget(owner), m_owner(owner)
    {
        // The grid never takes focus, so keys keep reaching the popup's keyPressEvent.
        setFocusPolicy(Qt::NoFocus);
    }

    QDate firstShown() const
    {
        const QDate first(m_owner->m_year, m_owner->m_month, 1);
        // The same Sunday rule as MonthCalendar: go back dayOfWeek % 7 days from the first.
        return first.addDays(-(first.dayOfWeek() % 7)); // dayOfWeek: Monday 1 .. Sunday 7
    }

    // Integer cells: a grid 200 pixels wide gives 28-pixel columns and leaves 4 pixels unused at
    // the right.
    QSize cellSize() const { return QSize(width() / kDaysPerWeek, height() / (kWeeks + 1)); }

    QRect rectFor(const QDate& date) const
    {
        const qint64 index = firstShown().daysTo(date);
        if (index < 0 || index >= kWeeks * kDaysPerWeek)
            return {};
        const QSize cell = cellSize();
        return QRect(int(index % kDaysPerWeek) * cell.width(),
                     (int(index / kDaysPerWeek) + 1) * cell.height(), cell.width(), cell.height());
    }

    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        const int w = std::max(fm.horizontalAdvance(QStringLiteral("00")),
                               fm.horizontalAdvance(QStringLiteral("Wed"))) +
                      10;
        // No margins here; the popup's layout adds its own.
        return QSize(w * kDaysPerWeek, (fm.height() + 4) * (kWeeks + 1));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const FormatSettings& settings = FormatSettings::current();
        const QSize cell = cellSize();
        QFont bold = font();
        bold.setBold(true);

        painter.setPen(kMaroon);
        for (int c = 0; c < kDaysPerWeek; ++c) {
            // Day names are drawn in full here, not cut to three letters.
            const QString name = settings.shortDayNames.value(c);
            painter.drawText(QRect(c * cell.width(), 0, cell.width(), cell.height()),
                             Qt::AlignCenter, name);
        }
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, cell.height() - 1, cell.width() * kDaysPerWeek, cell.height() - 1);

        const QDate first = firstShown();
        for (int i = 0; i < kWeeks * kDaysPerWeek; ++i) {
            const QDate day = first.addDays(i);
            const QRect r = rectFor(day);
            // m_selected can lie outside the shown month after the arrows are used; it is framed
            // only when it falls on the page.
            const bool selected = day == m_owner->m_selected;
            const bool weekend = day.dayOfWeek() >= 6;
            const bool inMonth = day.month() == m_owner->m_month;
            if (selected) {
                painter.setPen(kRed);
                // The frame is pulled in so its 1-pixel lines stay inside the cell.
                painter.drawRect(r.adjusted(1, 1, -2, -2));
            }
            painter.setFont(selected ? bold : font());
            if (!inMonth)
                painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
            else if (weekend || selected)
                painter.setPen(kRed);
            else
                painter.setPen(palette().color(QPalette::Text));
            painter.drawText(r, Qt::AlignCenter, QString::number(day.day()));
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const QSize cell = cellSize();
        // Before the first layout the cells can be empty, and dividing by them would fail.
        if (cell.isEmpty())
            return;
        const int column = event->position().toPoint().x() / cell.width();
        // Row -1 is the day-name row and is refused. With 20×18 cells, a click at (45, 40) gives
        // column 2 and row 1, which is day 9 of the page.
        const int row = event->position().toPoint().y() / cell.height() - 1;
        if (row < 0 || row >= kWeeks || column < 0 || column >= kDaysPerWeek)
            return;
        // Picks the day from the same integer cell size that rectFor() uses, so a click lands on
        // the drawn cell.
        m_owner->choose(firstShown().addDays(row * kDaysPerWeek + column));
    }

private:
    MonthCalendarPopup* m_owner;
};

MonthCalendarPopup::MonthCalendarPopup(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);

    m_back = new QToolButton(this);
    m_back->setArrowType(Qt::LeftArrow);
    m_back->setAutoRaise(true);
    m_back->setToolTip(tr("Previous month"));
    m_forward = new QToolButton(this);
    m_forward->setArrowType(Qt::RightArrow);
    m_forward->setAutoRaise(true);
    m_forward->setToolTip(tr("Next month"));
    for (QToolButton* b : {m_back, m_forward})
        b->setAccessibleName(b->toolTip());
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, kTitleBlue);
    // Text is set too, as the label sits on the Base background.
    titlePalette.setColor(QPalette::Text, kTitleBlue); // the role on a Base background
    m_title->setPalette(titlePalette);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);

    m_grid = new MonthDayGrid(this);
    m_today = new QPushButton(tr("Today"), this);
    m_revert = new QPushButton(tr("Revert"), this);
    for (QPushButton* b : {m_today, m_revert}) {
        b->setAutoDefault(false);
        // No button takes focus, so keys stay with the frame; without autoDefault, Enter is not
        // taken by a button and reaches choose().
        b->setFocusPolicy(Qt::NoFocus);
    }
    m_back->setFocusPolicy(Qt::NoFocus);
    m_forward->setFocusPolicy(Qt::NoFocus);

    auto* top = new QHBoxLayout;
    top->addWidget(m_back);
    top->addWidget(m_title, 1);
    top->addWidget(m_forward);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_today);
    bottom->addWidget(m_revert);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    connect(m_back, &QToolButton::clicked, this, [this] {
        // Stepping from the first of the month keeps addMonths() from clipping the day. Only the
        // month shown changes; m_selected stays.
        const QDate d = QDate(m_year, m_month, 1).addMonths(-1);
        showMonth(d.year(), d.month());
    });
    connect(m_forward, &QToolButton::clicked, this, [this] {
        const QDate d = QDate(m_year, m_month, 1).addMonths(1);
        showMonth(d.year(), d.month());
    });
    // Today picks at once (hides and emits); Revert only reselects and leaves the popup open.
    connect(m_today, &QPushButton::clicked, this, [this] { choose(Clock::today()); });
    connect(m_revert, &QPushButton::clicked, this,
            [this] { setSelectedDate(m_original.value_or(Clock::today())); });

    // Gives the grid a valid month to draw before popup() is first called.
    setSelectedDate(Clock::today());
}

void MonthCalendarPopup::popup(QWidget* anchor, std::optional<QDate> date)
{
    // Kept even when empty, so that Revert can tell there was no date.
    m_original = date;
    setSelectedDate(date.value_or(Clock::today()));
    // Sizes the frame first, because the placement below uses height() and width().
    adjustSize();
    QPoint pos = anchor->mapToGlobal(QPoint(0, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // Flips above the anchor when it does not fit below: with the area ending at 1079, the
        // anchor's bottom at 1000 and a height of 200, 1200 > 1079, so the frame goes 200 above
        // the anchor's top.
        if (pos.y() + height() > area.bottom())
            pos.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
        // The max keeps the upper bound at or above the lower one, as std::clamp requires, when
        // the frame is wider than the screen.
        pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - width())));
    }
    move(pos);
    show();
    // Focus goes to the frame so that keyPressEvent gets the keys.
    setFocus(Qt::PopupFocusReason);
}

void MonthCalendarPopup::setSelectedDate(const QDate& date)
{
    // An invalid date, such as the arrow keys running past QDate's range, leaves the selection
    // unchanged.
    if (!date.isValid())
        return;
    m_selected = date;
    showMonth(date.year(), date.month());
}

void MonthCalendarPopup::showMonth(int year, int month)
{
    m_year = year;
    m_month = month;
    updateTitle();
    m_grid->update();
}

QWidget* MonthCalendarPopup::dayGrid() const
{
    return m_grid;
}

QRect MonthCalendarPopup::dayRect(const QDate& date) const
{
    return m_grid->rectFor(date);
}

void MonthCalendarPopup::updateTitle()
{
    const FormatSettings& settings = FormatSettings::current();
    // longMonthNames is indexed from 0 while months run 1 to 12.
    m_title->setText(settings.longMonthNames.value(m_month - 1) + QLatin1Char(' ') +
                     QString::number(m_year));
}

void MonthCalendarPopup::choose(const QDate& date)
{
    // No range check here; the receiver of dateChosen decides whether to take the date.
    m_selected = date;
    hide();
    Q_EMIT dateChosen(date);
}

void MonthCalendarPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        // Each move also turns the page to the selection's month: Right from the 31st shows the
        // next month with its 1st selected.
        setSelectedDate(m_selected.addDays(-1));
        break;
    case Qt::Key_Right:
        setSelectedDate(m_selected.addDays(1));
        break;
    case Qt::Key_Up:
        setSelectedDate(m_selected.addDays(-7));
        break;
    case Qt::Key_Down:
        setSelectedDate(m_selected.addDays(7));
        break;
    case Qt::Key_PageUp:
        // addMonths() falls back to the month's last day: 31 March gives the end of February.
        setSelectedDate(m_selected.addMonths(-1));
        break;
    case Qt::Key_PageDown:
        setSelectedDate(m_selected.addMonths(1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(m_selected);
        break;
    case Qt::Key_Escape:
        // Closes without emitting dateChosen, so the field keeps its date.
        hide();
        break;
    default:
        // Keys not handled go to the frame and return early, unaccepted.
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace punctora
