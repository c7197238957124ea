/*
 * Lists stored alarms that did not ring at their time, and lets the user ring, snooze or dismiss
 * each one, or dismiss them all. m_alarms and the tree's top-level items are kept in the same
 * order, so one row number indexes both. Each row's buttons sit in a cell widget, and their
 * handlers find the row from that cell at click time, because removing rows shifts the numbers.
 * settle() writes the store first, then drops the row and reports through storeChanged or
 * ringRequested. The window closes itself once no row is left.
 */
#include "missed_alarms_window.h"

#include "accessibility.h"
#include "alarm_store.h"
#include "alarm_window.h"
#include "clock.h"
#include "date_format.h"
#include "guarded.h"
#include "settings_store.h"
#include "shell_services.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace punctora {

namespace {
const QString kPlacementKey = QStringLiteral("Missed Alarms Form");
// The order must match the header labels set in the constructor.
enum Column
{
    TimeColumn,
    DateColumn,
    DescriptionColumn,
    ButtonsColumn
};
} // namespace

MissedAlarmsWindow::MissedAlarmsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("MissedAlarmsWindow"));
    setWindowTitle(tr("Missed Alarms"));
    setAttribute(Qt::WA_DeleteOnClose);

    introLabel = new QLabel(tr("These alarms did not ring at their time:"), this);
    introLabel->setObjectName(QStringLiteral("introLabel"));
    missedList = new QTreeWidget(this);
    missedList->setObjectName(QStringLiteral("missedList"));
    NameAfterLabel(introLabel, missedList);
    missedList->setRootIsDecorated(false);
    // No selection and no focus: the rows only carry the per-row buttons, which take the keyboard
    // themselves.
    missedList->setSelectionMode(QAbstractItemView::NoSelection);
    missedList->setFocusPolicy(Qt::NoFocus);
    missedList->setHeaderLabels({tr("Time"), tr("Date"), tr("Description"), QString()});
    // The buttons' column has no caption on screen; a screen reader still says what it holds.
    missedList->headerItem()->setData(ButtonsColumn, Qt::AccessibleTextRole,
                                      tr("Ring now, snooze or dismiss"));
    QHeaderView* header = missedList->header();
    // Only the description column stretches; the other columns, the buttons' cell included, size
    // to their contents.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(TimeColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(DateColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(DescriptionColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ButtonsColumn, QHeaderView::ResizeToContents);

    dismissAllButton = new QPushButton(tr("Dismiss All"), this);
    dismissAllButton->setObjectName(QStringLiteral("dismissAllButton"));
    closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setToolTip(tr("The alarms stay and are shown again at the next start"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(dismissAllButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(introLabel);
    layout->addWidget(missedList, 1);
    layout->addLayout(buttons);
    resize(620, 260);

    connect(dismissAllButton, &QPushButton::clicked, this,
            Guarded(this, &MissedAlarmsWindow::dismissAll));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void MissedAlarmsWindow::addAlarms(const QList<MissedAlarm>& alarms)
{
    for (const MissedAlarm& alarm : alarms) {
        // Alarms already listed, by sameAlarm, are skipped. Example: with A and B listed, adding B
        // and C appends only C.
        const bool listed = std::any_of(m_alarms.cbegin(), m_alarms.cend(),
                                        [&alarm](const auto& a) { return a.sameAlarm(alarm); });
        if (!listed)
            addRow(alarm);
    }
}

void MissedAlarmsWindow::addRow(const MissedAlarm& alarm)
{
    // m_alarms and the tree grow together, which keeps their indexes aligned.
    m_alarms.append(alarm);
    // One cut off by an end of the program says how it was left, in short and in its tip.
    QString description = alarm.description;
    QString tip = alarm.description;
    // A valid snoozedUntil means the program ended during a snooze; interrupted without one means
    // it ended while ringing. Example: snoozed until 07:10 gives "(was snoozing)" and a tip naming
    // 07:10.
    if (alarm.interrupted && alarm.interrupted->snoozedUntil.isValid()) {
        description = tr("%1 (was snoozing)").arg(alarm.description);
        tip += u'\n' + tr("It was snoozing until %1 when Punctora ended.")
                           .arg(ShortTimeText(alarm.interrupted->snoozedUntil.time()));
    } else if (alarm.interrupted) {
        description = tr("%1 (was ringing)").arg(alarm.description);
        tip += u'\n' + tr("It was still ringing when Punctora ended.");
    }
    // Time and date as the Alarm Manager lists them.
    auto* item = new QTreeWidgetItem(
        QStringList{ShortTimeText(alarm.time),
                    alarm.isDaily() ? kDailyKey : ShortDateText(alarm.date), description});
    item->setToolTip(DescriptionColumn, tip);
    missedList->addTopLevelItem(item);

    // Created without a parent; setItemWidget below puts it into the tree, which takes ownership.
    auto* cell = new QWidget;
    auto* ring = new QPushButton(tr("Ring now"), cell);
    ring->setObjectName(QStringLiteral("ringButton"));
    auto* snooze = new QPushButton(tr("Snooze..."), cell);
    snooze->setObjectName(QStringLiteral("snoozeButton"));
    auto* dismiss = new QPushButton(tr("Dismiss"), cell);
    dismiss->setObjectName(QStringLiteral("dismissButton"));
    dismiss->setToolTip(alarm.isDaily() ? tr("It rings again tomorrow")
                                        : tr("The alarm is deleted"));
    auto* menu = new QMenu(snooze);
    const auto& choices = AlarmWindow::snoozeChoices();
    // One menu entry per snooze choice, each carrying its index into snoozeChoices().
    for (int index = 0; index < choices.size(); ++index) {
        QAction* action = menu->addAction(choices.at(index).first);
        connect(action, &QAction::triggered, this,
                [this, cell, index] { RunGuarded([&] { settle(rowOf(cell), index, true); }); });
    }
    snooze->setMenu(menu);
    auto* cellLayout = new QHBoxLayout(cell);
    cellLayout->setContentsMargins(2, 1, 2, 1);
    cellLayout->addWidget(ring);
    cellLayout->addWidget(snooze);
    cellLayout->addWidget(dismiss);
    missedList->setItemWidget(item, ButtonsColumn, cell);

    connect(ring, &QPushButton::clicked, this,
            [this, cell] { RunGuarded([&] { settle(rowOf(cell), -1, true); }); });
    connect(dismiss, &QPushButton::clicked, this,
            [this, cell] { RunGuarded([&] { settle(rowOf(cell), -1, false); }); });
}

QWidget* MissedAlarmsWindow::rowButtons(int row) const
{
    return missedList->itemWidget(missedList->topLevelItem(row), ButtonsColumn);
}

int MissedAlarmsWindow::rowOf(const QWidget* cell) const
{
    for (int row = 0; row < missedList->topLevelItemCount(); ++row) {
        if (rowButtons(row) == cell)
            return row;
    }
    // -1 when the cell is no longer in the list; settle ignores it.
    return -1;
}

QPushButton* MissedAlarmsWindow::ringButton(int row) const
{
    return rowButtons(row)->findChild<QPushButton*>(QStringLiteral("ringButton"));
}

QPushButton* MissedAlarmsWindow::snoozeButton(int row) const
{
    return rowButtons(row)->findChild<QPushButton*>(QStringLiteral("snoozeButton"));
}

QPushButton* MissedAlarmsWindow::dismissButton(int row) const
{
    return rowButtons(row)->findChild<QPushButton*>(QStringLiteral("dismissButton"));
}

void MissedAlarmsWindow::settle(int row, int snoozeIndex, bool ring)
{
    // Rejects the -1 from rowOf and any row number past the list.
    if (row < 0 || row >= m_alarms.size())
        return;
    // A copy, because removeAt below drops the entry before the signals use it.
    const MissedAlarm alarm = m_alarms.at(row);
    // A rung alarm stays in the store, as the scheduler leaves it, until its window is seen
    // to. The store comes first, so a failed write leaves the row to try again.
    if (ring)
        MarkAlarmRinging(alarm.dateKey, alarm.timeKey, Clock::now());
    else
        DismissMissedAlarm(alarm);
    // Both lists lose the same row, so they stay aligned.
    m_alarms.removeAt(row);
    delete missedList->takeTopLevelItem(row);
    // Only dismissing a one-time alarm removes it from the store; a daily one stays, and a rung
    // one stays until its window settles it.
    if (!ring && !alarm.isDaily())
        Q_EMIT storeChanged();
    if (ring)
        Q_EMIT ringRequested(alarm.due(), snoozeIndex);
    if (m_alarms.isEmpty())
        close();
}

void MissedAlarmsWindow::dismissAll()
{
    const qsizetype oneTime = std::count_if(m_alarms.cbegin(), m_alarms.cend(),
                                            [](const auto& a) { return !a.isDaily(); });
    // Asks only when there are two or more one-time alarms, with No as the default. Example: 2
    // one-time and 3 daily alarms ask about all 5; 1 one-time and 3 daily alarms are dismissed at
    // once.
    if (oneTime > 1 && AskUser(tr("Dismiss all %1 missed alarms?\n\nThe one-time alarms among them "
                                  "are deleted; the daily ones ring again tomorrow.")
                                   .arg(m_alarms.size()),
                               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // All dismissals are written in one store transaction, committed after the loop.
    StoreTransaction transaction(SettingsStore::current());
    for (const MissedAlarm& alarm : std::as_const(m_alarms))
        DismissMissedAlarm(alarm);
    transaction.commit();
    m_alarms.clear();
    missedList->clear();
    // storeChanged is emitted only when a one-time alarm was deleted.
    if (oneTime > 0)
        Q_EMIT storeChanged();
    close();
}

void MissedAlarmsWindow::showEvent(QShowEvent* event)
{
    // Restored on the first show only, so later shows keep wherever the user moved the window.
    if (!m_placed) {
        m_placed = true;
        RestoreWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    }
    QWidget::showEvent(event);
}

void MissedAlarmsWindow::closeEvent(QCloseEvent* event)
{
    // Saved on every close; the close is always accepted, and WA_DeleteOnClose then deletes the
    // window.
    SaveWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    event->accept();
}

} // namespace punctora
