/*
 * Holds two replaceable time sources in function-local statics. now() and bootMilliseconds() call
 * the installed function when one is set, and otherwise fall back to the system clock.
 */
#include "clock.h"

#include <time.h>

namespace punctora {

namespace {
std::function<QDateTime()>& source()
{
    static std::function<QDateTime()> s;
    return s;
}

std::function<qint64()>& bootSource()
{
    static std::function<qint64()> s;
    return s;
}
} // namespace

QDateTime Clock::now()
{
    const auto& s = source();
    return s ? s() : QDateTime::currentDateTime();
}

void Clock::setSource(std::function<QDateTime()> newSource)
{
    source() = std::move(newSource);
}

qint64 Clock::bootMilliseconds()
{
    if (const auto& s = bootSource())
        return s();
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    // Nanoseconds are truncated to whole milliseconds.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void Clock::setBootSource(std::function<qint64()> newSource)
{
    bootSource() = std::move(newSource);
}

} // namespace punctora
