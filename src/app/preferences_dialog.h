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

// "Punctora Preferences": the tray double-click window and the start-up windows. The
// double-click choice is stored at once; the start-up rows are stored whenever the dialog
// closes, however it is closed. There is no cancel.
class PreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreferencesDialog(const Autostart& autostart, QWidget* parent = nullptr);

    QGroupBox* gbx_TrayIcon = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QGroupBox* gbx_Startup = nullptr;
    QTableWidget* ListView1 = nullptr;
    QCheckBox* chk_Autostart = nullptr;
    QGroupBox* gbx_Alarms = nullptr;
    QSpinBox* spn_MissedDays = nullptr;
    QPushButton* btn_Help = nullptr;
    QPushButton* btn_Close = nullptr;

public Q_SLOTS:
    void FormShow();
    void ComboBox1Click(int index);
    void chk_AutostartClick(bool checked);
    void spn_MissedDaysChange(int days);
    void btn_HelpClick();
    void btn_CloseClick() { close(); }
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormClose();

    Autostart m_autostart;
    bool m_stored = false;
};

} // namespace punctora
