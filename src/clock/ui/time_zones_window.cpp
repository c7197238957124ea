#include "time_zones_window.h"

#include "guarded.h"
#include "settings_store.h"
#include "window_placement.h"
#include "zone_list.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace punctora {

namespace {

const QString kPlacementKey = QStringLiteral("Zones Window");

} // namespace

TimeZonesWindow::TimeZonesWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("TimeZonesWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Time Zones"));

    ListView1 = new QTableWidget(0, 3, this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHorizontalHeaderLabels(
        {QStringLiteral("Zone"), QStringLiteral("Current Time"), QStringLiteral("Location")});
    // The designed widths, widened where this font needs more for a caption.
    const int widths[] = {100, 75, 250};
    for (int column = 0; column < 3; ++column)
        ListView1->setColumnWidth(
            column, qMax(widths[column], ListView1->horizontalHeader()->sectionSizeHint(column)));
    ListView1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ListView1->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignCenter);
    ListView1->horizontalHeader()->setHighlightSections(false);
    ListView1->verticalHeader()->hide();
    ListView1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    ListView1->setShowGrid(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setWordWrap(false);
    ListView1->setTabKeyNavigation(false);

    btn_Close = new QPushButton(QStringLiteral("Close"), this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    connect(btn_Close, &QPushButton::clicked, this, Guarded(this, &TimeZonesWindow::btn_CloseClick));

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, Guarded(this, &TimeZonesWindow::Timer1Timer));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    resize(279, 407);
}

void TimeZonesWindow::LoadZoneList()
{
    const QList<ZoneRow> rows = punctora::LoadZoneList();
    ListView1->setRowCount(0);
    ListView1->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const ZoneRow& row = rows.at(i);
        ListView1->setItem(i, 0, new QTableWidgetItem(row.zone));
        auto* time = new QTableWidgetItem(row.currentTime);
        time->setTextAlignment(Qt::AlignCenter);
        ListView1->setItem(i, 1, time);
        auto* location = new QTableWidgetItem(row.location);
        location->setToolTip(row.location); // the column is narrower than most texts
        ListView1->setItem(i, 2, location);
    }
}

void TimeZonesWindow::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        if (!m_shown) {
            m_shown = true;
            FormShow();
        }
        QWidget::showEvent(event);
    });
}

void TimeZonesWindow::FormShow()
{
    LoadZoneList();
    RestoreWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    Timer1->start();
}

void TimeZonesWindow::Timer1Timer()
{
    Timer1->stop();
    const int row = ReadLastZone(ListView1->rowCount());
    if (row < 0)
        return;
    ListView1->selectRow(row);
    ListView1->setCurrentCell(row, 0);
    ListView1->scrollToItem(ListView1->item(row, 0), QAbstractItemView::EnsureVisible);
}

void TimeZonesWindow::btn_CloseClick()
{
    close();
}

void TimeZonesWindow::closeEvent(QCloseEvent* event)
{
    RunGuarded([&] {
        FormClose();
        event->accept();
    });
}

void TimeZonesWindow::FormClose()
{
    const QList<QTableWidgetSelectionRange> selected = ListView1->selectedRanges();
    WriteLastZone(selected.isEmpty() ? -1 : selected.constFirst().topRow());
    SaveWindowPlacement(kRootPath, this, kPlacementKey, true, true);
}

} // namespace punctora
