#pragma once

// Finding the user's calendars on a CalDAV server, and making one. Asynchronous: each call
// answers through a signal, on the thread the object lives on.
#include "caldav_client.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace punctora {

// A collection on the server that takes events.
struct CalDavCalendar
{
    QUrl url;
    QString displayName;

    friend bool operator==(const CalDavCalendar&, const CalDavCalendar&) = default;
};

struct DiscoveryResult
{
    QList<CalDavCalendar> calendars; // only those that take VEVENT
    QUrl calendarHome;               // where MKCALENDAR makes a new one
    CalDavFailure failure;           // kind None on success
    bool ok() const { return failure.kind == CalDavFailure::None; }
};

struct MakeCalendarResult
{
    CalDavCalendar calendar;
    CalDavFailure failure;
    bool ok() const { return failure.kind == CalDavFailure::None; }
};

class CalDavDiscovery : public QObject
{
    Q_OBJECT

public:
    explicit CalDavDiscovery(const CalDavConnection& connection, QObject* parent = nullptr);
    ~CalDavDiscovery() override;

    // Follows /.well-known/caldav, current-user-principal and calendar-home-set from the
    // server URL (or takes the URL as a calendar or home when it is one) and lists the
    // calendars; answers with discovered().
    void discover();
    // Makes a calendar named displayName in the calendar home found by discover() (or in
    // home when given); answers with calendarMade().
    void makeCalendar(const QString& displayName, const QUrl& home = {});

signals:
    void discovered(const punctora::DiscoveryResult& result);
    void calendarMade(const punctora::MakeCalendarResult& result);

private:
    void lookAt(const QUrl& url, bool triedWellKnown);
    void findHome(const QUrl& principal);
    void listCalendars(const QUrl& home);
    void fail(const CalDavFailure& failure);

    CalDavClient m_client;
    QUrl m_home;
};

} // namespace punctora
