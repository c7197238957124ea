// Sync Settings against a scripted server: finding and making calendars, the failures'
// messages, the certificate question, what OK and "Stop syncing" keep, and a slow server.
#include "password_vault.h"
#include "scripted_finder.h"
#include "sync_settings_dialog.h"
#include "task_files.h"
#include "task_list_choice_box.h"
#include "test_home.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

using namespace punctora;
using punctora::test::ScriptedFinder;

namespace {

// Self-signed for dav.example.org by "Example Calendars", valid for a hundred years.
const QByteArray kCertificate = "-----BEGIN CERTIFICATE-----\n"
                                "MIIBwzCCAWmgAwIBAgIUYTzWdnHd6BSKWCPd0NinPDrTX8cwCgYIKoZIzj0EAwIw\n"
                                "NjEYMBYGA1UEAwwPZGF2LmV4YW1wbGUub3JnMRowGAYDVQQKDBFFeGFtcGxlIENh\n"
                                "bGVuZGFyczAgFw0yNjEyMTUyMDE1NDlaGA8yMTI2MTEyMTIwMTU0OVowNjEYMBYG\n"
                                "A1UEAwwPZGF2LmV4YW1wbGUub3JnMRowGAYDVQQKDBFFeGFtcGxlIENhbGVuZGFy\n"
                                "czBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABJPzaHiHfaKFn7vqCUezuVUQiIHl\n"
                                "CDAlJy39+FHnSHcSXQM9Ms/+uiZ1+MBARC3SrKTLYGE25mZvfFnurk93sKyjUzBR\n"
                                "MB0GA1UdDgQWBBTlA0gW4WvNdiECaeL+kmwhui/e6DAfBgNVHSMEGDAWgBTlA0gW\n"
                                "4WvNdiECaeL+kmwhui/e6DAPBgNVHRMBAf8EBTADAQH/MAoGCCqGSM49BAMCA0gA\n"
                                "MEUCIQCbwD9fakRtFUG35VkdF0HKigPTvl3S7cFr2BLDYnfhsAIgZiDWYTGuWYci\n"
                                "Y8txlloIs7dSpVH/abdcHXQlpKaQPm8=\n"
                                "-----END CERTIFICATE-----\n";
// The test puts this string in the failure as the certificate's SHA-256. The question must show
// it, and OK must keep it as the pinned value.
const QByteArray kFingerprint = "d6719748ba46df9edc7f976780cc86ebb65eeeee2d88dc3071207b8270ad08b2";

// A home and a dialog on it with a scripted server, where no Secret Service runs.
struct Fixture : test::TestHome
{
    // This points into the finder the dialog owns, so it is valid only while that dialog lives.
    // reopen() sets it again.
    ScriptedFinder* finder = nullptr;
    std::unique_ptr<SyncSettingsDialog> dialog;

    Fixture() { reopen(); }
    // Setting the pointer before the old dialog is replaced keeps the finder pointer and the
    // dialog in step. The new dialog reads whatever account is saved. The string is the reason
    // shown for having no keyring.
    void reopen()
    {
        auto scripted = std::make_unique<ScriptedFinder>();
        finder = scripted.get();
        dialog = std::make_unique<SyncSettingsDialog>(std::move(scripted),
                                                      QStringLiteral("no keyring in the test"));
    }
    void type(const QString& server, const QString& user, const QString& password)
    {
        dialog->serverEdit->setText(server);
        dialog->userEdit->setText(user);
        dialog->passwordEdit->setText(password);
    }
    // A click goes through the button's real signal path, as a user's would.
    void find() { QTest::mouseClick(dialog->findButton, Qt::LeftButton); }
    void ok() { QTest::mouseClick(dialog->buttons->button(QDialogButtonBox::Ok), Qt::LeftButton); }
    // Reads through the vault that the account's keeping names. The result is nullopt when there
    // is no such vault or it holds no password.
    std::optional<QString> keptPassword(const SyncAccount& account)
    {
        auto vault = OpenPasswordVault(account.passwordKeeping, VaultFolders::current());
        return vault ? vault->readPassword(account).password : std::nullopt;
    }
};

const QString kServer = QStringLiteral("https://dav.example.org/");

} // namespace

class TestSyncSettingsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findChooseAndKeep()
    {
        Fixture f;
        f.type(kServer, QStringLiteral("ann"), QStringLiteral("s3cret"));
        // Choosing the private file here makes OK store the password where keptPassword can read
        // it back.
        f.dialog->keepingCombo->setCurrentIndex(
            f.dialog->keepingCombo->findData(int(PasswordKeeping::PrivateFile)));
        // The scripted finder only records the request and answers when the test emits discovered.
        f.find();
        QCOMPARE(f.finder->discoveries.size(), 1);
        QCOMPARE(f.finder->discoveries[0].serverUrl, QUrl(kServer));
        QCOMPARE(f.finder->discoveries[0].userName, QStringLiteral("ann"));
        QCOMPARE(f.finder->discoveries[0].password, QStringLiteral("s3cret"));
        // While it waits, OK is disabled so no half-found account can be saved.
        QVERIFY(f.dialog->isBusy());
        QVERIFY(!f.dialog->buttons->button(QDialogButtonBox::Ok)->isEnabled());
        QVERIFY(!f.dialog->busyIndicator->isHidden());

        // The scripted finder's signal delivers the answer at once, with two calendars given by
        // path and name.
        Q_EMIT f.finder->discovered(
            ScriptedFinder::found({ScriptedFinder::calendar("/cal/ann/home/", "Home"),
                                   ScriptedFinder::calendar("/cal/ann/work/", "Work")}));
        QVERIFY(!f.dialog->isBusy());
        QVERIFY(f.dialog->busyIndicator->isHidden());
        QCOMPARE(f.dialog->calendarList->count(), 2);
        // Row 1 is the second calendar, Work.
        f.dialog->calendarList->setCurrentRow(1);
        f.dialog->intervalSpin->setValue(30);
        f.ok();

        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        const std::optional<SyncAccount> account = LoadSyncAccount();
        QVERIFY(account);
        QCOMPARE(account->serverUrl, QUrl(kServer));
        QCOMPARE(account->userName, QStringLiteral("ann"));
        // The calendar's path is resolved against the server's address.
        QCOMPARE(account->calendarUrl,
                 QUrl(QStringLiteral("https://dav.example.org/cal/ann/work/")));
        QCOMPARE(account->calendarName, QStringLiteral("Work"));
        QCOMPARE(account->intervalMinutes, 30);
        QCOMPARE(account->passwordKeeping, PasswordKeeping::PrivateFile);
        QCOMPARE(f.keptPassword(*account), QStringLiteral("s3cret"));
        // Never in the settings store, nor in its log.
        for (const QString& path : {f.storePath(), f.storePath() + QStringLiteral("-wal")}) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                QVERIFY2(!file.readAll().contains("s3cret"), qPrintable(path));
        }

        // Opened again: the account is shown, and OK without a new password keeps the old one.
        f.reopen();
        QCOMPARE(f.dialog->userEdit->text(), QStringLiteral("ann"));
        QCOMPARE(f.dialog->calendarList->currentItem()->text(), QStringLiteral("Work"));
        // The old password is never shown again.
        QVERIFY(f.dialog->passwordEdit->text().isEmpty());
        f.dialog->intervalSpin->setValue(5);
        // OK with the password field empty saves the new interval and keeps the stored password.
        f.ok();
        QCOMPARE(LoadSyncAccount()->intervalMinutes, 5);
        QCOMPARE(f.keptPassword(*LoadSyncAccount()), QStringLiteral("s3cret"));
    }

    // Which task lists sync: the picker offers every list, is used only for picked ones,
    // and shows the stored choice again.
    void pickedTaskListsAreKept()
    {
        Fixture f;
        // One list at the root and one in a subfolder, so the picker's names can be checked.
        test::writeFile(TaskRootDirectory() + "/Groceries.lst", "Milk|||0|\r\n");
        test::writeFile(TaskRootDirectory() + "/Work/Website.lst", "Menu|||0|\r\n");
        // The dialog has to be reopened, because it reads the task lists only when it is built.
        f.reopen();
        TaskListChoiceBox* box = f.dialog->taskListChoice;
        QCOMPARE(box->whichCombo->currentData().toInt(), int(TaskListSyncChoice::None));
        QCOMPARE(box->listPicker->count(), 2);
        // With None chosen, the picker shows the lists but cannot be used.
        QVERIFY(!box->listPicker->isEnabled());
        box->whichCombo->setCurrentIndex(
            box->whichCombo->findData(int(TaskListSyncChoice::Picked)));
        QVERIFY(box->listPicker->isEnabled());
        // The picker shows the folder as "Work / Website", but the stored choice keeps it as
        // "Work/Website".
        const auto website = box->listPicker->findItems("Work / Website", Qt::MatchExactly);
        QCOMPARE(website.size(), 1);
        website.first()->setCheckState(Qt::Checked);

        f.type(kServer, QStringLiteral("ann"), QStringLiteral("s3cret"));
        f.find();
        Q_EMIT f.finder->discovered(
            ScriptedFinder::found({ScriptedFinder::calendar("/cal/ann/home/", "Home")}));
        f.dialog->calendarList->setCurrentRow(0);
        f.ok();
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        const TaskListSyncChoice expected{TaskListSyncChoice::Picked, {"Work/Website"}};
        QCOMPARE(ReadTaskListSyncChoice(), expected);

        f.reopen();
        QCOMPARE(f.dialog->taskListChoice->choice(), expected);
    }

    void createCalendar()
    {
        Fixture f;
        f.type(kServer, QStringLiteral("ann"), QStringLiteral("pw"));
        QVERIFY(!f.dialog->createButton->isEnabled()); // no calendar home known yet
        // No message, no empty line for one.
        QVERIFY(!f.dialog->statusLabel->isVisibleTo(f.dialog.get()));
        f.find();
        // An empty result leaves nothing to choose, so the status asks the user to create a
        // calendar.
        Q_EMIT f.finder->discovered(ScriptedFinder::found({}));
        QVERIFY2(f.dialog->statusLabel->text().contains(QLatin1String("create one")),
                 qPrintable(f.dialog->statusLabel->text()));
        QVERIFY(f.dialog->statusLabel->isVisibleTo(f.dialog.get()));
        f.dialog->newCalendarEdit->setText(QStringLiteral("Family"));
        QTest::mouseClick(f.dialog->createButton, Qt::LeftButton);
        // The new calendar goes under the calendar home that the scripted discovery reported.
        QCOMPARE(f.finder->makes.size(), 1);
        QCOMPARE(f.finder->makes[0].name, QStringLiteral("Family"));
        QCOMPARE(f.finder->makes[0].home, QUrl(QStringLiteral("https://dav.example.org/cal/ann/")));
        MakeCalendarResult made;
        made.calendar = ScriptedFinder::calendar("/cal/ann/family/", "Family");
        // Once made, the calendar is selected, so OK saves it without another click.
        Q_EMIT f.finder->calendarMade(made);
        QCOMPARE(f.dialog->calendarList->currentItem()->text(), QStringLiteral("Family"));
        f.ok();
        QCOMPARE(LoadSyncAccount()->calendarUrl,
                 QUrl(QStringLiteral("https://dav.example.org/cal/ann/family/")));
    }

    void failureNamesItsCause_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password")
            << int(CalDavFailure::WrongPassword)
            << QStringLiteral("The server refused the user name or password.");
        QTest::newRow("no server") << int(CalDavFailure::NoServer)
                                   << QStringLiteral("No server answers at dav.example.org.");
        QTest::newRow("not CalDAV")
            << int(CalDavFailure::NotCalDav)
            << QStringLiteral("dav.example.org answers, but is not a CalDAV server.");
    }
    void failureNamesItsCause()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        Fixture f;
        f.type(kServer, QStringLiteral("ann"), QStringLiteral("wrong"));
        f.find();
        // The kind travels through the data table as an int and is turned back into
        // CalDavFailure::Kind here.
        Q_EMIT f.finder->discovered(ScriptedFinder::failed(CalDavFailure::Kind(kind), message));
        QVERIFY(!f.dialog->isBusy());
        QCOMPARE(f.dialog->statusLabel->text(),
                 QStringLiteral("Could not find calendars: ") + message);
        QCOMPARE(f.dialog->calendarList->count(), 0);
        // OK without a calendar saves nothing and says what is missing.
        f.ok();
        // Nothing was found, so OK only asks a question and saves no account.
        QCOMPARE(f.prompter.asked.size(), 1);
        QVERIFY(!SyncAccountIsSet());
    }

    void untrustedCertificate_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("trusted") << int(IDYES);
        // These are the prompter's button answers. Yes pins the certificate; Cancel refuses it.
        QTest::newRow("refused") << int(IDCANCEL);
    }
    void untrustedCertificate()
    {
        QFETCH(int, answer);
        Fixture f;
        f.type(kServer, QStringLiteral("ann"), QStringLiteral("pw"));
        f.find();
        DiscoveryResult untrusted = ScriptedFinder::failed(CalDavFailure::UntrustedCertificate,
                                                           QStringLiteral("not trusted"));
        untrusted.failure.certificateSha256 = kFingerprint;
        untrusted.failure.certificatePem = kCertificate;
        // The scripted prompter gives this answer to the first question it is asked.
        f.prompter.answers = {answer};
        Q_EMIT f.finder->discovered(untrusted);

        QCOMPARE(f.prompter.asked.size(), 1);
        // The low four bits are the button set, which must be trust or cancel.
        QCOMPARE(f.prompter.flags[0] & 0x0F, unsigned(MB_TRUSTCANCEL));
        const QString question = f.prompter.asked[0];
        // The question must name the host, the subject, the issuer and the start of validity. It
        // must also show the fingerprint in upper case as colon-separated pairs, sixteen to a
        // line.
        for (const char* part : {"dav.example.org", "Issued to: dav.example.org, Example Calendars",
                                 "Issued by: dav.example.org, Example Calendars", "Valid from",
                                 "D6:71:97:48:BA:46:DF:9E:DC:7F:97:67:80:CC:86:EB\n"
                                 "B6:5E:EE:EE:2D:88:DC:30:71:20:7B:82:70:AD:08:B2"})
            QVERIFY2(question.contains(QLatin1String(part)), part);

        // A refusal starts no second discovery, and the status keeps the failure text.
        if (answer != IDYES) {
            QCOMPARE(f.finder->discoveries.size(), 1);
            QVERIFY(f.dialog->statusLabel->text().contains(QLatin1String("not trusted")));
            return;
        }
        // Asked again at once with the fingerprint pinned, which OK keeps in the account.
        QCOMPARE(f.finder->discoveries.size(), 2);
        QCOMPARE(f.finder->discoveries[1].pinnedCertificateSha256, kFingerprint);
        Q_EMIT f.finder->discovered(
            ScriptedFinder::found({ScriptedFinder::calendar("/cal/ann/home/", "Home")}));
        f.ok();
        QCOMPARE(LoadSyncAccount()->pinnedCertificateSha256, kFingerprint);
    }

    // The dialog waits for the server without blocking: the event loop runs, and Cancel
    // ends the wait; a late answer changes nothing.
    void slowServerCanBeCancelled()
    {
        Fixture f;
        // The dialog must be shown, or isVisible() below would be false for every child.
        f.dialog->show();
        f.type(kServer, QStringLiteral("ann"), QStringLiteral("pw"));
        f.find();
        bool ticked = false;
        // A zero-delay timer fires only when the event loop runs, so QTRY_VERIFY passes only if
        // find() left the loop free.
        QTimer::singleShot(0, f.dialog.get(), [&ticked] { ticked = true; });
        QTRY_VERIFY(ticked);
        QVERIFY(f.dialog->cancelFindButton->isVisible());
        QTest::mouseClick(f.dialog->cancelFindButton, Qt::LeftButton);
        // Cancel is passed on to the finder exactly once, and the dialog is free to search again.
        QCOMPARE(f.finder->cancels, 1);
        QVERIFY(!f.dialog->isBusy());
        QVERIFY(f.dialog->findButton->isEnabled());
        // An answer that arrives after Cancel is dropped, so the list stays empty.
        Q_EMIT f.finder->discovered(
            ScriptedFinder::found({ScriptedFinder::calendar("/cal/ann/home/", "Home")}));
        QCOMPARE(f.dialog->calendarList->count(), 0);
    }

    void withoutSecretServiceOffersTheOthers()
    {
        Fixture f;
        // The reason passed to the dialog in reopen() is shown next to the keeping choice.
        QVERIFY(f.dialog->keepingNote->text().contains(QLatin1String("no keyring in the test")));
        QCOMPARE(PasswordKeeping(f.dialog->keepingCombo->currentData().toInt()),
                 PasswordKeeping::PrivateFile);
        auto* model = qobject_cast<QStandardItemModel*>(f.dialog->keepingCombo->model());
        // With no keyring, the first keeping entry is disabled in the combo's model and the
        // private file is preselected.
        QVERIFY(model && !model->item(0)->isEnabled());
    }

    void stopSyncingForgetsAccountAndPassword()
    {
        Fixture f;
        SyncAccount account;
        account.serverUrl = QUrl(kServer);
        account.userName = QStringLiteral("ann");
        account.calendarUrl = QUrl(QStringLiteral("https://dav.example.org/cal/ann/home/"));
        account.calendarName = QStringLiteral("Home");
        account.passwordKeeping = PasswordKeeping::PrivateFile;
        // An account and its password are saved first, so that "Stop syncing" has both to forget.
        SaveSyncAccount(account);
        QCOMPARE(OpenPasswordVault(account.passwordKeeping, VaultFolders::current())
                     ->storePassword(account, QStringLiteral("pw")),
                 std::nullopt);
        f.reopen();
        QVERIFY(f.dialog->stopButton->isEnabled());
        // Answers Yes to the confirmation that "Stop syncing" asks.
        f.prompter.answers = {IDYES};
        QTest::mouseClick(f.dialog->stopButton, Qt::LeftButton);
        QVERIFY(!SyncAccountIsSet());
        QCOMPARE(f.keptPassword(account), std::nullopt);
        QCOMPARE(f.prompter.asked.size(), 1); // the question only: no failure to report
    }
};

// The dialog needs widgets, so this main builds a full GUI application, unlike the core-only
// tests.
QTEST_MAIN(TestSyncSettingsDialog)
#include "tst_sync_settings_dialog.moc"
