#pragma once

#include <QString>

class QTextStream;

namespace punctora {

// Asks the time server (SERVER or SERVER:PORT; empty: the "Time Server" setting) once and
// prints its UTC time and the system clock's offset from it, as
//   time.example.org: 2026-12-15 06:30:12 UTC, system clock 0.4 s ahead
// Sets nothing. 0 on an answer; otherwise prints the reason on err and gives 1, within the
// request's time-out.
int RunCheckTimeCommand(const QString& server, QTextStream& out, QTextStream& err,
                        int timeoutMs = 5000);

} // namespace punctora
