#pragma once

// What Sync Settings asks of the server: find the user's calendars, make one. The program's
// finder talks CalDAV; tests hand in a scripted one.
#include "caldav_discovery.h"

#include <QObject>

#include <memory>

namespace punctora {

class CalendarFinder : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Answers with discovered(), from the event loop.
    virtual void discover(const CalDavConnection& connection) = 0;
    // Makes a calendar in home (the calendar home discovery found); answers with
    // calendarMade().
    virtual void makeCalendar(const CalDavConnection& connection, const QString& displayName,
                              const QUrl& home) = 0;
    // Drops the request under way: no answer comes for it.
    virtual void cancel() = 0;

Q_SIGNALS:
    void discovered(const punctora::DiscoveryResult& result);
    void calendarMade(const punctora::MakeCalendarResult& result);
};

// The finder that asks the CalDAV server.
std::unique_ptr<CalendarFinder> MakeCalDavCalendarFinder();

} // namespace punctora
