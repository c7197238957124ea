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

    zoneTable = new QTableWidget(0, 3, this);
    zoneTable->setObjectName(QStringLiteral("zoneTable"));
    zoneTable->setHorizontalHeaderLabels(
        {QStringLiteral("Zone"), QStringLiteral("Current Time"), QStringLiteral("Location")});
    // The designed widths, widened where this font needs more for a caption.
    const int widths[] = {100, 75, 250};
    for (int column = 0; column < 3; ++column)
        zoneTable->setColumnWidth(
            column, qMax(widths[column], zoneTable->horizontalHeader()->sectionSizeHint(column)));
    zoneTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    zoneTable->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignCenter);
    zoneTable->horizontalHeader()->setHighlightSections(false);
    zoneTable->verticalHeader()->hide();
    zoneTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    zoneTable->setShowGrid(true);
    zoneTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    zoneTable->setSelectionMode(QAbstractItemView::SingleSelection);
    zoneTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zoneTable->setWordWrap(false);
    zoneTable->setTabKeyNavigation(false);

    closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(closeButton, &QPushButton::clicked, this, Guarded(this, &TimeZonesWindow::closeWindow));

    selectionTimer = new QTimer(this);
    selectionTimer->setInterval(100);
    connect(selectionTimer, &QTimer::timeout, this,
            Guarded(this, &TimeZonesWindow::selectLastZone));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addWidget(zoneTable, 1);
    layout->addLayout(buttons);
    resize(279, 407);
}

void TimeZonesWindow::LoadZoneList()
{
    const QList<ZoneRow> rows = punctora::LoadZoneList();
    zoneTable->setRowCount(0);
    zoneTable->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const ZoneRow& row = rows.at(i);
        zoneTable->setItem(i, 0, new QTableWidgetItem(row.zone));
        auto* time = new QTableWidgetItem(row.currentTime);
        time->setTextAlignment(Qt::AlignCenter);
        zoneTable->setItem(i, 1, time);
        auto* location = new QTableWidgetItem(row.location);
        location->setToolTip(row.location); // the column is narrower than most texts
        zoneTable->setItem(i, 2, location);
    }
}

void TimeZonesWindow::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        if (!m_shown) {
            m_shown = true;
            prepareToShow();
        }
        QWidget::showEvent(event);
    });
}

void TimeZonesWindow::prepareToShow()
{
    LoadZoneList();
    RestoreWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    selectionTimer->start();
}

void TimeZonesWindow::selectLastZone()
{
    selectionTimer->stop();
    const int row = ReadLastZone(zoneTable->rowCount());
    if (row < 0)
        return;
    zoneTable->selectRow(row);
    zoneTable->setCurrentCell(row, 0);
    zoneTable->scrollToItem(zoneTable->item(row, 0), QAbstractItemView::EnsureVisible);
}

void TimeZonesWindow::closeWindow()
{
    close();
}

void TimeZonesWindow::closeEvent(QCloseEvent* event)
{
    RunGuarded([&] {
        saveLastZoneAndPlacement();
        event->accept();
    });
}

void TimeZonesWindow::saveLastZoneAndPlacement()
{
    const QList<QTableWidgetSelectionRange> selected = zoneTable->selectedRanges();
    WriteLastZone(selected.isEmpty() ? -1 : selected.constFirst().topRow());
    SaveWindowPlacement(kRootPath, this, kPlacementKey, true, true);
}

} // namespace punctora
