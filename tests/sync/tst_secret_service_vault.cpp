// The Secret Service vault against a real gnome-keyring-daemon on a bus of the test's own,
// and on that bus before any keyring runs.
#include "private_bus.h"
#include "secret_service_vault.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace punctora;
using punctora::test::PrivateBus;

class TestSecretServiceVault : public QObject
{
    Q_OBJECT

private:
    // Starts the keyring's secrets part with a login keyring made for the test, unlocked by
    // the password given on its standard input; "" on success, else why it could not.
    QString startKeyring()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty())
            return QStringLiteral("gnome-keyring-daemon is not installed (package gnome-keyring)");
        if (!m_keyringHome.isValid())
            return QStringLiteral("no temporary folder for the keyring");
        const QString home = m_keyringHome.path();
        QDir(home).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(home + QStringLiteral("/runtime"), QFileDevice::ReadOwner |
                                                                     QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QString::fromUtf8(m_bus.address()));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        m_keyring.setProcessEnvironment(environment);
        m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                        {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                         QStringLiteral("--components=secrets")});
        if (!m_keyring.waitForStarted(10000))
            return QStringLiteral("gnome-keyring-daemon did not start: ") + m_keyring.errorString();
        m_keyring.write("login keyring of the test");
        m_keyring.closeWriteChannel();
        return {};
    }

    static SyncAccount account(const QString& user)
    {
        SyncAccount account;
        account.serverUrl = QUrl(QStringLiteral("https://dav.example.org/"));
        account.userName = user;
        return account;
    }

    PrivateBus m_bus;
    QTemporaryDir m_keyringHome;
    QProcess m_keyring;

private Q_SLOTS:
    void initTestCase()
    {
        // The module lies in the build's program folder, not beside this test.
        SetKeyringModuleFolders({QStringLiteral(PUNCTORA_KEYRING_MODULE_DIR)});
        const QString failure = m_bus.start();
        if (!failure.isEmpty())
            QSKIP(qPrintable(failure));
        // Before anything opens the session bus: GLib keeps the first one for the process.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address());
    }

    void cleanupTestCase()
    {
        if (m_keyring.state() != QProcess::NotRunning) {
            m_keyring.kill();
            m_keyring.waitForFinished();
        }
    }

    // An install that lost its keyring module says so where a keyring failure would show.
    void withoutTheModuleSaysWhy()
    {
        QTemporaryDir empty;
        SetKeyringModuleFolders({empty.path()});
        QCOMPARE(KeyringModuleFile(), QString());
        const QString reason = SecretServicePasswordVault::unavailableReason();
        QVERIFY2(reason.contains(QLatin1String("keyring module")), qPrintable(reason));
        SecretServicePasswordVault vault;
        const PasswordLookup lookup = vault.readPassword(account(QStringLiteral("ann")));
        QVERIFY(!lookup.password);
        QVERIFY2(lookup.failure.contains(reason), qPrintable(lookup.failure));
        const auto forgotten = vault.forgetPassword(account(QStringLiteral("ann")));
        QVERIFY(forgotten && forgotten->contains(reason));
        SetKeyringModuleFolders({QStringLiteral(PUNCTORA_KEYRING_MODULE_DIR)});
        QVERIFY(!KeyringModuleFile().isEmpty());
    }

    // Runs before the keyring starts.
    void withoutSecretServiceSaysWhy()
    {
        const QString reason = SecretServicePasswordVault::unavailableReason();
        QVERIFY2(reason.contains(QLatin1String("no Secret Service")), qPrintable(reason));
        SecretServicePasswordVault vault;
        const PasswordLookup lookup = vault.readPassword(account(QStringLiteral("ann")));
        QVERIFY(!lookup.password);
        QVERIFY2(lookup.failure.contains(reason), qPrintable(lookup.failure));
        const auto stored =
            vault.storePassword(account(QStringLiteral("ann")), QStringLiteral("secret"));
        QVERIFY(stored);
        QVERIFY2(stored->contains(reason), qPrintable(*stored));
    }

    void storesReadsAndForgets()
    {
        const QString failure = startKeyring();
        if (!failure.isEmpty())
            QSKIP(qPrintable(failure));
        QTRY_VERIFY_WITH_TIMEOUT(SecretServicePasswordVault::unavailableReason().isEmpty(), 10000);
        SecretServicePasswordVault vault;
        const SyncAccount ann = account(QStringLiteral("ann"));
        const SyncAccount bob = account(QStringLiteral("bob"));

        QCOMPARE(vault.readPassword(ann).password, std::nullopt);
        QCOMPARE(vault.readPassword(ann).failure, QString());
        // Not ASCII, and with what a shell or a URL would mangle.
        const QString first = QStringLiteral("pässwörd \"&; 🔑");
        QCOMPARE(vault.storePassword(ann, first), std::nullopt);
        QCOMPARE(vault.storePassword(bob, QStringLiteral("bob's")), std::nullopt);
        QCOMPARE(vault.readPassword(ann).password, first);
        // A second store replaces the first rather than adding another item.
        QCOMPARE(vault.storePassword(ann, QStringLiteral("changed")), std::nullopt);
        QCOMPARE(vault.readPassword(ann).password, QStringLiteral("changed"));

        QCOMPARE(vault.forgetPassword(ann), std::nullopt);
        QCOMPARE(vault.readPassword(ann).password, std::nullopt);
        QCOMPARE(vault.readPassword(bob).password, QStringLiteral("bob's"));
        // Forgetting what is not there is no failure ("Stop syncing" twice).
        QCOMPARE(vault.forgetPassword(ann), std::nullopt);
    }

    // A keyring that asks the user to unlock it must not freeze the window waiting for it.
    void eventsFlowWhileTheKeyringAnswers()
    {
        if (m_keyring.state() != QProcess::Running)
            QSKIP("the keyring did not start");
        bool timerRan = false;
        QTimer::singleShot(0, this, [&timerRan] { timerRan = true; });
        SecretServicePasswordVault vault;
        vault.readPassword(account(QStringLiteral("ann")));
        QVERIFY(timerRan);
    }

    // A locked keyring whose unlock prompt cannot be shown (no prompter on this bus, as when
    // the user dismisses it) says so, instead of "no password stored". Locks the keyring:
    // keep it last.
    void lockedKeyringSaysSo()
    {
        if (m_keyring.state() != QProcess::Running)
            QSKIP("the keyring did not start");
        SecretServicePasswordVault vault;
        const SyncAccount cid = account(QStringLiteral("cid"));
        QCOMPARE(vault.storePassword(cid, QStringLiteral("cid's")), std::nullopt);

        QDBusMessage lock = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
            QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"));
        lock << QVariant::fromValue(QList<QDBusObjectPath>{
            QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/collection/login"))});
        const QDBusMessage locked = QDBusConnection::sessionBus().call(lock);
        QVERIFY2(locked.type() == QDBusMessage::ReplyMessage, qPrintable(locked.errorMessage()));

        const PasswordLookup lookup = vault.readPassword(cid);
        QCOMPARE(lookup.password, std::nullopt);
        QVERIFY2(lookup.failure.contains(QLatin1String("locked")), qPrintable(lookup.failure));
        // Nothing stored is still told apart from a locked keyring.
        QCOMPARE(vault.readPassword(account(QStringLiteral("dan"))).failure, QString());
    }
};

QTEST_GUILESS_MAIN(TestSecretServiceVault)
#include "tst_secret_service_vault.moc"
