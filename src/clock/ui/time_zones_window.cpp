/*
 * Builds the Time Zones window: a read-only three-column zone table, a time server field and a
 * Close button. On the first show it fills the table, loads the server setting, restores the saved
 * placement and starts a short timer that selects the last chosen zone once. Finished edits of the
 * server field are checked with SplitServerAddress and written to the "Time Server" setting.
 * Closing stores the server, the selected row and the placement again. Slots and event handlers
 * run through Guarded or RunGuarded.
 */
#include "time_zones_window.h"

#include "guarded.h"
#include "settings_store.h"
#include "shell_services.h"
#include "time_client.h"
#include "window_placement.h"
#include "zone_list.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace punctora {

namespace {

// Key under which RestoreWindowPlacement and SaveWindowPlacement keep this window's position and
// size.
const QString kPlacementKey = QStringLiteral("Zones Window");

} // namespace

// A dialog of its owner: window managers keep it above the owner, also when the user goes
// back to the owner to open another one. A plain window there would go behind it.
TimeZonesWindow::TimeZonesWindow(QWidget* owner) : QWidget(owner, Qt::Dialog)
{
    setObjectName(QStringLiteral("TimeZonesWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Time Zones"));

    // Starts with no rows; LoadZoneList fills them.
    zoneTable = new QTableWidget(0, 3, this);
    zoneTable->setObjectName(QStringLiteral("zoneTable"));
    zoneTable->setAccessibleName(windowTitle()); // the window's one table
    zoneTable->setHorizontalHeaderLabels({tr("Zone"), tr("Current Time"), tr("Location")});
    // The designed widths, widened where this font needs more for a caption.
    // The zone column fits most zone names; longer ones are cut in the middle, where a name
    // such as America/Argentina/Buenos_Aires says least, and shown whole as a tool tip.
    const int widths[] = {
        qMax(100, fontMetrics().horizontalAdvance(QStringLiteral("America/Los_Angeles")) + 12), 75,
        250};
    // Each column gets the larger of its designed width and the header's size hint, so no caption
    // is cut off.
    for (int column = 0; column < 3; ++column)
        zoneTable->setColumnWidth(
            column, qMax(widths[column], zoneTable->horizontalHeader()->sectionSizeHint(column)));
    zoneTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header item exists because the labels were set above; only the time column's caption is
    // centred.
    zoneTable->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignCenter);
    zoneTable->horizontalHeader()->setHighlightSections(false);
    zoneTable->verticalHeader()->hide();
    // Rows are fixed at the font height plus 6 pixels.
    zoneTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    zoneTable->setShowGrid(true);
    zoneTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    zoneTable->setSelectionMode(QAbstractItemView::SingleSelection);
    zoneTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zoneTable->setWordWrap(false);
    zoneTable->setTextElideMode(Qt::ElideMiddle);
    // Tab leaves the table for the next control instead of moving between cells.
    zoneTable->setTabKeyNavigation(false);

    closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(closeButton, &QPushButton::clicked, this, Guarded(this, &TimeZonesWindow::closeWindow));

    selectionTimer = new QTimer(this);
    // Fires once: selectLastZone stops the timer as its first step.
    selectionTimer->setInterval(100);
    connect(selectionTimer, &QTimer::timeout, this,
            Guarded(this, &TimeZonesWindow::selectLastZone));

    timeServerEdit = new QLineEdit(this);
    timeServerEdit->setObjectName(QStringLiteral("timeServerEdit"));
    // The empty field shows the server that an empty setting stands for.
    timeServerEdit->setPlaceholderText(kDefaultTimeServer);
    timeServerEdit->setToolTip(
        tr("The time server (RFC 868) that the Alarm Manager's Update sets the clock from: a "
           "host name or address, with :port when it is not 37. Empty: %1.")
            .arg(kDefaultTimeServer));
    auto* serverLabel = new QLabel(tr("Time &server:"), this);
    serverLabel->setBuddy(timeServerEdit);
    connect(timeServerEdit, &QLineEdit::editingFinished, this,
            Guarded(this, &TimeZonesWindow::storeTimeServer));

    auto* server = new QHBoxLayout;
    server->addWidget(serverLabel);
    server->addWidget(timeServerEdit, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addWidget(zoneTable, 1);
    layout->addLayout(server);
    layout->addLayout(buttons);
    // Initial size, which RestoreWindowPlacement may replace on the first show.
    resize(279, 407);
}

void TimeZonesWindow::LoadZoneList()
{
    const QList<ZoneRow> rows = punctora::LoadZoneList();
    // Clearing first drops the items of any earlier fill before the new count is set.
    zoneTable->setRowCount(0);
    zoneTable->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const ZoneRow& row = rows.at(i);
        auto* zone = new QTableWidgetItem(row.zone);
        zone->setToolTip(row.zone);
        zoneTable->setItem(i, 0, zone);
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
        // m_shown limits the loading to the first show; later shows keep the table and field as
        // they are.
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
    timeServerEdit->setText(
        ReadSetting(kRootPath, QStringLiteral("Preferences"), kTimeServerValue).trimmed());
    RestoreWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    selectionTimer->start();
}

void TimeZonesWindow::selectLastZone()
{
    selectionTimer->stop();
    // ReadLastZone is given the row count; a negative result means there is no row to select.
    const int row = ReadLastZone(zoneTable->rowCount());
    if (row < 0)
        return;
    zoneTable->selectRow(row);
    zoneTable->setCurrentCell(row, 0);
    // The selected row is scrolled into view, since the saved zone may lie below the visible part
    // of the table.
    zoneTable->scrollToItem(zoneTable->item(row, 0), QAbstractItemView::EnsureVisible);
}

void TimeZonesWindow::storeTimeServer()
{
    const QString stored =
        ReadSetting(kRootPath, QStringLiteral("Preferences"), kTimeServerValue).trimmed();
    const QString typed = timeServerEdit->text().trimmed();
    // An unchanged text writes nothing and shows no message, so repeated editingFinished signals
    // and the call on close cost nothing.
    if (typed == stored)
        return;
    QString host;
    quint16 port = kTimeProtocolPort;
    // An empty text is stored as is and stands for the default server; host and port are used only
    // to check the text.
    if (!typed.isEmpty() && !SplitServerAddress(typed, &host, &port)) {
        timeServerEdit->setText(stored); // before the message, which ends the editing again
        AskUser(tr("\"%1\" is not a time server address. Write a host name or address, with "
                   ":port when the server does not listen on port 37.")
                    .arg(typed),
                MB_ICONINFORMATION);
        return;
    }
    WriteSetting(kRootPath, QStringLiteral("Preferences"), kTimeServerValue, typed);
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
    // Keeps a server text the user typed but never confirmed before the window closes.
    storeTimeServer();
    const QList<QTableWidgetSelectionRange> selected = zoneTable->selectedRanges();
    // -1 is written when no row is selected.
    WriteLastZone(selected.isEmpty() ? -1 : selected.constFirst().topRow());
    SaveWindowPlacement(kRootPath, this, kPlacementKey, true, true);
}

} // namespace punctora
