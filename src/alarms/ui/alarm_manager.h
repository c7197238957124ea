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
// and zone. Every alarm goes straight to the alarm store, each Create or Delete a change to
// what is stored now; the list follows the store, whoever writes it.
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

    QGroupBox* createGroup = nullptr;
    QComboBox* quickPickCombo = nullptr;
    QLineEdit* descriptionEdit = nullptr;
    DateField* dateField = nullptr;
    TimeField* timeField = nullptr;
    QComboBox* soundCombo = nullptr;
    QPushButton* playButton = nullptr;
    QCheckBox* dailyCheck = nullptr;
    QPushButton* createButton = nullptr;
    QTreeWidget* alarmList = nullptr;
    QGroupBox* clockGroup = nullptr;
    QLabel* zoneLabel = nullptr;
    ClockFace* clockFace = nullptr;
    QLabel* currentTimeLabel = nullptr;
    QPushButton* zonesButton = nullptr;
    QPushButton* syncClockButton = nullptr;
    QPushButton* calendarButton = nullptr;
    QPushButton* taskListsButton = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* closeButton = nullptr;
    // The notice shown while the program does not start at login.
    QFrame* autostartNotice = nullptr;
    QLabel* autostartLabel = nullptr;
    QPushButton* autostartButton = nullptr;

public Q_SLOTS:
    void prepareToShow();
    void FillAlarmList();
    void ShowTimeZoneName();
    void RefreshSoundFiles();
    void showCurrentTime();
    void createAlarm();
    void createQuickPickAlarm(int index);
    void deleteSelectedAlarm();
    void toggleSoundPreview();
    void openTimeZones();
    void syncClockWithServer();
    void openEventsCalendar();
    void openTaskLists();
    void showHelp();
    void UpdateAutostartNotice();
    void enableStartAtLogin();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildLayout();
    void createAlarmFromFields(bool quickPick);
    QTreeWidgetItem* makeItem(const AlarmRow& row) const;
    // The store changed (this window, another one or another process): one refill of the
    // list per event-loop turn while the window shows.
    void scheduleRefresh();
    void refreshFromStore();

    bool m_placed = false;
    bool m_refreshQueued = false;
    // The description field still shows what the last alarm was given: nobody changed it since.
    bool m_descriptionUsed = false;
    // That text was made up here (the field was empty), so it fits only that alarm's moment.
    bool m_descriptionMadeUp = false;
};

} // namespace punctora
