#pragma once

#include <QObject>

class QSocketNotifier;

namespace punctora {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the main thread, so that a session
// ending or a plain `kill` ends the program by its normal exit path. The handler only writes
// the signal number into a socket pair; a QSocketNotifier reads it in the event loop.
// One at a time per process; signals that arrive before the loop runs wait in the socket.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    // Puts back the handlers that were there before.
    ~TerminationSignals() override;

    // False when the socket pair or a handler could not be set up (the defaults stay then).
    bool isActive() const { return m_notifier != nullptr; }
    // A signal came already (also one read while nothing was connected yet).
    bool wasRequested() const { return m_requested; }

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    void readSignals();

    QSocketNotifier* m_notifier = nullptr;
    bool m_requested = false;
};

} // namespace punctora
