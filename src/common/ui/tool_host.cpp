#include "tool_host.h"

namespace punctora {

namespace {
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

} // namespace punctora
