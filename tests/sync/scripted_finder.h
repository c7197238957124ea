#pragma once

// A calendar finder that records what Sync Settings asked of the server and answers only
// when the test says so: until then the server is "slow".
#include "calendar_finder.h"

#include <QList>

namespace punctora::test {

class ScriptedFinder : public CalendarFinder
{
public:
    struct MakeRequest
    {
        CalDavConnection connection;
        QString name;
        QUrl home;
    };
    QList<CalDavConnection> discoveries;
    QList<MakeRequest> makes;
    int cancels = 0;

    void discover(const CalDavConnection& connection) override { discoveries.append(connection); }
    void makeCalendar(const CalDavConnection& connection, const QString& name,
                      const QUrl& home) override
    {
        makes.append({connection, name, home});
    }
    void cancel() override { ++cancels; }

    static CalDavCalendar calendar(const QString& path, const QString& name)
    {
        return {QUrl(QStringLiteral("https://dav.example.org") + path), name};
    }
    static DiscoveryResult found(const QList<CalDavCalendar>& calendars)
    {
        DiscoveryResult result;
        result.calendars = calendars;
        result.calendarHome = QUrl(QStringLiteral("https://dav.example.org/cal/ann/"));
        return result;
    }
    static DiscoveryResult failed(CalDavFailure::Kind kind, const QString& message)
    {
        DiscoveryResult result;
        result.failure.kind = kind;
        result.failure.message = message;
        return result;
    }
};

} // namespace punctora::test
