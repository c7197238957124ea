#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

namespace punctora {

// The question asked before the clock is set from the default server.
// Shown through QCoreApplication::translate("punctora::ClockSync", text).
inline constexpr const char* kSynchroniseQuestion = QT_TRANSLATE_NOOP(
    "punctora::ClockSync",
    "This feature will synchronize your system clock with the U.S. Naval Observatory network "
    "time server. Do you want to continue?");
inline constexpr const char* kUnableToConnect =
    QT_TRANSLATE_NOOP("punctora::ClockSync", "Unable to connect to server. Try again later.");

// The Alarm Manager's "Update": asks, asks the time server (keeping the event loop running),
// and sets the system clock through ClockSetter::current(). busyField is shown red while it
// works and gets its colours back in every case; showCurrentTime runs last, in every case
// after a Yes, to show the (possibly new) time. server is "HOST[:PORT]"; empty takes the
// "Time Server" setting.
//
// Where the system's time service already keeps the clock in step, it measures first and
// asks with the measured offset, so the user does not fight the time service.
void SynchroniseClock(QWidget* busyField, const std::function<void()>& showCurrentTime,
                      const QString& server = {}, int timeoutMs = 5000);

} // namespace punctora
