#pragma once

// A real Radicale CalDAV server for one test: loopback, a free port, a plain htpasswd file
// and its storage in a temporary folder, optionally TLS with a self-signed certificate made
// by openssl. Stopped when it goes.
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace punctora::test {

class RadicaleServer
{
public:
    static constexpr const char* kUser = "alice";
    static constexpr const char* kPassword = "correct horse";

    explicit RadicaleServer(bool tls = false) : m_tls(tls) {}
    ~RadicaleServer() { stop(); }
    RadicaleServer(const RadicaleServer&) = delete;
    RadicaleServer& operator=(const RadicaleServer&) = delete;

    // Why the server cannot run here (for QSKIP); empty when it can.
    static QString missingReason()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("radicale")).isEmpty())
            return QStringLiteral("radicale is not installed (Debian package radicale)");
        return {};
    }

    // Starts the server (again, on the same port and storage, after stop()); false with
    // a reason when it does not come up.
    bool start(QString* why)
    {
        if (m_port == 0 && !prepare(why))
            return false;
        m_process.setProgram(QStandardPaths::findExecutable(QStringLiteral("radicale")));
        m_process.setArguments({QStringLiteral("--config"), m_folder.filePath("config")});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted()) {
            *why = QStringLiteral("radicale did not start: ") + m_process.errorString();
            return false;
        }
        const bool up = QTest::qWaitFor(
            [this] {
                QTcpSocket probe;
                probe.connectToHost(QStringLiteral("127.0.0.1"), m_port);
                return probe.waitForConnected(200);
            },
            15000);
        if (!up)
            *why = QStringLiteral("radicale did not listen on port %1").arg(m_port);
        return up;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QUrl url(const QString& path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                        .arg(m_port)
                        .arg(path));
    }
    // Radicale's storage: a calendar's items may be written here before start().
    QString collectionsFolder() const { return m_folder.filePath("collections"); }
    // Lower-case hex SHA-256 of the TLS certificate.
    QByteArray certificateSha256() const { return m_certificateSha256; }

private:
    bool prepare(QString* why)
    {
        if (!m_folder.isValid()) {
            *why = QStringLiteral("no temporary folder");
            return false;
        }
        {
            QTcpServer probe; // a free port; closed again before the server takes it
            if (!probe.listen(QHostAddress::LocalHost)) {
                *why = QStringLiteral("no free loopback port");
                return false;
            }
            m_port = probe.serverPort();
        }
        QFile users(m_folder.filePath("users"));
        if (!users.open(QIODevice::WriteOnly))
            return false;
        users.write(QByteArray(kUser) + ':' + kPassword + '\n');
        users.close();
        QByteArray config = "[server]\nhosts = 127.0.0.1:" + QByteArray::number(m_port) + "\n";
        if (m_tls) {
            const QString cert = m_folder.filePath("cert.pem");
            const QString key = m_folder.filePath("key.pem");
            const int made =
                QProcess::execute(QStringLiteral("openssl"),
                                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                                   "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-batch"});
            const QList<QSslCertificate> read = QSslCertificate::fromPath(cert);
            if (made != 0 || read.isEmpty()) {
                *why = QStringLiteral("openssl could not make a certificate");
                return false;
            }
            m_certificateSha256 = read.first().digest(QCryptographicHash::Sha256).toHex();
            config +=
                "ssl = True\ncertificate = " + cert.toUtf8() + "\nkey = " + key.toUtf8() + "\n";
        }
        config +=
            "[auth]\ntype = htpasswd\nhtpasswd_filename = " + m_folder.filePath("users").toUtf8() +
            "\nhtpasswd_encryption = plain\ndelay = 0\n"
            "[rights]\ntype = owner_only\n"
            "[storage]\nfilesystem_folder = " +
            m_folder.filePath("collections").toUtf8() +
            "\n[web]\ntype = none\n[logging]\nlevel = warning\n";
        QFile file(m_folder.filePath("config"));
        if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size()) {
            *why = QStringLiteral("the configuration could not be written");
            return false;
        }
        return true;
    }

    bool m_tls;
    QTemporaryDir m_folder;
    quint16 m_port = 0;
    QByteArray m_certificateSha256;
    QProcess m_process;
};

} // namespace punctora::test
