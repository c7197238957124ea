#pragma once

#include "autostart.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace punctora {

// "Punctora Preferences": the tray double-click window, the start-up windows, missed alarms
// and the language (used from the next start). The
// double-click choice is stored at once; the start-up rows are stored whenever the dialog
// closes, however it is closed. There is no cancel.
class PreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreferencesDialog(const Autostart& autostart, QWidget* parent = nullptr);

    QGroupBox* trayIconGroup = nullptr;
    QComboBox* trayWindowCombo = nullptr;
    QGroupBox* startupGroup = nullptr;
    QTableWidget* startupList = nullptr;
    QCheckBox* autostartCheck = nullptr;
    QGroupBox* missedAlarmsGroup = nullptr;
    QSpinBox* missedDaysSpin = nullptr;
    QGroupBox* languageGroup = nullptr;
    QComboBox* languageCombo = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* closeButton = nullptr;

public Q_SLOTS:
    void loadSettings();
    void rememberTrayChoice(int index);
    void applyAutostart(bool checked);
    void rememberMissedDays(int days);
    void rememberLanguage(int index);
    void showHelp();
    void dismiss() { close(); }
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void storeStartupWindows();

    Autostart m_autostart;
    bool m_stored = false;
};

} // namespace punctora
