#pragma once

#include <QString>

class QTextStream;

namespace punctora {

// punctora --export-events FILE: writes the whole calendar to FILE without opening a window;
// "-" writes it to out's device and the report to err. Prints one line to out on success (0)
// or one to err on failure (non-zero). The settings store must be open and current.
int RunExportEventsCommand(const QString& path, QTextStream& out, QTextStream& err);
// punctora --import-events FILE: imports a calendar file, as the Events window does.
int RunImportEventsCommand(const QString& path, QTextStream& out, QTextStream& err);

// punctora --export-ics FILE: the calendar as an iCalendar file; "-" writes it to out's device
// and the report to err.
int RunExportIcsCommand(const QString& path, QTextStream& out, QTextStream& err);
// punctora --import-ics FILE [--skip-unsupported]: "-" reads standard input. Nobody can be
// asked, so a taken date and time keeps both events and an all-day event comes at 9:00 AM.
int RunImportIcsCommand(const QString& path, bool skipUnsupported, QTextStream& out,
                        QTextStream& err);

} // namespace punctora
