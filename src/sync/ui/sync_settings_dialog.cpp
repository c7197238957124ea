/*
 * Edits the CalDAV sync account and drives the CalendarFinder. findCalendars and createCalendar
 * get a password (the typed one, or the kept one when server and user are unchanged). They record
 * the request in m_request, lock the form through setBusy and ask the finder. onDiscovered and
 * onCalendarMade drop answers that don't match m_request. On an untrusted certificate they ask the
 * user, pin its fingerprint and repeat the same request. accept stores the password when needed,
 * then saves the account and task list choice together. stopSyncing forgets both the account and
 * its password.
 */
#include "sync_settings_dialog.h"

#include "accessibility.h"
#include "certificate_question.h"
#include "guarded.h"
#include "password_vault.h"
#include "settings_store.h"
#include "shell_services.h"
#include "task_list_choice_box.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace punctora {

namespace {

// The item's text is only the calendar's display name. The URL that identifies the calendar is
// kept under this role.
constexpr int kCalendarUrlRole = Qt::UserRole;

// A kept password belongs to this server and user pair. Changing either field means the kept
// password cannot be reused and must be typed.
bool sameLogin(const SyncAccount& a, const SyncAccount& b)
{
    return a.serverUrl == b.serverUrl && a.userName == b.userName;
}

} // namespace

SyncSettingsDialog::SyncSettingsDialog(std::unique_ptr<CalendarFinder> finder,
                                       const QString& secretServiceMissing, QWidget* parent)
    : QDialog(parent), m_finder(std::move(finder)), m_secretServiceMissing(secretServiceMissing)
{
    setObjectName(QStringLiteral("syncSettingsDialog"));
    setWindowTitle(tr("Sync Settings"));
    // The widgets must exist before loadAccount fills them with the stored account.
    buildControls();
    loadAccount();
    // The finder's answers are connected only after the form is built and loaded, since the
    // handlers read and change its widgets.
    connect(m_finder.get(), &CalendarFinder::discovered, this,
            Guarded(this, &SyncSettingsDialog::onDiscovered));
    connect(m_finder.get(), &CalendarFinder::calendarMade, this,
            Guarded(this, &SyncSettingsDialog::onCalendarMade));
}

SyncSettingsDialog::~SyncSettingsDialog() = default;

