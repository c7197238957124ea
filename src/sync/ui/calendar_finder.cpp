/*
 * Creates the CalDAV-backed CalendarFinder. At most one CalDavDiscovery request is live at a time.
 * Each discover or makeCalendar call first drops the request under way, then starts a new one
 * whose answer is forwarded as the finder's own signal. cancel drops the request without starting
 * another.
 */
#include "calendar_finder.h"

namespace punctora {

namespace {

class CalDavCalendarFinder : public CalendarFinder
{
public:
    void discover(const CalDavConnection& connection) override
    {
        // renew replaces any earlier request first, so only the newest request's answer can reach
        // discovered().
        CalDavDiscovery* request = renew(connection);
        connect(request, &CalDavDiscovery::discovered, this, &CalendarFinder::discovered);
        request->discover();
    }

    void makeCalendar(const CalDavConnection& connection, const QString& displayName,
                      const QUrl& home) override
    {
        CalDavDiscovery* request = renew(connection);
        connect(request, &CalDavDiscovery::calendarMade, this, &CalendarFinder::calendarMade);
        request->makeCalendar(displayName, home);
    }

    // An empty optional makes renew drop the current request, leave m_request null and create
    // nothing.
    void cancel() override { renew({}); }

private:
    // Drops the request under way (its answer with it) and, given a connection, makes the
    // next one.
    CalDavDiscovery* renew(const std::optional<CalDavConnection>& connection)
    {
        if (m_request) {
            // Disconnecting before deletion means a request that still answers never emits through
            // the finder. deleteLater leaves the destruction to the event loop.
            m_request->disconnect(this);
            m_request->deleteLater();
            m_request = nullptr;
        }
        if (connection)
            m_request = new CalDavDiscovery(*connection, this);
        return m_request;
    }

    CalDavDiscovery* m_request = nullptr;
};

} // namespace

std::unique_ptr<CalendarFinder> MakeCalDavCalendarFinder()
{
    return std::make_unique<CalDavCalendarFinder>();
}

} // namespace punctora
