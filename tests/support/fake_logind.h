#pragma once

// A stand-in for systemd-logind on a private bus that the test starts itself: the bus
// daemon runs with the session configuration and is made the process's system bus, so
// code that talks to logind through QDBusConnection::systemBus() talks to this one.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

#include "private_bus.h"

namespace punctora::test {

// The Manager object: Inhibit hands out one end of a socket pair and keeps the other, so
// the test can see whether the caller still holds a lock (the kept end hangs up once every
// copy of the handed-out end is closed).
class FakeLogindManager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    struct InhibitCall
    {
        QString what, who, why, mode;
    };

    explicit FakeLogindManager(QObject* parent = nullptr) : QObject(parent) {}
    ~FakeLogindManager() override;

    QList<InhibitCall> calls;

    // While holding, Inhibit answers only at releaseReplies(): a test can change its mind
    // before the answer arrives.
    void setHoldReplies(bool hold) { m_holdReplies = hold; }
    void releaseReplies();
    int heldReplies() const { return int(m_held.size()); }

    // How many handed-out locks some process still holds open.
    int openLocks() const;

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode);

private:
    bool m_holdReplies = false;
    QList<QDBusMessage> m_held;
    QList<int> m_keptEnds;
};

class FakeLogind
{
public:
    FakeLogind() = default;
    ~FakeLogind();
    FakeLogind(const FakeLogind&) = delete;
    FakeLogind& operator=(const FakeLogind&) = delete;

    // Starts the bus and registers logind on it; an empty string on success, else why not
    // (for QSKIP). Call before the first QDBusConnection::systemBus().
    QString start();
    // Takes logind off the bus or puts it back.
    bool setRegistered(bool registered);
    // Sends PrepareForSleep(start) as logind does before sleep (true) and after wake (false).
    bool sendPrepareForSleep(bool start);

    FakeLogindManager* manager() const { return m_manager.get(); }

private:
    PrivateBus m_bus;
    QDBusConnection m_connection{QString()};
    std::unique_ptr<FakeLogindManager> m_manager;
};

} // namespace punctora::test