void SyncSettingsDialog::buildControls()
{
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    serverEdit = named(new QLineEdit, "serverEdit");
    serverEdit->setPlaceholderText(tr("https://dav.example.org/"));
    userEdit = named(new QLineEdit, "userEdit");
    passwordEdit = named(new QLineEdit, "passwordEdit");
    passwordEdit->setEchoMode(QLineEdit::Password);
    findButton = named(new QPushButton(tr("&Find Calendars")), "findButton");
    cancelFindButton = named(new QPushButton(tr("Cancel")), "cancelFindButton");
    cancelFindButton->setVisible(false);
    busyIndicator = named(new QProgressBar, "busyIndicator");
    busyIndicator->setRange(0, 0); // moving: how long the server takes is not known
    busyIndicator->setTextVisible(false);
    busyIndicator->setVisible(false);
    statusLabel = named(new QLabel, "statusLabel");
    statusLabel->setWordWrap(true);
    statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    calendarList = named(new QListWidget, "calendarList");
    calendarList->setMinimumHeight(90);
    calendarList->setMaximumHeight(160);
    newCalendarEdit = named(new QLineEdit(QStringLiteral("Punctora")), "newCalendarEdit");
    createButton = named(new QPushButton(tr("C&reate a Calendar")), "createButton");
    createButton->setEnabled(false);
    intervalSpin = named(new QSpinBox, "intervalSpin");
    // The interval runs from one minute to one day (24 × 60 = 1440 minutes).
    intervalSpin->setRange(1, 24 * 60);
    intervalSpin->setSuffix(tr(" minutes"));
    intervalSpin->setValue(kDefaultSyncIntervalMinutes);
    keepingCombo = named(new QComboBox, "keepingCombo");
    keepingCombo->addItem(tr("In the desktop's keyring"), int(PasswordKeeping::SecretService));
    keepingCombo->addItem(tr("In a file only you can read"), int(PasswordKeeping::PrivateFile));
    keepingCombo->addItem(tr("Ask once per login"), int(PasswordKeeping::AskPerLogin));
    // Without a Secret Service, the keyring entry (row 0) is disabled. The default moves to row 1,
    // the private file, matching the order of the addItem calls above.
    if (!m_secretServiceMissing.isEmpty()) {
        if (auto* model = qobject_cast<QStandardItemModel*>(keepingCombo->model()))
            model->item(0)->setEnabled(false);
        keepingCombo->setCurrentIndex(1);
    }
    keepingNote = named(new QLabel, "keepingNote");
    keepingNote->setWordWrap(true);
    stopButton = named(new QPushButton(tr("&Stop Syncing")), "stopButton");
    buttons =
        named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel), "buttons");

    // Find button, a bar that stretches, and Cancel share one row. setBusy shows the bar and
    // Cancel only while a request is under way.
    auto* find = new QHBoxLayout;
    find->addWidget(findButton);
    find->addWidget(busyIndicator, 1);
    find->addWidget(cancelFindButton);
    // The button keeps its size while the busy bar is hidden.
    find->addStretch(0);
    auto* create = new QHBoxLayout;
    create->addWidget(newCalendarEdit, 1);
    create->addWidget(createButton);
    auto* form = new QFormLayout;
    m_form = form;
    form->addRow(tr("&Server address:"), serverEdit);
    form->addRow(tr("&User name:"), userEdit);
    form->addRow(tr("&Password:"), passwordEdit);
    form->addRow(QString(), find);
    form->addRow(QString(), statusLabel);
    form->addRow(tr("&Calendar:"), calendarList);
    NameAfterLabel(qobject_cast<QLabel*>(form->labelForField(calendarList)), calendarList);
    auto* newCalendarLabel = new QLabel(tr("&New calendar:"));
    newCalendarLabel->setBuddy(newCalendarEdit);
    form->addRow(newCalendarLabel, create);
    taskListChoice = new TaskListChoiceBox;
    form->addRow(tr("&Task lists:"), taskListChoice);
    // The label names the choice's combo box and its list, not the box that holds them.
    auto* taskListsLabel = qobject_cast<QLabel*>(form->labelForField(taskListChoice));
    // setBuddy makes the label's mnemonic focus the combo box. The list picker gets the label text
    // as its accessible name instead.
    taskListsLabel->setBuddy(taskListChoice->whichCombo);
    taskListChoice->listPicker->setAccessibleName(PlainLabelText(taskListsLabel->text()));
    form->addRow(tr("Sync &every:"), intervalSpin);
    form->addRow(tr("&Keep the password:"), keepingCombo);
    form->addRow(QString(), keepingNote);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(stopButton);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(bottom);
    // Rows without a text take no room: no empty line under Find Calendars.
    form->setRowVisible(statusLabel, false);
    form->setRowVisible(keepingNote, false);
    // The width is fixed at 520 and the height follows the layout's size hint, taken after the
    // empty rows were hidden.
    resize(520, sizeHint().height());

    connect(findButton, &QPushButton::clicked, this,
            Guarded(this, &SyncSettingsDialog::findCalendars));
    connect(cancelFindButton, &QPushButton::clicked, this,
            Guarded(this, &SyncSettingsDialog::cancelRequest));
    connect(createButton, &QPushButton::clicked, this,
            Guarded(this, &SyncSettingsDialog::createCalendar));
    connect(stopButton, &QPushButton::clicked, this,
            Guarded(this, &SyncSettingsDialog::stopSyncing));
    connect(buttons, &QDialogButtonBox::accepted, this, Guarded(this, &SyncSettingsDialog::accept));
    connect(buttons, &QDialogButtonBox::rejected, this, Guarded(this, &SyncSettingsDialog::reject));
    connect(keepingCombo, &QComboBox::currentIndexChanged, this,
            Guarded(this, &SyncSettingsDialog::updateKeepingNote));
}

