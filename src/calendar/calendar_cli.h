#pragma once

#include <QString>

class QTextStream;

namespace punctora {

// punctora --export-events FILE: writes the whole calendar to FILE without opening a window.
// Prints one line to out on success (0) or one to err on failure (non-zero). The settings
// store must be open and current.
int RunExportEventsCommand(const QString& path, QTextStream& out, QTextStream& err);
// punctora --import-events FILE: imports a calendar file, as the Events window does.
int RunImportEventsCommand(const QString& path, QTextStream& out, QTextStream& err);

} // namespace punctora
