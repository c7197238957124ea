#pragma once

// Events as the CalDAV server holds them: read into what the store holds, and a local edit
// applied to the server's own component, so what the user did not touch stays as it was.
#include "ical_file.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace punctora {

struct EventEntry;

// The main event (not a changed occurrence) of a calendar resource; nullopt when it has none.
std::optional<IcalEvent> ReadServerEvent(const QByteArray& icalendar,
                                         const IcalReadContext& context);

// original with the summary, location, reminders and icon of edited put in where they differ
// from what original reads as (read), and its start moved when the event was moved. A move
// the original cannot take (a repeating event moved, its frequency changed) gives the event
// as the store holds it instead. timeZoneId: the user's zone.
QByteArray ApplyEditToOriginal(const QByteArray& original, const IcalEvent& read,
                               const EventEntry& edited, bool moved, const QString& timeZoneId);

} // namespace punctora
