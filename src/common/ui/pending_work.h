#pragma once

#include <QtPlugin>

namespace punctora {

// How the program is ending, for a window that holds work not yet written.
enum class ProgramEnd
{
    // The user chose Exit: questions may be asked, and the user may call the end off.
    Attended,
    // A termination signal or the end of the session: nobody is there to answer, so what
    // the user typed is kept without asking, and failures go to the standard error output.
    Unattended,
};

// A window that holds the user's work not yet written (a typed task, a change whose write
// failed) implements this, next to QObject, with Q_INTERFACES(punctora::PendingWork). Every
// end of the program goes through SavePendingWork first, so no window needs a case of its
// own in the main window or in main().
class PendingWork
{
public:
    virtual ~PendingWork() = default;
    // Writes what is pending. Attended: false when the user called the end off (the program
    // goes on). Unattended: never asks and always true.
    virtual bool savePendingWork(ProgramEnd end) = 0;
};

// Lets every open top-level window that holds pending work write it, one after the other;
// false as soon as one of them called an attended end off.
bool SavePendingWork(ProgramEnd end);

} // namespace punctora

Q_DECLARE_INTERFACE(punctora::PendingWork, "org.punctora.PendingWork")
