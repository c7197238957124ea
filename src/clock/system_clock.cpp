/*
 * Provides the program's clock setter. ClockSetter::current() hands out an installed setter or,
 * when none is installed, one SystemClockSetter kept for the whole run. That setter first calls
 * clock_settime directly. Only when that is refused with EPERM does it ask systemd-timedated over
 * the system bus, waiting in a local event loop while polkit may prompt the user. timeService()
 * reads timedated's NTP and NTPSynchronized properties with short blocking calls.
 */
#include "system_clock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEventLoop>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>

namespace punctora {

namespace {

// Null means no setter is installed, so current() falls back to the system one;
// setCurrent(nullptr) restores that.
ClockSetter* g_installed = nullptr;

const QString kService = QStringLiteral("org.freedesktop.timedate1");
const QString kPath = QStringLiteral("/org/freedesktop/timedate1");
const QString kInterface = QStringLiteral("org.freedesktop.timedate1");
// The user may take a while over the permission prompt.
constexpr int kInteractiveTimeoutMs = 120000;
constexpr int kPropertyTimeoutMs = 2000;

// Reads one boolean property of timedated through Properties.Get, waiting at most
// kPropertyTimeoutMs; nullopt on an error reply, an empty reply, or a value that is not a bool.
std::optional<bool> timedatedFlag(const QString& property)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << kInterface << property;
    const QDBusMessage reply =
        QDBusConnection::systemBus().call(call, QDBus::Block, kPropertyTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

QString setThroughTimedated(const QDateTime& utc)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return QCoreApplication::translate("SystemClock",
                                           "no permission, and the system bus cannot be reached");
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("SetTime"));
    // SetTime arguments: microseconds since the epoch, false for an absolute (not relative) time,
    // and true for interactive authorisation.
    call << qlonglong(utc.toMSecsSinceEpoch() * 1000) << false << true;
    call.setInteractiveAuthorizationAllowed(true);
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, kInteractiveTimeoutMs));
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    // Runs the loop only when the reply has not already come in.
    if (!watcher.isFinished())
        loop.exec();
    const QDBusPendingReply<> reply = watcher;
    // Gives the error's text, or its name when the text is empty; an empty return means the clock
    // was set.
    if (reply.isError())
        return reply.error().message().isEmpty() ? reply.error().name() : reply.error().message();
    return {};
}

} // namespace

ClockSetter* ClockSetter::current()
{
    // Built on the first call and kept for the program's life.
    static SystemClockSetter system;
    return g_installed ? g_installed : &system;
}

void ClockSetter::setCurrent(ClockSetter* setter)
{
    g_installed = setter;
}

QString SystemClockSetter::setUtc(const QDateTime& utc)
{
    const qint64 ms = utc.toMSecsSinceEpoch();
    timespec value{};
    // Splits milliseconds into seconds and nanoseconds, e.g. 1500 ms gives tv_sec 1 and tv_nsec
    // 500000000.
    value.tv_sec = time_t(ms / 1000);
    value.tv_nsec = long(ms % 1000) * 1000000L;
    if (clock_settime(CLOCK_REALTIME, &value) == 0)
        return {};
    // Only EPERM goes on to timedated; any other failure is reported with the C library's text for
    // errno.
    if (errno != EPERM)
        return QString::fromLocal8Bit(std::strerror(errno));
    return setThroughTimedated(utc);
}

TimeServiceState SystemClockSetter::timeService()
{
    TimeServiceState state;
    const std::optional<bool> ntp = timedatedFlag(QStringLiteral("NTP"));
    // No answer about NTP leaves known false, so callers treat the service as absent.
    if (!ntp)
        return state;
    state.known = true;
    state.ntp = *ntp;
    // An unreadable NTPSynchronized counts as not in step.
    state.synchronised = timedatedFlag(QStringLiteral("NTPSynchronized")).value_or(false);
    return state;
}

} // namespace punctora
