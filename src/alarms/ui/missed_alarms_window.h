#pragma once

#include "missed_alarms.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace punctora {

// "Missed Alarms": the alarms whose minute passed while the program was not running, the
// machine slept or the clock jumped. Each can be rung now, snoozed or dismissed; closing the
// window without a choice keeps them in the store, to be shown again at the next start.
class MissedAlarmsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MissedAlarmsWindow(QWidget* parent = nullptr);

    // Adds the alarms not listed yet, in the order given.
    void addAlarms(const QList<MissedAlarm>& alarms);
    QList<MissedAlarm> alarms() const { return m_alarms; }

    // The row's buttons, by row.
    QPushButton* ringButton(int row) const;
    QPushButton* snoozeButton(int row) const;
    QPushButton* dismissButton(int row) const;

    QLabel* introLabel = nullptr;
    QTreeWidget* missedList = nullptr;
    QPushButton* dismissAllButton = nullptr;
    QPushButton* closeButton = nullptr;

public Q_SLOTS:
    void dismissAll();

Q_SIGNALS:
    // The alarm is to ring as if due; with snoozeIndex >= 0 (of AlarmWindow::snoozeChoices())
    // its Alarm window opens already snoozing.
    void ringRequested(const DueAlarm& alarm, int snoozeIndex);
    // One-time alarms left the store.
    void storeChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addRow(const MissedAlarm& alarm);
    QWidget* rowButtons(int row) const;
    int rowOf(const QWidget* button) const;
    // Takes the alarm off the list (and a one-time one out of the store); closes the window
    // when nothing is left.
    void settle(int row, int snoozeIndex, bool ring);

    QList<MissedAlarm> m_alarms;
    bool m_placed = false;
};

} // namespace punctora
