#pragma once

#include <QDateTime>

#include <functional>

namespace punctora {

// The one place the program asks for the current local date and time, so tests can set it.
class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    // Tests install a fixed or advancing source; an empty function restores the system clock.
    static void setSource(std::function<QDateTime()> source);

    // Milliseconds of CLOCK_BOOTTIME: steady, and unlike CLOCK_MONOTONIC (QElapsedTimer) it
    // goes on counting while the machine sleeps, which is how a tick tells a sleep from a clock
    // that was set. Qt offers no such clock, hence our own.
    static qint64 bootMilliseconds();
    static void setBootSource(std::function<qint64()> source);
};

} // namespace punctora