void SyncSettingsDialog::loadAccount()
{
    // m_stored stays as loaded until the dialog closes. passwordToUse, keepPassword and accept
    // compare the edited fields against it.
    m_stored = LoadSyncAccount();
    stopButton->setEnabled(m_stored.has_value());
    if (m_stored) {
        serverEdit->setText(m_stored->serverUrl.toString());
        userEdit->setText(m_stored->userName);
        // The password field is left empty. An empty field makes passwordToUse read the kept
        // password, as long as the server and user are unchanged.
        passwordEdit->setPlaceholderText(tr("kept; type a new one to change it"));
        // The stored calendar becomes the list's only, selected entry, so OK works without running
        // discovery again.
        addCalendar({m_stored->calendarUrl, m_stored->calendarName}, true);
        intervalSpin->setValue(m_stored->intervalMinutes);
        // The pinned fingerprint is carried into each connection, so a certificate trusted earlier
        // is not asked about again.
        m_pinned = m_stored->pinnedCertificateSha256;
        const int index = keepingCombo->findData(int(m_stored->passwordKeeping));
        // A keeping value that is not among the items leaves the combo at its default.
        if (index >= 0)
            keepingCombo->setCurrentIndex(index);
    }
    taskListChoice->setChoice(ReadTaskListSyncChoice());
    updateKeepingNote();
}

// The note joins up to two sentences: the reason the keyring cannot be used, and an explanation of
// keeping the password per login. With neither sentence the note is empty and its row hidden, so
// it takes no room.
void SyncSettingsDialog::updateKeepingNote()
{
    QString note;
    if (!m_secretServiceMissing.isEmpty())
        note = tr("The password cannot go into a desktop keyring here: %1. Keep it in a file "
                  "only you can read, or have it asked for once per login.")
                   .arg(m_secretServiceMissing);
    if (chosenKeeping() == PasswordKeeping::AskPerLogin) {
        if (!note.isEmpty())
            note += QLatin1Char(' ');
        note += tr("Asked once per login, the password is kept in your login session's private "
                   "folder only until you log out, and is typed again here after the next "
                   "login.");
    }
    keepingNote->setText(note);
    m_form->setRowVisible(keepingNote, !note.isEmpty());
}

void SyncSettingsDialog::showStatus(const QString& text)
{
    statusLabel->setText(text);
    m_form->setRowVisible(statusLabel, !text.isEmpty());
}

PasswordKeeping SyncSettingsDialog::chosenKeeping() const
{
    return PasswordKeeping(keepingCombo->currentData().toInt());
}

// The result always holds a value. Its trimmed fields and m_pinned go to the finder unchanged.
std::optional<CalDavConnection> SyncSettingsDialog::connectionFromFields(const QString& password)
{
    CalDavConnection connection;
    connection.serverUrl = QUrl(serverEdit->text().trimmed());
    connection.userName = userEdit->text().trimmed();
    connection.password = password;
    connection.pinnedCertificateSha256 = m_pinned;
    return connection;
}

// A typed password always wins. Otherwise, only for the stored login, the vault of the stored
// keeping way is opened and read. A reason from opening or reading is shown and yields nullopt.
// With no reason, or a changed login, the user is asked to type the password.
std::optional<QString> SyncSettingsDialog::passwordToUse()
{
    if (!passwordEdit->text().isEmpty())
        return passwordEdit->text();
    SyncAccount typed;
    typed.serverUrl = QUrl(serverEdit->text().trimmed());
    typed.userName = userEdit->text().trimmed();
    if (m_stored && sameLogin(*m_stored, typed)) {
        QString why;
        std::unique_ptr<PasswordVault> vault =
            OpenPasswordVault(m_stored->passwordKeeping, VaultFolders::current(), &why);
        if (vault) {
            const PasswordLookup lookup = vault->readPassword(*m_stored);
            // The looked-up password is returned as is. Only a missing password falls through to
            // use the lookup's failure text.
            if (lookup.password)
                return lookup.password;
            why = lookup.failure;
        }
        if (!why.isEmpty()) {
            showStatus(tr("The kept password could not be read: %1").arg(why));
            return std::nullopt;
        }
    }
    showStatus(tr("Type the password of %1 on the server.").arg(typed.userName));
    passwordEdit->setFocus();
    return std::nullopt;
}

