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
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(alignment);
    return label;
}

} // namespace

ReminderWindow::ReminderWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::Dialog)
{
    setObjectName(QStringLiteral("ReminderWindow"));
    setWindowTitle(QStringLiteral("Reminder"));
    setAttribute(Qt::WA_DeleteOnClose);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    Panel1->setBackgroundRole(QPalette::Base);

    OvcCalendar1 = new MonthCalendar(Panel1);
    OvcCalendar1->setObjectName(QStringLiteral("OvcCalendar1"));
    OvcCalendar1->setFixedSize(OvcCalendar1->sizeHint());

    Label2 = boldLabel(QStringLiteral("Label2"), Panel1, Qt::AlignCenter);
    Label2->setText(QStringLiteral("Day Before Reminder"));
    Label2->setWordWrap(true);
    QFont heading = Label2->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    Label2->setFont(heading);
    Shape1 = new QFrame(Panel1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setFrameShadow(QFrame::Sunken);
    Label5 = boldLabel(QStringLiteral("Label5"), Panel1, Qt::AlignCenter);
    Label1 = boldLabel(QStringLiteral("Label1"), Panel1, Qt::AlignCenter);
    Label3 = new QLabel(QStringLiteral("Description:"), Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = boldLabel(QStringLiteral("Label4"), Panel1, Qt::AlignLeft | Qt::AlignTop);
    Label4->setWordWrap(true);
    Label4->setMinimumWidth(220);
    Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* right = new QVBoxLayout;
    right->addWidget(Label2);
    right->addWidget(Shape1);
    right->addWidget(Label5);
    right->addWidget(Label1);
    right->addSpacing(6);
    right->addWidget(Label3);
    right->addWidget(Label4, 1);
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->addWidget(OvcCalendar1, 0, Qt::AlignTop);
    panelLayout->addLayout(right, 1);

    btn_Close = new QPushButton(QStringLiteral("Close"), this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    btn_Close->setDefault(true);
    connect(btn_Close, &QPushButton::clicked, this, Guarded(this, &ReminderWindow::btn_CloseClick));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border
}

void ReminderWindow::setReminder(const DueReminder& reminder)
{
    Label2->setText(reminder.kind + QStringLiteral(" Reminder"));
    OvcCalendar1->setDate(reminder.targetDate);
    Label5->setText(FormatDateTime(QStringLiteral("dddd, mmmm d, yyyy"), reminder.targetDate));
    Label1->setText(reminder.timeKey);
    Label4->setText(reminder.description);
    setWindowTitle(QStringLiteral("Reminder - ") + reminder.description);
}

} // namespace punctora
