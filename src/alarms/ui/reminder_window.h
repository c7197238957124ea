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

    QFrame* reminderPanel = nullptr;
    MonthCalendar* calendar = nullptr;
    QLabel* headingLabel = nullptr;
    QFrame* separatorLine = nullptr;
    QLabel* dateLabel = nullptr;
    QLabel* timeLabel = nullptr;
    QLabel* descriptionCaption = nullptr;
    QLabel* descriptionLabel = nullptr;
    QPushButton* closeButton = nullptr;

public Q_SLOTS:
    void closeWindow() { close(); }
};

} // namespace punctora
