#pragma once

#include "alarm_scheduler.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace punctora {

class MonthCalendar;

// Tells of an event whose advance reminder is due: the kind, the event's date with a month
// calendar, its time and description. Stores nothing; closing releases it.
class ReminderWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ReminderWindow(QWidget* parent = nullptr);

    // Fills the labels, the calendar and the caption, in the scan's order.
    void setReminder(const DueReminder& reminder);

    QFrame* Panel1 = nullptr;
    MonthCalendar* OvcCalendar1 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* btn_Close = nullptr;

public Q_SLOTS:
    void btn_CloseClick() { close(); }
};

} // namespace punctora
