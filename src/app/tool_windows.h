#pragma once

#include "tool_host.h"

#include <functional>

class QWidget;

namespace punctora {

// The one place where each tool window is plugged into the shell. The tray shell never
// changes when a window lands: only tool_windows.cpp (and the link line in
// src/app/CMakeLists.txt) do.

// A new top-level window of that kind, owned by owner (the hidden main window), not yet
// shown; nullptr while that kind of window does not exist in this build.
QWidget* CreateToolWindow(ToolWindow kind, QWidget* owner);
// Runs the event editor modally for a new event at the current date and time; does
// nothing while the editor does not exist in this build.
void RunNewEventDialog(QWidget* owner);
// Fills the fields of an Alarm Manager window made by CreateToolWindow from the draft.
void FillAlarmDraft(QWidget* alarmManager, const AlarmDraft& draft);
// Lists the alarms of an Alarm Manager window again (an alarm rang or came from elsewhere).
void RefreshAlarmList(QWidget* alarmManager);

// What the main window uses to make its tool windows; tests hand in stand-ins.
struct ToolWindowFactory
{
    std::function<QWidget*(ToolWindow, QWidget*)> create = CreateToolWindow;
    std::function<void(QWidget*)> runNewEvent = RunNewEventDialog;
    std::function<void(QWidget*, const AlarmDraft&)> fillAlarmDraft = FillAlarmDraft;
    std::function<void(QWidget*)> refreshAlarmList = RefreshAlarmList;
};

} // namespace punctora
