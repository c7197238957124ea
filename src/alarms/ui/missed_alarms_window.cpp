#include "missed_alarms_window.h"

#include "alarm_store.h"
#include "date_format.h"
#include "guarded.h"
#include "settings_store.h"
#include "shell_services.h"
#include "alarm_window.h"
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
    setWindowTitle(QStringLiteral("Missed Alarms"));
    setAttribute(Qt::WA_DeleteOnClose);

    Label1 = new QLabel(QStringLiteral("These alarms did not ring at their time:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lsv_Missed = new QTreeWidget(this);
    lsv_Missed->setObjectName(QStringLiteral("lsv_Missed"));
    lsv_Missed->setRootIsDecorated(false);
    lsv_Missed->setSelectionMode(QAbstractItemView::NoSelection);
    lsv_Missed->setFocusPolicy(Qt::NoFocus);
    lsv_Missed->setHeaderLabels(
        {QStringLiteral("Time"), QStringLiteral("Date"), QStringLiteral("Description"), QString()});
    QHeaderView* header = lsv_Missed->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(TimeColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(DateColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(DescriptionColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ButtonsColumn, QHeaderView::ResizeToContents);

    btn_DismissAll = new QPushButton(QStringLiteral("Dismiss All"), this);
    btn_DismissAll->setObjectName(QStringLiteral("btn_DismissAll"));
    btn_Close = new QPushButton(QStringLiteral("Close"), this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    btn_Close->setToolTip(QStringLiteral("The alarms stay and are shown again at the next start"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_DismissAll);
    buttons->addStretch();
    buttons->addWidget(btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lsv_Missed, 1);
    layout->addLayout(buttons);
    resize(620, 260);

    connect(btn_DismissAll, &QPushButton::clicked, this,
            Guarded(this, &MissedAlarmsWindow::btn_DismissAllClick));
    connect(btn_Close, &QPushButton::clicked, this, &QWidget::close);
}

void MissedAlarmsWindow::addAlarms(const QList<MissedAlarm>& alarms)
{
    for (const MissedAlarm& alarm : alarms) {
        const bool listed = std::any_of(m_alarms.cbegin(), m_alarms.cend(),
                                        [&alarm](const auto& a) { return a.sameAlarm(alarm); });
        if (!listed)
            addRow(alarm);
    }
}

void MissedAlarmsWindow::addRow(const MissedAlarm& alarm)
{
    m_alarms.append(alarm);
    // Time and date as the Alarm Manager lists them.
    auto* item = new QTreeWidgetItem(QStringList{
        TimeKey(alarm.time), alarm.isDaily() ? kDailyKey : alarm.dateKey, alarm.description});
    item->setToolTip(DescriptionColumn, alarm.description);
    lsv_Missed->addTopLevelItem(item);

    auto* cell = new QWidget;
    auto* ring = new QPushButton(QStringLiteral("Ring now"), cell);
    ring->setObjectName(QStringLiteral("btn_Ring"));
    auto* snooze = new QPushButton(QStringLiteral("Snooze..."), cell);
    snooze->setObjectName(QStringLiteral("btn_Snooze"));
    auto* dismiss = new QPushButton(QStringLiteral("Dismiss"), cell);
    dismiss->setObjectName(QStringLiteral("btn_Dismiss"));
    dismiss->setToolTip(alarm.isDaily() ? QStringLiteral("It rings again tomorrow")
                                        : QStringLiteral("The alarm is deleted"));
    auto* menu = new QMenu(snooze);
    const auto& choices = AlarmWindow::snoozeChoices();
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
    lsv_Missed->setItemWidget(item, ButtonsColumn, cell);

    connect(ring, &QPushButton::clicked, this,
            [this, cell] { RunGuarded([&] { settle(rowOf(cell), -1, true); }); });
    connect(dismiss, &QPushButton::clicked, this,
            [this, cell] { RunGuarded([&] { settle(rowOf(cell), -1, false); }); });
}

QWidget* MissedAlarmsWindow::rowButtons(int row) const
{
    return lsv_Missed->itemWidget(lsv_Missed->topLevelItem(row), ButtonsColumn);
}

int MissedAlarmsWindow::rowOf(const QWidget* cell) const
{
    for (int row = 0; row < lsv_Missed->topLevelItemCount(); ++row) {
        if (rowButtons(row) == cell)
            return row;
    }
    return -1;
}

QPushButton* MissedAlarmsWindow::ringButton(int row) const
{
    return rowButtons(row)->findChild<QPushButton*>(QStringLiteral("btn_Ring"));
}

QPushButton* MissedAlarmsWindow::snoozeButton(int row) const
{
    return rowButtons(row)->findChild<QPushButton*>(QStringLiteral("btn_Snooze"));
}

QPushButton* MissedAlarmsWindow::dismissButton(int row) const
{
    return rowButtons(row)->findChild<QPushButton*>(QStringLiteral("btn_Dismiss"));
}

void MissedAlarmsWindow::settle(int row, int snoozeIndex, bool ring)
{
    if (row < 0 || row >= m_alarms.size())
        return;
    const MissedAlarm alarm = m_alarms.at(row);
    // Ringing takes a one-time alarm out of the store as the scheduler does; the store comes
    // first, so a failed write leaves the row to try again.
    DismissMissedAlarm(alarm);
    m_alarms.removeAt(row);
    delete lsv_Missed->takeTopLevelItem(row);
    if (!alarm.isDaily())
        Q_EMIT storeChanged();
    if (ring)
        Q_EMIT ringRequested(alarm.due(), snoozeIndex);
    if (m_alarms.isEmpty())
        close();
}

void MissedAlarmsWindow::btn_DismissAllClick()
{
    const qsizetype oneTime = std::count_if(m_alarms.cbegin(), m_alarms.cend(),
                                            [](const auto& a) { return !a.isDaily(); });
    if (oneTime > 1 &&
        AskUser(QStringLiteral("Dismiss all %1 missed alarms?\n\nThe one-time alarms among them "
                               "are deleted; the daily ones ring again tomorrow.")
                    .arg(m_alarms.size()),
                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    StoreTransaction transaction(SettingsStore::current());
    for (const MissedAlarm& alarm : std::as_const(m_alarms))
        DismissMissedAlarm(alarm);
    transaction.commit();
    m_alarms.clear();
    lsv_Missed->clear();
    if (oneTime > 0)
        Q_EMIT storeChanged();
    close();
}

void MissedAlarmsWindow::showEvent(QShowEvent* event)
{
    if (!m_placed) {
        m_placed = true;
        RestoreWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    }
    QWidget::showEvent(event);
}

void MissedAlarmsWindow::closeEvent(QCloseEvent* event)
{
    SaveWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    event->accept();
}

} // namespace punctora
