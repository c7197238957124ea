/*
 * Keeps the process-wide tool host in one pointer and opens tool windows through it, telling the
 * user in a message box when this build has no window of that kind.
 */
#include "tool_host.h"

#include "shell_services.h"

#include <QCoreApplication>

namespace punctora {

namespace {
// nullptr until setCurrent(); until then OpenToolWindowOrSay() returns nullptr silently.
ToolHost* g_host = nullptr;
}

ToolHost* ToolHost::current()
{
    return g_host;
}

void ToolHost::setCurrent(ToolHost* host)
{
    g_host = host;
}

QString NotAvailableMessage(ToolWindow kind)
{
    QString name;
    switch (kind) {
    case ToolWindow::EventsCalendar:
        name = QCoreApplication::translate("punctora::ToolHost", "The Events Calendar");
        break;
    case ToolWindow::AlarmManager:
        name = QCoreApplication::translate("punctora::ToolHost", "The Alarm Manager");
        break;
    case ToolWindow::TaskLists:
        name = QCoreApplication::translate("punctora::ToolHost", "The Task Lists window");
        break;
    }
    // The window's name is translated on its own and put in as %1.
    return QCoreApplication::translate("punctora::ToolHost", "%1 is not available in this version.")
        .arg(name);
}

QWidget* OpenToolWindowOrSay(ToolWindow kind)
{
    ToolHost* host = ToolHost::current();
    // With no host there is nothing to ask, and the user is told nothing.
    if (!host)
        return nullptr;
    QWidget* window = host->openToolWindow(kind);
    if (!window)
        AskUser(NotAvailableMessage(kind), MB_OK | MB_ICONINFORMATION);
    return window;
}

} // namespace punctora