// The address needs an http or https scheme and a host. For example, "dav.example.org" without a
// scheme parses as a bare path with an empty host and is rejected with the example address.
void SyncSettingsDialog::findCalendars()
{
    const QUrl server(serverEdit->text().trimmed());
    if (!server.isValid() || server.host().isEmpty() ||
        (server.scheme() != QLatin1String("https") && server.scheme() != QLatin1String("http"))) {
        showStatus(tr("Type the server's address, beginning with https://, such as "
                      "https://dav.example.org/."));
        serverEdit->setFocus();
        return;
    }
    if (userEdit->text().trimmed().isEmpty()) {
        showStatus(tr("Type your user name on the server."));
        userEdit->setFocus();
        return;
    }
    const std::optional<QString> password = passwordToUse();
    if (!password)
        return;
    // m_request is set before the call so that onDiscovered accepts the answer. Whatever m_request
    // held before is replaced.
    m_request = Request::Discover;
    setBusy(true, tr("Looking for calendars at %1...").arg(server.host()));
    // connectionFromFields never returns nullopt, so dereferencing its result here is valid.
    m_finder->discover(*connectionFromFields(*password));
}

void SyncSettingsDialog::createCalendar()
{
    const QString name = newCalendarEdit->text().trimmed();
    if (name.isEmpty()) {
        showStatus(tr("Type a name for the new calendar."));
        newCalendarEdit->setFocus();
        return;
    }
    const std::optional<QString> password = passwordToUse();
    if (!password)
        return;
    m_request = Request::Make;
    setBusy(true, tr("Creating the calendar \"%1\"...").arg(name));
    // m_calendarHome comes from the last discovery. setBusy and onDiscovered enable the Create
    // button only while it is valid.
    m_finder->makeCalendar(*connectionFromFields(*password), name, m_calendarHome);
}

// Nothing happens when no request is under way. Setting m_request to None also makes any answer
// that still arrives be ignored.
void SyncSettingsDialog::cancelRequest()
{
    if (!m_busy)
        return;
    m_finder->cancel();
    m_request = Request::None;
    setBusy(false, tr("Cancelled."));
}

// Every editing control is locked while busy. After a request, Create returns only when a calendar
// home is known, and Stop only when an account is stored. The default empty status hides the
// status row.
void SyncSettingsDialog::setBusy(bool busy, const QString& status)
{
    m_busy = busy;
    for (QWidget* widget :
         {static_cast<QWidget*>(serverEdit), static_cast<QWidget*>(userEdit),
          static_cast<QWidget*>(passwordEdit), static_cast<QWidget*>(findButton),
          static_cast<QWidget*>(calendarList), static_cast<QWidget*>(newCalendarEdit)})
        widget->setEnabled(!busy);
    createButton->setEnabled(!busy && m_calendarHome.isValid());
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!busy);
    stopButton->setEnabled(!busy && m_stored.has_value());
    busyIndicator->setVisible(busy);
    cancelFindButton->setVisible(busy);
    showStatus(status);
    // Focus moves to Cancel because the button that started the request has just been disabled.
    if (busy)
        cancelFindButton->setFocus();
}

// prefix carries a %1 for the failure's message. Focus then goes to the field the failure points
// at: the selected password, or the server address.
void SyncSettingsDialog::showFailure(const QString& prefix, const CalDavFailure& failure)
{
    showStatus(prefix.arg(failure.message));
    switch (failure.kind) {
    case CalDavFailure::WrongPassword:
        passwordEdit->selectAll();
        passwordEdit->setFocus();
        break;
    case CalDavFailure::NoServer:
    case CalDavFailure::NotCalDav:
        serverEdit->setFocus();
        break;
    default:
        break;
    }
}

