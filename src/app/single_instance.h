#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace punctora {

// One running copy per user and settings file. The first copy holds a lock file and
// listens on a user-only local socket in the runtime directory; a later start hands the
// running copy characters ("C" opens the Events Calendar) and ends. A copy that crashed
// leaves a stale lock and socket behind, which the next start takes over. Lock and socket
// live only in a folder no other user can write (the runtime folder, else a user-only folder
// of the temporary folder); without one the program runs without the check.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // key: what tells copies apart (the settings file path); copies with different keys
    // never meet.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Socket and lock paths: user id plus a hash of the key, in the user's private folder;
    // "" when there is none.
    QString serverName() const { return m_serverName; }
    // Why there is no private folder ("" when there is one).
    QString unavailableReason() const { return m_unavailable; }

    enum class Outcome
    {
        Primary,
        HandedOver,
        Independent,
        NoAnswer
    };
    // Becomes the running copy if none runs. Otherwise hands characters over (or, with
    // independent set, runs on beside it without listening).
    Outcome start(const QByteArray& characters, bool independent);
    // Hands characters to a running copy, if there is one, without becoming one; false when
    // none answers.
    bool notifyRunning(const QByteArray& characters) { return handOver(characters); }

Q_SIGNALS:
    void characterReceived(QChar character);

private:
    bool listen();
    bool handOver(const QByteArray& characters);
    void readClient(QLocalSocket* client);

    QString m_serverName;
    QString m_unavailable;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace punctora
