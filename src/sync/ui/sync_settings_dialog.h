#pragma once

// Sync Settings: the CalDAV account of the calendar (server, user, password, the calendar
// to use or a new one), which task lists sync, how often, where the password is kept, and
// "Stop syncing".
#include "calendar_finder.h"
#include "sync_account.h"

#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QFormLayout;
class QSpinBox;

namespace punctora {

class TaskListChoiceBox;

class SyncSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // secretServiceMissing: why no Secret Service can keep the password here, "" when one can.
    SyncSettingsDialog(std::unique_ptr<CalendarFinder> finder, const QString& secretServiceMissing,
                       QWidget* parent = nullptr);
    ~SyncSettingsDialog() override;

    // True while discovery or the making of a calendar waits for the server.
    bool isBusy() const { return m_busy; }

    QLineEdit* serverEdit = nullptr;
    QLineEdit* userEdit = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QPushButton* findButton = nullptr;
    QPushButton* cancelFindButton = nullptr;
    QProgressBar* busyIndicator = nullptr;
    QLabel* statusLabel = nullptr;
    QListWidget* calendarList = nullptr;
    QLineEdit* newCalendarEdit = nullptr;
    QPushButton* createButton = nullptr;
    TaskListChoiceBox* taskListChoice = nullptr;
    QSpinBox* intervalSpin = nullptr;
    QComboBox* keepingCombo = nullptr;
    QLabel* keepingNote = nullptr;
    QPushButton* stopButton = nullptr;
    QDialogButtonBox* buttons = nullptr;

public Q_SLOTS:
    void findCalendars();
    void cancelRequest();
    void createCalendar();
    void stopSyncing();
    void accept() override;
    void reject() override;

private:
    void buildControls();
    void loadAccount();
    std::optional<CalDavConnection> connectionFromFields(const QString& password);
    // The password typed, else the one kept for the stored account when server and user are
    // unchanged; nullopt after saying why there is none.
    std::optional<QString> passwordToUse();
    void setBusy(bool busy, const QString& status = {});
    void showFailure(const QString& prefix, const CalDavFailure& failure);
    void onDiscovered(const DiscoveryResult& result);
    void onCalendarMade(const MakeCalendarResult& result);
    void addCalendar(const CalDavCalendar& calendar, bool select);
    PasswordKeeping chosenKeeping() const;
    // Keeps password for account in the way chosen and forgets it where the stored account
    // kept it, if elsewhere; false after saying why it could not.
    bool keepPassword(const SyncAccount& account, const QString& password);
    void updateKeepingNote();
    // The message under Find Calendars; its row is hidden while there is none.
    void showStatus(const QString& text);

    QFormLayout* m_form = nullptr;
    std::unique_ptr<CalendarFinder> m_finder;
    QString m_secretServiceMissing;
    std::optional<SyncAccount> m_stored; // the account as the dialog found it
    QByteArray m_pinned;                 // fingerprint the user trusts
    QUrl m_calendarHome;                 // where a new calendar goes, from discovery
    bool m_busy = false;
    // What is being asked of the server, to ask again once a certificate is trusted.
    enum class Request
    {
        None,
        Discover,
        Make
    } m_request = Request::None;
};

} // namespace punctora