void SyncSettingsDialog::onDiscovered(const DiscoveryResult& result)
{
    // An answer for a different request, or one arriving after cancelRequest, is dropped.
    if (m_request != Request::Discover)
        return;
    m_request = Request::None;
    // The form is unlocked before the question. findCalendars locks it again if the user trusts
    // the certificate.
    setBusy(false);
    if (result.failure.kind == CalDavFailure::UntrustedCertificate) {
        if (AskToTrustCertificate(QUrl(serverEdit->text().trimmed()).host(), result.failure)) {
            // Pinning the fingerprint before retrying puts it into the new connection through
            // connectionFromFields. The retry checks the fields and gets the password again.
            m_pinned = result.failure.certificateSha256;
            findCalendars();
        } else {
            showStatus(tr("The server's certificate is not trusted, so Punctora did "
                          "not connect."));
        }
        return;
    }
    if (!result.ok()) {
        showFailure(tr("Could not find calendars: %1"), result.failure);
        return;
    }
    // The home is replaced even when invalid, and the Create button below follows it.
    m_calendarHome = result.calendarHome;
    // The selected calendar's URL is remembered across the rebuild, so the same calendar stays
    // selected. When it is gone, the first row is chosen.
    const QString chosen = calendarList->currentItem()
                               ? calendarList->currentItem()->data(kCalendarUrlRole).toString()
                               : QString();
    calendarList->clear();
    for (const CalDavCalendar& calendar : result.calendars)
        addCalendar(calendar, calendar.url.toString() == chosen);
    if (!calendarList->currentItem() && calendarList->count() > 0)
        calendarList->setCurrentRow(0);
    createButton->setEnabled(m_calendarHome.isValid());
    // Zero calendars leads the user to create one. One calendar gives "Found one calendar.", and
    // three give "Found 3 calendars. Choose the one to sync with."
    showStatus(
        result.calendars.isEmpty()
            ? tr("The server has no calendar for events yet: create one below.")
        : result.calendars.size() == 1
            ? tr("Found one calendar.")
            : tr("Found %1 calendars. Choose the one to sync with.").arg(result.calendars.size()));
}

void SyncSettingsDialog::onCalendarMade(const MakeCalendarResult& result)
{
    if (m_request != Request::Make)
        return;
    m_request = Request::None;
    setBusy(false);
    // When the user does not trust the certificate, the method returns with the status row left
    // empty by setBusy(false).
    if (result.failure.kind == CalDavFailure::UntrustedCertificate) {
        if (AskToTrustCertificate(QUrl(serverEdit->text().trimmed()).host(), result.failure)) {
            m_pinned = result.failure.certificateSha256;
            createCalendar();
        }
        return;
    }
    if (!result.ok()) {
        showFailure(tr("Could not create the calendar: %1"), result.failure);
        return;
    }
    // The new calendar is appended to the existing entries and selected, ready for OK.
    addCalendar(result.calendar, true);
    showStatus(tr("Created the calendar \"%1\".").arg(result.calendar.displayName));
}

void SyncSettingsDialog::addCalendar(const CalDavCalendar& calendar, bool select)
{
    // A calendar without a display name is listed by the path of its URL.
    auto* item = new QListWidgetItem(
        calendar.displayName.isEmpty() ? calendar.url.path() : calendar.displayName, calendarList);
    item->setData(kCalendarUrlRole, calendar.url.toString());
    item->setToolTip(calendar.url.toString());
    if (select)
        calendarList->setCurrentItem(item);
}

