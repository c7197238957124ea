#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;
class QTimer;

namespace punctora {

// The Time Zones window: every zone of the machine store with its time when the window
// opened. Modeless; each opening is a window of its own, released when closed. Remembers the
// selected row in "Last Zone" and its placement under "Zones Window".
class TimeZonesWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TimeZonesWindow(QWidget* owner = nullptr);

    // Fills the list; prepareToShow calls it.
    void LoadZoneList();

    QTableWidget* zoneTable = nullptr;
    QPushButton* closeButton = nullptr;
    QTimer* selectionTimer = nullptr; // selects the remembered row once the window is on screen

public Q_SLOTS:
    void selectLastZone();
    void closeWindow();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void prepareToShow();
    void saveLastZoneAndPlacement();

    bool m_shown = false;
};

} // namespace punctora
