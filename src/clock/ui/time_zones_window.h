#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace punctora {

// The Time Zones window: every zone of the machine store with its time when the window
// opened, and the time server the clock is set from. Modeless; each opening is a window of its
// own, released when closed. Remembers the selected row in "Last Zone" and its placement under
// "Zones Window".
class TimeZonesWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TimeZonesWindow(QWidget* owner = nullptr);

    // Fills the list; prepareToShow calls it.
    void LoadZoneList();

    QTableWidget* zoneTable = nullptr;
    QLineEdit* timeServerEdit = nullptr; // "Time Server" in "Preferences"; empty: the default
    QPushButton* closeButton = nullptr;
    QTimer* selectionTimer = nullptr; // selects the remembered row once the window is on screen

public Q_SLOTS:
    void selectLastZone();
    void closeWindow();
    // Stores the typed server when it is an address (empty: the default); says why not.
    void storeTimeServer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void prepareToShow();
    void saveLastZoneAndPlacement();

    bool m_shown = false;
};

} // namespace punctora
