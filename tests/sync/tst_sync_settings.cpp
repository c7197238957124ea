// The sync account in the settings store, the private-file password vault, and the command
// line's --sync-account and --sync against a real Radicale.
#include "file_write.h"
#include "password_vault.h"
#include "sync_cli.h"
#include "sync_fixture.h"

#include <QFile>
#include <QTextStream>

#include <sys/stat.h>

using namespace punctora;
using namespace punctora::test;

namespace {

struct CommandOutput
{
    int code = -1;
    QString out;
    QString err;
};

CommandOutput SyncAccountCommand(const QUrl& url, const QString& calendar,
                                 const QByteArray& password = RadicaleServer::kPassword)
{
    QByteArray input = password + '\n';
    QTextStream in(&input);
    CommandOutput result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.code =
        RunSyncAccountCommand(url.toString(), RadicaleServer::kUser, calendar, in, out, err);
    return result;
}

CommandOutput SyncCommand(bool yes)
{
    CommandOutput result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.code = RunSyncCommand(yes, out, err);
    return result;
}

} // namespace

class TestSyncSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<SyncSummary>();
        // No session bus, so no Secret Service: the command line never reaches the keyring of
        // the desktop the test runs on, and keeps the password in the private file.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/punctora-test-bus");
    }

    void accountRoundTripsAndAnotherCalendarStartsOver();
    void privateFileVaultIsPrivateAndRefusesAnOpenFile();
    void commandLineSetsTheAccountAndSyncs();
};

void TestSyncSettings::accountRoundTripsAndAnotherCalendarStartsOver()
{
    TestHome home;
    QVERIFY(!LoadSyncAccount());
    SyncAccount account;
    account.serverUrl = QUrl("https://dav.example.org/");
    account.userName = "alice";
    account.calendarUrl = QUrl("https://dav.example.org/alice/home/");
    account.calendarName = "Home";
    account.intervalMinutes = 30;
    account.pinnedCertificateSha256 = "ab12";
    account.passwordKeeping = PasswordKeeping::AskPerLogin;
    SaveSyncAccount(account);
    QCOMPARE(LoadSyncAccount(), account);
    QVERIFY(SyncAccountIsSet());

    // A queued change and the collection's state belong to that calendar only.
    AddEvent(QDateTime(QDate(2024, 6, 16), QTime(9, 0)), kFormatThisDayOnly, "A", {}, {}, 0);
    WriteSetting(kRootPath, "Sync\\State", "Sync Token", "t1");
    SaveSyncAccount(account); // the same calendar: all kept
    QCOMPARE(ReadSetting(kRootPath, "Sync\\State", "Sync Token"), "t1");
    account.calendarUrl = QUrl("https://dav.example.org/alice/work/");
    SaveSyncAccount(account);
    QCOMPARE(ReadSetting(kRootPath, "Sync\\State", "Sync Token"), "");
    QCOMPARE(ReadSetting(kRootPath, "Sync\\Queue", "000000000001"), "");
    QCOMPARE(ListDayEvents(QDate(2024, 6, 16)).size(), 1);

    ForgetSyncAccount();
    QVERIFY(!LoadSyncAccount());
    QVERIFY(!SyncAccountIsSet());
}

void TestSyncSettings::privateFileVaultIsPrivateAndRefusesAnOpenFile()
{
    TestHome home;
    SyncAccount account;
    account.serverUrl = QUrl("https://dav.example.org/");
    account.userName = "alice";
    const std::unique_ptr<PasswordVault> vault =
        OpenPasswordVault(PasswordKeeping::PrivateFile, VaultFolders::current());
    QVERIFY(vault);
    QVERIFY(!vault->readPassword(account).password);
    QCOMPARE(vault->storePassword(account, "s3cret"), std::nullopt);
    const QString path = static_cast<PrivateFilePasswordVault*>(vault.get())->filePath();
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(home.storePath()).absolutePath());
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0600u);
    QCOMPARE(vault->readPassword(account).password, "s3cret");
    // Another account's password is not this one's.
    SyncAccount other = account;
    other.userName = "bob";
    QVERIFY(!vault->readPassword(other).password);

    // A file others may read is not trusted, nor written into.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const PasswordLookup refused = vault->readPassword(account);
    QVERIFY(!refused.password);
    QVERIFY2(refused.failure.contains("can be read by other users"), qPrintable(refused.failure));
    QVERIFY(vault->storePassword(account, "new").has_value());

    QCOMPARE(vault->forgetPassword(account), std::nullopt);
    QVERIFY(!QFile::exists(path));

    // A failed write keeps the old password and says why.
    QCOMPARE(vault->storePassword(account, "old"), std::nullopt);
    FailFileWritesForTesting("No space left on device");
    const std::optional<QString> full = vault->storePassword(account, "new");
    FailFileWritesForTesting({});
    QVERIFY(full && full->contains("No space left on device"));
    QCOMPARE(vault->readPassword(account).password, "old");
}

void TestSyncSettings::commandLineSetsTheAccountAndSyncs()
{
    SyncFixture f; // its server starts with one calendar
    START_SERVER_OR_SKIP(f);
    ForgetSyncAccount();
    // Several calendars: a name is needed.
    f.request([&](CalDavClient& client, CalDavClient::Callback done) {
        client.mkcalendar(f.server.url("/alice/work/"), {}, std::move(done));
    });
    CommandOutput result = SyncAccountCommand(f.server.url(), {});
    QCOMPARE(result.code, 1);
    QVERIFY2(result.err.contains("--sync-calendar"), qPrintable(result.err));
    result = SyncAccountCommand(f.server.url(), "nothing such");
    QCOMPARE(result.code, 1);
    result = SyncAccountCommand(f.server.url(), {}, "wrong");
    QCOMPARE(result.code, 1);
    QVERIFY2(result.err.contains("refused the user name or password"), qPrintable(result.err));
    QVERIFY(!LoadSyncAccount());

    // A calendar without a display name goes by the last part of its address.
    result = SyncAccountCommand(f.server.url(), "calendar");
    QVERIFY2(result.code == 0, qPrintable(result.err));
    QCOMPARE(LoadSyncAccount()->calendarUrl, f.calendarUrl);
    QCOMPARE(OpenPasswordVault(LoadSyncAccount()->passwordKeeping, VaultFolders::current())
                 ->readPassword(*LoadSyncAccount())
                 .password,
             RadicaleServer::kPassword);

    AddEvent(QDateTime(QDate(2024, 6, 16), QTime(9, 0)), kFormatThisDayOnly, "A", {}, {}, 0);
    result = SyncCommand(false);
    QVERIFY2(result.code == 0, qPrintable(result.err));
    QCOMPARE(result.out.trimmed(), "Pulled 0, pushed 1, conflicts 0.");

    f.server.stop();
    result = SyncCommand(false);
    QCOMPARE(result.code, 1);
    QVERIFY2(result.err.contains("127.0.0.1"), qPrintable(result.err));
}

QTEST_GUILESS_MAIN(TestSyncSettings)
#include "tst_sync_settings.moc"
