#pragma once

// The sync from the command line, without a window.
#include <QString>

class QTextStream;

namespace punctora {

// punctora --sync-account URL USER [--sync-calendar NAME]: reads the password from the first
// line of in, finds the account's calendars and sets the account: the calendar named NAME,
// else the only one that takes events, else a new one named "Punctora" when there is none.
// Several and no NAME: refused, listing their names. The settings store must be current.
int RunSyncAccountCommand(const QString& url, const QString& user, const QString& calendarName,
                          QTextStream& in, QTextStream& out, QTextStream& err);
// punctora --sync [--yes]: one sync; prints what it did, or the reason and exits 1. Without
// --yes a sync that would remove many local events is refused.
int RunSyncCommand(bool yes, QTextStream& out, QTextStream& err);

} // namespace punctora
