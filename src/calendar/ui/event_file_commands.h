#pragma once

class QWidget;

namespace punctora {

// The Calendar menu's file commands. Each asks, shows its dialogs through the prompter and
// reports through AskUser; true when the store may have changed and the grid should be
// refreshed.
void SaveCalendarEvents(QWidget* parent);
bool ImportCalendarEvents(QWidget* parent);
bool DeleteAllCalendarEvents(QWidget* parent);

// The hourglass while a guard lives.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace punctora
