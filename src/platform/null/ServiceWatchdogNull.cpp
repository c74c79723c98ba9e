#include "platform/ServiceWatchdog.h"

// No service manager that watches a program's event loop.
std::chrono::microseconds ServiceWatchdog::timeout()
{
    return {};
}

void ServiceWatchdog::notifyAlive() {}
