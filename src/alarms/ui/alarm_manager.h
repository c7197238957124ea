#pragma once

#include "alarm_store.h"
#include "tool_host.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace punctora {

class ClockFace;
class DateField;
class TimeField;

// The Alarm Manager: creates, lists and deletes alarms, tries their sounds, shows the time
// and zone. Every alarm goes straight to the alarm store; the list is its only copy.
class AlarmManager : public QWidget
{
    Q_OBJECT
public:
    // The quick picks: text and minutes from now, by index.
    static const QList<std::pair<QString, int>>& quickPicks();

    explicit AlarmManager(QWidget* parent = nullptr);
    ~AlarmManager() override;

    // Fills description, date and time from another window's draft.
    void setDraft(const AlarmDraft& draft);
    // The rows of the list, in list order, as they would be stored.
    QList<AlarmRow> listedRows() const;

    QGroupBox* gbx_Create = nullptr;
    QComboBox* cmb_QuickPick = nullptr;
    QLineEdit* txt_AlarmDescription = nullptr;
    DateField* oph_Date = nullptr;
    TimeField* oph_Time = nullptr;
    QComboBox* FileCombo1 = nullptr;
    QPushButton* btn_Play = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* btn_AlarmCreate = nullptr;
    QTreeWidget* lsv_Alarm = nullptr;
    QGroupBox* gbx_Time = nullptr;
    QLabel* lbl_Zone = nullptr;
    ClockFace* OvcClock1 = nullptr;
    QLabel* Panel1 = nullptr;
    QPushButton* btn_Zones = nullptr;
    QPushButton* btn_Update = nullptr;
    QPushButton* btn_Calendar = nullptr;
    QPushButton* btn_Task = nullptr;
    QPushButton* btn_Help = nullptr;
    QPushButton* btn_AlarmDelete = nullptr;
    QPushButton* btn_Close = nullptr;
    // The notice shown while the program does not start at login.
    QFrame* pnl_Autostart = nullptr;
    QLabel* lbl_Autostart = nullptr;
    QPushButton* btn_Autostart = nullptr;

public Q_SLOTS:
    void FormShow();
    void FillAlarmList();
    void ShowTimeZoneName();
    void RefreshSoundFiles();
    void OvcClock1SecondChange();
    void btn_AlarmCreateClick();
    void cmb_QuickPickChange(int index);
    void btn_AlarmDeleteClick();
    void btn_PlayClick();
    void btn_ZonesClick();
    void btn_UpdateClick();
    void btn_CalendarClick();
    void btn_TaskClick();
    void btn_HelpClick();
    void UpdateAutostartNotice();
    void btn_AutostartClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildLayout();
    QTreeWidgetItem* makeItem(const AlarmRow& row) const;

    bool m_placed = false;
};

} // namespace punctora