// The new copy is stored first, and the old one is forgotten only after that succeeds. A failed
// store therefore leaves the existing password in place and stops the save.
bool SyncSettingsDialog::keepPassword(const SyncAccount& account, const QString& password)
{
    QString why;
    std::unique_ptr<PasswordVault> vault =
        OpenPasswordVault(account.passwordKeeping, VaultFolders::current(), &why);
    std::optional<QString> failure;
    if (!vault)
        failure = why;
    else
        failure = vault->storePassword(account, password);
    if (failure) {
        AskUser(tr("The password could not be kept, so the settings were not changed. %1")
                    .arg(*failure),
                MB_ICONINFORMATION);
        return false;
    }
    // The copy kept the old way, or for the old login, is not left behind.
    if (m_stored &&
        (m_stored->passwordKeeping != account.passwordKeeping || !sameLogin(*m_stored, account))) {
        // The old vault is opened without asking for a reason, and the result of forgetting is not
        // checked. The save goes on either way.
        if (std::unique_ptr<PasswordVault> old =
                OpenPasswordVault(m_stored->passwordKeeping, VaultFolders::current()))
            old->forgetPassword(*m_stored);
    }
    return true;
}

void SyncSettingsDialog::accept()
{
    // Nothing is saved while a request is under way.
    if (m_busy)
        return;
    QListWidgetItem* calendar = calendarList->currentItem();
    if (serverEdit->text().trimmed().isEmpty() || userEdit->text().trimmed().isEmpty() ||
        !calendar) {
        AskUser(tr("Type the server's address and your user name, press Find Calendars, and "
                   "choose the calendar to sync with (or create one)."),
                MB_ICONINFORMATION);
        return;
    }
    SyncAccount account;
    account.serverUrl = QUrl(serverEdit->text().trimmed());
    account.userName = userEdit->text().trimmed();
    account.calendarUrl = QUrl(calendar->data(kCalendarUrlRole).toString());
    account.calendarName = calendar->text();
    account.intervalMinutes = intervalSpin->value();
    account.pinnedCertificateSha256 = m_pinned;
    account.passwordKeeping = chosenKeeping();

    // The vault needs no write when the same login keeps its password the same way. For example,
    // switching from the private file to asking per login with an empty field makes keptAsBefore
    // false. passwordToUse then reads the old copy, and keepPassword moves it.
    const bool keptAsBefore = m_stored && sameLogin(*m_stored, account) &&
                              m_stored->passwordKeeping == account.passwordKeeping;
    if (!passwordEdit->text().isEmpty() || !keptAsBefore) {
        const std::optional<QString> password = passwordToUse();
        if (!password) {
            // passwordToUse has already written its reason into the status row, and the same text
            // is repeated in a message box.
            AskUser(statusLabel->text(), MB_ICONINFORMATION);
            return;
        }
        if (!keepPassword(account, *password))
            return;
    }
    {
        // The account and the task list choice are written inside one transaction and made final
        // by commit.
        StoreTransaction transaction;
        SaveSyncAccount(account);
        WriteTaskListSyncChoice(taskListChoice->choice());
        transaction.commit();
    }
    QDialog::accept();
}

void SyncSettingsDialog::reject()
{
    // Cancelling first means no answer from the finder is handled for a closed dialog.
    cancelRequest();
    QDialog::reject();
}

void SyncSettingsDialog::stopSyncing()
{
    // Requires a stored account and no request under way, the same conditions setBusy uses for the
    // Stop button.
    if (!m_stored || m_busy)
        return;
    if (AskUser(tr("Stop syncing the calendar with %1? The events stay here and on the server; "
                   "Punctora forgets the account and its password.")
                    .arg(m_stored->serverUrl.host()),
                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The account is forgotten before the password. A failure to remove the password is reported,
    // but syncing stays stopped and the dialog still closes.
    ForgetSyncAccount();
    QString why;
    std::unique_ptr<PasswordVault> vault =
        OpenPasswordVault(m_stored->passwordKeeping, VaultFolders::current(), &why);
    // When the vault cannot be opened, the reason from opening it becomes the reported failure.
    std::optional<QString> failure = vault ? vault->forgetPassword(*m_stored) : why;
    if (failure)
        AskUser(tr("Syncing has stopped, but the password could not be removed: %1").arg(*failure),
                MB_ICONINFORMATION);
    QDialog::accept();
}

} // namespace punctora
