#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace punctora {

class ClockFace;

// The window of a ringing alarm: loops the alarm's sound until it is silenced, snoozed or
// closed, and after a snooze rings again. Its snooze length and snoozing state are its own,
// so several Alarm windows never change how each other close.
class AlarmWindow : public QWidget
{
    Q_OBJECT
public:
    // The snooze choices: text and minutes, by index.
    static const QList<std::pair<QString, int>>& snoozeChoices();

    explicit AlarmWindow(QWidget* parent = nullptr);
    ~AlarmWindow() override;

    // Set before showing: the description (descriptionLabel) and the bare sound file name
    // (soundFileLabel).
    void setAlarm(const QString& description, const QString& soundFile);

    // Set before showing: the window opens already snoozing for that choice, without ringing.
    void setSnoozeAtShow(int index) { m_snoozeAtShow = index; }

    int snoozeMinutes() const { return m_snoozeMinutes; }
    bool isSnoozing() const { return m_snoozing; }
    // Its sound plays (not yet silenced, snoozed or closed).
    bool isRinging() const { return m_ringing; }
    // The snooze choice shown, or -1 when the field holds a text of none.
    int selectedIndex() const;

    QFrame* alarmPanel = nullptr;
    ClockFace* clockFace = nullptr;
    QLabel* statusLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* soundFileLabel = nullptr;
    QComboBox* snoozeCombo = nullptr;
    QPushButton* snoozeButton = nullptr;
    QPushButton* silenceButton = nullptr;
    QPushButton* cancelButton = nullptr;

Q_SIGNALS:
    // isRinging() or isSnoozing() changed.
    void ringingChanged();

public Q_SLOTS:
    void startAlarm();
    void rememberSnoozeChoice();
    void snooze();
    void ringAgainAfterSnooze();
    void silence();
    void cancelAlarm();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString soundPath() const;
    void startSound();
    void applySnoozeIndex(int index);
    void onNotificationAction(QObject* window, const QString& action);
    void setRinging(bool ringing, bool snoozing);

    int m_snoozeMinutes = 10;
    bool m_snoozing = false;
    bool m_shown = false;
    int m_snoozeAtShow = -1;
    bool m_ringing = false;
};

} // namespace punctora
