/*
 * Shows one due advance reminder in a fixed-size dialog: a sunken panel with a month calendar on
 * the left and a column of bold labels on the right, and a Close button below. The constructor
 * builds and lays out every widget once, with a placeholder heading. setReminder then fills them
 * from a DueReminder, so it must follow construction, and calling it again replaces the content.
 * The window deletes itself on close, so a pointer to it must not be kept past closing.
 */
#include "reminder_window.h"

#include "date_format.h"
#include "guarded.h"
#include "month_calendar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace punctora {

namespace {

QLabel* boldLabel(const QString& name, QWidget* parent, Qt::Alignment alignment)
{
    // The bold font is derived from the label's own inherited font, so size and family follow the
    // panel; callers may enlarge it further, as the heading does.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(alignment);
    return label;
}

} // namespace

// Window plus Dialog makes this a top-level dialog window even when a parent is given.
ReminderWindow::ReminderWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::Dialog)
{
    setObjectName(QStringLiteral("ReminderWindow"));
    setWindowTitle(tr("Reminder"));
    // Closing frees the widget, so each reminder window lives only while shown.
    setAttribute(Qt::WA_DeleteOnClose);

    reminderPanel = new QFrame(this);
    reminderPanel->setObjectName(QStringLiteral("reminderPanel"));
    reminderPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    reminderPanel->setAutoFillBackground(true);
    // With auto-fill on, the panel paints the Base role (the text-field colour) instead of the
    // window colour.
    reminderPanel->setBackgroundRole(QPalette::Base);

    calendar = new MonthCalendar(reminderPanel);
    calendar->setObjectName(QStringLiteral("calendar"));
    // Pinned to its size hint so the calendar keeps its size when the right-hand labels wrap or
    // grow.
    calendar->setFixedSize(calendar->sizeHint());

    headingLabel = boldLabel(QStringLiteral("headingLabel"), reminderPanel, Qt::AlignCenter);
    // A placeholder until setReminder sets the heading that matches the reminder's kind.
    headingLabel->setText(tr("Day Before Reminder"));
    headingLabel->setWordWrap(true);
    QFont heading = headingLabel->font();
    // For example, a 10-point font becomes 12 points.
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    headingLabel->setFont(heading);
    separatorLine = new QFrame(reminderPanel);
    separatorLine->setObjectName(QStringLiteral("separatorLine"));
    separatorLine->setFrameShape(QFrame::HLine);
    separatorLine->setFrameShadow(QFrame::Sunken);
    dateLabel = boldLabel(QStringLiteral("dateLabel"), reminderPanel, Qt::AlignCenter);
    timeLabel = boldLabel(QStringLiteral("timeLabel"), reminderPanel, Qt::AlignCenter);
    descriptionCaption = new QLabel(tr("Description:"), reminderPanel);
    descriptionCaption->setObjectName(QStringLiteral("descriptionCaption"));
    descriptionLabel =
        boldLabel(QStringLiteral("descriptionLabel"), reminderPanel, Qt::AlignLeft | Qt::AlignTop);
    descriptionLabel->setWordWrap(true);
    // Gives word wrap a width to work with, so a long description wraps into lines at least this
    // wide.
    descriptionLabel->setMinimumWidth(220);
    descriptionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* right = new QVBoxLayout;
    right->addWidget(headingLabel);
    right->addWidget(separatorLine);
    right->addWidget(dateLabel);
    right->addWidget(timeLabel);
    right->addSpacing(6);
    right->addWidget(descriptionCaption);
    // Stretch 1 gives any extra height to the description rather than spacing out the date and
    // time labels.
    right->addWidget(descriptionLabel, 1);
    auto* panelLayout = new QHBoxLayout(reminderPanel);
    // Top-aligned so the calendar stays at the top when the right column is taller.
    panelLayout->addWidget(calendar, 0, Qt::AlignTop);
    panelLayout->addLayout(right, 1);

    closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, Guarded(this, &ReminderWindow::closeWindow));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reminderPanel, 1);
    layout->addLayout(buttons);
    // The window's size follows the layout's size hint, so new label text in setReminder resizes
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border
}

// Any kind other than the four stored names keeps its stored text with only the suffix translated:
// "3 Days Before" becomes "3 Days Before" plus the translated " Reminder".
void ReminderWindow::setReminder(const DueReminder& reminder)
{
    // The kind is the stored name; the heading says it in the user's language.
    if (reminder.kind == QLatin1String("Day Before"))
        headingLabel->setText(tr("Day Before Reminder"));
    else if (reminder.kind == QLatin1String("Week Before"))
        headingLabel->setText(tr("Week Before Reminder"));
    else if (reminder.kind == QLatin1String("2 Weeks Before"))
        headingLabel->setText(tr("2 Weeks Before Reminder"));
    else if (reminder.kind == QLatin1String("Month Before"))
        headingLabel->setText(tr("Month Before Reminder"));
    else
        headingLabel->setText(reminder.kind + tr(" Reminder"));
    // The calendar shows the month of the event's target date.
    calendar->setDate(reminder.targetDate);
    //: Date pattern: dddd weekday, d day, mmmm month name, yyyy year; quote other letters.
    dateLabel->setText(FormatDateTime(tr("dddd, mmmm d, yyyy"), reminder.targetDate));
    const std::optional<QTime> time = ParseTimeKey(reminder.timeKey);
    // A time key that does not parse is shown as stored rather than leaving the label empty.
    timeLabel->setText(time ? ShortTimeText(*time) : reminder.timeKey);
    descriptionLabel->setText(reminder.description);
    // The description goes into the title; with an empty description the title is just the
    // translated "Reminder - ".
    setWindowTitle(tr("Reminder - ") + reminder.description);
}

} // namespace punctora
