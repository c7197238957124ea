#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace punctora {

class ClockFace;
class ModalGuest;

// The window of a ringing alarm: loops the alarm's sound until it is silenced, snoozed or
// closed, and after a snooze rings again. Its snooze length and snoozing state are its own,
// so several Alarm windows never change how each other close. The stored alarm it rings for
// stays in the store, noted as ringing or snoozing, until the user silences or cancels it.
// While it rings it comes up inside whatever modal dialog is open, so it can be reached.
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
    // Set before showing: where the alarm is stored (its date key or "Daily", and its time
    // key). Without it the window touches no alarm in the store.
    void setStoredAlarm(const QString& dateKeyOrDaily, const QString& timeKey);

    // Shows the window in front of every other, un-minimised; inside the modal dialog open
    // now, if any.
    void bringForward();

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
    // Shown while the alarm rings but cannot be heard, saying why.
    QFrame* soundNotice = nullptr;
    QLabel* soundNoticeLabel = nullptr;
    QComboBox* snoozeCombo = nullptr;
    QPushButton* snoozeButton = nullptr;
    QPushButton* silenceButton = nullptr;
    QPushButton* cancelButton = nullptr;

Q_SIGNALS:
    // isRinging() or isSnoozing() changed.
    void ringingChanged();
    // A one-time alarm left the store: it was silenced or cancelled.
    void storeChanged();

public Q_SLOTS:
    void startAlarm();
    void rememberSnoozeChoice();
    void snooze();
    void ringAgainAfterSnooze();
    void silence();
    void cancelAlarm();
    // Shows, or takes away, why the ringing alarm cannot be heard.
    void updateSoundNotice();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString soundPath() const;
    void startSound();
    void showSoundNotice(const QString& reason);
    void notifyDesktop();
    void applySnoozeIndex(int index);
    void onNotificationAction(QObject* window, const QString& action);
    void setRinging(bool ringing, bool snoozing);
    // The user has seen to the alarm: it leaves the store (a daily one stays for tomorrow).
    void settleStoredAlarm();
    void placeBesideOtherAlarms();

    int m_snoozeMinutes = 10;
    bool m_snoozing = false;
    bool m_shown = false;
    int m_snoozeAtShow = -1;
    bool m_ringing = false;
    QString m_storedDateKey;
    QString m_storedTimeKey;
    QString m_silenceReason; // as shown in soundNotice
    ModalGuest* m_modalGuest = nullptr;
};

} // namespace punctora
